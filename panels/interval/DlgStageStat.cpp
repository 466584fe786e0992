/*
 * Computes price statistics for each stock of a board between two dates on a worker thread and
 * lists them in a dialog where they can be sorted, opened or saved to another board. OnStart
 * checks the input, clears the old rows and starts the worker; Run appends to m_rows and publishes
 * its progress under m_statusLock, which a timer copies to the controls. At the end Run posts
 * kMsgStageStatDone, and OnRunDone collects the thread before it reads the rows. m_rows itself has
 * no lock, so the dialog must not touch it while a run is active.
 */
#include "panels/interval/DlgStageStat.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/dialogs/BoardPickers.h"
#include "net/series/BarSeries.h"
#include "panels/status/BlockStatusScroll.h"
#include "platform/base/Clock.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kSection = "TJ";
constexpr const char* kTitles[kStageColumns] = {"股票代码", "股票简称", "前收价", "收盘价", "涨跌幅%",
                                                 "换手率%",  "强弱度",   "震  幅%", "流通股", "每股收益",
                                                 "最高价",   "最低价",   "最大涨%", "最大跌%"};

// A stock or series that can't be had counts as a change of 0, so the run goes on without that
// reference.
double ReferenceChangeOf(std::uint32_t id, std::uint32_t from, std::uint32_t to) {
  CGoods* goods = GoodsFind(id);
  if (goods == nullptr) return 0;
  const auto series = CreateTempBarSeries(*goods, 4, 1, 2);
  if (series == nullptr) return 0;
  const auto& bars = series->Display();
  return StageReferenceChange(bars.data(), static_cast<int>(bars.size()), from, to);
}

int TodayDate() {
  const std::tm t = LocalTm(CurrentTime());
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

}  // namespace

// The flag latches the first sighting of the event, so later calls in the same run answer true
// without waiting on it again. Wait(0) only polls and does not hold up the loop.
bool CStageStatWorker::Stopped() {
  if (m_stopFlag == 0 && m_stopEvent.Wait(0) == WAIT_OBJECT_0) m_stopFlag = 1;
  return m_stopFlag != 0;
}

int CStageStatWorker::Run() {
  m_stopFlag = 0;
  CDlgStageStat& d = m_dialog;
  if (d.m_pNewsStrip != nullptr) d.m_pNewsStrip->Pause();
  // OnStart stores both dates before it starts the thread; the copies keep one interval for the
  // whole run.
  const std::uint32_t from = d.m_nFromDate, to = d.m_nToDate;
  const double shanghai = ReferenceChangeOf(1, from, to);
  const double shenzhen = ReferenceChangeOf(1399001, from, to);
  // A reference, not a copy: the members must not change during a run, which is why
  // EnableRunControls disables the board button.
  const std::vector<CGoods*>& stocks = d.m_source.members;
  const int count = static_cast<int>(stocks.size());
  {
    std::lock_guard guard(d.m_statusLock);
    // Positions run from 0 to count - 1, so the last stock fills the bar. OnStart refuses an empty
    // board, which keeps this from going below 0 and the percentage from dividing by 0.
    d.m_nProgressMax = count - 1;
  }
  int i = 0;
  for (; i < count && !Stopped(); ++i) {
    CGoods& goods = *stocks[static_cast<std::size_t>(i)];
    // A stock without a series, or one that BuildStageRow rejects, gets no row but still counts as
    // progress.
    if (const auto series = CreateTempBarSeries(goods, 4, 1, 2)) {
      const auto& bars = series->Display();
      CStageRow row;
      if (BuildStageRow(goods, bars.data(), static_cast<int>(bars.size()), from, to, shanghai, shenzhen, row))
        d.m_rows.push_back(std::move(row));
    }
    // Taken after the slow work, so the dialog's timer waits only for these short writes. With 200
    // stocks, i = 49 gives 25% and position 49 of 199.
    std::lock_guard guard(d.m_statusLock);
    d.m_status = fmt::format("已完成{:.0f}%...", (i + 1) * 100.0 / count);
    d.m_nProgressPos = i;
  }
  if (d.m_pNewsStrip != nullptr) d.m_pNewsStrip->Resume();
  // Posted, not sent: the dialog's thread may be waiting in OnStart for m_done, and a sent message
  // would make each wait for the other. The 1 marks a run that ended before the last stock.
  if (HWND hwnd = d.GetSafeHwnd()) PostMessage(hwnd, kMsgStageStatDone, i < count ? 1 : 0);
  d.m_done.SetEvent();
  return 0;
}

CDlgStageStat::CDlgStageStat(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("阶段行情统计")
      .Size(424, 236)
      .Button(kSelectBoard, "统计板块", L::At(7, 6, 50, 14), 0, &m_selectButton)
      .Edit(kBoardName, L::At(60, 7, 120, 12), ES_READONLY | ES_AUTOHSCROLL, &m_boardName)
      .Static(65535, "起始日期", L::At(190, 9, 34, 10))
      .Control(L::At(226, 7, 64, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_from.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, r, &d, kFromDate);
               })
      .Static(65535, "终止日期", L::At(298, 9, 34, 10))
      .Control(L::At(334, 7, 64, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_to.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, r, &d, kToDate);
               })
      .Control(L::At(7, 26, 410, 180),
               [this](CDialog& d, const CRect& r) {
                 return m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                                      r, &d, kList);
               })
      .Static(kStatus, "", L::At(7, 216, 140, 10), 0, &m_statusText)
      .Control(L::At(150, 214, 100, 12),
               [this](CDialog& d, const CRect& r) { return m_progress.Create(WS_CHILD, r, &d, kProgress); })
      .Button(kStart, "开始统计", L::At(258, 212, 48, 14), BS_DEFPUSHBUTTON, &m_startButton)
      .Button(kSave, "保存到板块...", L::At(310, 212, 62, 14), 0, &m_saveButton)
      .Button(IDOK, "退出", L::At(376, 212, 41, 14), 0, &m_exitButton);
  OnCommandId(kStart, [this] { OnStart(); });
  OnCommandId(kSelectBoard, [this] { OnSelectBoard(); });
  OnCommandId(kSave, [this] { OnSaveToBoard(); });
  // The worker's message is handled on the dialog's own thread, so the list is filled there and
  // not by the worker.
  OnMessage(kMsgStageStatDone, [this](WPARAM w, LPARAM) -> LRESULT {
    OnRunDone(w != 0);
    return 0;
  });
}

// The worker uses this dialog's members by reference, so it must end before they are destroyed.
CDlgStageStat::~CDlgStageStat() { m_worker.Stop(); }

// Creates the window on first use; later calls show the same one again with its rows, since OnOK
// only hides it.
void CDlgStageStat::ShowStat() {
  if (GetSafeHwnd() == nullptr && !Create(IDD, m_pParentWnd)) return;
  ShowWindow(SW_RESTORE);
}

BOOL CDlgStageStat::OnInitDialog() {
  CDialog::OnInitDialog();
  m_source = CBoard{};
  m_source.className = GetProfileString(kSection, "ClassSrc", kSystemBoardClass);
  m_source.boardName = GetProfileString(kSection, "GroupSrc", "全部股票");
  // The mask goes with a system board's name; a board of another class is loaded with 0. Class,
  // name and mask must be set before Load.
  m_source.categoryMask = m_source.className == kSystemBoardClass ? GetSystemBoardMask(m_source.boardName) : 0;
  m_source.Load();
  m_destClass = GetProfileString(kSection, "DestClass", "选股结果板块");
  m_destGroup = GetProfileString(kSection, "DestGroup", "阶段统计");
  m_boardName.SetWindowText(m_source.boardName);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int c = 0; c < kStageColumns; ++c) m_list.InsertColumn(c, kTitles[c], LVCFMT_RIGHT, c == 0 ? 60 : c == 1 ? 70 : 60);
  const int today = TodayDate();
  // Dropping the two day digits and adding 1 gives the first day of the current month.
  m_from.SetDate(today / 100 * 100 + 1);
  m_to.SetDate(today);
  m_saveButton.ShowWindow(SW_HIDE);
  CenterWindow();
  return TRUE;
}

// The start button stays enabled in both states because it also stops the run; only its text
// changes, and OnStart decides by IsRunning.
void CDlgStageStat::EnableRunControls(bool idle) {
  m_exitButton.EnableWindow(idle);
  m_selectButton.EnableWindow(idle);
  m_startButton.SetWindowText(idle ? "开始统计" : "中止统计");
  m_progress.ShowWindow(idle ? SW_HIDE : SW_SHOW);
}

void CDlgStageStat::OnStart() {
  if (IsRunning()) {
    // "中止统计": the worker ends after the stock in hand; its done message collects the thread.
    m_worker.Signal();
    // Waits at most a second for the worker; if the stock in hand takes longer, the done message
    // still finishes the run later.
    m_done.Wait(1000);
    return;
  }
  const auto from = static_cast<std::uint32_t>(m_from.GetDate());
  const auto to = static_cast<std::uint32_t>(m_to.GetDate());
  // Dates as yyyymmdd numbers compare in calendar order; equal dates pass as a one-day interval.
  if (to < from) {
    AfxMessageBox("结束日期必须大于起始日期！");
    return;
  }
  if (m_source.members.empty()) {
    AfxMessageBox("没有任何要统计股票!");
    return;
  }
  m_worker.Stop();  // collect the thread of the last run
  m_nFromDate = from;
  m_nToDate = to;
  EnableRunControls(false);
  m_saveButton.ShowWindow(SW_HIDE);
  // Allowed only because the last thread was collected above and the new one has not started.
  m_rows.clear();
  m_list.DeleteAllItems();
  {
    std::lock_guard guard(m_statusLock);
    m_status.clear();
    m_nProgressMax = m_nProgressPos = 0;
  }
  if (m_nTimer == 0) m_nTimer = SetTimer(kProgressTimer, 200);
  // Clears the text and position left by the last run without waiting for the first tick.
  UpdateProgress();
  // The run is active from here, so that a second start before the worker runs stops it instead.
  m_done.ResetEvent();
  m_worker.Start(THREAD_PRIORITY_BELOW_NORMAL);
}

// Copies the shared values under the lock and updates the controls after releasing it, so painting
// does not hold up the worker. A control is touched only when its value differs, which avoids
// needless repainting every 200 ms.
void CDlgStageStat::UpdateProgress() {
  std::string status;
  int maximum = 0, position = 0;
  {
    std::lock_guard guard(m_statusLock);
    status = m_status;
    maximum = m_nProgressMax;
    position = m_nProgressPos;
  }
  if (m_statusText.GetWindowText() != status) m_statusText.SetWindowText(status);
  int lower = 0, upper = 0;
  m_progress.GetRange(lower, upper);
  if (lower != 0 || upper != maximum) m_progress.SetRange32(0, maximum);
  if (m_progress.GetPos() != position) m_progress.SetPos(position);
}

void CDlgStageStat::OnTimer(UINT_PTR id) {
  if (id == kProgressTimer) UpdateProgress();
}

// Runs for finished and stopped runs alike, so a stopped run shows the rows it had completed. Stop
// comes first: once the thread is collected, m_rows can be read without a lock.
void CDlgStageStat::OnRunDone(bool) {
  m_worker.Stop();
  if (m_nTimer != 0) {
    // One last update, as the final values may have come after the last tick.
    UpdateProgress();
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  EnableRunControls(true);
  FillList();
  m_saveButton.ShowWindow(SW_SHOW);
  m_saveButton.EnableWindow(m_list.GetSelectedCount() > 0);
  ShowWindow(SW_RESTORE);
}

void CDlgStageStat::FillList() {
  m_list.DeleteAllItems();
  for (const CStageRow& row : m_rows) {
    const int item = m_list.InsertItem(m_list.GetItemCount(), StageRowText(row, 0));
    // The stock id travels with the item, so sorting, saving and double-clicking find the stock
    // wherever its row has moved.
    m_list.SetItemData(item, row.id);
    for (int c = 1; c < kStageColumns; ++c) m_list.SetItemText(item, c, StageRowText(row, c));
  }
}

// Linear search; the pointer is valid only until m_rows next changes.
const CStageRow* CDlgStageStat::FindRow(std::uint32_t id) const {
  const auto it = std::find_if(m_rows.begin(), m_rows.end(), [id](const CStageRow& r) { return r.id == id; });
  return it != m_rows.end() ? &*it : nullptr;
}

// A second click on the same column turns direction 1 into 3 and 3 into 1; another column keeps
// the current direction. Only the list items move: m_rows keeps its order, and the next FillList
// shows that order again.
void CDlgStageStat::OnColumnClick(int column) {
  if (column == m_nSortColumn)
    m_nSortDirection = static_cast<std::int16_t>(4 - m_nSortDirection);
  else
    m_nSortColumn = static_cast<std::int16_t>(column);
  // The list passes the items' data, here stock ids, to the callback. The callback must convert to
  // a plain function pointer and so can't capture, which is why the dialog comes in as the third
  // argument.
  m_list.SortItems(
      [](LPARAM a, LPARAM b, LPARAM self) -> int {
        const auto& d = *reinterpret_cast<const CDlgStageStat*>(self);
        const CStageRow* x = d.FindRow(static_cast<std::uint32_t>(a));
        const CStageRow* y = d.FindRow(static_cast<std::uint32_t>(b));
        if (x == nullptr || y == nullptr) return 0;
        return CompareStageTexts(StageRowText(*x, d.m_nSortColumn), StageRowText(*y, d.m_nSortColumn),
                                 d.m_nSortColumn, d.m_nSortDirection);
      },
      reinterpret_cast<LPARAM>(this));
}

BOOL CDlgStageStat::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr != nullptr && hdr->idFrom == kList) {
    switch (hdr->code) {
      case LVN_COLUMNCLICK: OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem); return TRUE;
      // Save works on the selection, so the button follows each change of it.
      case LVN_ITEMCHANGED: m_saveButton.EnableWindow(m_list.GetSelectedCount() > 0); return TRUE;
      case NM_DBLCLK: {
        POSITION pos = m_list.GetFirstSelectedItemPosition();
        if (pos == nullptr) return TRUE;
        // With several rows selected, the first one is opened.
        const auto id = static_cast<std::uint32_t>(m_list.GetItemData(m_list.GetNextSelectedItem(pos)));
        if (id != 0 && m_runShortcut) m_runShortcut(4, fmt::format("{}", id));
        return TRUE;
      }
      default: break;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgStageStat::OnSelectBoard() {
  // Several boards, whose union is the source; the profile keeps the first.
  IBoardPickers* pickers = GetBoardPickers();
  if (pickers == nullptr) return;
  CBoardPickRequest request;
  request.mode = 2;
  request.className = m_source.className;
  CBoardPickResult result;
  // Cancelling or picking nothing leaves the source as it was; past this line boards.front() is
  // valid.
  if (pickers->PickBoards(this, request, result) != IDOK || result.boards.empty()) return;
  std::vector<std::pair<std::string, std::string>> boards;
  for (const CBoardRef& b : result.boards) boards.emplace_back(b.className, b.boardName);
  std::string name;
  // Clears the settings of the board loaded before, which don't apply to a union.
  m_source.categoryMask = 0;
  m_source.sortField = -1;
  m_source.sortDirection = 0;
  m_source.LoadUnion(name, boards);
  m_boardName.SetWindowText(name);
  // The next OnInitDialog loads this single board, not the union.
  WriteProfileString(kSection, "ClassSrc", boards.front().first);
  WriteProfileString(kSection, "GroupSrc", boards.front().second);
}

void CDlgStageStat::OnSaveToBoard() {
  // Ids are gathered from top to bottom as shown, so the current sort order is the order handed to
  // SaveBoardIds.
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (m_list.GetItemState(i, LVIS_SELECTED) != 0) ids.push_back(static_cast<std::uint32_t>(m_list.GetItemData(i)));
  if (ids.empty()) return;
  // The board last saved to is offered even before it exists (at first, the results board).
  if (!IsSystemBoardClass(m_destClass) && !m_destGroup.empty() && !BoardExists(m_destClass, m_destGroup))
    CreateBoard(m_destClass, m_destGroup);
  // The result board: the one offered, or another, with a question before one that holds stocks.
  CBoardPickRequest request;
  request.mode = 0;
  request.className = m_destClass;
  request.boardName = m_destGroup;
  CBoardPickResult picked;
  IBoardPickers* pickers = GetBoardPickers();
  if (pickers == nullptr || pickers->PickBoards(this, request, picked) != IDOK || picked.boards.empty()) return;
  const CBoardRef& board = picked.boards.front();
  if (!SaveBoardIds(board.className, board.boardName, ids)) {
    AfxMessageBox("不能保存到板块\"" + board.boardName + "\"！");
    return;
  }
  // Remembered only after a successful save; a cancelled or failed one leaves the offered board
  // unchanged.
  m_destClass = board.className;
  m_destGroup = board.boardName;
  WriteProfileString(kSection, "DestClass", m_destClass);
  WriteProfileString(kSection, "DestGroup", m_destGroup);
}

// Hides the window instead of ending the dialog, so ShowStat can bring it back with its results.
void CDlgStageStat::OnOK() {
  if (IsRunning()) {
    m_worker.Stop();  // the run's end message follows; the dialog stays open
    return;
  }
  ShowWindow(SW_HIDE);
}

void CDlgStageStat::OnDestroy() {
  // Run fills m_rows and posts to this window, so the worker has to end before the base class
  // finishes the teardown.
  m_worker.Stop();
  if (m_nTimer != 0) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  CDialog::OnDestroy();
}

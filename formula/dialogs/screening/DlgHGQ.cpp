#include "formula/dialogs/screening/DlgHGQ.h"

#include <charconv>
#include <cstdlib>
#include <iterator>

#include <fmt/format.h>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/streams/TextHelpers.h"
#include "formula/dialogs/screening/ScreeningHost.h"
#include "net/dialogs/BoardPickers.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kComparisons[] = {"介于", "小于", "大于"};
constexpr const char* kKindClasses[] = {"概念板块", "行业板块", "地区板块"};
constexpr const char* kKindKeys[] = {"FW1", "FW2", "FW3"};
constexpr std::int32_t kDefaultStock = 600000;

// The bound as typed, read as a number in the C form (no locale, no blanks).
bool ParseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  return parsed.ec == std::errc() && parsed.ptr == end;
}

// The shortest text that reads back as the number: 10 stays "10".
std::string ShortestText(double value) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

std::string Key(const CDlgHGQ::Row& row, const char* suffix) { return std::string(row.key) + suffix; }

}  // namespace

const CDlgHGQ::Row CDlgHGQ::kRowTable[kRows] = {
    {1185, 1197, 1049, 1186, 1187, "流通盘", "LTG", "CAPITAL", "万股", false, 1, 10000, 20000},
    {1188, 1051, 1053, 1189, 1190, "每股收益", "MGSY", "FINANCE(29)", "元", true, 2, 200, 500},
    {1191, 1055, 1057, 1192, 1193, "每股净资产", "MGJZC", "FINANCE(31)", "元", true, 2, 2000, 5000},
    {1194, 1059, 1061, 1195, 1196, "股价", "GJ", "CLOSE", "元", true, 1, 10000, 20000},
};

int CHGQWorker::Run() {
  return HGQThreadProc(&m_dialog, [this] { return m_stopEvent.Wait(0) == WAIT_OBJECT_0; });
}

int HGQThreadProc(CDlgHGQ* d, const std::function<bool()>& stop) {
  if (d == nullptr) return 1;
  d->m_done.ResetEvent();
  d->m_group.BuildConditionFormulas(false);
  std::vector<std::uint32_t> found;
  const int n = static_cast<int>(d->m_source.members.size());
  {
    std::lock_guard guard(d->m_statusLock);
    d->m_nProgressMax = n - 1;
  }
  CGoods* current = d->m_pCurrent.load();
  bool complete = true;
  CIdValueArray hits;
  for (int i = 0; i < n; ++i) {
    if (stop()) {
      complete = false;
      break;
    }
    CGoods* goods = d->m_source.members[static_cast<std::size_t>(i)];
    if (goods == nullptr || goods == current) continue;
    if (d->m_group.Evaluate(hits, goods, 0, 0) != 0) found.push_back(goods->GetId());
    const auto k = static_cast<int>(found.size());
    d->Publish(fmt::format("已完成{:.0f}%, 选中数量:{}, 选中比例:{:.2f}%", (i + 1) * 100.0 / n, k, k * 100.0 / (i + 1)), i);
  }
  d->m_group.ResetExpressions();
  if (complete) {
    d->m_result.stockIds = found;
    SaveBoardIds(d->m_result.className, d->m_result.boardName, found);
  }
  if (HWND target = d->m_hPostTarget.load()) PostMessage(target, UM_JOB_DONE, complete ? 0 : 1, 0);
  d->m_done.SetEvent();
  return 0;
}

CDlgHGQ::CDlgHGQ(CWnd* parent) : CDialog(IDD, parent) {
  m_group.m_strName.clear();
  m_group.m_bAllMustHold = 1;
  using L = CDialogLayout;
  Layout()
      .Caption("性价比换股器")
      .Size(280, 236)
      .Static(kStatus, "", L::At(8, 6, 264, 9), 0, &m_status)
      .Control(L::At(8, 17, 264, 8),
               [this](CDialog& d, const CRect& r) { return m_progress.Create(WS_CHILD, r, &d, kProgress); })
      .Button(0xFFFF, "选股范围", L::At(6, 28, 268, 44), BS_GROUPBOX)
      .Button(kRangeBoard, "全部股票", L::At(14, 40, 120, 11), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, &m_rangeBoard)
      .Button(kRangeUnion, "所属板块并集", L::At(14, 55, 64, 11), BS_AUTORADIOBUTTON, &m_rangeUnion)
      .Button(kConcepts, "概念", L::At(84, 55, 30, 11), BS_AUTOCHECKBOX | WS_TABSTOP, &m_kinds[0])
      .Button(kIndustries, "行业", L::At(118, 55, 30, 11), BS_AUTOCHECKBOX | WS_TABSTOP, &m_kinds[1])
      .Button(kRegions, "地区", L::At(152, 55, 30, 11), BS_AUTOCHECKBOX | WS_TABSTOP, &m_kinds[2])
      .Button(kActivity, "考虑股性活跃度", L::At(8, 78, 72, 11), BS_AUTOCHECKBOX | WS_TABSTOP, &m_activity)
      .Edit(kDays, L::At(82, 77, 26, 12), ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP, &m_days)
      .Control(L::At(108, 77, 9, 12),
               [this](CDialog& d, const CRect& r) {
                 return m_daysSpin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS, r, &d, kDaysSpin);
               })
      .Static(kDaysLabel, "天内震幅大于", L::At(119, 79, 48, 9), 0, &m_daysLabel)
      .Edit(kAmplitude, L::At(168, 77, 22, 12), ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP, &m_amplitude)
      .Control(L::At(190, 77, 9, 12),
               [this](CDialog& d, const CRect& r) {
                 return m_amplitudeSpin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS, r, &d,
                                               kAmplitudeSpin);
               })
      .Static(kAmplitudeLabel, "%(单边上涨或下跌不算)", L::At(201, 79, 76, 9), 0, &m_amplitudeLabel);
  for (int i = 0; i < kRows; ++i) {
    const Row& row = kRowTable[i];
    const int y = 96 + i * 18;
    Layout()
        .Static(0xFFFF, row.name, L::At(8, y + 2, 42, 9))
        .Combo(row.combo, L::At(52, y, 36, 60), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &m_combos[i])
        .Edit(row.first, L::At(92, y, 50, 12), ES_AUTOHSCROLL | WS_TABSTOP, &m_firsts[i])
        .Static(row.firstLabel, "", L::At(144, y + 2, 24, 9), 0, &m_firstLabels[i])
        .Edit(row.second, L::At(170, y, 50, 12), ES_AUTOHSCROLL | WS_TABSTOP, &m_seconds[i])
        .Static(row.secondLabel, "", L::At(222, y + 2, 30, 9), 0, &m_secondLabels[i]);
    OnControlNotify(CBN_SELCHANGE, row.combo, [this, i] { OnComparisonChanged(i); });
  }
  Layout()
      .Edit(kSummary, L::At(8, 170, 264, 36), ES_MULTILINE | ES_READONLY | WS_VSCROLL, &m_summary)
      .Button(kResultBoard, "结果:", L::At(8, 214, 80, 14), WS_TABSTOP, &m_resultButton)
      .Button(kShowResult, "显示结果", L::At(106, 214, 50, 14), WS_TABSTOP, &m_showResult)
      .Button(kRun, "执行选股", L::At(162, 214, 54, 14), BS_DEFPUSHBUTTON | WS_TABSTOP, &m_run)
      .Button(IDOK, "退出", L::At(222, 214, 50, 14), WS_TABSTOP, &m_exit);
  SetDefID(kRun);
  OnCommandId(kActivity, [this] { OnActivityCheck(); });
  OnCommandId(kRangeUnion, [this] { OnRangeUnion(); });
  OnCommandId(kRangeBoard, [this] { OnRangeBoard(); });
  OnCommandId(kResultBoard, [this] { OnResultBoard(); });
  OnCommandId(kShowResult, [this] { OnShowResult(); });
  OnCommandId(kRun, [this] { OnRun(); });
  OnMessage(UM_JOB_DONE, [this](WPARAM stopped, LPARAM) -> LRESULT {
    OnJobDone(stopped);
    return 0;
  });
}

CDlgHGQ::~CDlgHGQ() {
  m_hPostTarget = nullptr;
  StopWorker();
}

BOOL CDlgHGQ::Create(CWnd* parent) { return CDialog::Create(IDD, parent); }

void CDlgHGQ::StopWorker() { m_worker.Stop(); }

void CDlgHGQ::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, kRangeBoard, m_nRange); }

BOOL CDlgHGQ::OnInitDialog() {
  m_nRange = GetProfileInt(kSection, "FW", 1) != 0 ? 1 : 0;
  CDialog::OnInitDialog();
  CenterWindow();
  m_hPostTarget = GetSafeHwnd();
  m_strSrcClass = GetProfileString(kSection, "SrcClass", kSystemBoardClass);
  m_strSrcGroup = GetProfileString(kSection, "SrcGroup", "全部股票");
  m_rangeBoard.SetWindowText(m_strSrcGroup);
  m_strDestClass = GetProfileString(kSection, "DestClass", "选股结果板块");
  m_strDestGroup = GetProfileString(kSection, "DestGroup", "性价比换股");
  m_resultButton.SetWindowText(m_strDestGroup);
  m_bUnion = m_nRange == 1 ? 1 : 0;
  for (int k = 0; k < 3; ++k) {
    m_kinds[k].SetCheck(GetProfileInt(kSection, kKindKeys[k], 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_kinds[k].EnableWindow(m_nRange == 1);
  }
  m_activity.SetCheck(GetProfileInt(kSection, "HYD", 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
  OnActivityCheck();
  m_days.SetWindowText(fmt::format("{}", GetProfileInt(kSection, "Day", 250)));
  m_daysSpin.SetBuddy(&m_days);
  m_daysSpin.SetRange32(0, 3000);
  m_amplitude.SetWindowText(fmt::format("{}", GetProfileInt(kSection, "ZF", 40)));
  m_amplitudeSpin.SetBuddy(&m_amplitude);
  m_amplitudeSpin.SetRange32(0, 100);
  for (int i = 0; i < kRows; ++i) {
    const Row& row = kRowTable[i];
    for (int which = 0; which < 2; ++which) {
      const int value = GetProfileInt(kSection, Key(row, which == 0 ? "1" : "2"), which == 0 ? row.defaultFirst : row.defaultSecond);
      CEdit& box = which == 0 ? m_firsts[i] : m_seconds[i];
      box.SetWindowText(row.thousandths ? fmt::format("{:.3f}", value / 1000.0) : fmt::format("{}", value));
    }
    for (const char* text : kComparisons) m_combos[i].AddString(text);
    m_combos[i].SetCurSel(GetProfileInt(kSection, row.key, row.defaultChoice));
    OnComparisonChanged(i);
  }
  ShowStockInfo();
  return TRUE;
}

void CDlgHGQ::ShowStockInfo() {
  if (GetSafeHwnd() == nullptr) return;
  CGoods* goods = m_pCurrent.load();
  if (goods == nullptr) {
    m_summary.SetWindowText("");
    return;
  }
  std::string summary = fmt::format("{}({:06d}) ", goods->GetName(), goods->code);
  const std::string floatShares = fmt::format("{}", goods->GetFieldValue(505) / 10000);
  m_firsts[0].SetWindowText(floatShares);
  summary += "流通股: " + floatShares + " 万股 ";
  const std::string earnings = FormatScaledInt64(goods->GetFieldValue(-301), 1000000);
  m_firsts[1].SetWindowText(earnings);
  summary += "每股收益: " + earnings + " 元 ";
  const std::string assets = FormatScaledInt64(goods->GetFieldValue(-303), 1000000);
  m_firsts[2].SetWindowText(assets);
  summary += "每股净资产: " + assets + " 元 ";
  const double price = static_cast<double>(goods->GetFieldValue(4)) * 0.001;
  const std::string priceText = goods->IsThreeDecimalPrice() ? fmt::format("{:.3f}", price) : fmt::format("{:.2f}", price);
  m_firsts[3].SetWindowText(priceText);
  summary += "股价: " + priceText + " 元";
  m_summary.SetWindowText(summary);
}

void CDlgHGQ::OnOK() {
  WriteProfileInt(kSection, "FW", m_rangeBoard.GetCheck() == BST_CHECKED ? 0 : 1);
  for (int k = 0; k < 3; ++k) WriteProfileInt(kSection, kKindKeys[k], m_kinds[k].GetCheck());
  WriteProfileInt(kSection, "HYD", m_activity.GetCheck());
  WriteProfileInt(kSection, "Day", std::atoi(m_days.GetWindowText().c_str()));
  WriteProfileInt(kSection, "ZF", std::atoi(m_amplitude.GetWindowText().c_str()));
  for (int i = 0; i < kRows; ++i) {
    const Row& row = kRowTable[i];
    WriteProfileInt(kSection, row.key, m_combos[i].GetCurSel());
    for (int which = 0; which < 2; ++which) {
      const std::string text = (which == 0 ? m_firsts[i] : m_seconds[i]).GetWindowText();
      const int value = row.thousandths ? static_cast<int>(std::atof(text.c_str()) * 1000 + 0.5) : std::atoi(text.c_str());
      WriteProfileInt(kSection, Key(row, which == 0 ? "1" : "2"), value);
    }
  }
  WriteProfileString(kSection, "SrcClass", m_strSrcClass);
  WriteProfileString(kSection, "SrcGroup", m_strSrcGroup);
  WriteProfileString(kSection, "DestClass", m_strDestClass);
  WriteProfileString(kSection, "DestGroup", m_strDestGroup);
  CDialog::OnOK();
}

void CDlgHGQ::OnCancel() { DestroyWindow(); }

void CDlgHGQ::OnDestroy() {
  if (m_nTimer != 0) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
    RefreshProgress();
  }
  // Nothing is posted to the window from here on; a running worker is stopped and joined, which
  // waits at most for the one stock it evaluates.
  m_hPostTarget = nullptr;
  StopWorker();
  CDialog::OnDestroy();
}

void CDlgHGQ::OnTimer(UINT_PTR id) {
  if (id == m_nTimer) RefreshProgress();
  CDialog::OnTimer(id);
}

void CDlgHGQ::OnComparisonChanged(int i) {
  const int choice = m_combos[i].GetCurSel();
  if (choice < 0 || choice > 2) return;
  const Row& row = kRowTable[i];
  const bool between = choice == 0;
  m_firsts[i].EnableWindow(TRUE);
  m_firsts[i].ShowWindow(SW_SHOW);
  m_seconds[i].EnableWindow(between);
  m_seconds[i].ShowWindow(between ? SW_SHOW : SW_HIDE);
  m_firstLabels[i].SetWindowText(between ? std::string(row.unit) + "和" : row.unit);
  m_secondLabels[i].SetWindowText(between ? std::string(row.unit) + "之间" : "");
}

void CDlgHGQ::OnActivityCheck() {
  const BOOL on = m_activity.GetCheck() == BST_CHECKED;
  for (CWnd* w : std::initializer_list<CWnd*>{&m_days, &m_daysSpin, &m_amplitude, &m_amplitudeSpin, &m_daysLabel,
                                              &m_amplitudeLabel})
    w->EnableWindow(on);
}

void CDlgHGQ::OnRangeUnion() {
  for (CButton& kind : m_kinds) kind.EnableWindow(TRUE);
  m_bUnion = 1;
}

void CDlgHGQ::OnRangeBoard() {
  for (CButton& kind : m_kinds) kind.EnableWindow(FALSE);
  if (m_bUnion == 0) {
    std::string className = m_strSrcClass, boardName = m_strSrcGroup;
    if (PickOneBoard(this, className, boardName)) {
      m_strSrcClass = className;
      m_strSrcGroup = boardName;
      m_rangeBoard.SetWindowText(boardName);
    }
  }
  m_bUnion = 0;
}

void CDlgHGQ::OnResultBoard() {
  IBoardPickers* pickers = GetBoardPickers();
  if (pickers == nullptr) return;
  CBoardPickRequest request;
  request.mode = 0;
  request.className = m_strDestClass;
  request.boardName = m_strDestGroup;
  CBoardPickResult result;
  if (pickers->PickBoards(this, request, result) != IDOK || result.boards.size() != 1) return;
  m_strDestClass = result.boards.front().className;
  m_strDestGroup = result.boards.front().boardName;
  m_resultButton.SetWindowText(m_strDestGroup);
}

void CDlgHGQ::OnShowResult() {
  if (m_pHost != nullptr) m_pHost->ShowResultPage(m_result);
}

bool CDlgHGQ::RowFormula(const Row& row, int choice, const std::string& first, const std::string& second,
                         std::string& formula) {
  double a = 0, b = 0;
  if (!ParseNumber(first, a) || (choice == 0 && !ParseNumber(second, b))) return false;
  const std::string x = row.variable;
  if (choice == 1) {
    formula = x + "<=" + ShortestText(a);
  } else if (choice == 2) {
    formula = x + ">=" + ShortestText(a);
  } else {
    if (b < a) std::swap(a, b);
    formula = x + ">=" + ShortestText(a) + " && " + x + "<=" + ShortestText(b);
  }
  return true;
}

std::string CDlgHGQ::ActivityFormula(int days, double amplitude) {
  const int m = static_cast<int>(amplitude * 0.2);
  return fmt::format("hhv(high,{0})/llv(low,{0})-1>{1:f}/100 && peakbars(3,{2},1)<{0} && TROUGHBARS(3,{2},1)<{0}", days,
                     amplitude, m);
}

bool CDlgHGQ::BuildConditions() {
  // The criteria first: a bound that is not a number stops the run before anything changes.
  std::vector<std::string> formulas;
  if (m_activity.GetCheck() == BST_CHECKED)
    formulas.push_back(ActivityFormula(std::atoi(m_days.GetWindowText().c_str()),
                                       std::atof(m_amplitude.GetWindowText().c_str())));
  for (int i = 0; i < kRows; ++i) {
    const int choice = m_combos[i].GetCurSel();
    if (choice < 0 || choice > 2) continue;
    std::string formula;
    if (!RowFormula(kRowTable[i], choice, m_firsts[i].GetWindowText(), m_seconds[i].GetWindowText(), formula)) {
      MessageBox(std::string(kRowTable[i].name) + "必须是数字!", "", MB_OK | MB_ICONWARNING);
      (choice == 0 ? m_seconds[i] : m_firsts[i]).SetFocus();
      return false;
    }
    formulas.push_back(formula);
  }

  m_source = CBoard();
  if (m_rangeBoard.GetCheck() == BST_CHECKED) {
    m_source.className = m_strSrcClass;
    m_source.boardName = m_strSrcGroup;
    m_source.categoryMask = m_strSrcClass == kSystemBoardClass ? GetSystemBoardMask(m_strSrcGroup) : 0;
    m_source.Load();
  } else {
    CGoods* current = m_pCurrent.load();
    const std::uint32_t key = current != nullptr ? current->GetId() : kDefaultStock;
    std::vector<std::pair<std::string, std::string>> boards;
    for (int k = 0; k < 3; ++k) {
      if (m_kinds[k].GetCheck() != BST_CHECKED) continue;
      std::vector<std::string> names;
      ListBoards(kKindClasses[k], names);
      for (const std::string& name : names)
        if (BoardContains(kKindClasses[k], name, key) != 0) boards.emplace_back(kKindClasses[k], name);
    }
    if (!boards.empty()) {
      std::string joined;
      m_source.LoadUnion(joined, boards);
    }
  }
  // The result board as it stands: a stopped run leaves it so.
  m_result = CBoard();
  m_result.className = m_strDestClass;
  m_result.boardName = m_strDestGroup;
  m_result.Load();

  m_group.m_arrConditions.clear();
  CIndCondition condition;
  condition.m_nPeriod = 4;
  condition.m_nMultiplier = 1;
  condition.m_nKind = CIndCondition::kIndicatorKind;
  condition.m_ind.m_strName = "qdx";
  // A screening formula: its last line is the signal.
  condition.m_ind.m_group.m_nClass = 1;
  for (const std::string& formula : formulas) {
    condition.m_ind.m_strExp = formula;
    m_group.m_arrConditions.push_back(condition);
  }
  return true;
}

void CDlgHGQ::EnableRunControls(bool idle) {
  m_exit.EnableWindow(idle);
  m_resultButton.EnableWindow(idle);
  m_showResult.EnableWindow(idle);
  m_run.SetWindowText(idle ? "执行选股" : "中止选股");
  m_progress.ShowWindow(idle ? SW_HIDE : SW_SHOW);
}

void CDlgHGQ::OnRun() {
  if (IsRunning()) {
    // The worker leaves before its next stock; its end message returns the dialog to idle.
    StopWorker();
    return;
  }
  m_worker.Stop();  // collects the thread of the last run
  if (!BuildConditions()) return;
  EnableRunControls(false);
  {
    std::lock_guard guard(m_statusLock);
    m_strStatus.clear();
    m_nProgressMax = 0;
    m_nProgressPos = 0;
  }
  if (m_nTimer == 0) {
    m_nTimer = SetTimer(kProgressTimer, 200);
    RefreshProgress();
  }
  // Running from here, so that a second press stops it even before the thread runs.
  m_done.ResetEvent();
  m_worker.Start(THREAD_PRIORITY_BELOW_NORMAL);
}

void CDlgHGQ::OnJobDone(WPARAM) {
  m_worker.Stop();
  if (m_nTimer != 0) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  RefreshProgress();
  EnableRunControls(true);
  ShowWindow(SW_RESTORE);
}

void CDlgHGQ::Publish(const std::string& status, int position) {
  std::lock_guard guard(m_statusLock);
  m_strStatus = status;
  m_nProgressPos = position;
}

void CDlgHGQ::RefreshProgress() {
  std::string status;
  int maximum = 0, position = 0;
  {
    std::lock_guard guard(m_statusLock);
    status = m_strStatus;
    maximum = m_nProgressMax;
    position = m_nProgressPos;
  }
  if (m_status.GetWindowText() != status) m_status.SetWindowText(status);
  int lower = 0, upper = 0;
  m_progress.GetRange(lower, upper);
  if (lower != 0 || upper != maximum) m_progress.SetRange32(0, maximum);
  if (m_progress.GetPos() != position) m_progress.SetPos(position);
}

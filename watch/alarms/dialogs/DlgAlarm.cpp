// The alarm dialog: its set-up, the condition list and its commands, the scan's start and stop,
// the notices' hand-over and the end.
#include "watch/alarms/dialogs/DlgAlarm.h"

#include <fmt/format.h>

#include "core/goods/Folders.h"
#include "core/paint/IconList16.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/desktop/Sound.h"
#include "watch/alarms/AlarmHost.h"
#include "watch/alarms/dialogs/DlgAlarmCond.h"
#include "watch/alarms/dialogs/DlgInfo.h"

namespace {

// From the scan: scanRunning changed.
constexpr UINT UM_ALARM_SCAN_STATE = 0x80D4;
constexpr const char* kProfileSection = "System";
constexpr const char* kProfileKey = "Alarm";
constexpr const char* kStopFirst = "请先停止预警！";
// Clicks in the first 18 pixels of a row, where its bell is drawn, switch the condition: with the
// cell starting at 0, x = 17 counts and x = 18 does not.
constexpr int kIconColumnWidth = 18;

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;

void WarnAlarm(CWnd* owner, const std::string& text) { MessageBox(owner, text, "", MB_OK | MB_ICONWARNING); }

}  // namespace

CDlgAlarm::CDlgAlarm(CWnd* parent, CAlarmStore& store) : CDialog(IDD, parent), m_store(store) {
  using L = CDialogLayout;
  Layout()
      .Caption("预警")
      .Size(400, 262)
      .Control(L::At(7, 7, 310, 92),
               [this](CDialog& d, const CRect& r) { return m_conditions.Create(kListStyle, r, &d, kConditions); })
      .Button(kNew, "新增条件", L::At(324, 7, 68, 14), 0, &m_new)
      .Button(kModify, "修改条件", L::At(324, 25, 68, 14), 0, &m_modify)
      .Button(kDelete, "删除条件", L::At(324, 43, 68, 14), 0, &m_delete)
      .Button(kStart, "启动预警", L::At(324, 63, 68, 14), 0, &m_start)
      .Button(kAnalysis, "预警分析", L::At(324, 85, 68, 14), WS_DISABLED, &m_analysis)
      .Control(L::At(7, 106, 385, 136),
               [this](CDialog& d, const CRect& r) { return m_hits.Create(kListStyle, r, &d, kHits); })
      .Static(kCount, "", L::At(7, 247, 200, 10), 0, &m_count);
  SetDefID(kStart);
  OnCommandId(kNew, [this] { OnNewCondition(); });
  OnCommandId(kModify, [this] { OnModifyCondition(); });
  OnCommandId(kDelete, [this] { OnDeleteCondition(); });
  OnCommandId(kStart, [this] { OnStartStop(); });
  OnCommandRange(kCmdShowChart, kCmdNothing, [this](UINT id) { OnHitCommand(id); });
  // The scan thread posts this message, so OnScanEnded runs on the window's thread, which can join
  // the scan; the scan thread could not join itself.
  OnMessage(UM_ALARM_SCAN_DONE, [this](WPARAM, LPARAM) -> LRESULT {
    OnScanEnded();
    return 0;
  });
  OnMessage(UM_ALARM_AUTOSTART, [this](WPARAM, LPARAM) -> LRESULT {
    OnAutoStart();
    return 0;
  });
  OnMessage(UM_ALARM_SCAN_STATE, [this](WPARAM, LPARAM) -> LRESULT {
    if (m_pHost != nullptr) m_pHost->ScanStateChanged();
    return 0;
  });
}

CDlgAlarm::~CDlgAlarm() {
  Shutdown();
  // Shutdown returns early when it already ran or nothing was loaded; this stop joins the thread
  // in those cases too, before the members it uses are destroyed.
  m_scan.Stop();
}

BOOL CDlgAlarm::CreateHidden() { return GetSafeHwnd() != nullptr || Create(IDD, m_pParentWnd); }

void CDlgAlarm::ShowDialog() {
  if (GetSafeHwnd() == nullptr && !Create(IDD, m_pParentWnd)) return;
  ShowWindow(SW_RESTORE);
}

BOOL CDlgAlarm::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // Lets a window made again after an earlier Shutdown save its changes at its own end.
  m_bShutDown = false;
  // The scan thread posts to this handle; Shutdown sets it to null to cut the posts off.
  m_hPostTarget = GetSafeHwnd();
  const std::vector<CImage> images = Icon16Images(kIconBellOff + 1);
  for (CReportListCtrl* list : {&m_conditions, &m_hits}) {
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list->SetSmallImages(images);
    list->m_bColorByData = TRUE;
  }
  m_conditions.InsertColumn(0, "预警条件", LVCFMT_LEFT, 150);
  m_conditions.InsertColumn(1, "预警类型", LVCFMT_RIGHT, 80);
  m_conditions.InsertColumn(2, "监控股票", LVCFMT_RIGHT, 80);
  m_conditions.InsertColumn(3, "预警数", LVCFMT_RIGHT, 80);
  m_hits.InsertColumn(0, "股票代码", LVCFMT_LEFT, 120);
  m_hits.InsertColumn(1, "预警条件", LVCFMT_LEFT, 90);
  m_hits.InsertColumn(2, "预警时间/价格", LVCFMT_LEFT, 140);
  m_hits.InsertColumn(3, "现价/盈亏", LVCFMT_RIGHT, 120);
  // The files once per run: a window made again shows what the store holds.
  if (!m_bLoaded) {
    m_store.LoadRecords(ProgramFile(CAlarmStore::kRecordsFile));
    m_store.LoadConditions(ProgramFile(CAlarmStore::kConditionsFile));
    m_bLoaded = true;
  }
  for (const CAlarmRecord& record : m_store.records) AddHitRow(record);
  ShowCount();
  FillConditionList();
  SetTimer(kRefreshTimer, kRefreshPeriod);
  if (IsScanning()) EnableConditionButtons(false);
  return TRUE;
}

void CDlgAlarm::ConditionsChanged() {
  m_bConditionsChanged = 1;
  if (m_pHost != nullptr) m_pHost->MonitoredStocksChanged();
}

void CDlgAlarm::ShowCount() { m_count.SetWindowText(fmt::format("共有{}个预警", m_hits.GetItemCount())); }

// The three editing buttons are off during a scan because the scan walks the condition list
// without a lock; the start button stays usable and changes its caption.
void CDlgAlarm::EnableConditionButtons(bool enable) {
  for (CButton* button : {&m_new, &m_modify, &m_delete}) button->EnableWindow(enable ? TRUE : FALSE);
  m_start.SetWindowText(enable ? "启动预警" : "停止预警");
}

bool CDlgAlarm::RefuseWhileScanning() {
  if (!IsScanning()) return false;
  WarnAlarm(this, kStopFirst);
  return true;
}

// ---- the condition list ----

void CDlgAlarm::SetConditionRow(int row, const CAlarmCondition& c) {
  const bool on = c.enabled != 0;
  // A negative row appends. Rows keep the order of the store's conditions, since other methods use
  // the row number as index into them.
  if (row < 0) row = m_conditions.InsertItem(m_conditions.GetItemCount(), c.name);
  m_conditions.SetItemText(row, 0, c.name);
  m_conditions.SetItemImage(row, on ? kIconBell : kIconBellOff);
  m_conditions.SetItemData(row, on ? 1 : 3);
  m_conditions.SetItemText(row, 1, c.GetKindName());
  m_conditions.SetItemText(row, 2, fmt::format("{}只", c.stocks.size()));
  m_conditions.SetItemText(row, 3, fmt::format("{}", c.hitCount.load()));
  m_conditions.Update(row);
}

void CDlgAlarm::FillConditionList() {
  m_conditions.DeleteAllItems();
  for (CAlarmCondition& c : m_store.conditions) {
    // Reading a condition leaves its hit count at 0, so it is counted here from the records by
    // name.
    c.hitCount = m_store.CountRecords(c.name);
    SetConditionRow(-1, c);
  }
}

void CDlgAlarm::BumpConditionHits(const std::string& name) {
  for (int row = 0; row < m_conditions.GetItemCount(); ++row) {
    if (m_conditions.GetItemText(row, 0) != name) continue;
    // Adds to the shown number, so 7 becomes 8; the condition's own hitCount was already raised by
    // the scan when it found the hit.
    m_conditions.SetItemText(row, 3, fmt::format("{}", std::atoi(m_conditions.GetItemText(row, 3).c_str()) + 1));
    return;
  }
}

void CDlgAlarm::OnNewCondition() {
  if (RefuseWhileScanning()) return;
  if (m_store.conditions.size() >= kMaxAlarmItems) {
    WarnAlarm(this, fmt::format("预警条件已有{}个，不能再新增！", kMaxAlarmItems));
    return;
  }
  CDlgAlarmCond editor(m_store, this);
  if (editor.DoModal() != IDOK) return;
  m_store.conditions.push_back(editor.condition);
  SetConditionRow(-1, m_store.conditions.back());
  ConditionsChanged();
}

void CDlgAlarm::OnModifyCondition() {
  if (RefuseWhileScanning()) return;
  const int row = m_conditions.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || row >= static_cast<int>(m_store.conditions.size())) return;
  CDlgAlarmCond editor(m_store, this);
  // The editor gets a copy; the stored condition is replaced after OK, so cancelling changes
  // nothing here.
  editor.condition = m_store.conditions[static_cast<std::size_t>(row)];
  if (editor.DoModal() != IDOK) return;
  // Records are tied to a condition by name, so after a rename the count is that of the new name,
  // 0 when no record bears it.
  editor.condition.hitCount = m_store.CountRecords(editor.condition.name);
  CAlarmCondition& stored = m_store.conditions[static_cast<std::size_t>(row)];
  stored = editor.condition;
  SetConditionRow(row, stored);
  ConditionsChanged();
}

void CDlgAlarm::OnDeleteCondition() {
  if (RefuseWhileScanning()) return;
  const int row = m_conditions.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || row >= static_cast<int>(m_store.conditions.size())) return;
  if (MessageBox("是否真的删除该预警条件？", "", MB_YESNO | MB_ICONWARNING) != IDYES) return;
  m_conditions.DeleteItem(row);
  // Row and condition go together to keep the numbering equal; the condition's records stay in the
  // store.
  m_store.conditions.erase(m_store.conditions.begin() + row);
  ConditionsChanged();
}

void CDlgAlarm::SetEnabled(int row, std::uint8_t enabled) {
  // The caller passes a valid row. A setting that is already in place marks nothing for saving and
  // asks for no quotes.
  CAlarmCondition& c = m_store.conditions[static_cast<std::size_t>(row)];
  if (c.enabled == enabled) return;
  c.enabled = enabled;
  SetConditionRow(row, c);
  ConditionsChanged();
}

void CDlgAlarm::OnConditionClick(const NMITEMACTIVATE& hit) {
  if (hit.iItem < 0 || hit.iItem >= static_cast<int>(m_store.conditions.size()) || hit.iSubItem != 0) return;
  CRect cell;
  if (!m_conditions.GetSubItemRect(hit.iItem, 0, LVIR_BOUNDS, cell)) return;
  // Posted, so the toggle runs after this click notification has returned.
  if (hit.ptAction.x < cell.left + kIconColumnWidth) PostMessage(WM_COMMAND, kCmdToggle, 0);
}

void CDlgAlarm::OnConditionRClick() {
  if (RefuseWhileScanning() || m_store.conditions.empty()) return;
  CMenu menu;
  menu.CreatePopupMenu();
  // The switch for one condition appears when a row is selected; its caption names the change, not
  // the present state.
  const int row = m_conditions.GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0 && row < static_cast<int>(m_store.conditions.size())) {
    const bool on = m_store.conditions[static_cast<std::size_t>(row)].enabled != 0;
    menu.AppendMenu(MF_STRING, kCmdToggle, on ? "不启用该预警" : "启用该预警");
    menu.AppendMenu(MF_SEPARATOR);
  }
  menu.AppendMenu(MF_STRING, kCmdEnableAll, "全部启用");
  menu.AppendMenu(MF_STRING, kCmdDisableAll, "全部不启用");
  CPoint at;
  GetCursorPos(&at);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
  menu.DestroyMenu();
}

// ---- the scan ----

void CDlgAlarm::OnStartStop() {
  if (IsScanning()) {
    // The scan ends before its next stock; its end message restores the buttons.
    m_scan.Signal();
    // Returns without joining, so the window stays responsive while the scan finishes the stock it
    // is on.
    return;
  }
  m_scan.Stop();  // collects the thread of the last scan
  // Locked before the thread starts, as no condition may be added or removed once it runs.
  EnableConditionButtons(false);
  if (noticeTimer == 0) {
    noticeTimer = SetTimer(kNoticeTimer, kNoticePeriod);
    FlushNotices();
  }
  m_scan.Start(THREAD_PRIORITY_BELOW_NORMAL);
}

void CDlgAlarm::OnScanEnded() {
  // Joined first: after that the scan can queue no more notices, so the flush below takes the last
  // ones.
  m_scan.Stop();
  if (noticeTimer != 0) {
    KillTimer(noticeTimer);
    noticeTimer = 0;
  }
  FlushNotices();
  EnableConditionButtons(true);
}

void CDlgAlarm::OnAutoStart() {
  // Shutdown left 1 here if a scan was running. The IsScanning test matters because OnStartStop
  // would stop a running scan.
  if (GetProfileInt(kProfileSection, kProfileKey, 0) != 0 && !IsScanning()) OnStartStop();
}

void CDlgAlarm::QueueNotice(const CAlarmNotice& notice) {
  std::lock_guard lock(m_noticeLock);
  m_pending.push_back(notice);
}

void CDlgAlarm::PostScanState() {
  // The handle is loaded once, so the value tested is the value used even if Shutdown clears it in
  // between.
  if (HWND target = m_hPostTarget.load()) ::PostMessage(target, UM_ALARM_SCAN_STATE, 0, 0);
}

void CDlgAlarm::PostScanEnded() {
  if (HWND target = m_hPostTarget.load()) ::PostMessage(target, UM_ALARM_SCAN_DONE, 0, 0);
}

void CDlgAlarm::FlushNotices() {
  {
    // The lock covers the move alone; the list rows, sounds and info window below are handled
    // without holding up the scan.
    std::lock_guard lock(m_noticeLock);
    m_working.insert(m_working.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
  }
  for (const CAlarmNotice& notice : m_working) {
    // AddRecord drops the oldest record at the limit; its row is removed first, while the record
    // can still identify it.
    if (m_store.records.size() >= kMaxAlarmItems) DropHitRow(m_store.records.front());
    m_store.AddRecord(notice.record);
    m_bRecordsChanged = 1;
    AddHitRow(notice.record);
    BumpConditionHits(notice.record.conditionName);
    if (notice.beep != 0) MessageBeep(MB_ICONEXCLAMATION);
    if (m_pInfo != nullptr) m_pInfo->AddAlarm(notice.record, notice.popUp);
  }
  m_working.clear();
}

void CDlgAlarm::OnTimer(UINT_PTR id) {
  // A timer message already queued can arrive after KillTimer; the noticeTimer test ignores it.
  if (id == kNoticeTimer && noticeTimer != 0) FlushNotices();
  if (id == kRefreshTimer) RefreshHitPrices();
  CDialog::OnTimer(id);
}

// ---- the end ----

void CDlgAlarm::OnDestroy() {
  // Runs while the window still exists, so the timer can be killed; the later call from the
  // destructor returns at once.
  Shutdown();
  CDialog::OnDestroy();
}

void CDlgAlarm::Shutdown() {
  // A second call has nothing left to do, and without loading there is nothing of the files to
  // write back.
  if (m_bShutDown || !m_bLoaded) return;
  m_bShutDown = true;
  // Nothing is posted to the window from here on; the scan ends and its thread is joined before
  // anything it wrote is saved.
  m_hPostTarget = nullptr;
  // Read before the stop, which would make it false; the value decides whether OnAutoStart starts
  // the scan next time.
  const bool running = IsScanning();
  m_scan.Stop();
  WriteProfileInt(kProfileSection, kProfileKey, running ? 1 : 0);
  if (noticeTimer != 0 && GetSafeHwnd() != nullptr) KillTimer(noticeTimer);
  noticeTimer = 0;
  // Hits the scan found last are kept.
  {
    // The same hand-over as in FlushNotices, but without rows, beeps or pop-ups, since the window
    // is going; AddRecord keeps the limit itself.
    std::lock_guard lock(m_noticeLock);
    m_working.insert(m_working.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
  }
  for (const CAlarmNotice& notice : m_working) {
    m_store.AddRecord(notice.record);
    m_bRecordsChanged = 1;
  }
  m_working.clear();
  // Either an edit by the user or a state moved by the scan calls for a save; with neither, the
  // file stays untouched.
  if (m_bConditionsChanged != 0 || m_scan.StatesChanged())
    m_store.SaveConditions(ProgramFile(CAlarmStore::kConditionsFile));
  if (m_bRecordsChanged != 0) m_store.SaveRecords(ProgramFile(CAlarmStore::kRecordsFile));
  m_bConditionsChanged = 0;
  m_bRecordsChanged = 0;
  m_scan.ClearStatesChanged();
}

// ---- notifications ----

BOOL CDlgAlarm::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kConditions) {
    switch (hdr->code) {
      case NM_DBLCLK:
        if (!RefuseWhileScanning()) OnModifyCondition();
        return TRUE;
      case NM_CLICK: OnConditionClick(*reinterpret_cast<const NMITEMACTIVATE*>(lParam)); return TRUE;
      case NM_RCLICK: OnConditionRClick(); return TRUE;
      default: break;
    }
  }
  if (hdr->idFrom == kHits) {
    switch (hdr->code) {
      // Posted as a command, so the double click reaches OnHitCommand after this notification has
      // returned.
      case NM_DBLCLK: PostMessage(WM_COMMAND, kCmdShowChart, 0); return TRUE;
      case NM_RCLICK: OnHitRClick(); return TRUE;
      default: break;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

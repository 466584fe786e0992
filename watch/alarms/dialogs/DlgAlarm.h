#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Static.h"
#include "skin/lists/ReportLists.h"
#include "watch/alarms/AlarmScan.h"
#include "watch/alarms/AlarmStore.h"

class CDlgInfo;
class IAlarmHost;

// The main window's command that shows the dialog.
inline constexpr UINT kAlarmDialogCommand = 39827;
// Posted by the main window right after it created the dialog: the scan starts again when it
// ran at the last exit.
inline constexpr UINT UM_ALARM_AUTOSTART = 0x80D3;
// From the scan when it ended (wParam 0, lParam 0).
inline constexpr UINT UM_ALARM_SCAN_DONE = 0x80C8;

// "预警": the formula alarms of the store above, their hits below; it adds, changes, deletes,
// enables and disables conditions while no scan runs, and starts and stops the scan, whose new
// hits it stores, lists, beeps for and hands to the pop-up. It lives as long as the main window
// and only hides; at its end it stops the scan and writes what changed.
class CDlgAlarm : public CDialog, public IAlarmScanOwner {
 public:
  static constexpr UINT IDD = 217;
  enum : UINT {
    kNew = 1002,
    kModify = 1003,
    kDelete = 1004,
    kAnalysis = 1005,
    kStart = 1144,
    kConditions = 1202,
    kCount = 1204,
    kHits = 1205,
  };
  enum : UINT {
    kCmdShowChart = 44021,
    kCmdAddToBoard = 44022,
    kCmdDeleteRecords = 44023,
    kCmdClearRecords = 44024,
    kCmdCopy = 44025,
    kCmdToggle = 44026,
    kCmdEnableAll = 44027,
    kCmdDisableAll = 44028,
    kCmdNothing = 44029,
  };
  static constexpr UINT_PTR kNoticeTimer = 1;
  static constexpr UINT kNoticePeriod = 200;
  static constexpr UINT_PTR kRefreshTimer = 5;
  static constexpr UINT kRefreshPeriod = 5000;

  CDlgAlarm(CWnd* parent, CAlarmStore& store);
  ~CDlgAlarm() override;

  void SetHost(IAlarmHost* host) { m_pHost = host; }
  void SetInfo(CDlgInfo* info) { m_pInfo = info; }
  // The modeless window, hidden; it loads both files.
  BOOL CreateHidden();
  // Command 39827: made again when its window is gone, then restored.
  void ShowDialog();
  bool IsScanning() const { return !m_scan.IsIdle(); }
  CAlarmStore& Store() { return m_store; }
  CAlarmScan& Scan() { return m_scan; }

  BOOL OnInitDialog() override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnNewCondition();
  void OnModifyCondition();
  void OnDeleteCondition();
  void OnStartStop();
  void OnHitCommand(UINT id);
  void OnScanEnded();
  void OnAutoStart();

  void FlushNotices();
  void AddHitRow(const CAlarmRecord& record);
  // Row -1 appends.
  void SetConditionRow(int row, const CAlarmCondition& condition);
  void FillConditionList();
  void BumpConditionHits(const std::string& name);
  // Timer 5: each hit row's current price, gain and lamp.
  void RefreshHitPrices();

  // The scan's hand-over, from its thread.
  void QueueNotice(const CAlarmNotice& notice) override;
  void PostScanState() override;
  void PostScanEnded() override;

  CStatic m_count;
  CButton m_delete, m_modify, m_new, m_start, m_analysis;
  CReportListCtrl m_hits;
  CReportListCtrl m_conditions;
  UINT_PTR noticeTimer = 0;
  int m_bRecordsChanged = 0;
  int m_bConditionsChanged = 0;

 private:
  // The refusal of every change of the conditions while the scan runs; true when it refused.
  bool RefuseWhileScanning();
  void EnableConditionButtons(bool enable);
  // A condition was added, changed, removed, enabled or disabled.
  void ConditionsChanged();
  void ShowCount();
  void OnConditionClick(const NMITEMACTIVATE& hit);
  void OnConditionRClick();
  void OnHitRClick();
  void SetEnabled(int row, std::uint8_t enabled);
  void DeleteSelectedRecords();
  void ClearRecords();
  void AddSelectedToBoard();
  void CopySelected();
  // The hit row of the record, when it has one.
  void DropHitRow(const CAlarmRecord& record);
  // At the end: the scan stopped and joined, System/Alarm, then the files that changed.
  void Shutdown();

  CAlarmStore& m_store;
  CAlarmScan m_scan{m_store, *this};
  IAlarmHost* m_pHost = nullptr;
  CDlgInfo* m_pInfo = nullptr;
  std::mutex m_noticeLock;
  std::vector<CAlarmNotice> m_pending;  // under the lock, from the scan
  std::vector<CAlarmNotice> m_working;
  // The window the scan posts to while it exists.
  std::atomic<HWND> m_hPostTarget{nullptr};
  bool m_bLoaded = false;
  bool m_bShutDown = false;
};

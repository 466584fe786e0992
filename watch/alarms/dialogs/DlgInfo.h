#pragma once

#include <string>

#include "net/protocol/InfoStatusList.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/TabCtrl.h"
#include "skin/lists/ReportLists.h"

class CAlarmStore;
class IAlarmHost;
struct CAlarmRecord;

// The main window's pop-up of connection messages ("通讯") and of this run's formula-alarm hits
// ("预警"), on two pages chosen by the tabs at its bottom. It only hides; as the communication
// list it takes the connection code's lines.
class CDlgInfo : public CDialog, public IInfoStatusList {
 public:
  static constexpr UINT IDD = 168;
  enum : UINT { kTabs = 1015, kMessages = 1080, kAlarms = 1059 };
  static constexpr int kMaxMessages = 10;

  CDlgInfo(CAlarmStore& store, CWnd* parent = nullptr);

  void SetHost(IAlarmHost* host) { m_pHost = host; }
  // The modeless window, hidden.
  BOOL CreateHidden();

  // A connection message: red for a positive level, green for a negative one; the last ten stay.
  void AddMessage(const std::string& text, int level);
  // A new hit, when its condition pops up: its line on the alarm page, shown on top unactivated.
  void AddAlarm(const CAlarmRecord& record, int popUp);
  void SafeDeleteAllItems();
  void DockToParentCorner();
  void OnTabChange();
  // The status-bar clock's double click: hidden when shown, else restored on the alarm page.
  void ToggleAlarmPage();

  // The communication list.
  void AddLine(const std::string& text, int kind) override { AddMessage(text, static_cast<signed char>(kind)); }
  void Clear() override { SafeDeleteAllItems(); }
  void ShowList(bool show) override;

  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CTabCtrl m_tabs;
  CReportListCtrl m_messages;
  CListCtrl m_alarms;

 private:
  void PlaceControls();
  void OnAlarmDblClk();

  CAlarmStore& m_store;
  IAlarmHost* m_pHost = nullptr;
};

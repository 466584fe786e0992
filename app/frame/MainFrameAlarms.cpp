// The formula alarms of the main window: the alarm dialog "预警" of command 39827 and the
// information pop-up, both made hidden with the frame; the pop-up is the communication list of
// the connection code while it exists.
#include "app/frame/MainFrame.h"
#include "app/shell/ShellHosts.h"
#include "watch/alarms/AlarmHost.h"

namespace {

// What the alarm windows ask of the frame.
class CFrameAlarmHost : public IAlarmHost {
 public:
  explicit CFrameAlarmHost(CMainFrame& frame) : m_frame(frame) {}
  void RunShortcut(int kind, const std::string& text) override { m_frame.RunShortcut(kind, text); }
  void ScanStateChanged() override {
    CBlockClock& clock = m_frame.StatusBar().m_clock;
    if (clock.GetSafeHwnd() != nullptr) clock.Invalidate(FALSE);
  }
  void MonitoredStocksChanged() override {
    if (m_frame.SessionUp()) m_frame.DataSocket().RequestSnapshots();
  }

 private:
  CMainFrame& m_frame;
};

}  // namespace

void CMainFrame::InstallAlarms() {
  m_alarmHost = std::make_unique<CFrameAlarmHost>(*this);
  m_alarms.SetHost(m_alarmHost.get());
  m_alarms.SetInfo(&m_alarmInfo);
  m_alarmInfo.SetHost(m_alarmHost.get());
  m_toolDialogs.Register(kAlarmDialogCommand, {[this] { return m_alarms.GetSafeHwnd() != nullptr; },
                                               [this](CWnd*) { return m_alarms.CreateHidden(); }, nullptr,
                                               [this] { m_alarms.ShowDialog(); }, nullptr});
}

void CMainFrame::CreateAlarmWindows() {
  if (m_alarmInfo.CreateHidden()) {
    // The lines the stand-in list kept until now.
    m_pStandInStatusList = InfoStatusList();
    if (const auto* standIn = dynamic_cast<const CShellStatusList*>(m_pStandInStatusList))
      for (const std::string& line : standIn->Lines()) m_alarmInfo.AddLine(line, 0);
    SetInfoStatusList(&m_alarmInfo);
  }
  if (m_alarms.CreateHidden()) m_alarms.PostMessage(UM_ALARM_AUTOSTART, 0, 0);
}

void CMainFrame::DestroyAlarmWindows() {
  if (InfoStatusList() == &m_alarmInfo) SetInfoStatusList(m_pStandInStatusList);
  if (m_alarms.GetSafeHwnd() != nullptr) m_alarms.DestroyWindow();
  if (m_alarmInfo.GetSafeHwnd() != nullptr) m_alarmInfo.DestroyWindow();
}

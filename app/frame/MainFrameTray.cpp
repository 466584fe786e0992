// The main window's tray icons, closing and shut-down.
#include "app/frame/FramePlaces.h"
#include "app/frame/MainFrame.h"
#include "app/pages/view/StockBaseView.h"
#include "panels/popup/DlgPopFrame.h"
#include "app/settings/AppSettings.h"
#include "app/shell/StockApp.h"
#include "net/balancer/BalancerThread.h"
#include "net/balancer/ProbeThread.h"
#include "net/protocol/DataSocket.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/desktop/HotKey.h"

void CMainFrame::ShowFrameTrayIcon(bool show) {
  if (show) {
    Shell_NotifyIcon(NIM_ADD, &m_frameTray);
  } else if (m_frameTrayShown) {
    Shell_NotifyIcon(NIM_DELETE, &m_frameTray);
  }
  m_frameTrayShown = show;
}

void CMainFrame::ToggleByHotKey() {
  if (IsWindowVisible()) {
    ShowWindow(SW_HIDE);
    ShowFrameTrayIcon(true);
  } else {
    ShowWindow(SW_SHOW);
    ShowFrameTrayIcon(false);
  }
}

void CMainFrame::RestoreFromTray() {
  if (IsWindowVisible()) return;
  ShowWindow(SW_RESTORE);
  auto* page = dynamic_cast<CStockBaseView*>(ActivePageView());
  CDlgPopFrame* pop = m_popups != nullptr ? m_popups->GetPopFrame() : nullptr;
  if (page != nullptr && page->m_nPageNumber == 455 && pop != nullptr && pop->GetSafeHwnd() != nullptr) {
    PlacePopup();
    pop->ShowWindow(SW_SHOWNOACTIVATE);
  }
}

void CMainFrame::ShowTrayMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_TRAY_SHOW, "显示Pilotrade");
  menu.AppendMenu(MF_STRING, ID_APP_QUIT, "退出");
  CPoint cursor;
  GetCursorPos(&cursor);
  SetForegroundWindow();
  menu.TrackPopupMenu(TPM_RIGHTALIGN, cursor.x, cursor.y - 40, this);
  PostMessage(WM_NULL);
}

LRESULT CMainFrame::OnTrayIconMessage(WPARAM wParam, LPARAM lParam) {
  if (wParam != 1) return 0;
  if (lParam == WM_LBUTTONDBLCLK) RestoreFromTray();
  else if (lParam == WM_RBUTTONUP) ShowTrayMenu();
  return 0;
}

LRESULT CMainFrame::OnTrayNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != kFrameTrayId || lParam != WM_LBUTTONUP) return 0;
  ShowWindow(SW_SHOW);
  ShowFrameTrayIcon(false);
  return 0;
}

void CMainFrame::OnClose() {
  if (GetAppSettings().closeType == 1) {
    Shutdown();
    return;
  }
  ShowWindow(SW_HIDE);
}

void CMainFrame::SaveBarPlace(CWnd& bar, const char* section, int inset) {
  if (!bar.GetSafeHwnd()) return;
  CRect rect;
  bar.GetWindowRect(&rect);
  bar.DestroyWindow();
  const CPoint stored = StoredBarPoint(rect, GetSystemMetrics(SM_CYSMCAPTION), inset);
  WriteProfileInt(section, "Left", stored.x);
  WriteProfileInt(section, "Top", stored.y);
}

void CMainFrame::Shutdown() {
  ShowFrameTrayIcon(false);
  AppStockApp().SetClosing();
  SaveBarPlace(m_valueBar, "ValueBar", 3);
  SaveBarPlace(m_drawToolBar, "DrawToolBar", 2);
  if (m_valueFrame.GetSafeHwnd() != nullptr) m_valueFrame.DestroyWindow();
  if (m_drawToolFrame.GetSafeHwnd() != nullptr) m_drawToolFrame.DestroyWindow();
  m_replay.SavePlace();
  // The modeless dialogs come with the notices; then the tip windows, the pop-up frame and the
  // report notice.
  m_popups.reset();
  if (m_arnxTip.GetSafeHwnd() != nullptr) m_arnxTip.DestroyWindow();
  if (CWinApp* app = AfxGetApp()) app->CloseAllDocuments(FALSE);
  DestroyWindow();
}

void CMainFrame::OnDestroy() {
  AnnounceBoardSaves(false);
  if (m_trayIcon != nullptr) {
    m_trayIcon->Remove();
    m_trayIcon.reset();
  }
  m_quoteQuery.Stop();
  for (auto& probe : m_probes) probe->Stop();
  m_balancer->Stop();
  m_reconnect = false;
  m_socket->Disconnect();
  DestroyAlarmWindows();
  CMDIFrameWnd::OnDestroy();
  KillTimer(kTimerKeepAlive);
  KillTimer(kTimerClock);
  UnregisterHotKey(m_hWnd, kBossKeyId);
  ShowFrameTrayIcon(false);
}

/*
 * Floats one tool bar in a borderless layered frame and shows or hides the two together. FloatBar
 * makes the frame, has the callback create the bar inside it and stores the bar last; until then
 * ShowBar does nothing and no show notice is sent.
 */
#include "app/frame/floating/MiniDockFrame.h"

#include "platform/ui/Dc.h"

BOOL CMyMiniDockFrameWnd::FloatBar(CWnd* owner, CControlBar& bar, CPoint at,
                                   std::function<BOOL(CWnd* frame)> createBar) {
  // Made with a caption, as every floating frame is; its creation takes caption and frame away.
  if (!CreateMiniFrame("", CRect(at.x, at.y, at.x + 40, at.y + 40), owner)) return FALSE;
  if (!createBar(this)) {
    DestroyWindow();
    return FALSE;
  }
  m_pBar = &bar;
  RecalcLayout();
  return TRUE;
}

int CMyMiniDockFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CNewMiniDockFrameWnd::OnCreate(cs) == -1) return -1;
  ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(m_hWnd, kFloatingKeyColor, 255, LWA_COLORKEY);
  return 0;
}

void CMyMiniDockFrameWnd::ShowBar(bool show) {
  if (m_pBar == nullptr || GetSafeHwnd() == nullptr) return;
  if (show) {
    if (!m_pBar->IsWindowVisible()) m_pBar->ShowWindow(SW_SHOWNA);
    if (!IsWindowVisible()) ShowWindow(SW_SHOWNA);
    return;
  }
  // The bar must go first: IsWindowVisible is false for a child of a hidden parent, so with the
  // frame hidden first the bar would be skipped and its own OnShowWindow would not run.
  if (m_pBar->IsWindowVisible()) m_pBar->ShowWindow(SW_HIDE);
  if (IsWindowVisible()) ShowWindow(SW_HIDE);
}

void CMyMiniDockFrameWnd::OnShowWindow(BOOL show, UINT status) {
  CNewMiniDockFrameWnd::OnShowWindow(show, status);
  if (m_pBar != nullptr && m_notice) m_notice(m_pBar->GetDlgCtrlID(), show != FALSE);
}

void CMyMiniDockFrameWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kFloatingKeyColor);
}

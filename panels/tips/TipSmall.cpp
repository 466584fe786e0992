/*
 * Shows one short centred text in a small framed pop-up that hands focus back to the window it
 * came from. ShowAt records the owner, places and shows the window, and then sets the text, which
 * asks for a repaint only when it changed.
 */
#include "panels/tips/TipSmall.h"

#include "core/util/ColorScheme.h"
#include "panels/tips/TipFocus.h"
#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

BOOL CTipSmall::Create(CWnd* frame) {
  if (!CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 20, 10), frame, 0)) return FALSE;
  KeepTipUnfocused(*this);
  return TRUE;
}

void CTipSmall::SetText(const std::string& text) {
  if (text == m_strText) return;
  m_strText = text;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CTipSmall::OnPaint() {
  CPaintDC dc(this);
  const COLORREF* scheme = GetColorScheme();
  CRect rect;
  GetClientRect(&rect);
  dc.FillSolidRect(&rect, scheme[1]);
  CBrush frame(scheme[5]);
  dc.FrameRect(&rect, &frame);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(scheme[3]);
  // The font belongs to the shared set, so it is selected and put back but not deleted here.
  CFont* old = dc.SelectObject(SharedFonts().Font(CSharedFonts::kSmallNumberFont));
  dc.DrawText(m_strText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(old);
}

void CTipSmall::OnSetFocus(CWnd* oldWnd) {
  if (oldWnd != nullptr && oldWnd != this && oldWnd->GetSafeHwnd() != nullptr) oldWnd->SetFocus();
}

void CTipSmall::ShowAt(const void* owner, const CRect& screen, const std::string& text) {
  m_pOwner = owner;
  SetWindowPos(nullptr, screen.left, screen.top, screen.Width(), screen.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  SetText(text);
}

void CTipSmall::HideShown() {
  if (IsWindowVisible()) ShowWindow(SW_HIDE);
}

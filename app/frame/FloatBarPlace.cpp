/*
 * Creates a captioned 120 by 48 tool window at the given point and paints its title centred on a
 * dark ground, using one string for both.
 */
#include "app/frame/FloatBarPlace.h"

#include "platform/ui/Dc.h"

BOOL CFloatBarPlace::CreateBar(CWnd* owner, UINT id, CPoint at) {
  return CreateEx(WS_EX_TOOLWINDOW, nullptr, m_title, WS_POPUP | WS_CAPTION, CRect(at.x, at.y, at.x + 120, at.y + 48),
                  owner, id);
}

void CFloatBarPlace::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  dc.FillSolidRect(&rect, RGB(32, 34, 44));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(200, 200, 200));
  dc.DrawText(m_title, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

/*
 * Picks the window style with which a bar's drag begins; a fixed-size bar without a dock site gets
 * the default too.
 */
#include "charts/valuebar/MyDockContext.h"

#include "platform/ui/Frame.h"

void CMyDockContext::StartDrag(CPoint point) {
  CFrameWnd* site = GetDockSite();
  const bool fixed = (m_pBar->GetBarStyle() & CBRS_SIZE_FIXED) != 0;
  BeginDrag(point, fixed && site != nullptr ? site->GetStyle() : WS_CAPTION | WS_THICKFRAME);
}

#include "skin/controls/ColorSwatchButton.h"

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"

COLORREF CColorSwatchButton::SampleColor(COLORREF color) {
  if (color == RGB(128, 128, 128)) return RGB(0, 0, 0);
  return 0xFFFFFF - (color & 0xFFFFFF);
}

void CColorSwatchButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect rc = dis->rcItem;
  CBrush black(RGB(0, 0, 0));
  dc->FrameRect(&rc, &black);
  rc.DeflateRect(1, 1);
  dc->FillSolidRect(&rc, m_color);
  if (!m_bSample) return;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc->SetTextColor(SampleColor(m_color));
  CRect text = dis->rcItem;
  dc->DrawText("Ａ", &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);
}

/*
 * Draws a push button in owner-draw mode and tracks the mouse to light it up. The mouse handlers
 * only change the hot flag and invalidate; DrawItem then takes the focus and accent flags from the
 * item state and calls DrawGradient and DrawHotFrame, which read all of these flags from the
 * object. The flags must therefore be set before either of them runs.
 */
#include "skin/controls/PenButton.h"

#include <algorithm>

#include "platform/ui/Dc.h"
#include "platform/ui/SystemMetrics.h"

CPenButton::CPenButton() {
  struct Spec {
    int width;
    COLORREF color;
  };
  // Listed in the order of enum Pen, by which the pens are looked up; DrawHotFrame also counts on
  // left, right, top and bottom following each other in both sets.
  constexpr Spec specs[] = {{1, RGB(0, 0, 0)},         {3, RGB(250, 196, 88)},  {3, RGB(251, 202, 106)},
                            {2, RGB(252, 210, 121)},   {2, RGB(229, 151, 0)},   {3, RGB(153, 198, 252)},
                            {3, RGB(162, 189, 252)},   {2, RGB(162, 201, 255)}, {2, RGB(162, 201, 255)}};
  for (std::size_t i = 0; i < m_pens.size(); ++i) m_pens[i].CreatePen(PS_INSIDEFRAME, specs[i].width, specs[i].color);
}

BOOL CPenButton::Create(const std::string& caption, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  // The button type is a number within BS_TYPEMASK, not a set of flags, so the old type is cleared
  // before the new one goes in.
  return CButton::Create(caption, (style & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, parent, id);
}

void CPenButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  // The matching RestoreDC undoes the pen, brush, font and colour changes, so no member pen stays
  // selected in the caller's DC.
  const int saved = dc->SaveDC();
  const std::string text = GetWindowText().substr(0, 260);
  const CRect item = dis->rcItem;
  dc->SelectObject(&m_pens[kBorder]);
  dc->SelectStockObject(NULL_BRUSH);
  dc->RoundRect(item.left, item.top, item.right, item.bottom, 5, 5);
  m_bFocused = (dis->itemState & ODS_FOCUS) != 0;
  m_bAccent = (dis->itemState & (ODS_FOCUS | ODS_SELECTED | ODS_DEFAULT)) != 0;
  CRect inner = item;
  inner.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
  DrawGradient(dc, inner);
  if (m_bHot || m_bFocused) DrawHotFrame(dc, inner);
  if (CFont* font = GetFont()) dc->SelectObject(font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor((dis->itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT));
  CRect textRect = item;
  if (dis->itemState & ODS_SELECTED) textRect.OffsetRect(1, 1);
  dc->DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->RestoreDC(saved);
}

void CPenButton::DrawGradient(CDC* dc, const CRect& inner) {
  std::array<CBrush, 64> brushes;
  for (int i = 0; i < 64; ++i) {
    int level = 0;
    int blue = 0;
    // Red and green share one level. In the last step (i = 63) a plain button has 234 with blue
    // 243, a hot one 240 with blue 243, and a hot accented one 240 with blue 234, which turns it
    // yellowish.
    if (m_bHot) {
      level = 255 - i / 4;
      blue = 255 - (m_bAccent ? i / 3 : i / 5);
    } else {
      level = 255 - i / 3;
      blue = 255 - (m_bAccent ? i / 4 : i / 5);
    }
    brushes[static_cast<std::size_t>(i)].CreateSolidBrush(RGB(level, level, blue));
  }
  const int h = std::max(1, inner.Height());
  const int w = inner.Width();
  for (int y = inner.top; y < h + 2; ++y) {
    // y counts from the item's top, not from inner.top, so it can pass h and the index is capped:
    // with h = 20, row 2 takes brush 6 and row 21 would take 66.
    const int index = std::min(63, 63 * y / h);
    CRect row(inner.left, y, w + 2, y + 1);
    dc->FillRect(&row, &brushes[static_cast<std::size_t>(index)]);
  }
}

void CPenButton::DrawHotFrame(CDC* dc, const CRect& inner) {
  // The hot pens win when the button is both hot and focused.
  const bool hotSet = m_bHot || !m_bFocused;
  const int base = hotSet ? kHotLeft : kFocusLeft;
  CPen* old = dc->SelectObject(&m_pens[static_cast<std::size_t>(base)]);
  dc->MoveTo(inner.left, inner.bottom - 1);
  dc->LineTo(inner.left, inner.top + 1);
  dc->SelectObject(&m_pens[static_cast<std::size_t>(base + 1)]);
  dc->MoveTo(inner.right - 1, inner.bottom - 1);
  dc->LineTo(inner.right - 1, inner.top);
  dc->SelectObject(&m_pens[static_cast<std::size_t>(base + 2)]);
  dc->MoveTo(inner.left - 1, inner.top);
  dc->LineTo(inner.right - 1, inner.top);
  dc->SelectObject(&m_pens[static_cast<std::size_t>(base + 3)]);
  dc->MoveTo(inner.left, inner.bottom);
  dc->LineTo(inner.right - 1, inner.bottom);
  if (old != nullptr) dc->SelectObject(old);
  if (m_bFocused && !m_bHot) dc->DrawFocusRect(&inner);
}

void CPenButton::OnMouseMove(UINT flags, CPoint point) {
  // One tracking request lasts until the mouse leaves, so it is made once per visit; OnMouseLeave
  // clears the flag for the next.
  if (!m_bTracking) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 1;
    m_bTracking = TrackMouseEvent(&track);
  }
  CButton::OnMouseMove(flags, point);
}

void CPenButton::OnMouseHover(UINT flags, CPoint point) {
  m_bHot = TRUE;
  Invalidate(TRUE);
  CButton::OnMouseHover(flags, point);
}

void CPenButton::OnMouseLeave() {
  m_bHot = FALSE;
  m_bTracking = FALSE;
  Invalidate(FALSE);
  CButton::OnMouseLeave();
}

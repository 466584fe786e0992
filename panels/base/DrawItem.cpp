/*
 * Lets the user drag a divider, showing its place by a rubber line drawn straight on the window's
 * device context. BeginDrag, DragTo and EndDrag must come in that order and call StartLine,
 * MoveLine and EndLine for the drawing. These share one static DragState, and m_nPos always names
 * where the line now stands, which is also the result of the drag.
 */
#include "panels/base/DrawItem.h"

#include <memory>

#include "core/util/ColorScheme.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/Dc.h"

namespace {
// The drawing objects of the one drag in progress.
struct DragState {
  CDC* dc = nullptr;
  CWnd* window = nullptr;
  std::unique_ptr<CPen> pen;
  CBrush brush;
  CPen* oldPen = nullptr;
  CBrush* oldBrush = nullptr;
};
DragState& Drag() {
  static DragState state;
  return state;
}
}  // namespace

void CDrawItem::BeginDrag(CWnd* window, int x, int y) {
  g_bMouseCapture = TRUE;
  window->SetCapture();
  DragState& d = Drag();
  d.window = window;
  d.dc = window->GetDC();
  d.dc->SetBkMode(TRANSPARENT);
  StartLine(x, y);
}

BOOL CDrawItem::DragTo(int x, int y) {
  // Outside the grab area the line stays at its last place and the drag goes on.
  if (!m_rcGrab.PtInRect(CPoint(x, y))) return FALSE;
  MoveLine(x, y);
  return TRUE;
}

void CDrawItem::EndDrag(CWnd* window) {
  // The line must end before the device context is released: EndLine still erases on it and puts
  // its old pen and brush back.
  EndLine();
  DragState& d = Drag();
  if (d.dc != nullptr) window->ReleaseDC(d.dc);
  d.dc = nullptr;
  d.window = nullptr;
  ReleaseCapture();
  g_bMouseCapture = FALSE;
}

void CDrawItem::Draw(CDC* dc) {
  if (m_nOrientation == 1) {
    dc->MoveTo(m_rcLine.left, m_nPos);
    dc->LineTo(m_rcLine.right, m_nPos);
  } else {
    dc->MoveTo(m_nPos, m_rcLine.top);
    dc->LineTo(m_nPos, m_rcLine.bottom);
  }
}

BOOL CDrawItem::HitTest(int x, int y) {
  // PtInRect leaves out the right and bottom edges. With m_nPos 100 and line width 2, a horizontal
  // divider is hit at y 100 to 102; a vertical one at x 98 to 101.
  const CRect area = m_nOrientation == 1 ? CRect(m_rcGrab.left, m_nPos, m_rcGrab.right, m_nPos + m_nLineWidth + 1)
                                         : CRect(m_nPos - 2, m_rcGrab.top, m_nPos + 2, m_rcGrab.bottom);
  return area.PtInRect(CPoint(x, y));
}

HCURSOR CDrawItem::GetCursor() { return LoadStandardCursor(m_nOrientation == 1 ? IDC_SIZENS : IDC_SIZEWE); }

// The rubber line is drawn with XOR, so drawing it twice at one place removes it.
void CDrawItem::StartLine(int x, int y) {
  DragState& d = Drag();
  if (d.dc == nullptr) return;
  d.dc->SetROP2(R2_XORPEN);
  d.pen = std::make_unique<CPen>(PS_SOLID, m_nLineWidth, GetColorScheme()[5]);
  d.brush.CreateNullBrush();
  d.oldPen = d.dc->SelectObject(d.pen.get());
  d.oldBrush = d.dc->SelectObject(&d.brush);
  m_nPos = m_nOrientation == 1 ? y : x;
  Draw(d.dc);
  d.dc->SetROP2(R2_COPYPEN);
}

void CDrawItem::MoveLine(int x, int y) {
  DragState& d = Drag();
  if (d.dc == nullptr) return;
  d.dc->SetROP2(R2_XORPEN);
  // This first draw erases the line, so it must come before m_nPos changes.
  Draw(d.dc);
  m_nPos = m_nOrientation == 1 ? y : x;
  Draw(d.dc);
  d.dc->SetROP2(R2_COPYPEN);
}

void CDrawItem::EndLine() {
  DragState& d = Drag();
  if (d.dc == nullptr) return;
  d.dc->SetROP2(R2_XORPEN);
  Draw(d.dc);
  d.dc->SetROP2(R2_COPYPEN);
  // The old objects are selected back first, since a pen or brush must not be deleted while a
  // device context still holds it.
  d.dc->SelectObject(d.oldPen);
  d.dc->SelectObject(d.oldBrush);
  d.pen.reset();
  d.brush.DeleteObject();
}

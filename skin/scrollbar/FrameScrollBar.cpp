/*
 * Paints a scroll bar and turns mouse input into scroll messages for the parent. Part positions
 * are not stored: hit testing, painting and dragging derive them afresh from m_info and from
 * m_nLength, which OnSize sets. A press on the thumb starts a drag, while a press elsewhere runs
 * timers that call Step. The bar does not change nPos on its own; the parent must answer with
 * SBM_SETSCROLLINFO before the thumb rests at a new place.
 */
#include "skin/scrollbar/FrameScrollBar.h"

#include <algorithm>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/RangeCtrls.h"

namespace {

constexpr COLORREF kFrameBarLine = RGB(128, 0, 0);
constexpr int kSmallestThumb = 6;

}  // namespace

CFrameScrollBar::CFrameScrollBar() {
  m_info = SCROLLINFO{};
  m_info.fMask = 0;
  // -1 means that no drag is running; ThumbOffset would take 0 as a tracked position and ignore
  // nPos.
  m_info.nTrackPos = -1;
}

CFrameScrollBar::~CFrameScrollBar() {
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CFrameScrollBar::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, "", style, rect, parent, id);
}

bool CFrameScrollBar::IsVertical() const { return m_hWnd != nullptr && (GetStyle() & SBS_VERT) != 0; }

int CFrameScrollBar::Track() const { return std::max(m_nLength - 2 * m_nArrowSize, 0); }

// A bar of 36 pixels or less has no track, so the two arrows share its length: at 30 pixels both
// get 15.
int CFrameScrollBar::ArrowExtent() const { return Track() == 0 ? m_nLength / 2 : m_nArrowSize; }

int CFrameScrollBar::ThumbLength() const {
  const int track = Track();
  if (track < kSmallestThumb) return 0;
  // The span counts both ends, in 64 bits so that extreme ranges cannot overflow. With a 200-pixel
  // track, range 0 to 99 and page 10, the thumb is 10 * 200 / 100 = 20 pixels long.
  const long long span = static_cast<long long>(m_info.nMax) - m_info.nMin + 1;
  if (span <= 0) return kSmallestThumb;
  return std::max(static_cast<int>(static_cast<long long>(m_info.nPage) * track / span), kSmallestThumb);
}

int CFrameScrollBar::ThumbOffset() const {
  const int free = Track() - ThumbLength();
  const int pos = m_info.nTrackPos != -1 ? m_info.nTrackPos : m_info.nPos;
  // The divisor is the number of steps the page can move. With range 0 to 99, page 10 and 180 free
  // pixels, position 45 gives 180 * 45 / 90 = 90. It is 0 when the page covers the range exactly,
  // and the thumb is then centred.
  const long long divisor = static_cast<long long>(m_info.nMax) - m_info.nMin - static_cast<long long>(m_info.nPage) + 1;
  if (divisor == 0) return free / 2;
  return static_cast<int>(static_cast<long long>(free) * pos / divisor);
}

// The coordinate across the axis is ignored, and anything past the far end still counts as
// kSecondArrow. In a 236-pixel bar with a 20-pixel thumb at offset 90, the thumb answers for 108
// to 127.
int CFrameScrollBar::HitTest(int x, int y) const {
  const int c = IsVertical() ? y : x;
  const int e = ArrowExtent();
  const int u = ThumbOffset();
  const int k = ThumbLength();
  if (c < 0) return -1;
  if (c < e) return kFirstArrow;
  if (c < e + u) return kPageBefore;
  if (c < e + u + k) return kThumb;
  if (c < m_nLength - m_nArrowSize) return kPageAfter;
  return kSecondArrow;
}

CRect CFrameScrollBar::GetPartRect(int part) const {
  const int e = ArrowExtent();
  const int u = ThumbOffset();
  const int k = ThumbLength();
  int from = 0;
  int to = 0;
  switch (part) {
    case kFirstArrow: from = 0, to = e; break;
    // From here on a part starts one pixel after the previous one's end, a gap that HitTest does
    // not have. For a part without length, from exceeds to, and PtInRect finds nothing in it.
    case kPageBefore: from = e + 1, to = e + u; break;
    case kThumb: from = e + u + 1, to = e + u + k; break;
    case kPageAfter: from = e + u + k + 1, to = m_nLength - e; break;
    case kSecondArrow: from = m_nLength - e + 1, to = m_nLength; break;
    default: return CRect();
  }
  return IsVertical() ? CRect(0, from, m_nArrowSize, to) : CRect(from, 0, to, m_nArrowSize);
}

void CFrameScrollBar::Notify(UINT code, int pos) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  // The message has room for a 16-bit position; SBM_GETSCROLLINFO with SIF_TRACKPOS gives the full
  // one during a drag.
  const WPARAM wParam = (code == SB_THUMBPOSITION || code == SB_THUMBTRACK)
                            ? MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos))
                            : static_cast<WPARAM>(code);
  parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(m_hWnd));
}

void CFrameScrollBar::OnLButtonDown(UINT, CPoint point) {
  SetCapture();
  const int part = HitTest(point.x, point.y);
  if (part == kThumb) {
    m_nDragStartX = point.x;
    m_nDragStartY = point.y;
    m_bDragging = TRUE;
    m_info.nTrackPos = m_info.nPos;
    m_nDragStartPos = m_info.nPos;
    return;
  }
  m_nPressedPart = part;
  m_bPaused = FALSE;
  SetTimer(kDelayTimer, 200);
}

void CFrameScrollBar::Step() {
  // The timer keeps running while the cursor is off the pressed part, so stepping resumes when it
  // returns.
  if (m_bPaused) return;
  switch (m_nPressedPart) {
    case kFirstArrow:
      if (m_info.nPos == m_info.nMin)
        KillTimer(kRepeatTimer);
      else
        Notify(SB_LINEUP);
      break;
    case kSecondArrow:
      if (m_info.nPos == m_info.nMax)
        KillTimer(kRepeatTimer);
      else
        Notify(SB_LINEDOWN);
      break;
    case kPageBefore:
    case kPageAfter: {
      CPoint cursor;
      GetCursorPos(&cursor);
      ScreenToClient(&cursor);
      // Paging stops once the thumb lies under the cursor, or it would run on past it. The part
      // number can be sent as the code because the page parts have the values of SB_PAGEUP and
      // SB_PAGEDOWN.
      if (GetPartRect(kThumb).PtInRect(cursor))
        KillTimer(kRepeatTimer);
      else
        Notify(static_cast<UINT>(m_nPressedPart));
      break;
    }
    default: break;
  }
}

void CFrameScrollBar::OnTimer(UINT_PTR id) {
  if (id == kDelayTimer) {
    // Tells OnLButtonUp which of the two timers to stop. Step is also called here, so the first
    // move does not wait another 100 ms.
    m_bRepeating = TRUE;
    KillTimer(kDelayTimer);
    SetTimer(kRepeatTimer, 100);
    Step();
  } else if (id == kRepeatTimer) {
    Step();
  } else {
    CWnd::OnTimer(id);
  }
}

void CFrameScrollBar::OnMouseMove(UINT flags, CPoint point) {
  if (m_bDragging) {
    const int delta = IsVertical() ? point.y - m_nDragStartY : point.x - m_nDragStartX;
    const int movable = Track() - ThumbLength();
    const long long range = static_cast<long long>(m_info.nMax) - m_info.nMin - static_cast<long long>(m_info.nPage) + 1;
    // The offset is measured from the press, not from the previous move, so rounding does not add
    // up. With 90 steps over 180 free pixels, a 30-pixel move gives 90 * 30 / 180 = 15 positions.
    const long long offset = movable == 0 ? 0 : range * delta / movable;
    const long long highest = std::max<long long>(range, m_info.nMin);
    const long long position = std::clamp<long long>(m_nDragStartPos + offset, m_info.nMin, highest);
    if (position != m_info.nPos) m_info.nTrackPos = static_cast<int>(position);
    Notify(SB_THUMBTRACK, m_info.nTrackPos);
    Invalidate(FALSE);
  } else if (m_nPressedPart >= 0) {
    m_bPaused = !GetPartRect(m_nPressedPart).PtInRect(point);
  }
  CWnd::OnMouseMove(flags, point);
}

void CFrameScrollBar::OnLButtonUp(UINT, CPoint) {
  ReleaseCapture();
  if (m_bDragging) {
    m_bDragging = FALSE;
    // Sent before nTrackPos is reset, so the parent can still query the dragged position. After
    // the reset the thumb is drawn at nPos again, which is its old place unless the parent has
    // stored a new one.
    Notify(SB_THUMBPOSITION, m_info.nTrackPos);
    m_info.nTrackPos = -1;
    Invalidate(FALSE);
  } else if (m_nPressedPart >= 0) {
    if (m_bRepeating) {
      KillTimer(kRepeatTimer);
      m_bRepeating = FALSE;
    } else {
      KillTimer(kDelayTimer);
    }
    m_nPressedPart = -1;
  }
}

LRESULT CFrameScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDBLCLK: return 1;
    case SBM_SETSCROLLINFO: {
      const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (info == nullptr) return 0;
      // The fields named in fMask are copied without clamping, so the sender must keep the
      // position within the range. wParam is the redraw flag.
      if (info->fMask & SIF_PAGE) m_info.nPage = info->nPage;
      if (info->fMask & SIF_RANGE) {
        m_info.nMin = info->nMin;
        m_info.nMax = info->nMax;
      }
      if (info->fMask & SIF_POS) m_info.nPos = info->nPos;
      if (wParam != 0) Invalidate(FALSE);
      return 1;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (info == nullptr) return 0;
      if (info->fMask & SIF_PAGE) info->nPage = m_info.nPage;
      if (info->fMask & SIF_RANGE) {
        info->nMin = m_info.nMin;
        info->nMax = m_info.nMax;
      }
      if (info->fMask & SIF_POS) info->nPos = m_info.nPos;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = m_info.nTrackPos;
      return 1;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CFrameScrollBar::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_nLength = IsVertical() ? cy : cx;
  m_surface.Destroy();
  if (cx > 0 && cy > 0) m_surface.Create(cx, cy, 32);
}

void CFrameScrollBar::DrawArrowBox(CDC* dc, const CRect& box, bool first) {
  const bool vertical = IsVertical();
  // The two edges across the axis.
  if (vertical) {
    dc->MoveTo(box.left, box.top);
    dc->LineTo(box.right, box.top);
    dc->MoveTo(box.left, box.bottom - 1);
    dc->LineTo(box.right, box.bottom - 1);
  } else {
    dc->MoveTo(box.left, box.top);
    dc->LineTo(box.left, box.bottom);
    dc->MoveTo(box.right - 1, box.top);
    dc->LineTo(box.right - 1, box.bottom);
  }
  const int w = box.Width();
  const int h = box.Height();
  // The first arrow points to the low end. In an 18 by 18 vertical box at the origin its tip is
  // (9, 4) and its base corners are (13, 13) and (4, 13).
  CPoint points[4];
  if (vertical) {
    const int apexY = first ? box.top + h / 4 : box.top + 3 * h / 4;
    const int baseY = first ? box.top + 3 * h / 4 : box.top + h / 4;
    points[0] = CPoint(box.left + w / 2, apexY);
    points[1] = CPoint(box.left + 3 * w / 4, baseY);
    points[2] = CPoint(box.left + w / 4, baseY);
  } else {
    const int apexX = first ? box.left + w / 4 : box.left + 3 * w / 4;
    const int baseX = first ? box.left + 3 * w / 4 : box.left + w / 4;
    points[0] = CPoint(apexX, box.top + h / 2);
    points[1] = CPoint(baseX, box.top + 3 * h / 4);
    points[2] = CPoint(baseX, box.top + h / 4);
  }
  points[3] = points[0];
  dc->Polyline(points, 4);
}

void CFrameScrollBar::DrawBar(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, RGB(0, 0, 0));
  CPen pen(PS_SOLID, 1, kFrameBarLine);
  CPen* old = dc->SelectObject(&pen);
  CBrush outline(kFrameBarLine);
  dc->FrameRect(&client, &outline);
  DrawArrowBox(dc, GetPartRect(kFirstArrow), true);
  DrawArrowBox(dc, GetPartRect(kSecondArrow), false);
  const bool drawThumb = static_cast<long long>(m_info.nMax) - m_info.nMin - static_cast<long long>(m_info.nPage) + 1 != 0;
  const CRect thumb = GetPartRect(kThumb);
  if (drawThumb && ThumbLength() > 0 && !thumb.IsRectEmpty()) {
    dc->FrameRect(&thumb, &outline);
    if (IsVertical()) {
      for (int y = thumb.top; y < thumb.bottom; y += 2) {
        dc->MoveTo(thumb.left, y);
        dc->LineTo(thumb.right, y);
      }
    } else {
      for (int x = thumb.left; x < thumb.right; x += 2) {
        dc->MoveTo(x, thumb.top);
        dc->LineTo(x, thumb.bottom);
      }
    }
  }
  // The pen must be deselected before it goes out of scope, since GDI cannot delete an object that
  // is still selected.
  dc->SelectObject(old);
}

void CFrameScrollBar::OnPaint() {
  CPaintDC dc(this);
  // The CPaintDC comes before this check because it validates the window; otherwise WM_PAINT would
  // keep coming.
  if (m_surface.IsNull()) return;
  CDC* mem = m_surface.GetDC();
  DrawBar(mem);
  m_surface.ReleaseDC();
  m_surface.BitBlt(&dc, 0, 0);
}

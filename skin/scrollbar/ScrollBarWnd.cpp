/*
 * Keeps a bar's layout in stored rectangles, paints it with skin pictures and reports mouse input
 * to its owner. A size or skin change goes through RecalcLayout, which sets the arrows, then the
 * thumb's length, then its place; a new position alone needs just PlaceThumb. Arrow and page
 * clicks merely notify, and the owner moves the thumb with SetScrollPos, while dragging changes
 * nPos first and notifies afterwards. Here nMax is the last reachable position, not the last line
 * of content.
 */
#include "skin/scrollbar/ScrollBarWnd.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/core/SkinManager.h"

namespace {

// a × b / c rounded to the nearest integer, -1 when c is 0.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // The 64-bit product of two ints cannot overflow. Half the divisor is added to the magnitude, so
  // halves round away from zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4.
  const std::int64_t p = std::int64_t{a} * b;
  const std::int64_t half = (c < 0 ? -c : c) / 2;
  const bool negative = (p < 0) != (c < 0);
  const std::int64_t q = ((p < 0 ? -p : p) + half) / (c < 0 ? -c : c);
  return static_cast<int>(negative ? -q : q);
}

}  // namespace

CScrollBarWnd::~CScrollBarWnd() { m_surface.Destroy(); }

BOOL CScrollBarWnd::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  m_pOwner = parent;
  // The orientation must be set before the window is created, because OnCreate loads the pictures
  // that depend on it. The rectangle is in the parent's coordinates and serves until OnSize
  // replaces it.
  m_bHorizontal = (style & SBS_VERT) == 0;
  m_rcClient = rect;
  return CWnd::Create(nullptr, "", style & ~SBS_VERT, rect, parent, id);
}

int CScrollBarWnd::OnCreate(LPCREATESTRUCT cs) {
  const int r = CWnd::OnCreate(cs);
  LoadSkin();
  return r;
}

BOOL CScrollBarWnd::LoadSkin(BOOL) {
  CSkinManager* skin = GetSkinManager();
  if (skin == nullptr) return TRUE;
  auto image = [&](const char* key) { return skin->GetImage("ScrollBar", key, "image"); };
  m_pBackground = image(m_bHorizontal ? "ScrollBKH" : "ScrollBK");
  m_pFirstArrow = image(m_bHorizontal ? "ScrollLeft" : "Scrollup");
  m_pSecondArrow = image(m_bHorizontal ? "ScrollRight" : "ScrollDown");
  m_pThumbStart = image(m_bHorizontal ? "ScrollThumbLeft" : "ScrollThumbUp");
  m_pThumbEnd = image(m_bHorizontal ? "ScrollThumbRight" : "ScrollThumbDown");
  m_pThumbMiddle = image(m_bHorizontal ? "ScrollThumbHM" : "ScrollThumbM");
  // The arrows' length follows their pictures; the bar shows the new pictures at once.
  if (GetSafeHwnd() != nullptr && !m_rcClient.IsRectEmpty()) {
    RecalcLayout();
    Repaint();
  }
  return TRUE;
}

void CScrollBarWnd::OnDestroy() {
  m_surface.Destroy();
  CWnd::OnDestroy();
}

void CScrollBarWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_rcClient = CRect(0, 0, cx, cy);
  m_surface.Destroy();
  if (m_rcClient.IsRectEmpty()) {
    m_rcTrack = m_rcFirstArrow = m_rcSecondArrow = m_rcThumb = CRect();
    m_nThumbLength = 0;
    return;
  }
  m_surface.Create(cx, cy, 32);
  RecalcLayout();
}

int CScrollBarWnd::ArrowLength() const {
  if (m_bHorizontal) {
    // A horizontal arrow is as long as the bar is high, whatever its picture: 17 pixels in a 100
    // by 17 bar, but 15 in a 30 by 17 one, where two squares do not fit. A vertical arrow takes a
    // third of its picture's height, as the picture stacks three states.
    const int w = m_rcTrack.Width(), h = m_rcTrack.Height();
    return w < 2 * h ? w / 2 : h;
  }
  return ImageLoaded(m_pFirstArrow) ? m_pFirstArrow->GetHeight() / 3 : 0;
}

void CScrollBarWnd::ClampState() {
  // The maximum is raised first because std::clamp requires ordered bounds.
  m_info.nMax = std::max(m_info.nMax, m_info.nMin);
  m_info.nPos = std::clamp(m_info.nPos, m_info.nMin, m_info.nMax);
}

void CScrollBarWnd::RecalcLayout() {
  m_rcTrack = m_rcClient;
  // ArrowLength reads m_rcTrack, and the thumb steps below read the arrow rectangles, so the order
  // matters.
  const int a = ArrowLength();
  m_rcFirstArrow = m_rcSecondArrow = m_rcTrack;
  if (m_bHorizontal) {
    m_rcFirstArrow.right = m_rcTrack.left + a;
    m_rcSecondArrow.left = m_rcTrack.right - a;
  } else {
    m_rcFirstArrow.bottom = m_rcTrack.top + a;
    m_rcSecondArrow.top = m_rcTrack.bottom - a;
  }
  ClampState();
  ComputeThumb();
  PlaceThumb();
}

void CScrollBarWnd::ComputeThumb() {
  m_rcThumb = CRect();
  m_nThumbLength = 0;
  const int page = static_cast<int>(m_info.nPage);
  if (m_rcTrack.IsRectEmpty() || page <= 0 || m_info.nMax - m_info.nMin + page <= 0) return;
  const int avail = Available();
  const int a = ArrowLength();
  // The thumb is at least half an arrow and 3 pixels long; if that does not fit, there is none.
  // The content counts as the range plus one page: with 200 pixels between the arrows, range 0 to
  // 90 and page 10, the length is 200 * 10 / 100 = 20.
  const int minimum = a / 2 >= 3 ? a / 2 : 3;
  if (minimum >= avail) return;
  m_nThumbLength = std::max(MulDiv(avail, page, m_info.nMax - m_info.nMin + page), minimum);
}

void CScrollBarWnd::PlaceThumb() {
  // On an early return m_rcThumb stays as ComputeThumb emptied it, so a bar with nothing to scroll
  // has no thumb rectangle even when m_nThumbLength is positive.
  if (m_nThumbLength <= 0 || static_cast<int>(m_info.nPage) <= 0 || m_info.nMax <= m_info.nMin) return;
  const int avail = Available();
  // The free way is spread over the range: with the first arrow ending at 17, 180 free pixels and
  // position 45 of 0 to 90, the thumb starts at 17 + 90 = 107.
  int start = FirstEnd() + MulDiv(avail - m_nThumbLength, m_info.nPos - m_info.nMin, m_info.nMax - m_info.nMin);
  start = std::clamp(start, FirstEnd(), std::max(FirstEnd(), SecondStart() - m_nThumbLength));
  m_rcThumb = m_rcTrack;
  if (m_bHorizontal) {
    m_rcThumb.left = start;
    m_rcThumb.right = start + m_nThumbLength;
  } else {
    m_rcThumb.top = start;
    m_rcThumb.bottom = start + m_nThumbLength;
  }
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

// info must not be null. Clamping waits until the fields are copied, so a new position is judged
// by the new range. The redraw argument is ignored; PlaceThumb invalidates whenever it places a
// thumb.
BOOL CScrollBarWnd::SetScrollInfo(const SCROLLINFO* info, BOOL) {
  if (info->fMask & SIF_PAGE) m_info.nPage = info->nPage;
  if (info->fMask & SIF_POS) m_info.nPos = info->nPos;
  if (info->fMask & SIF_RANGE) {
    m_info.nMin = info->nMin;
    m_info.nMax = info->nMax;
  }
  if (info->fMask & SIF_TRACKPOS) m_info.nTrackPos = info->nTrackPos;
  ClampState();
  ComputeThumb();
  PlaceThumb();
  return TRUE;
}

// Returns the position before the call and does not notify the owner, which can therefore call it
// from its scroll handler without a loop.
int CScrollBarWnd::SetScrollPos(int pos, BOOL) {
  const int previous = m_info.nPos;
  const int clamped = std::clamp(pos, m_info.nMin, std::max(m_info.nMin, m_info.nMax));
  if (clamped != previous) {
    m_info.nPos = clamped;
    PlaceThumb();
  }
  return previous;
}

bool CScrollBarWnd::PositionFromCursor(int c) {
  const int avail = Available();
  if (m_nThumbLength <= 0 || m_info.nMax - m_info.nMin + 1 <= 0 || static_cast<int>(m_info.nPage) <= 0 ||
      avail <= m_nThumbLength)
    return false;
  // c is where the thumb's leading edge should go. The scale has one step more than the range,
  // which the clamp takes back: with range 0 to 90, 180 free pixels and the first arrow ending at
  // 17, c = 197 gives 91, then 90. The test above keeps the divisor positive.
  const int pos =
      std::clamp(m_info.nMin + MulDiv(m_info.nMax - m_info.nMin + 1, c - FirstEnd(), avail - m_nThumbLength),
                 m_info.nMin, m_info.nMax);
  if (pos == m_info.nPos) return false;
  m_info.nPos = pos;
  PlaceThumb();
  return true;
}

void CScrollBarWnd::Notify(UINT code, int pos) {
  // The owner's window may be gone by now. The position below is cut to 16 bits; GetScrollPos has
  // the full one.
  if (m_pOwner == nullptr || !IsWindow(m_pOwner->GetSafeHwnd())) return;
  const WORD high = code == SB_THUMBTRACK ? static_cast<WORD>(pos) : 0;
  m_pOwner->SendMessage(m_bHorizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(code), high),
                        reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CScrollBarWnd::Repaint() {
  Invalidate(FALSE);
  UpdateWindow();
}

void CScrollBarWnd::PressArrow(bool first) {
  // One line is sent at once; the timer then repeats it every 150 ms, without a longer first
  // delay.
  Notify(first ? SB_LINEUP : SB_LINEDOWN);
  SetCapture();
  (first ? m_bFirstPressed : m_bSecondPressed) = TRUE;
  SetTimer(kRepeatTimer, kRepeatMs);
  m_bRepeating = TRUE;
  Repaint();
}

void CScrollBarWnd::OnLButtonDown(UINT, CPoint p) {
  if (m_rcThumb.PtInRect(p)) {
    SetCapture();
    m_bDragging = TRUE;
    // Keeps the grabbed point of the thumb under the cursor during the drag.
    m_nGrabOffset = m_bHorizontal ? p.x - m_rcThumb.left : p.y - m_rcThumb.top;
  } else if (m_rcSecondArrow.PtInRect(p)) {
    PressArrow(false);
  } else if (m_rcFirstArrow.PtInRect(p)) {
    PressArrow(true);
  } else if (m_rcTrack.PtInRect(p)) {
    // The track rectangle includes the arrows, so it has to be tested last. A press here sends one
    // page and is not repeated.
    const int lead = m_bHorizontal ? m_rcThumb.left : m_rcThumb.top;
    const int trail = m_bHorizontal ? m_rcThumb.right : m_rcThumb.bottom;
    if (Along(p) < lead)
      Notify(SB_PAGEUP);
    else if (Along(p) >= trail)
      Notify(SB_PAGEDOWN);
  }
}

void CScrollBarWnd::OnLButtonDblClk(UINT flags, CPoint p) {
  if (m_nThumbLength <= 0) return;
  if (m_rcFirstArrow.PtInRect(p) || m_rcSecondArrow.PtInRect(p)) {
    OnLButtonDown(flags, p);
    return;
  }
  if (m_rcTrack.PtInRect(p) && !m_rcThumb.PtInRect(p) && PositionFromCursor(Along(p) - m_nThumbLength / 2))
    Notify(SB_THUMBTRACK, m_info.nPos);
}

void CScrollBarWnd::OnMouseMove(UINT, CPoint p) {
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE | TME_HOVER;
  track.hwndTrack = GetSafeHwnd();
  track.dwHoverTime = 1;
  // Tracking ends once the leave has been reported, so it is requested anew on each move.
  TrackMouseEvent(&track);
  if (m_bDragging) {
    if (PositionFromCursor(Along(p) - m_nGrabOffset)) Notify(SB_THUMBTRACK, m_info.nPos);
  } else if (m_bFirstPressed || m_bSecondPressed) {
    // Leaving the held arrow stops the timer but keeps the pressed state, so that returning starts
    // it again.
    const bool inside = (m_bFirstPressed ? m_rcFirstArrow : m_rcSecondArrow).PtInRect(p);
    if (inside && !m_bRepeating) {
      SetTimer(kRepeatTimer, kRepeatMs);
      m_bRepeating = TRUE;
    } else if (!inside && m_bRepeating) {
      KillTimer(kRepeatTimer);
      m_bRepeating = FALSE;
    }
  } else {
    const BOOL first = m_rcFirstArrow.PtInRect(p), second = m_rcSecondArrow.PtInRect(p);
    if (first != m_bFirstHot || second != m_bSecondHot) {
      m_bFirstHot = first;
      m_bSecondHot = second;
      Repaint();
    }
  }
}

void CScrollBarWnd::OnTimer(UINT_PTR id) {
  if (id != kRepeatTimer) return CWnd::OnTimer(id);
  if (m_bFirstPressed)
    Notify(SB_LINEUP);
  else if (m_bSecondPressed)
    Notify(SB_LINEDOWN);
}

void CScrollBarWnd::OnLButtonUp(UINT, CPoint) {
  if (m_bRepeating) {
    KillTimer(kRepeatTimer);
    m_bRepeating = FALSE;
  }
  // A drag ends without SB_THUMBPOSITION or SB_ENDSCROLL, so an owner has to act on SB_THUMBTRACK.
  if (m_bFirstPressed || m_bSecondPressed || m_bDragging) ReleaseCapture();
  m_bFirstPressed = m_bSecondPressed = m_bDragging = FALSE;
  Repaint();
}

void CScrollBarWnd::OnMouseLeave() {
  const bool wasHot = m_bFirstHot || m_bSecondHot;
  m_bFirstHot = m_bSecondHot = FALSE;
  if (wasHot) Repaint();
}

void CScrollBarWnd::OnPaint() {
  CPaintDC dc(this);
  DrawBar(&dc);
}

void CScrollBarWnd::DrawArrow(CDC* dc, CImage* image, const CRect& rect, int state) {
  if (!ImageLoaded(image)) return;
  const int w = image->GetWidth(), h = image->GetHeight();
  // Multiplying before dividing lets the three state cells cover the picture without gaps: a width
  // of 50 gives 0 to 16, 16 to 33 and 33 to 50.
  const CRect src =
      m_bHorizontal ? CRect(state * w / 3, 0, (state + 1) * w / 3, h) : CRect(0, state * h / 3, w, (state + 1) * h / 3);
  image->Draw(dc, rect, src);
}

void CScrollBarWnd::DrawBar(CDC* dc) {
  if (m_surface.IsNull() || m_rcFirstArrow.IsRectEmpty() || m_rcSecondArrow.IsRectEmpty()) return;
  if (m_bHorizontal && m_rcThumb.IsRectEmpty()) return;
  CDC* mem = m_surface.GetDC();
  mem->SetBkMode(TRANSPARENT);
  if (ImageLoaded(m_pBackground)) m_pBackground->Draw(mem, m_rcTrack);
  DrawArrow(mem, m_pFirstArrow, m_rcFirstArrow, m_bFirstPressed ? 2 : (m_bFirstHot ? 1 : 0));
  DrawArrow(mem, m_pSecondArrow, m_rcSecondArrow, m_bSecondPressed ? 2 : (m_bSecondHot ? 1 : 0));
  if (!m_rcThumb.IsRectEmpty()) {
    const CRect& t = m_rcThumb;
    if (m_nThumbLength < 8) {
      if (ImageLoaded(m_pThumbMiddle)) m_pThumbMiddle->Draw(mem, t);
    } else if (ImageLoaded(m_pThumbMiddle)) {
      const int sw = ImageLoaded(m_pThumbStart) ? m_pThumbStart->GetWidth() : 0;
      const int sh = ImageLoaded(m_pThumbStart) ? m_pThumbStart->GetHeight() : 0;
      const int ew = ImageLoaded(m_pThumbEnd) ? m_pThumbEnd->GetWidth() : 0;
      const int eh = ImageLoaded(m_pThumbEnd) ? m_pThumbEnd->GetHeight() : 0;
      if (m_bHorizontal) {
        const int d = (t.Height() - m_pThumbMiddle->GetHeight()) / 2;
        if (ImageLoaded(m_pThumbStart)) m_pThumbStart->Draw(mem, t.left, t.top + d);
        if (ImageLoaded(m_pThumbEnd)) m_pThumbEnd->Draw(mem, t.right - ew, t.top + d);
        m_pThumbMiddle->Draw(mem, CRect(t.left + sw, t.top + d, t.right - ew, t.bottom - d));
      } else {
        // d centres the thumb across the bar: a 13-pixel picture in a 17-pixel bar leaves 2 pixels
        // on both sides. The end pieces keep their size and the middle stretches between them.
        const int d = (t.Width() - m_pThumbMiddle->GetWidth()) / 2;
        if (ImageLoaded(m_pThumbStart)) m_pThumbStart->Draw(mem, t.left + d, t.top);
        if (ImageLoaded(m_pThumbEnd)) m_pThumbEnd->Draw(mem, t.left + d, t.bottom - eh);
        m_pThumbMiddle->Draw(mem, CRect(t.left + d, t.top + sh, t.right - d, t.bottom - eh));
      }
    }
  }
  m_surface.ReleaseDC();
  m_surface.StretchBlt(dc, m_rcTrack, m_rcTrack);
}

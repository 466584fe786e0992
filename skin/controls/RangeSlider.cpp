/*
 * A control for choosing a lower and an upper value within a range, by dragging either thumb or
 * the band between them, or with the arrow keys. Values are the master state: PlaceThumbs turns
 * them into thumb rectangles, which hit testing and painting use, while DragTo goes back from a
 * pixel to values and then places the thumbs again. Changes are reported to the parent with a
 * registered message. Code that changes the values or the range must call PlaceThumbs before the
 * rectangles are used.
 */
#include "skin/controls/RangeSlider.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/util/ColorScheme.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Messages.h"
#include "platform/ui/desktop/RegisteredMessage.h"
#include "skin/core/ParentBackground.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr char kRangeChangedName[] = "RANGE_CHANGED{2E7439A4-12DB-42a2-BB95-3462B3EC39CE}CRangeSlider";
// OnCreate stores the image for key i in m_images[i], so this order decides which picture each
// index gives.
constexpr const char* kRangeSliderImageKeys[5] = {"SliderUp", "SliderOver", "SliderDown", "SliderDisabled",
                                                  "SliderSelBK"};
constexpr COLORREF kRangeTrackFill = RGB(5, 27, 46);
constexpr COLORREF kRangeTrackFrame = RGB(2, 63, 88);
constexpr double kRangeLabelEpsilon = 0.0001;

std::string RangeLabel(double value) { return fmt::format("{:.2f}", value); }

}  // namespace

// The id is obtained at run time, on the first call, and then kept. A parent has to compare
// against this function's result, as the id cannot be a case label.
UINT RangeChangedMessage() {
  static const UINT id = RegisterWindowMessage(kRangeChangedName);
  return id;
}

BOOL CRangeSlider::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, "", style, rect, parent, id);
}

int CRangeSlider::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  for (int i = 0; i < 5; ++i) m_images[i] = GetSkinManager()->GetImage("RangeSlider", kRangeSliderImageKeys[i], "image");
  // Comes after the images are loaded, because the thumb width is taken from one of them.
  PlaceThumbs();
  return 0;
}

void CRangeSlider::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  PlaceThumbs();
}

// Values

void CRangeSlider::Notify(int what) {
  // The message is sent, not posted, so the parent's handler runs before the caller goes on.
  // DragTo passes 0 for the lower value, 1 for the upper, 2 for both, and -1 for a step that
  // changed neither.
  CWnd* parent = GetParent();
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr) return;
  parent->SendMessage(RangeChangedMessage(), static_cast<WPARAM>(what), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// Pulls the pair into the range and takes the other value along if the two would cross: in 0 to
// 10, the pair -5 and -3 becomes 0 and 0. The parent is told between the steps, so on the first
// message its handler may still read an upper value that has yet to be corrected.
void CRangeSlider::Normalise() {
  if (m_dLower < m_dMin) {
    m_dLower = m_dMin;
    Notify(0);
    if (m_dUpper < m_dLower) {
      m_dUpper = m_dLower;
      Notify(1);
    }
  }
  if (m_dUpper > m_dMax) {
    m_dUpper = m_dMax;
    Notify(1);
    if (m_dLower > m_dUpper) {
      m_dLower = m_dUpper;
      Notify(0);
    }
  }
}

void CRangeSlider::SetRange(double a, double b) {
  // The ends may come in either order.
  m_dMin = std::min(a, b);
  m_dMax = std::max(a, b);
  Normalise();
  PlaceThumbs();
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CRangeSlider::SetPosition(double lower, double upper) {
  m_dLower = lower;
  m_dUpper = upper;
  Normalise();
  PlaceThumbs();
  if (GetSafeHwnd() != nullptr) Invalidate();
}

// Geometry

int CRangeSlider::PixelOf(double value) const {
  // An empty range would divide by zero; its values all map to pixel 0.
  if (m_dMax <= m_dMin) return 0;
  return static_cast<int>(m_nSpan * (value - m_dMin) / (m_dMax - m_dMin) + 0.5);
}

void CRangeSlider::PlaceThumbs() {
  if (ImageLoaded(m_images[kUp])) m_nThumbWidth = m_images[kUp]->GetWidth();
  CRect client;
  if (GetSafeHwnd() != nullptr) GetClientRect(&client);
  // Both thumbs are taken off the width and the upper one is shifted by a thumb, so equal values
  // leave them side by side instead of on top of each other. With a client 220 wide, 10-pixel
  // thumbs and a range of 0 to 100, the span is 200; the values 25 and 75 give thumbs at 50 to 60
  // and 160 to 170.
  m_nSpan = client.Width() - 2 * m_nThumbWidth;
  const int lower = PixelOf(m_dLower);
  const int upper = PixelOf(m_dUpper) + m_nThumbWidth;
  m_rcLowerThumb = CRect(lower, client.top, lower + m_nThumbWidth, client.bottom);
  m_rcUpperThumb = CRect(upper, client.top, upper + m_nThumbWidth, client.bottom);
}

// Mouse and keys

void CRangeSlider::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  Invalidate();
  if (!m_bDragging) {
    CRect client;
    GetClientRect(&client);
    const CRect band(m_rcLowerThumb.right + 1, client.top, m_rcUpperThumb.left - 1, client.bottom);
    int part = -1;
    CRect hit;
    if (m_rcLowerThumb.PtInRect(point)) part = kLowerThumb, hit = m_rcLowerThumb;
    else if (m_rcUpperThumb.PtInRect(point)) part = kUpperThumb, hit = m_rcUpperThumb;
    else if (band.PtInRect(point)) part = kBand, hit = band;
    if (part >= 0) {
      m_bDragging = true;
      m_nDragPart = part;
      const CPoint centre = hit.CenterPoint();
      // Remembers how far from the part's centre it was grabbed. OnMouseMove subtracts this, so
      // the part does not jump to the cursor and DragTo receives the wanted centre.
      m_ptDragOffset = CPoint(point.x - centre.x, point.y - centre.y);
      // Keeps the mouse moves coming when the cursor leaves the control during a drag.
      SetCapture();
    }
  }
  CWnd::OnLButtonDown(flags, point);
}

void CRangeSlider::DragTo(int x) {
  // A slider narrower than its two thumbs has no pixels to map the range onto.
  if (m_nSpan <= 0) return;
  const double range = m_dMax - m_dMin;
  const double oldLower = m_dLower;
  const double oldUpper = m_dUpper;
  int what = -1;
  switch (m_nDragPart) {
    case kLowerThumb: {
      // The lower thumb's centre lies half a thumb right of its value's pixel: with the span of
      // 200 and 10-pixel thumbs, x = 55 gives 50 / 200, or 25 in a range of 0 to 100.
      const double v = m_dMin + (x - m_nThumbWidth / 2) / static_cast<double>(m_nSpan) * range;
      m_dLower = std::max(std::min(v, m_dUpper), m_dMin);
      if (m_dLower != oldLower) what = 0;
      break;
    }
    case kUpperThumb: {
      // The upper thumb is shifted by a whole thumb more, hence one and a half: x = 165 gives 150
      // / 200, or 75. The lower value is the floor, so the thumbs cannot cross.
      const double v = m_dMin + (x - 3 * m_nThumbWidth / 2) / static_cast<double>(m_nSpan) * range;
      m_dUpper = std::min(std::max(v, m_dLower), m_dMax);
      if (m_dUpper != oldUpper) what = 1;
      break;
    }
    default: {
      const double width = m_dUpper - m_dLower;
      // The band's centre lies one thumb right of the pixel midway between the two values.
      const double c = (x - m_nThumbWidth) / static_cast<double>(m_nSpan) * range;
      m_dLower = m_dMin + c - width / 2;
      m_dUpper = m_dMin + c + width / 2;
      // At an end of the range the band stops but keeps its width: 30 to 50 dragged to a centre of
      // 5 would be -5 to 15 and becomes 0 to 20.
      if (m_dLower <= m_dMin) {
        m_dLower = m_dMin;
        m_dUpper = m_dMin + width;
      } else if (m_dUpper >= m_dMax) {
        m_dLower = m_dMax - width;
        m_dUpper = m_dMax;
      }
      if (m_dLower != oldLower || m_dUpper != oldUpper) what = 2;
      break;
    }
  }
  PlaceThumbs();
  Notify(what);
  Invalidate();
}

void CRangeSlider::OnMouseMove(UINT flags, CPoint point) {
  m_ptMouse = point;
  if (m_bDragging) {
    DragTo(point.x - m_ptDragOffset.x);
  } else {
    // A hover request is used up once it fires, so it is renewed on each move outside a drag.
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    track.dwHoverTime = 30;
    TrackMouseEvent(&track);
  }
  CWnd::OnMouseMove(flags, point);
}

void CRangeSlider::OnMouseHover(UINT, CPoint point) {
  m_ptMouse = point;
  Invalidate();
}

void CRangeSlider::OnMouseLeave() {
  // A point outside both thumbs, so that ThumbImage stops showing either as hovered.
  m_ptMouse = CPoint(-1, -1);
  Invalidate();
}

void CRangeSlider::OnLButtonUp(UINT flags, CPoint point) {
  if (m_bDragging) {
    m_bDragging = false;
    ReleaseCapture();
  }
  Invalidate();
  CWnd::OnLButtonUp(flags, point);
}

void CRangeSlider::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_LEFT && key != VK_RIGHT) return CWnd::OnKeyDown(key, repeat, flags);
  if ((GetKeyState(VK_CONTROL) & 0x8000) != 0 || m_dMax <= m_dMin || m_nSpan <= 0) return;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // A key press moves by one pixel's worth of value. With a span of 200 over 0 to 100 that is 0.5:
  // 25 and 75 are pixels 50 and 150, and Right gives 25.5 and 75.5, while Shift with Left gives 25
  // and 74.5. Both values are rebuilt from whole pixels, so a value between two pixels snaps to
  // the nearer one.
  const double pixel = (m_dMax - m_dMin) / m_nSpan;
  const auto pixelOf = [&](double v) { return static_cast<int>((v - m_dMin) / pixel + 0.5); };
  const int step = key == VK_RIGHT ? 1 : -1;
  const int upper = pixelOf(m_dUpper) + step;
  const int lower = pixelOf(m_dLower) + (shift ? 0 : step);
  // Shift narrows at the upper end down to the lower value, never past it.
  if (lower >= 0 && upper <= m_nSpan && lower <= upper) {
    m_dLower = m_dMin + lower * pixel;
    m_dUpper = m_dMin + upper * pixel;
    PlaceThumbs();
  }
  Notify(shift ? 0 : 2);
  Invalidate();
}

void CRangeSlider::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  Invalidate();
}

void CRangeSlider::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  Invalidate();
}

// Painting

void CRangeSlider::PaintBackground(CDC* dc, const CRect& client) {
  CWnd* parent = GetParent();
  if (parent != nullptr && parent->GetSafeHwnd() != nullptr && m_nBkMode == 4) {
    // The parent works in its own client coordinates, so the rectangle is converted by way of the
    // screen before the parent is asked to paint into this DC.
    CRect inParent = client;
    ClientToScreen(&inParent);
    parent->ScreenToClient(&inParent);
    parent->SendMessage(kPaintParentBkMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&inParent));
    return;
  }
  dc->FillSolidRect(&client, GetColorScheme()[0]);
}

CImage* CRangeSlider::ThumbImage(bool lower) const {
  if (m_dMax <= m_dMin) return m_images[kDisabled];
  // During a drag the hover picture is not used: a dragged band shows both thumbs pressed, a
  // dragged thumb only itself.
  if (m_bDragging) {
    const bool pressed = m_nDragPart == kBand || m_nDragPart == (lower ? kLowerThumb : kUpperThumb);
    return m_images[pressed ? kDown : kUp];
  }
  return m_images[(lower ? m_rcLowerThumb : m_rcUpperThumb).PtInRect(m_ptMouse) ? kOver : kUp];
}

void CRangeSlider::OnPaint() {
  CPaintDC paintDC(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CMemDC dc(&paintDC, &client);
  dc.FillSolidRect(&client, dc.GetBkColor());
  PaintBackground(&dc, client);
  PlaceThumbs();

  const COLORREF labelColor = GetColorScheme()[1];
  CFont* old = dc.SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(labelColor);
  const std::string lowerText = RangeLabel(m_dLower);
  const int h = dc.GetTextExtent(lowerText).cy;
  // The labels take the strip above the track, one text height plus two pixels.
  const int top = h + 2;
  const int trackHeight = ImageLoaded(m_images[kSelBk]) ? m_images[kSelBk]->GetHeight() : 0;

  const CRect track(client.left, top, client.right, top + trackHeight);
  dc.FillSolidRect(&track, kRangeTrackFill);
  CBrush frame(kRangeTrackFrame);
  dc.FrameRect(&track, &frame);

  // Pixels of this colour in the thumb pictures are left out, so the track shows through.
  const COLORREF key = GetSkinManager()->GetTransparentColor();
  for (const bool lower : {true, false}) {
    CImage* image = ThumbImage(lower);
    if (!ImageLoaded(image)) continue;
    const int x = lower ? m_rcLowerThumb.left : m_rcUpperThumb.left;
    const CRect dest(x, top, x + image->GetWidth(), top + image->GetHeight());
    image->TransparentBlt(&dc, dest, CRect(0, 0, image->GetWidth(), image->GetHeight()), key);
  }

  // A value at its end of the range gets no label.
  if (std::fabs(m_dLower - m_dMin) >= kRangeLabelEpsilon) {
    const int width = dc.GetTextExtent(lowerText).cx;
    const int right = m_rcLowerThumb.left;
    // The label ends at the thumb's left edge, or starts there if it would not fit: 24 pixels of
    // text go to 26 to 50 for a thumb at 50, but to 10 to 34 for a thumb at 10.
    CRect label = track.left < right - width ? CRect(right - width, 0, right, h) : CRect(right, 0, right + width, h);
    dc.DrawText(lowerText, &label, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  }
  if (std::fabs(m_dUpper - m_dMax) >= kRangeLabelEpsilon) {
    const std::string upperText = RangeLabel(m_dUpper);
    const int width = dc.GetTextExtent(upperText).cx;
    // The mirror case: the label starts at the thumb's left edge, or ends at its right edge when
    // it might run past the track.
    CRect label = m_rcUpperThumb.right + width < track.right
                      ? CRect(m_rcUpperThumb.left, 0, m_rcUpperThumb.left + width, h)
                      : CRect(m_rcUpperThumb.right - width, 0, m_rcUpperThumb.right, h);
    dc.DrawText(upperText, &label, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  }

  // Reaches a few pixels into both thumbs and is drawn after them, so it covers their inner edges
  // without a gap. Thumbs at 50 to 60 and 160 to 170 give a band of 57 to 164.
  const CRect band(m_rcLowerThumb.right - 3, top, m_rcUpperThumb.left + 4, top + trackHeight);
  if (ImageLoaded(m_images[kSelBk]) && band.Width() > 0)
    m_images[kSelBk]->StretchBlt(&dc, band, CRect(0, 0, m_images[kSelBk]->GetWidth(), trackHeight));
  if (CWnd::GetFocus() == this) {
    CRect focus = band;
    focus.DeflateRect(3, 3);
    dc.DrawFocusRect(&focus);
  }
  dc.SelectObject(old);
}

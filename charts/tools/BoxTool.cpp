/*
 * Holds the shared behaviour of the drawing tools on a chart: a shape's two points, kept both as
 * pixels and as time and value, and its drag, move, paint, hit test and record. PixelToData and
 * DataToPixel convert between the two forms, and the data form is what is saved and repainted
 * from. BeginDrag, DragTo and EndDrag, like BeginMove, MoveTo and EndMove, must run in that order,
 * since they share one rubber band that is erased by drawing it again. Derived tools can replace
 * Draw and HitTest and add their own record fields.
 */
#include "charts/tools/BoxTool.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "core/streams/Buffer.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kBoxTextFont = 2;

// The one rubber band of the program: only one drag runs at a time.
struct RubberBand {
  std::unique_ptr<CClientDC> dc;
  CPen solid;
  CPen dotted;
  CRect clip;
};

RubberBand& Band() {
  static RubberBand band;
  return band;
}

double Distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

// Drops p onto the line through a and b and takes the nearer end when the foot lies outside the
// segment. For a = (0,0) and b = (10,0), p = (5,3) gives 3, while p = (14,3) has its foot at
// (14,0) and gives 5, the distance to b.
double SegmentDistance(CPoint p, CPoint a, CPoint b) {
  if (a == b) return Distance(p.x, p.y, a.x, a.y);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  const double fx = a.x + t * dx, fy = a.y + t * dy;
  if ((fx - a.x) * (fx - b.x) <= 0 && (fy - a.y) * (fy - b.y) <= 0) return Distance(p.x, p.y, fx, fy);
  return std::min(Distance(p.x, p.y, a.x, a.y), Distance(p.x, p.y, b.x, b.y));
}

BoxTool::BoxTool() : m_crColor(chartpaint::Scheme(26)) { m_nPaneIndex = -1; }

void BoxTool::Read(CBuffer& buffer) {
  buffer.ReadShort();
  buffer.ReadString(m_strPaneName);
  m_nTime1 = buffer.ReadInt();
  m_nTime2 = buffer.ReadInt();
  buffer.Read(&m_dValue1, sizeof m_dValue1);
  buffer.Read(&m_dValue2, sizeof m_dValue2);
  m_crColor = buffer.ReadInt();
  m_nPaneIndex = -1;
  ReadOwn(buffer);
}

void BoxTool::Write(CBuffer& buffer) const {
  buffer.WriteShort(1);
  buffer.WriteString(m_strPaneName);
  buffer.WriteInt(m_nTime1);
  buffer.WriteInt(m_nTime2);
  buffer.Write(&m_dValue1, sizeof m_dValue1);
  buffer.Write(&m_dValue2, sizeof m_dValue2);
  buffer.WriteInt(m_crColor);
  WriteOwn(buffer);
}

CRect BoxTool::PaneRect() const {
  if (m_pOwner == nullptr) return CRect(-100000, -100000, 100000, 100000);
  return m_pOwner->GetPaneRect(m_nPaneIndex, m_strPaneName);
}

// 1 converts the start point, 2 the current point and any other value, such as 0, both;
// DataToPixel reads it alike.
void BoxTool::PixelToData(int which) {
  if (m_pOwner == nullptr) return;
  if (which != 2) {
    m_nTime1 = m_pOwner->XToTime(m_ptStart.x);
    m_dValue1 = m_pOwner->YToValue(m_ptStart.y, m_nPaneIndex, m_strPaneName);
  }
  if (which != 1) {
    m_nTime2 = m_pOwner->XToTime(m_ptCurrent.x);
    m_dValue2 = m_pOwner->YToValue(m_ptCurrent.y, m_nPaneIndex, m_strPaneName);
  }
}

void BoxTool::DataToPixel(int which) {
  if (m_pOwner == nullptr) return;
  if (which != 2) m_ptStart = CPoint(m_pOwner->TimeToX(m_nTime1), m_pOwner->ValueToY(m_dValue1, m_nPaneIndex, m_strPaneName));
  if (which != 1)
    m_ptCurrent = CPoint(m_pOwner->TimeToX(m_nTime2), m_pOwner->ValueToY(m_dValue2, m_nPaneIndex, m_strPaneName));
}

void BoxTool::OpenBand() {
  RubberBand& band = Band();
  band.dc.reset();
  band.clip = PaneRect();
  band.solid.CreatePen(PS_SOLID, 1, chartpaint::Scheme(26));
  band.dotted.CreatePen(PS_DOT, 1, chartpaint::Scheme(26));
  if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr) return;
  band.dc = std::make_unique<CClientDC>(m_pOwner);
  band.dc->SetBkMode(TRANSPARENT);
  band.dc->SetTextColor(m_crColor);
  band.dc->SelectObject(&band.solid);
  band.dc->SelectStockObject(NULL_BRUSH);
  band.dc->SelectObject(SharedFonts().Font(kBoxTextFont));
}

// XOR drawing twice with the same points and the same rubber flag restores the screen, so each
// change of a point stands between two calls.
void BoxTool::DrawBand(bool rubber) {
  RubberBand& band = Band();
  CDC* dc = band.dc.get();
  if (dc == nullptr) return;
  const int saved = dc->SaveDC();
  dc->SetROP2(R2_XORPEN);
  dc->IntersectClipRect(&band.clip);
  Draw(dc, &band.solid, &band.dotted, false, rubber);
  dc->RestoreDC(saved);
}

void BoxTool::CloseBand() {
  RubberBand& band = Band();
  // The DC goes first because a pen still selected into it cannot be deleted.
  band.dc.reset();
  band.solid.DeleteObject();
  band.dotted.DeleteObject();
}

void BoxTool::BeginDrag(int x, int y) {
  OpenBand();
  m_ptStart = m_ptCurrent = CPoint(x, y);
  PixelToData(1);
  DataToPixel(1);
  DrawBand(true);
}

void BoxTool::DragTo(int x, int y) {
  if (!PaneRect().PtInRect(CPoint(x, y))) return;
  DrawBand(true);
  m_ptCurrent = CPoint(x, y);
  PixelToData(2);
  // Back from data, so the band sits where the stored time and value will be painted.
  DataToPixel(2);
  DrawBand(true);
}

void BoxTool::EndDrag() {
  DrawBand(true);
  m_rcLabel.SetRectEmpty();
  PixelToData(2);
  DataToPixel(2);
  CloseBand();
}

void BoxTool::BeginMove(int part, int x, int y) {
  m_nMovePart = part;
  OpenBand();
  DataToPixel(0);
  DrawBand(part == 2);
  m_ptMoveFrom = CPoint(x, y);
  m_ptFrom1 = m_ptStart;
  m_ptFrom2 = m_ptCurrent;
}

void BoxTool::MoveTo(int x, int y) {
  if (!PaneRect().PtInRect(CPoint(x, y))) return;
  DrawBand(m_nMovePart == 2);
  if (m_nMovePart == 1) {
    m_ptStart = CPoint(x, y);
    PixelToData(1);
    DataToPixel(1);
  } else if (m_nMovePart == 2) {
    m_ptCurrent = CPoint(x, y);
    PixelToData(2);
    DataToPixel(2);
  } else {
    // Measured from where the move began, not from the last mouse position, so the rounding of
    // PixelToData and DataToPixel does not add up over many steps.
    const CPoint shift(x - m_ptMoveFrom.x, y - m_ptMoveFrom.y);
    m_ptStart = CPoint(m_ptFrom1.x + shift.x, m_ptFrom1.y + shift.y);
    m_ptCurrent = CPoint(m_ptFrom2.x + shift.x, m_ptFrom2.y + shift.y);
    PixelToData(0);
    DataToPixel(0);
  }
  DrawBand(m_nMovePart == 2);
}

void BoxTool::EndMove() {
  DrawBand(m_nMovePart == 2);
  m_rcLabel.SetRectEmpty();
  CloseBand();
}

void BoxTool::Paint(CDC* dc, int selected) {
  if (dc == nullptr) return;
  const COLORREF color = selected ? 0xFFFFFF - m_crColor : m_crColor;
  CPen solid(PS_SOLID, 1, color), dotted(PS_DOT, 1, color);
  const CRect pane = PaneRect();
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&pane);
  dc->SelectStockObject(NULL_BRUSH);
  dc->SelectObject(SharedFonts().Font(kBoxTextFont));
  dc->SetTextColor(color);
  dc->SetBkMode(TRANSPARENT);
  dc->SelectObject(&solid);
  // The chart may have scrolled or rescaled since the last paint, so the pixels are worked out
  // afresh from the data.
  DataToPixel(0);
  Draw(dc, &solid, &dotted, true, false);
  dc->RestoreDC(saved);
}

bool BoxTool::IsBigEnough() const {
  // More than 5 pixels on one axis is enough: 6 by 0 passes, 5 by 5 does not.
  return std::abs(m_ptCurrent.x - m_ptStart.x) > 5 || std::abs(m_ptCurrent.y - m_ptStart.y) > 5;
}

bool BoxTool::HandleHit(CPoint point, int r, int x, int y) const {
  // PtInRect leaves out the right and bottom edges: for point.x = 100 and r = 3, x from 97 to 102
  // hits.
  const CRect square(point.x - r, point.y - r, point.x + r, point.y + r);
  CRect common;
  return common.IntersectRect(square, PaneRect()) && square.PtInRect(CPoint(x, y));
}

int BoxTool::HitPart(int x, int y) const {
  // Handles win over the outline, and point 1 over point 2 where they overlap; MoveTo uses the
  // same numbers.
  if (HandleHit(m_ptStart, 3, x, y)) return 1;
  if (HandleHit(m_ptCurrent, 3, x, y)) return 2;
  return HitTest(x, y) ? 3 : 0;
}

void BoxTool::InvertHandle(CDC* dc, CPoint point) const {
  const CRect square(point.x - 3, point.y - 3, point.x + 4, point.y + 4);
  CRect common;
  if (common.IntersectRect(square, PaneRect())) dc->InvertRect(&square);
}

void BoxTool::DrawHandles(CDC* dc) {
  if (dc == nullptr) return;
  InvertHandle(dc, m_ptStart);
  // Inverting the same square twice would make it vanish, so coinciding points get one handle.
  if (m_ptCurrent != m_ptStart) InvertHandle(dc, m_ptCurrent);
}

bool BoxTool::HitTest(int x, int y) const {
  const CPoint a = m_ptStart, b = m_ptCurrent;
  return NearSegment(x, y, a, CPoint(a.x, b.y)) || NearSegment(x, y, CPoint(b.x, a.y), b) ||
         NearSegment(x, y, a, CPoint(b.x, a.y)) || NearSegment(x, y, CPoint(a.x, b.y), b);
}

void BoxTool::Draw(CDC* dc, CPen* solid, CPen*, bool, bool) {
  dc->SelectObject(solid);
  dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(m_ptStart.x, m_ptStart.y, m_ptCurrent.x, m_ptCurrent.y);
}

void BoxTool::EraseLabel(CDC* dc) {
  if (!m_rcLabel.IsRectEmpty()) {
    const int rop = dc->SetROP2(R2_COPYPEN);
    dc->FillSolidRect(&m_rcLabel, chartpaint::Scheme(0));
    dc->SetROP2(rop);
  }
  m_rcLabel.SetRectEmpty();
}

std::string BoxTool::SlopeLabelText() const {
  if (m_pOwner == nullptr) return {};
  const int b1 = m_pOwner->XToBar(m_ptStart.x), b2 = m_pOwner->XToBar(m_ptCurrent.x);
  // Both points on one bar leave no bar count to divide by, so the label is a plain upright angle.
  if (b1 == b2 || m_ptStart.x == m_ptCurrent.x) return m_dValue2 > m_dValue1 ? "90'" : "270'";
  const double slope = (m_dValue2 - m_dValue1) / (b2 - b1);
  // Screen y grows downwards, hence start minus current. From (0,100) to (100,0) the angle is 45;
  // with the value rising 2 over 4 bars the label reads 0.500/D,45'.
  const auto angle = static_cast<int>(
      std::atan(static_cast<double>(m_ptStart.y - m_ptCurrent.y) / (m_ptCurrent.x - m_ptStart.x)) * 57.295780490442965);
  char text[64];
  std::snprintf(text, sizeof text, "%.03f/D,%d'", slope, angle);
  return text;
}

void BoxTool::DrawSlopeLabel(CDC* dc) {
  const std::string text = SlopeLabelText();
  if (text.empty()) return;
  // Must come before m_rcLabel is replaced, as it clears the old label's area.
  EraseLabel(dc);
  const CSize extent = dc->GetTextExtent(text);
  m_rcLabel = CRect(m_ptStart.x - 2 - extent.cx, m_ptStart.y - 2 - extent.cy, m_ptStart.x - 2, m_ptStart.y - 2);
  m_rcLabel.NormalizeRect();
  const int rop = dc->SetROP2(R2_COPYPEN);
  dc->DrawText(text, &m_rcLabel, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SetROP2(rop);
}

int PointTool::HitPart(int x, int y) const {
  // Point 2 is the one handle here, so part 1 is not returned.
  if (HandleHit(m_ptCurrent, 2, x, y)) return 2;
  return HitTest(x, y) ? 3 : 0;
}

void PointTool::DrawHandles(CDC* dc) {
  if (dc != nullptr) InvertHandle(dc, m_ptCurrent);
}

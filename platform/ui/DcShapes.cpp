/*
 * Draws the lines, filled rectangles, outlined shapes and single pixels of a device context into
 * its image. A public call asks P() for the painter, picks a drawing mode, draws, and notes the
 * changed rectangle with Touch. Plain 32-bit images under a simple clip are written directly by
 * FillPixels and DrawPixels; otherwise the painter draws. Both read state that goes with the
 * painter, so P() has to come first. Polylines, polygons and dashed rectangles are built from
 * MoveTo and LineTo, which share the current position and the dash position in st.
 */
#include "platform/ui/Dc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/DcImpl.h"
#include "platform/ui/PixelRows.h"

using dclayer::ToQ;
using dclayer::FromQ;

// Pen and brush drawing follow the drawing mode; false when nothing is to be drawn (R2_NOP).
bool CDC::Impl::ApplyRop(QPainter* p, QColor* color) const {
  switch (st.rop2) {
    case R2_NOP: return false;
    case R2_XORPEN: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOT: p->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case R2_NOTXORPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case R2_MASKPEN: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case R2_MERGEPEN: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    // Black and white ignore the colour passed in and overwrite it, so a caller has to read its
    // colour after this call.
    case R2_BLACK: p->setCompositionMode(QPainter::CompositionMode_Source); *color = Qt::black; break;
    case R2_WHITE: p->setCompositionMode(QPainter::CompositionMode_Source); *color = Qt::white; break;
    default: p->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
  return true;
}

// Fills a logical rectangle with the current brush (no outline).
void CDC::Impl::FillWithBrush(QPainter* p, const QRect& r, const CBrush& brush, bool useRop) {
  // An empty rectangle leaves before Touch, so nothing is noted as drawn. Rectangle relies on this
  // when its frame leaves no interior.
  if (r.isEmpty() || brush.GetKind() == CBrush::Kind::Null) return;
  Touch(r);
  QColor c = ToQ(brush.Color());
  if (useRop) {
    if (!ApplyRop(p, &c)) return;
  } else {
    // A painter keeps its composition mode until it is set again, so an XOR left by an earlier
    // drawing would otherwise apply to this fill.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  switch (brush.GetKind()) {
    case CBrush::Kind::Solid: p->fillRect(r, c); break;
    case CBrush::Kind::Hatch: {
      static const Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      // In OPAQUE mode the gaps between the hatch lines take the background colour; in transparent
      // mode the pixels there stay as they are.
      if (st.bkMode == OPAQUE) p->fillRect(r, ToQ(st.bk));
      // The painter is translated by Offset(), so an origin of -Offset() lands on device (0, 0):
      // with an offset of (5, 3), logical (-5, -3). Neighbouring fills thus continue one pattern
      // even if the viewport origin moved between them.
      p->setBrushOrigin(-Offset());
      p->fillRect(r, QBrush(c, kHatch[std::clamp(brush.Hatch(), 0, 5)]));
      break;
    }
    case CBrush::Kind::Pattern:
      p->setBrushOrigin(-Offset());
      if (brush.Pattern() != nullptr) p->fillRect(r, QBrush(*brush.Pattern()));
      break;
    case CBrush::Kind::Null: break;
  }
}

// Whole pixels in the colour by the drawing mode rop: on a scaled image each covers its ratio ×
// ratio device pixels.
void CDC::Impl::DrawPixels(QPainter* p, const QPolygon& pixels, const QColor& color, int rop) const {
  if (DirectPixels(rop)) {
    const QRect clip = clipRect;
    const QPoint o = Offset();
    const QRgb c = color.rgb();
    for (const QPoint& q : pixels) {
      const int x = q.x() + o.x();
      const int y = q.y() + o.y();
      if (!clip.contains(x, y)) continue;
      QRgb& px = reinterpret_cast<QRgb*>(bits + y * stride)[x];
      // Both colours have alpha 0xFF, which XOR turns to zero, and inverting clears it too, so it
      // is put back: white XOR white gives 0x00000000, stored as 0xFF000000, opaque black.
      px = rop == R2_COPYPEN ? c : rop == R2_XORPEN ? (px ^ c) | 0xFF000000u : ~px | 0xFF000000u;
    }
    return;
  }
  // From here on rop is not looked at: the painter's composition mode decides, and the caller must
  // have set it to match.
  if (Ratio() == 1) {
    p->setPen(QPen(color, 0));
    p->drawPoints(pixels);
    return;
  }
  // A square-capped pen one logical pixel wide, set at the pixel's centre, covers just that pixel.
  // At ratio 2, pixel (3, 4) has its centre at (3.5, 4.5) and covers device columns 6 and 7 in
  // rows 8 and 9.
  QPolygonF centres;
  centres.reserve(pixels.size());
  for (const QPoint& q : pixels) centres << QPointF(q.x() + 0.5, q.y() + 0.5);
  p->setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap));
  p->drawPoints(centres);
}

bool CDC::Impl::FillPixels(const QRect& logical, QRgb color, int rop) const {
  if (!DirectPixels(rop)) return false;
  const QRect r = dclayer::Common(logical.translated(Offset()), clipRect);
  // Wholly clipped away counts as done: false would send the caller to the painter for nothing.
  if (r.isEmpty()) return true;
  const QRgb c = color | 0xFF000000u;
  if (r.width() == 1) {
    // A column, as a vertical line is: one pixel a row.
    QRgb* px = reinterpret_cast<QRgb*>(bits + r.top() * stride) + r.left();
    // The stride is in bytes but px steps in pixels: a stride of 400 bytes is a step of 100.
    const qsizetype down = stride / static_cast<qsizetype>(sizeof(QRgb));
    for (int n = r.height(); n > 0; --n, px += down)
      *px = rop == R2_COPYPEN ? c : rop == R2_XORPEN ? (*px ^ c) | 0xFF000000u : ~*px | 0xFF000000u;
    return true;
  }
  const QRgb* first = reinterpret_cast<QRgb*>(bits + r.top() * stride) + r.left();
  // A small rectangle's rows (a list cell's) lie a stride apart, each a few cache lines: asked for
  // all at once, their lines arrive together rather than one row after the other. Long rows are
  // streams the processor fetches ahead by itself.
  const qsizetype bytes = qsizetype{r.width()} * qsizetype{sizeof(QRgb)};
  constexpr qsizetype kShortRow = 1024;
  constexpr int kFewRows = 64;
  if (bytes <= kShortRow && r.height() <= kFewRows) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const uchar* at = bits + y * stride + r.left() * qsizetype{sizeof(QRgb)};
      // One request per 64 bytes, plus one held to the row's last byte, because a row may start in
      // the middle of a cache line. A row of 100 bytes asks at 0, 64 and 99.
      for (qsizetype k = 0; k < bytes + 63; k += 64) __builtin_prefetch(at + std::min(k, bytes - 1), 1);
    }
  }
  // Under four pixels, a store of four would run past the row. The overlap of the last store is
  // harmless for a copy, which writes the same colour twice; XOR would undo itself there, so the
  // other modes take the loop below.
  if (rop == R2_COPYPEN && r.width() >= 4 && bytes <= kShortRow) {
    // Short rows (a list cell's) are four pixels a store, the last store overlapping the one
    // before it.
    const dclayer::Pixels4 four = {c, c, c, c};
    uchar* row = bits + r.top() * stride + r.left() * qsizetype{sizeof(QRgb)};
    for (int y = r.height(); y > 0; --y, row += stride) dclayer::FillRow(reinterpret_cast<QRgb*>(row), r.width(), four);
    return true;
  }
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
    QRgb* const end = row + r.width();
    // A plain copy of the first row is faster than a loop of stores for each further row.
    if (rop == R2_COPYPEN && y > r.top()) std::memcpy(row, first, static_cast<std::size_t>(r.width()) * sizeof(QRgb));
    else if (rop == R2_COPYPEN) std::fill(row, end, c);
    else if (rop == R2_XORPEN) for (; row != end; ++row) *row = (*row ^ c) | 0xFF000000u;
    else for (; row != end; ++row) *row = ~*row | 0xFF000000u;
  }
  return true;
}

void CDC::Impl::Line(QPoint a, QPoint b) {
  QPainter* p = P();
  const CPen& pen = Pen();
  if (p == nullptr || pen.Style() == PS_NULL) return;
  QColor c = ToQ(pen.Color());
  if (!ApplyRop(p, &c)) return;
  // Half the pen's width, rounded up, on each side of the line: 1 for a width of 1, 3 for a width
  // of 5.
  const int reach = (std::max(1, pen.Width()) + 1) / 2;
  if (Tracking()) Touch(QRect(a, b).normalized().adjusted(-reach, -reach, reach, reach));
  if (pen.Width() <= 1) {
    // ThinLine clamps the style to 0 to 4, which would turn PS_INSIDEFRAME into the dash-dot-dot
    // pattern, so it is passed as solid. ThinLine also moves dashPos on, so that the next joined
    // line continues the pattern.
    ThinLine(p, a, b, c, pen.Style() == PS_INSIDEFRAME ? PS_SOLID : pen.Style());
  } else {
    p->setPen(QPen(c, pen.Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->drawLine(a, b);
  }
}

// Outline pen for shapes; a null pen draws no outline.
void CDC::Impl::ShapePen(QPainter* p, QColor* penColor) {
  const CPen& pen = Pen();
  if (pen.Style() == PS_NULL) {
    p->setPen(Qt::NoPen);
    return;
  }
  static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};
  const int style = pen.Style() == PS_INSIDEFRAME ? PS_SOLID : std::clamp(pen.Style(), 0, 4);
  // Width 0 is Qt's cosmetic pen, one device pixel wide at any scale. Dash styles apply only to
  // it; wider pens are solid, as in Line.
  p->setPen(QPen(*penColor, pen.Width() <= 1 ? 0 : pen.Width(), pen.Width() <= 1 ? kStyles[style] : Qt::SolidLine));
}

// The painter ready for an outlined (and, with fill, brushed) shape; null when nothing is drawn.
QPainter* CDC::Impl::Shape(bool fill) {
  QPainter* p = P();
  if (p == nullptr) return nullptr;
  QColor pc = ToQ(Pen().Color());
  // Before ShapePen, because the mode may replace the pen's colour.
  if (!ApplyRop(p, &pc)) return nullptr;
  ShapePen(p, &pc);
  p->setBrush(fill ? ShapeBrush() : QBrush());
  p->setBrushOrigin(-Offset());
  return p;
}

QBrush CDC::Impl::ShapeBrush() const {
  const CBrush& b = Brush();
  switch (b.GetKind()) {
    case CBrush::Kind::Solid: return QBrush(ToQ(b.Color()));
    case CBrush::Kind::Hatch: {
      static const Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      return QBrush(ToQ(b.Color()), kHatch[std::clamp(b.Hatch(), 0, 5)]);
    }
    case CBrush::Kind::Pattern: return b.Pattern() != nullptr ? QBrush(*b.Pattern()) : QBrush();
    case CBrush::Kind::Null: return QBrush();
  }
  return QBrush();
}

// ---- lines and shapes ----

CPoint CDC::MoveTo(int x, int y) {
  // The dash pattern starts afresh at a move; LineTo leaves dashPos running so that the pattern
  // carries on round corners.
  m_impl->st.dashPos = 0;
  return std::exchange(m_impl->st.pos, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
  const CPoint from = m_impl->st.pos;
  m_impl->Line(QPoint(from.x, from.y), QPoint(x, y));
  // The position moves even when nothing was drawn, for instance with a null pen or without a
  // target.
  m_impl->st.pos = CPoint(x, y);
  return TRUE;
}

CPoint CDC::GetCurrentPosition() const { return m_impl->st.pos; }

BOOL CDC::Polyline(const CPoint* points, int count) {
  if (points == nullptr || count < 2) return FALSE;
  // Only the current position is put back afterwards; dashPos stays where the last segment left
  // it.
  const CPoint keep = m_impl->st.pos;
  MoveTo(points[0]);
  for (int i = 1; i < count; ++i) LineTo(points[i]);
  m_impl->st.pos = keep;
  return TRUE;
}

BOOL CDC::Polygon(const CPoint* points, int count) {
  QPainter* p = m_impl->P();
  if (p == nullptr || points == nullptr || count < 2) return FALSE;
  // The fill runs through pixel centres, as the outline's lines do, so that the two meet without
  // a gap along a slanted side.
  QPolygonF poly;
  for (int i = 0; i < count; ++i) poly << QPointF(points[i].x + 0.5, points[i].y + 0.5);
  QColor pc = ToQ(m_impl->Pen().Color());
  if (!m_impl->ApplyRop(p, &pc)) return TRUE;
  const Qt::FillRule rule = m_impl->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
  if (m_impl->Brush().GetKind() != CBrush::Kind::Null) {
    // The painter only fills here; the outline is drawn below by LineTo, with the thin-line rules
    // and the dash pattern.
    p->setPen(Qt::NoPen);
    p->setBrush(m_impl->ShapeBrush());
    p->setBrushOrigin(-m_impl->Offset());
    p->drawPolygon(poly, rule);
    // Rounded outwards to whole pixels: corners at 0.5 and 10.5 give pixels 0 to 10.
    m_impl->Touch(poly.boundingRect().toAlignedRect());
  }
  if (m_impl->Pen().Style() != PS_NULL) {
    const CPoint keep = m_impl->st.pos;
    // A thin line leaves out its end point, and the next one starts there, so the closed outline
    // draws each corner once; drawn twice in XOR, a corner would vanish.
    MoveTo(points[0]);
    for (int i = 1; i < count; ++i) LineTo(points[i]);
    LineTo(points[0]);
    m_impl->st.pos = keep;
  }
  return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  QPainter* p = m_impl->P();
  if (p == nullptr) return FALSE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const CPen& pen = m_impl->Pen();
  if (pen.Style() == PS_NULL) {
    // Without an outline the fill is one pixel shorter each way: (0, 0, 10, 10) fills pixels 0 to
    // 8.
    m_impl->FillWithBrush(p, QRect(left, top, right - left - 1, bottom - top - 1), m_impl->Brush(), true);
    return TRUE;
  }
  const int w = std::max(1, pen.Width());
  int inL = left, inT = top, inR = right, inB = bottom;  // the frame's outer edges
  // A wide frame is centred on the outline's pixels: for edges 0 and 10 and a width of 3 the outer
  // edges become -1 and 11, so the bands cover pixels -1 to 1 and 8 to 10. PS_INSIDEFRAME keeps
  // the whole frame within the given edges.
  if (w > 1 && pen.Style() != PS_INSIDEFRAME) {
    inL -= w / 2;
    inT -= w / 2;
    inR += (w - 1) / 2;
    inB += (w - 1) / 2;
  }
  // The interior leaves out the frame, so that XOR does not hit the frame's pixels twice. With
  // edges 0 and 10 and a width of 1 it is pixels 1 to 8.
  m_impl->FillWithBrush(p, QRect(QPoint(inL + w, inT + w), QPoint(inR - w - 1, inB - w - 1)), m_impl->Brush(), true);
  // Dashed and dotted frames go through LineTo so that one pattern runs round all four sides.
  if (w == 1 && pen.Style() != PS_SOLID && pen.Style() != PS_INSIDEFRAME) {
    const CPoint keep = m_impl->st.pos;
    MoveTo(left, top);
    LineTo(right - 1, top);
    LineTo(right - 1, bottom - 1);
    LineTo(left, bottom - 1);
    LineTo(left, top);
    m_impl->st.pos = keep;
    return TRUE;
  }
  QColor c = ToQ(pen.Color());
  // Set again for the frame: with a null brush or an empty interior, FillWithBrush returns without
  // setting a mode.
  if (!m_impl->ApplyRop(p, &c)) return TRUE;
  const int width = inR - inL;
  m_impl->Touch(QRect(inL, inT, width, inB - inT));
  const int height = inB - inT;
  // The top and bottom bands take the corners, and the side bands only the rows between: a frame
  // 10 by 8 with a width of 1 has sides 6 high, in rows 1 to 6.
  p->fillRect(QRect(inL, inT, width, std::min(w, height)), c);
  if (height > w) p->fillRect(QRect(inL, inB - w, width, std::min(w, height - w)), c);
  if (height > 2 * w) {
    p->fillRect(QRect(inL, inT + w, std::min(w, width), height - 2 * w), c);
    if (width > w) p->fillRect(QRect(inR - w, inT + w, std::min(w, width - w), height - 2 * w), c);
  }
  return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  m_impl->TouchShape(left, top, right, bottom);
  // Qt's one-pixel outline reaches one pixel beyond the rectangle's size, hence the -1: edges 0
  // and 10 give a size of 9 and cover pixels 0 to 9. The corner sizes are diameters, which Qt
  // wants as radii.
  if (QPainter* p = m_impl->Shape(true))
    p->drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), width / 2.0, height / 2.0);
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  m_impl->TouchShape(left, top, right, bottom);
  if (QPainter* p = m_impl->Shape(true)) p->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  return TRUE;
}

namespace {

// Start angle and span (degrees, counter-clockwise positive) of an arc between two radials, on the
// ellipse's own parameter so that the end points lie on the radials.
std::pair<double, double> ArcAngles(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                    int direction) {
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double rx = std::max(1.0, (right - left) / 2.0);
  const double ry = std::max(1.0, (bottom - top) / 2.0);
  auto angle = [&](int x, int y) {
    // Scaling by the other axis's radius turns the ellipse into a circle, and the minus sign makes
    // y point up. In a box 40 by 20 at the origin, the point (40, 0) gives atan2(200, 200), 45
    // degrees, though its radial looks flatter.
    return std::atan2(-(y - cy) * rx, (x - cx) * ry) * 180.0 / M_PI;
  };
  const double a1 = angle(x1, y1);
  const double a2 = angle(x2, y2);
  // The span takes the sign of the direction: from 90 to 0 degrees it is 270 counter-clockwise and
  // -90 clockwise. Equal angles give a full turn, not an empty arc.
  double span = a2 - a1;
  if (direction == AD_CLOCKWISE) {
    while (span >= 0) span -= 360;
  } else {
    while (span <= 0) span += 360;
  }
  if (std::abs(std::abs(span) - 360) < 1e-9 && (x1 != x2 || y1 != y2)) span = direction == AD_CLOCKWISE ? -360 : 360;
  return {a1, span};
}

}  // namespace

BOOL CDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return ArcOrPie(false, left, top, right, bottom, x1, y1, x2, y2);
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return ArcOrPie(true, left, top, right, bottom, x1, y1, x2, y2);
}

BOOL CDC::ArcOrPie(bool pie, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  QPainter* p = m_impl->Shape(pie);
  if (p == nullptr) return TRUE;
  m_impl->TouchShape(left, top, right, bottom);
  const auto [start, span] = ArcAngles(left, top, right, bottom, x1, y1, x2, y2, m_impl->st.arcDirection);
  const QRect box(left, top, right - left - 1, bottom - top - 1);
  // Qt counts angles in sixteenths of a degree, counter-clockwise positive as in ArcAngles: 45
  // degrees is 720.
  const int a = static_cast<int>(std::lround(start * 16));
  const int alen = static_cast<int>(std::lround(span * 16));
  if (pie) p->drawPie(box, a, alen);
  else p->drawArc(box, a, alen);
  return TRUE;
}

void CDC::FillSolidRect(const CRect* r, COLORREF color) {
  FillSolidRect(r->left, r->top, r->Width(), r->Height(), color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  // As the system's version, this leaves the colour as the background colour.
  m_impl->st.bk = color;
  QPainter* p = m_impl->P();
  if (p == nullptr) return;
  // A negative size extends to the left or upwards: x 10 with cx -4 covers pixels 6 to 9.
  const QRect r = cx >= 0 && cy >= 0 ? QRect(x, y, cx, cy) : QRect(x, y, cx, cy).normalized();
  m_impl->Touch(r);
  if (m_impl->FillPixels(r, dclayer::ToRgb(color), R2_COPYPEN)) {
    // Has to follow P(), since asking for the painter ends what was noted of an earlier fill.
    m_impl->NoteSolid(r, dclayer::ToRgb(color));
    return;
  }
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(r, ToQ(color));
}

void CDC::FillRect(const CRect* r, CBrush* brush) {
  QPainter* p = m_impl->P();
  if (p == nullptr || brush == nullptr) return;
  m_impl->FillWithBrush(p, QRect(r->left, r->top, r->Width(), r->Height()), *brush, false);
}

void CDC::FrameRect(const CRect* r, CBrush* brush) {
  QPainter* p = m_impl->P();
  if (p == nullptr || brush == nullptr || r->IsRectEmpty()) return;
  const CBrush& b = *brush;
  m_impl->FillWithBrush(p, QRect(r->left, r->top, r->Width(), 1), b, false);
  m_impl->FillWithBrush(p, QRect(r->left, r->bottom - 1, r->Width(), 1), b, false);
  // The sides leave out the top and bottom rows; at a height of 2 or less they are empty and
  // FillWithBrush skips them.
  m_impl->FillWithBrush(p, QRect(r->left, r->top + 1, 1, r->Height() - 2), b, false);
  m_impl->FillWithBrush(p, QRect(r->right - 1, r->top + 1, 1, r->Height() - 2), b, false);
}

void CDC::Draw3dRect(const CRect* r, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(r->left, r->top, r->Width(), r->Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  // The right column and bottom row run the full length, so the top right and bottom left corners
  // take bottomRight. That colour also stays behind as the background colour.
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::InvertRect(const CRect* r) {
  QPainter* p = m_impl->P();
  if (p == nullptr) return;
  p->setCompositionMode(QPainter::RasterOp_NotDestination);
  // This mode inverts the destination and ignores the source, so black has no effect; inverting
  // the same area again restores it.
  p->fillRect(QRect(r->left, r->top, r->Width(), r->Height()), Qt::black);
  m_impl->Touch(QRect(r->left, r->top, r->Width(), r->Height()));
}

void CDC::DrawFocusRect(const CRect* r) {
  QPainter* p = m_impl->P();
  if (p == nullptr || r->IsRectEmpty()) return;
  QPolygon dots;
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) dots << QPoint(x, y);
  };
  for (int x = r->left; x < r->right; ++x) {
    dot(x, r->top);
    // In a rectangle one pixel high both rows are the same, and a dot listed twice would cancel
    // itself in XOR. The column check below does the same for a width of one.
    if (r->bottom - 1 > r->top) dot(x, r->bottom - 1);
  }
  for (int y = r->top + 1; y < r->bottom - 1; ++y) {
    dot(r->left, y);
    if (r->right - 1 > r->left) dot(r->right - 1, y);
  }
  // XOR with white inverts each dot, so drawing the same rectangle again erases it. The painter
  // needs the mode for when DrawPixels cannot write directly.
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  m_impl->DrawPixels(p, dots, Qt::white, R2_XORPEN);
  m_impl->Touch(QRect(r->left, r->top, r->Width(), r->Height()));
}

BOOL CDC::FillRgn(const CRgn* rgn, CBrush* brush) {
  QPainter* p = m_impl->P();
  if (p == nullptr || rgn == nullptr || brush == nullptr) return FALSE;
  // The region ignores the viewport and window origins, so their shift is taken out here and the
  // painter's translation puts it back; only origin remains. With a viewport origin of 5, a region
  // at x 20 becomes logical 15 and is drawn at 20 plus origin.
  for (const QRect& r : rgn->GetQRegion().translated(-m_impl->Offset() + QPoint(m_impl->origin.x, m_impl->origin.y)))
    m_impl->FillWithBrush(p, r, *brush, false);
  return TRUE;
}

BOOL CDC::GradientFill(const TRIVERTEX* v, UINT vertexCount, const GRADIENT_RECT* rects, UINT rectCount, DWORD mode) {
  QPainter* p = m_impl->P();
  if (p == nullptr || v == nullptr || rects == nullptr) return FALSE;
  p->setCompositionMode(QPainter::CompositionMode_Source);
  for (UINT i = 0; i < rectCount; ++i) {
    // A bad index stops the call, but the rectangles before it stay drawn.
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return FALSE;
    const TRIVERTEX& a = v[rects[i].UpperLeft];
    const TRIVERTEX& b = v[rects[i].LowerRight];
    const int l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, b.y), bo = std::max(a.y, b.y);
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    const int n = horizontal ? r - l : bo - t;
    // The vertices may come in either order; first is the one at the left or top end, where k is
    // 0.
    const TRIVERTEX& first = horizontal ? (a.x <= b.x ? a : b) : (a.y <= b.y ? a : b);
    const TRIVERTEX& last = &first == &a ? b : a;
    for (int k = 0; k < n; ++k) {
      // Channels are 16 bits wide, and the shift leaves the upper 8. From 0 to 0xFF00 in 4 steps
      // gives 0, 63, 127 and 191: the last strip stops short of the end colour. With n at 0 the
      // loop does not run, so nothing is divided by zero.
      auto mix = [&](WORD c0, WORD c1) { return (c0 + (static_cast<int>(c1) - c0) * k / n) >> 8; };
      const QColor c(mix(first.Red, last.Red), mix(first.Green, last.Green), mix(first.Blue, last.Blue));
      p->fillRect(horizontal ? QRect(l + k, t, 1, bo - t) : QRect(l, t + k, r - l, 1), c);
    }
    m_impl->Touch(QRect(l, t, r - l, bo - t));
  }
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  QPainter* p = m_impl->P();
  if (p == nullptr) return CLR_INVALID;
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(QRect(x, y, 1, 1), ToQ(color));
  m_impl->Touch(QRect(x, y, 1, 1));
  return color;
}

COLORREF CDC::GetPixel(int x, int y) const {
  const QImage* img = m_impl->image;
  const QPoint d = m_impl->ToDevice(x, y);
  if (img == nullptr || !m_impl->Bounds().contains(d)) return CLR_INVALID;
  const qreal r = m_impl->Ratio();
  // On a scaled image the top left device pixel stands for the whole logical one: at ratio 2, (3,
  // 4) reads (6, 8).
  return FromQ(r == 1 ? img->pixel(d) : img->pixel(static_cast<int>(d.x() * r), static_cast<int>(d.y() * r)));
}


#include "platform/ui/Dc.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <cmath>
#include <utility>
#include <unordered_map>

#include "platform/ui/WndImpl.h"

namespace {

QColor ToQ(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQ(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

CPen& DefaultPen() { return *static_cast<CPen*>(CGdiObject::GetStockObject(BLACK_PEN)); }
CBrush& DefaultBrush() { return *static_cast<CBrush*>(CGdiObject::GetStockObject(WHITE_BRUSH)); }
CFont& DefaultFont() { return *static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT)); }

// One painter per image at a time: a DC that needs an image another DC paints takes it over.
std::unordered_map<const QImage*, CDC::Impl*>& PainterOwners() {
  static std::unordered_map<const QImage*, CDC::Impl*> owners;
  return owners;
}

std::vector<CDC::Impl*>& LiveDCs() {
  static std::vector<CDC::Impl*> live;
  return live;
}

std::vector<CTextDrawRecorder*>& Recorders() {
  static std::vector<CTextDrawRecorder*> recorders;
  return recorders;
}

bool IsCjk(char32_t c) { return c >= 0x2E80; }

}  // namespace

struct CDC::State {
  CPen* pen = nullptr;
  CBrush* brush = nullptr;
  CFont* font = nullptr;
  COLORREF text = 0;
  COLORREF bk = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT align = TA_LEFT | TA_TOP;
  int polyFill = ALTERNATE;
  int stretch = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  int charExtra = 0;
  CPoint viewportOrg;
  CPoint windowOrg;
  CPoint pos;
  int dashPos = 0;
  bool hasClip = false;
  QRegion clip;  // device coordinates
};

struct CDC::Impl {
  QImage* image = nullptr;
  CWnd* window = nullptr;
  CPoint origin;
  bool hasBaseClip = false;
  QRegion baseClip;
  bool memory = false;
  std::unique_ptr<QImage> defaultImage;
  CBitmap* bitmap = nullptr;
  State st;
  std::vector<State> saved;
  std::unique_ptr<QPainter> painter;
  bool clipDirty = true;

  CPen& Pen() const { return st.pen != nullptr ? *st.pen : DefaultPen(); }
  CBrush& Brush() const { return st.brush != nullptr ? *st.brush : DefaultBrush(); }
  const QFont& Font() const { return st.font != nullptr ? st.font->GetQFont() : DefaultFont().GetQFont(); }

  QPoint Offset() const {
    return QPoint(st.viewportOrg.x - st.windowOrg.x + origin.x, st.viewportOrg.y - st.windowOrg.y + origin.y);
  }
  QPoint ToDevice(int x, int y) const { return QPoint(x, y) + Offset(); }

  bool HasClip() const { return hasBaseClip || st.hasClip; }
  QRegion EffectiveClip() const {
    QRegion r = image != nullptr ? QRegion(image->rect()) : QRegion();
    if (hasBaseClip) r &= baseClip;
    if (st.hasClip) r &= st.clip;
    return r;
  }

  void EndPainter() {
    if (!painter) return;
    painter->end();
    painter.reset();
    if (image != nullptr) {
      auto it = PainterOwners().find(image);
      if (it != PainterOwners().end() && it->second == this) PainterOwners().erase(it);
    }
  }

  // The painter on the target with transform and clip in place; null without a target.
  QPainter* P() {
    if (image == nullptr || image->isNull()) return nullptr;
    if (!painter) {
      auto& owners = PainterOwners();
      if (auto it = owners.find(image); it != owners.end() && it->second != this) it->second->EndPainter();
      painter = std::make_unique<QPainter>(image);
      owners[image] = this;
      clipDirty = true;
    }
    QPainter* p = painter.get();
    if (clipDirty) {
      p->resetTransform();
      if (HasClip()) p->setClipRegion(EffectiveClip());
      else p->setClipping(false);
      clipDirty = false;
    }
    p->setTransform(QTransform::fromTranslate(Offset().x(), Offset().y()));
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setBackgroundMode(Qt::TransparentMode);
    return p;
  }

  // Pen and brush drawing follow the drawing mode; false when nothing is to be drawn (R2_NOP).
  bool ApplyRop(QPainter* p, QColor* color) const {
    switch (st.rop2) {
      case R2_NOP: return false;
      case R2_XORPEN: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
      case R2_NOT: p->setCompositionMode(QPainter::RasterOp_NotDestination); break;
      case R2_NOTXORPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
      case R2_MASKPEN: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
      case R2_MERGEPEN: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
      case R2_BLACK: p->setCompositionMode(QPainter::CompositionMode_Source); *color = Qt::black; break;
      case R2_WHITE: p->setCompositionMode(QPainter::CompositionMode_Source); *color = Qt::white; break;
      default: p->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    }
    return true;
  }

  // Fills a logical rectangle with the current brush (no outline).
  void FillWithBrush(QPainter* p, const QRect& r, const CBrush& brush, bool useRop) {
    if (r.isEmpty() || brush.GetKind() == CBrush::Kind::Null) return;
    QColor c = ToQ(brush.Color());
    if (useRop) {
      if (!ApplyRop(p, &c)) return;
    } else {
      p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    switch (brush.GetKind()) {
      case CBrush::Kind::Solid: p->fillRect(r, c); break;
      case CBrush::Kind::Hatch: {
        static const Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        if (st.bkMode == OPAQUE) p->fillRect(r, ToQ(st.bk));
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

  // A one-pixel line from a to b without b, in the pen's style, as GDI rasterises it.
  void ThinLine(QPainter* p, QPoint a, QPoint b, const QColor& color, int style) {
    static const std::vector<int> kPatterns[] = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    const std::vector<int>& pattern = kPatterns[std::clamp(style, 0, 4)];
    const int dx = std::abs(b.x() - a.x());
    const int dy = std::abs(b.y() - a.y());
    if (dx == 0 && dy == 0) return;
    if (pattern.empty()) {
      if (dy == 0) {
        p->fillRect(QRect(std::min(a.x(), b.x() + (b.x() < a.x() ? 1 : 0)), a.y(), dx, 1), color);
        return;
      }
      if (dx == 0) {
        p->fillRect(QRect(a.x(), std::min(a.y(), b.y() + (b.y() < a.y() ? 1 : 0)), 1, dy), color);
        return;
      }
    }
    int period = 0;
    for (int n : pattern) period += n;
    QPolygon on;
    QPolygon off;
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    int x = a.x();
    int y = a.y();
    int err = dx - dy;
    const int steps = std::max(dx, dy);
    for (int i = 0; i < steps; ++i) {
      bool draw = true;
      if (period > 0) {
        int k = st.dashPos % period;
        for (std::size_t j = 0; j < pattern.size(); ++j) {
          if (k < pattern[j]) {
            draw = j % 2 == 0;
            break;
          }
          k -= pattern[j];
        }
        ++st.dashPos;
      }
      (draw ? on : off) << QPoint(x, y);
      const int e2 = 2 * err;
      if (e2 > -dy) {
        err -= dy;
        x += sx;
      }
      if (e2 < dx) {
        err += dx;
        y += sy;
      }
    }
    p->setPen(QPen(color, 0));
    p->drawPoints(on);
    if (!off.isEmpty() && st.bkMode == OPAQUE) {
      p->setPen(QPen(ToQ(st.bk), 0));
      p->drawPoints(off);
    }
  }

  void Line(QPoint a, QPoint b) {
    QPainter* p = P();
    const CPen& pen = Pen();
    if (p == nullptr || pen.Style() == PS_NULL) return;
    QColor c = ToQ(pen.Color());
    if (!ApplyRop(p, &c)) return;
    if (pen.Width() <= 1) {
      ThinLine(p, a, b, c, pen.Style() == PS_INSIDEFRAME ? PS_SOLID : pen.Style());
    } else {
      p->setPen(QPen(c, pen.Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p->drawLine(a, b);
    }
  }

  // Outline pen for shapes; a null pen draws no outline.
  void ShapePen(QPainter* p, QColor* penColor) {
    const CPen& pen = Pen();
    if (pen.Style() == PS_NULL) {
      p->setPen(Qt::NoPen);
      return;
    }
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
    const int style = pen.Style() == PS_INSIDEFRAME ? PS_SOLID : std::clamp(pen.Style(), 0, 4);
    p->setPen(QPen(*penColor, pen.Width() <= 1 ? 0 : pen.Width(), pen.Width() <= 1 ? kStyles[style] : Qt::SolidLine));
  }

  // The painter ready for an outlined (and, with fill, brushed) shape; null when nothing is drawn.
  QPainter* Shape(bool fill) {
    QPainter* p = P();
    if (p == nullptr) return nullptr;
    QColor pc = ToQ(Pen().Color());
    if (!ApplyRop(p, &pc)) return nullptr;
    ShapePen(p, &pc);
    p->setBrush(fill ? ShapeBrush() : QBrush());
    p->setBrushOrigin(-Offset());
    return p;
  }

  QBrush ShapeBrush() const {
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

  void Text(int x, int y, const QString& text, const QRect* clip) {
    QPainter* p = P();
    if (p == nullptr) return;
    const QFontMetrics fm(Font());
    const int width = fm.horizontalAdvance(text) + st.charExtra * static_cast<int>(text.size());
    const int height = fm.height();
    const QRect box(x, y, width, height);
    p->save();
    if (clip != nullptr) p->setClipRect(*clip, Qt::IntersectClip);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (st.bkMode == OPAQUE) p->fillRect(box, ToQ(st.bk));
    p->setFont(Font());
    p->setPen(ToQ(st.text));
    if (st.charExtra == 0) {
      p->drawText(QPoint(x, y + fm.ascent()), text);
    } else {
      int cx = x;
      for (QChar ch : text) {
        p->drawText(QPoint(cx, y + fm.ascent()), QString(ch));
        cx += fm.horizontalAdvance(ch) + st.charExtra;
      }
    }
    p->restore();
    if (!Recorders().empty()) {
      const QPoint d = ToDevice(x, y);
      CTextDrawRecorder::Record(
          {text.toStdString(), CRect(d.x(), d.y(), d.x() + width, d.y() + height), st.text, Font().family().toStdString(), window});
    }
  }
};

namespace wndlayer {
void ReleasePainter(const QImage* image) {
  auto it = PainterOwners().find(image);
  if (it != PainterOwners().end()) it->second->EndPainter();
}

void ForgetImage(const QImage* image) {
  ReleasePainter(image);
  for (CDC::Impl* d : LiveDCs())
    if (d->image == image) d->image = nullptr;
}
}  // namespace wndlayer

CDC::CDC() : m_impl(std::make_unique<Impl>()) {
  m_hDC = reinterpret_cast<HDC>(this);
  LiveDCs().push_back(m_impl.get());
}

CDC::~CDC() {
  ReleaseTarget();
  std::erase(LiveDCs(), m_impl.get());
}

CDC* CDC::FromHandle(HDC hdc) { return reinterpret_cast<CDC*>(hdc); }

void CDC::SetTarget(QImage* image, CWnd* window, CPoint origin, const QRegion* baseClip) {
  ReleaseTarget();
  Impl& d = *m_impl;
  d.image = image;
  d.window = window;
  d.origin = origin;
  d.hasBaseClip = baseClip != nullptr;
  d.baseClip = baseClip != nullptr ? *baseClip : QRegion();
  d.clipDirty = true;
}

void CDC::ReleaseTarget() {
  m_impl->EndPainter();
  m_impl->image = nullptr;
}

BOOL CDC::CreateCompatibleDC(CDC* other) {
  Impl& d = *m_impl;
  d.memory = true;
  d.defaultImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  d.defaultImage->fill(Qt::black);
  SetTarget(d.defaultImage.get(), other != nullptr ? other->GetWindow() : nullptr, CPoint(), nullptr);
  return TRUE;
}

BOOL CDC::DeleteDC() {
  ReleaseTarget();
  m_impl->bitmap = nullptr;
  return TRUE;
}

BOOL CDC::AttachImage(QImage* image, CWnd* window) {
  if (image == nullptr) return FALSE;
  SetTarget(image, window, CPoint(), nullptr);
  m_impl->memory = true;
  return TRUE;
}

QImage* CDC::GetTargetImage() const { return m_impl->image; }
CWnd* CDC::GetWindow() const { return m_impl->window; }

// ---- selection ----

CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = m_impl->st.pen != nullptr ? m_impl->st.pen : &DefaultPen();
  m_impl->st.pen = pen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_impl->st.brush != nullptr ? m_impl->st.brush : &DefaultBrush();
  m_impl->st.brush = brush;
  return old;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* old = m_impl->st.font != nullptr ? m_impl->st.font : &DefaultFont();
  m_impl->st.font = font;
  return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  Impl& d = *m_impl;
  CBitmap* old = d.bitmap;
  if (!d.memory) return nullptr;
  CWnd* window = d.window;
  d.bitmap = bitmap;
  QImage* target = bitmap != nullptr && bitmap->GetImage() != nullptr ? bitmap->GetImage() : d.defaultImage.get();
  State keep = d.st;
  SetTarget(target, window, CPoint(), nullptr);
  d.st = keep;
  return old;
}

int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

CGdiObject* CDC::SelectStockObject(int index) {
  CGdiObject* obj = CGdiObject::GetStockObject(index);
  if (auto* pen = dynamic_cast<CPen*>(obj)) return SelectObject(pen);
  if (auto* brush = dynamic_cast<CBrush*>(obj)) return SelectObject(brush);
  if (auto* font = dynamic_cast<CFont*>(obj)) return SelectObject(font);
  return nullptr;
}

CPen* CDC::GetCurrentPen() const { return &m_impl->Pen(); }
CBrush* CDC::GetCurrentBrush() const { return &m_impl->Brush(); }
CFont* CDC::GetCurrentFont() const { return m_impl->st.font != nullptr ? m_impl->st.font : &DefaultFont(); }
CBitmap* CDC::GetCurrentBitmap() const { return m_impl->bitmap; }

// ---- attributes ----

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_impl->st.text, color); }
COLORREF CDC::GetTextColor() const { return m_impl->st.text; }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_impl->st.bk, color); }
COLORREF CDC::GetBkColor() const { return m_impl->st.bk; }
int CDC::SetBkMode(int mode) { return std::exchange(m_impl->st.bkMode, mode); }
int CDC::GetBkMode() const { return m_impl->st.bkMode; }
int CDC::SetROP2(int mode) { return std::exchange(m_impl->st.rop2, mode); }
int CDC::GetROP2() const { return m_impl->st.rop2; }
UINT CDC::SetTextAlign(UINT align) { return std::exchange(m_impl->st.align, align); }
UINT CDC::GetTextAlign() const { return m_impl->st.align; }
int CDC::SetPolyFillMode(int mode) { return std::exchange(m_impl->st.polyFill, mode); }
int CDC::SetStretchBltMode(int mode) { return std::exchange(m_impl->st.stretch, mode); }
int CDC::SetArcDirection(int direction) { return std::exchange(m_impl->st.arcDirection, direction); }
int CDC::SetTextCharacterExtra(int extra) { return std::exchange(m_impl->st.charExtra, extra); }

int CDC::SaveDC() {
  m_impl->saved.push_back(m_impl->st);
  return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
  auto& stack = m_impl->saved;
  if (stack.empty()) return FALSE;
  std::size_t level = saved < 0 ? stack.size() + 1 + static_cast<std::size_t>(saved) : static_cast<std::size_t>(saved);
  if (saved < 0) level = stack.size() - static_cast<std::size_t>(-saved - 1);
  if (level == 0 || level > stack.size()) return FALSE;
  m_impl->st = stack[level - 1];
  stack.resize(level - 1);
  m_impl->clipDirty = true;
  return TRUE;
}

CPoint CDC::SetViewportOrg(int x, int y) { return std::exchange(m_impl->st.viewportOrg, CPoint(x, y)); }

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  CPoint old = m_impl->st.viewportOrg;
  m_impl->st.viewportOrg.Offset(dx, dy);
  return old;
}

CPoint CDC::GetViewportOrg() const { return m_impl->st.viewportOrg; }
CPoint CDC::SetWindowOrg(int x, int y) { return std::exchange(m_impl->st.windowOrg, CPoint(x, y)); }
CPoint CDC::GetWindowOrg() const { return m_impl->st.windowOrg; }

void CDC::LPtoDP(CPoint* p) const {
  const QPoint o = m_impl->Offset() - QPoint(m_impl->origin.x, m_impl->origin.y);
  p->Offset(o.x(), o.y());
}

void CDC::DPtoLP(CPoint* p) const {
  const QPoint o = m_impl->Offset() - QPoint(m_impl->origin.x, m_impl->origin.y);
  p->Offset(-o.x(), -o.y());
}

// ---- clipping ----

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  Impl& d = *m_impl;
  const QPoint a = d.ToDevice(left, top);
  const QRect r(a, QSize(std::max(0, right - left), std::max(0, bottom - top)));
  d.st.clip = d.st.hasClip ? d.st.clip & r : QRegion(r);
  d.st.hasClip = true;
  d.clipDirty = true;
  return d.EffectiveClip().isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  Impl& d = *m_impl;
  const QPoint a = d.ToDevice(left, top);
  const QRect r(a, QSize(std::max(0, right - left), std::max(0, bottom - top)));
  QRegion base = d.st.hasClip ? d.st.clip : QRegion(d.image != nullptr ? d.image->rect() : QRect());
  d.st.clip = base - r;
  d.st.hasClip = true;
  d.clipDirty = true;
  return d.EffectiveClip().isEmpty() ? NULLREGION : COMPLEXREGION;
}

int CDC::SelectClipRgn(const CRgn* rgn, int mode) {
  Impl& d = *m_impl;
  d.clipDirty = true;
  if (rgn == nullptr) {
    if (mode == RGN_COPY) d.st.hasClip = false;
    return SIMPLEREGION;
  }
  // Regions are in device coordinates.
  const QRegion r = rgn->GetQRegion().translated(d.origin.x, d.origin.y);
  const QRegion cur = d.st.hasClip ? d.st.clip : QRegion(d.image != nullptr ? d.image->rect() : QRect());
  switch (mode) {
    case RGN_AND: d.st.clip = cur & r; break;
    case RGN_OR: d.st.clip = cur | r; break;
    case RGN_XOR: d.st.clip = cur ^ r; break;
    case RGN_DIFF: d.st.clip = cur - r; break;
    default: d.st.clip = r; break;
  }
  d.st.hasClip = true;
  return d.EffectiveClip().isEmpty() ? NULLREGION : COMPLEXREGION;
}

int CDC::GetClipBox(CRect* rect) const {
  const Impl& d = *m_impl;
  const QRect b = d.EffectiveClip().boundingRect().translated(-d.Offset());
  *rect = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
  return b.isEmpty() ? NULLREGION : SIMPLEREGION;
}

BOOL CDC::PtVisible(int x, int y) const { return m_impl->EffectiveClip().contains(m_impl->ToDevice(x, y)); }

BOOL CDC::RectVisible(const CRect* r) const {
  return m_impl->EffectiveClip().intersects(QRect(m_impl->ToDevice(r->left, r->top), QSize(r->Width(), r->Height())));
}

// ---- lines and shapes ----

CPoint CDC::MoveTo(int x, int y) {
  m_impl->st.dashPos = 0;
  return std::exchange(m_impl->st.pos, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
  const CPoint from = m_impl->st.pos;
  m_impl->Line(QPoint(from.x, from.y), QPoint(x, y));
  m_impl->st.pos = CPoint(x, y);
  return TRUE;
}

CPoint CDC::GetCurrentPosition() const { return m_impl->st.pos; }

BOOL CDC::Polyline(const CPoint* points, int count) {
  if (points == nullptr || count < 2) return FALSE;
  const CPoint keep = m_impl->st.pos;
  MoveTo(points[0]);
  for (int i = 1; i < count; ++i) LineTo(points[i]);
  m_impl->st.pos = keep;
  return TRUE;
}

BOOL CDC::Polygon(const CPoint* points, int count) {
  QPainter* p = m_impl->P();
  if (p == nullptr || points == nullptr || count < 2) return FALSE;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  QColor pc = ToQ(m_impl->Pen().Color());
  if (!m_impl->ApplyRop(p, &pc)) return TRUE;
  const Qt::FillRule rule = m_impl->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
  if (m_impl->Brush().GetKind() != CBrush::Kind::Null) {
    p->setPen(Qt::NoPen);
    p->setBrush(m_impl->ShapeBrush());
    p->setBrushOrigin(-m_impl->Offset());
    p->drawPolygon(poly, rule);
  }
  if (m_impl->Pen().Style() != PS_NULL) {
    const CPoint keep = m_impl->st.pos;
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
    m_impl->FillWithBrush(p, QRect(left, top, right - left - 1, bottom - top - 1), m_impl->Brush(), true);
    return TRUE;
  }
  const int w = std::max(1, pen.Width());
  int inL = left, inT = top, inR = right, inB = bottom;  // the frame's outer edges
  if (w > 1 && pen.Style() != PS_INSIDEFRAME) {
    inL -= w / 2;
    inT -= w / 2;
    inR += (w - 1) / 2;
    inB += (w - 1) / 2;
  }
  m_impl->FillWithBrush(p, QRect(QPoint(inL + w, inT + w), QPoint(inR - w - 1, inB - w - 1)), m_impl->Brush(), true);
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
  if (!m_impl->ApplyRop(p, &c)) return TRUE;
  const int width = inR - inL;
  const int height = inB - inT;
  p->fillRect(QRect(inL, inT, width, std::min(w, height)), c);
  if (height > w) p->fillRect(QRect(inL, inB - w, width, std::min(w, height - w)), c);
  if (height > 2 * w) {
    p->fillRect(QRect(inL, inT + w, std::min(w, width), height - 2 * w), c);
    if (width > w) p->fillRect(QRect(inR - w, inT + w, std::min(w, width - w), height - 2 * w), c);
  }
  return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  if (QPainter* p = m_impl->Shape(true))
    p->drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), width / 2.0, height / 2.0);
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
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
    return std::atan2(-(y - cy) * rx, (x - cx) * ry) * 180.0 / M_PI;
  };
  const double a1 = angle(x1, y1);
  const double a2 = angle(x2, y2);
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
  const auto [start, span] = ArcAngles(left, top, right, bottom, x1, y1, x2, y2, m_impl->st.arcDirection);
  const QRect box(left, top, right - left - 1, bottom - top - 1);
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
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(QRect(x, y, cx, cy).normalized(), ToQ(color));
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
  m_impl->FillWithBrush(p, QRect(r->left, r->top + 1, 1, r->Height() - 2), b, false);
  m_impl->FillWithBrush(p, QRect(r->right - 1, r->top + 1, 1, r->Height() - 2), b, false);
}

void CDC::Draw3dRect(const CRect* r, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(r->left, r->top, r->Width(), r->Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::InvertRect(const CRect* r) {
  QPainter* p = m_impl->P();
  if (p == nullptr) return;
  p->setCompositionMode(QPainter::RasterOp_NotDestination);
  p->fillRect(QRect(r->left, r->top, r->Width(), r->Height()), Qt::black);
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
    if (r->bottom - 1 > r->top) dot(x, r->bottom - 1);
  }
  for (int y = r->top + 1; y < r->bottom - 1; ++y) {
    dot(r->left, y);
    if (r->right - 1 > r->left) dot(r->right - 1, y);
  }
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p->setPen(QPen(Qt::white, 0));
  p->drawPoints(dots);
}

BOOL CDC::FillRgn(const CRgn* rgn, CBrush* brush) {
  QPainter* p = m_impl->P();
  if (p == nullptr || rgn == nullptr || brush == nullptr) return FALSE;
  for (const QRect& r : rgn->GetQRegion().translated(-m_impl->Offset() + QPoint(m_impl->origin.x, m_impl->origin.y)))
    m_impl->FillWithBrush(p, r, *brush, false);
  return TRUE;
}

BOOL CDC::GradientFill(const TRIVERTEX* v, UINT vertexCount, const GRADIENT_RECT* rects, UINT rectCount, DWORD mode) {
  QPainter* p = m_impl->P();
  if (p == nullptr || v == nullptr || rects == nullptr) return FALSE;
  p->setCompositionMode(QPainter::CompositionMode_Source);
  for (UINT i = 0; i < rectCount; ++i) {
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return FALSE;
    const TRIVERTEX& a = v[rects[i].UpperLeft];
    const TRIVERTEX& b = v[rects[i].LowerRight];
    const int l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, b.y), bo = std::max(a.y, b.y);
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    const int n = horizontal ? r - l : bo - t;
    const TRIVERTEX& first = horizontal ? (a.x <= b.x ? a : b) : (a.y <= b.y ? a : b);
    const TRIVERTEX& last = &first == &a ? b : a;
    for (int k = 0; k < n; ++k) {
      auto mix = [&](WORD c0, WORD c1) { return (c0 + (static_cast<int>(c1) - c0) * k / n) >> 8; };
      const QColor c(mix(first.Red, last.Red), mix(first.Green, last.Green), mix(first.Blue, last.Blue));
      p->fillRect(horizontal ? QRect(l + k, t, 1, bo - t) : QRect(l, t + k, r - l, 1), c);
    }
  }
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  QPainter* p = m_impl->P();
  if (p == nullptr) return CLR_INVALID;
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(QRect(x, y, 1, 1), ToQ(color));
  return color;
}

COLORREF CDC::GetPixel(int x, int y) const {
  const QImage* img = m_impl->image;
  const QPoint d = m_impl->ToDevice(x, y);
  if (img == nullptr || !img->rect().contains(d)) return CLR_INVALID;
  return FromQ(img->pixel(d));
}

// ---- blits ----

namespace {

// Source pixels of a blit in device coordinates of the source image, copied when the source is the
// target itself.
QImage SourceArea(CDC* src, int xs, int ys, int w, int h, const QImage* target) {
  QImage* img = src->GetTargetImage();
  if (img == nullptr) return QImage();
  CPoint p(xs, ys);
  src->LPtoDP(&p);
  const QRect area(p.x, p.y, w, h);
  if (img == target) return img->copy(area);
  return img->copy(area);
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
  return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     DWORD rop) {
  QPainter* p = m_impl->P();
  if (p == nullptr) return FALSE;
  const QRect dest = QRect(x, y, width, height).normalized();
  switch (rop) {
    case BLACKNESS:
    case WHITENESS:
      p->setCompositionMode(QPainter::CompositionMode_Source);
      p->fillRect(dest, rop == BLACKNESS ? Qt::black : Qt::white);
      return TRUE;
    case DSTINVERT:
      p->setCompositionMode(QPainter::RasterOp_NotDestination);
      p->fillRect(dest, Qt::black);
      return TRUE;
    case PATCOPY:
      m_impl->FillWithBrush(p, dest, m_impl->Brush(), false);
      return TRUE;
    case PATINVERT:
      p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p->fillRect(dest, ToQ(m_impl->Brush().Color()));
      return TRUE;
    default:
      break;
  }
  if (src == nullptr) return FALSE;
  QImage area = SourceArea(src, xSrc, ySrc, srcWidth, srcHeight, m_impl->image);
  if (area.isNull()) return FALSE;
  switch (rop) {
    case SRCAND: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case SRCPAINT: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case SRCINVERT: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case NOTSRCCOPY: p->setCompositionMode(QPainter::RasterOp_NotSource); break;
    default: p->setCompositionMode(QPainter::CompositionMode_Source); break;
  }
  if (rop != SRCCOPY) area = area.convertToFormat(QImage::Format_RGB32);
  p->setRenderHint(QPainter::SmoothPixmapTransform, m_impl->st.stretch == HALFTONE);
  p->drawImage(dest, area);
  return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  return StretchBlt(x, y, width, height, nullptr, 0, 0, width, height, rop);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT keyColor) {
  QPainter* p = m_impl->P();
  if (p == nullptr || src == nullptr) return FALSE;
  QImage area = SourceArea(src, xSrc, ySrc, srcWidth, srcHeight, m_impl->image).convertToFormat(QImage::Format_ARGB32);
  if (area.isNull()) return FALSE;
  const QRgb key = qRgb(GetRValue(keyColor), GetGValue(keyColor), GetBValue(keyColor)) & 0xFFFFFF;
  for (int row = 0; row < area.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(area.scanLine(row));
    for (int col = 0; col < area.width(); ++col)
      line[col] = (line[col] & 0xFFFFFF) == key ? 0 : (line[col] | 0xFF000000u);
  }
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p->drawImage(QRect(x, y, width, height), area);
  return TRUE;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     BLENDFUNCTION blend) {
  QPainter* p = m_impl->P();
  if (p == nullptr || src == nullptr) return FALSE;
  QImage area = SourceArea(src, xSrc, ySrc, srcWidth, srcHeight, m_impl->image);
  if (area.isNull()) return FALSE;
  if (!(blend.AlphaFormat & AC_SRC_ALPHA)) area = area.convertToFormat(QImage::Format_RGB32);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setOpacity(blend.SourceConstantAlpha / 255.0);
  p->setRenderHint(QPainter::SmoothPixmapTransform, true);
  p->drawImage(QRect(x, y, width, height), area);
  p->setOpacity(1.0);
  return TRUE;
}

// ---- text ----

BOOL CDC::TextOut(int x, int y, const std::string& text) {
  Impl& d = *m_impl;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics fm(d.Font());
  const int width = fm.horizontalAdvance(s) + d.st.charExtra * static_cast<int>(s.size());
  const bool updateCp = (d.st.align & TA_UPDATECP) != 0;
  if (updateCp) {
    x = d.st.pos.x;
    y = d.st.pos.y;
  }
  const UINT h = d.st.align & TA_CENTER;
  int left = h == TA_CENTER ? x - width / 2 : h == TA_RIGHT ? x - width : x;
  int top = y;
  if ((d.st.align & TA_BASELINE) == TA_BASELINE) top = y - fm.ascent();
  else if (d.st.align & TA_BOTTOM) top = y - fm.height();
  d.Text(left, top, s, nullptr);
  if (updateCp) d.st.pos.x = h == TA_RIGHT ? left : left + width;
  return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const std::string& text, const int*) {
  Impl& d = *m_impl;
  if (rect != nullptr && (options & ETO_OPAQUE)) {
    QPainter* p = d.P();
    if (p != nullptr) {
      p->setCompositionMode(QPainter::CompositionMode_Source);
      p->fillRect(QRect(rect->left, rect->top, rect->Width(), rect->Height()), ToQ(d.st.bk));
    }
  }
  if (text.empty()) return TRUE;
  const int saveMode = d.st.bkMode;
  if (rect != nullptr && (options & ETO_OPAQUE)) d.st.bkMode = TRANSPARENT;
  if (rect != nullptr && (options & ETO_CLIPPED)) {
    const QRect clip(rect->left, rect->top, rect->Width(), rect->Height());
    d.Text(x, y, QString::fromStdString(text), &clip);
  } else {
    TextOut(x, y, text);
  }
  d.st.bkMode = saveMode;
  return TRUE;
}

namespace {

struct Line {
  QString text;
  int prefix = -1;  // index of the underlined character
};

// Removes the prefix marks: "&&" is "&", "&x" underlines x.
QString StripPrefix(const QString& in, int* underline) {
  QString out;
  *underline = -1;
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '&' && i + 1 < in.size()) {
      ++i;
      if (in[i] != '&') *underline = static_cast<int>(out.size());
    } else if (in[i] == '&') {
      continue;
    }
    out += in[i];
  }
  return out;
}

QString ExpandTabs(const QString& in, const QFontMetrics& fm) {
  if (!in.contains('\t')) return in;
  const int stop = std::max(1, 8 * fm.averageCharWidth());
  const int space = std::max(1, fm.horizontalAdvance(' '));
  QString out;
  for (QChar c : in) {
    if (c != '\t') {
      out += c;
      continue;
    }
    const int w = fm.horizontalAdvance(out);
    const int next = (w / stop + 1) * stop;
    out += QString((next - w + space - 1) / space, ' ');
  }
  return out;
}

// Breaks text into lines that fit width: at blanks and next to Chinese characters; a single word
// wider than the line stays whole, as the system does.
std::vector<QString> WrapLine(const QString& text, int width, const QFontMetrics& fm) {
  std::vector<QString> lines;
  QString rest = text;
  while (!rest.isEmpty()) {
    if (fm.horizontalAdvance(rest) <= width) {
      lines.push_back(rest);
      break;
    }
    qsizetype lastBreak = -1;
    qsizetype i = 0;
    for (; i < rest.size(); ++i) {
      const char32_t c = rest[i].unicode();
      if (i > 0 && (c == ' ' || IsCjk(c) || IsCjk(rest[i - 1].unicode()))) {
        if (fm.horizontalAdvance(rest.left(i)) > width) break;
        lastBreak = i;
      }
    }
    if (i == rest.size() && fm.horizontalAdvance(rest) <= width) lastBreak = rest.size();
    if (lastBreak <= 0) {
      // No break fits: the first word goes on its own line.
      qsizetype end = 1;
      while (end < rest.size() && rest[end] != ' ' && !IsCjk(rest[end].unicode())) ++end;
      lastBreak = end;
    }
    QString line = rest.left(lastBreak);
    while (line.endsWith(' ')) line.chop(1);
    lines.push_back(line);
    rest = rest.mid(lastBreak);
    while (rest.startsWith(' ')) rest.remove(0, 1);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

QString Ellipsize(const QString& text, int width, const QFontMetrics& fm) {
  if (fm.horizontalAdvance(text) <= width) return text;
  const QString dots = QStringLiteral("...");
  QString t = text;
  while (!t.isEmpty() && fm.horizontalAdvance(t + dots) > width) t.chop(1);
  return t + dots;
}

}  // namespace

int CDC::DrawText(const std::string& text, const CRect& rect, UINT format) {
  CRect r = rect;
  return DrawText(text, &r, format & ~DT_CALCRECT);
}

int CDC::DrawText(const std::string& utf8, CRect* rect, UINT format) {
  Impl& d = *m_impl;
  const QFontMetrics fm(d.Font());
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const int lineHeight = fm.height() + ((format & DT_EXTERNALLEADING) ? fm.leading() : 0);
  const int width = rect->Width();

  std::vector<Line> lines;
  auto addLine = [&](const QString& raw) {
    Line l;
    l.text = (format & DT_NOPREFIX) ? raw : StripPrefix(raw, &l.prefix);
    l.text = (format & DT_EXPANDTABS) ? ExpandTabs(l.text, fm) : QString(l.text).replace('\t', ' ');
    lines.push_back(l);
  };
  if (format & DT_SINGLELINE) {
    addLine(QString(text).remove('\r').remove('\n'));
  } else {
    const QStringList parts = QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    for (const QString& part : parts) {
      if (format & DT_WORDBREAK) {
        Line probe;
        const QString clean = (format & DT_NOPREFIX) ? part : StripPrefix(part, &probe.prefix);
        for (const QString& w : WrapLine(clean, width, fm)) lines.push_back({w, -1});
      } else {
        addLine(part);
      }
    }
  }
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
    for (Line& l : lines) l.text = Ellipsize(l.text, width, fm);

  int widest = 0;
  for (const Line& l : lines) widest = std::max(widest, fm.horizontalAdvance(l.text));
  const int total = lineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) rect->right = rect->left + std::max(widest, 0);
    else rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect->top + (rect->Height() - lineHeight) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
  }
  const QRect clip(rect->left, rect->top, rect->Width(), rect->Height());
  for (const Line& l : lines) {
    const int w = fm.horizontalAdvance(l.text);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (width - w) / 2;
    else if (format & DT_RIGHT) x = rect->right - w;
    d.Text(x, y, l.text, (format & DT_NOCLIP) ? nullptr : &clip);
    if (l.prefix >= 0 && l.prefix < l.text.size()) {
      if (QPainter* p = d.P()) {
        const int ux = x + fm.horizontalAdvance(l.text.left(l.prefix));
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(QRect(ux, y + fm.ascent() + 1, fm.horizontalAdvance(l.text[l.prefix]), 1), ToQ(d.st.text));
      }
    }
    y += lineHeight;
  }
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect->top;
  return total;
}

CSize CDC::GetTextExtent(const std::string& text) const {
  const QFontMetrics fm(m_impl->Font());
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return CSize(fm.horizontalAdvance(s) + m_impl->st.charExtra * static_cast<int>(s.size()), fm.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  if (tm == nullptr) return FALSE;
  const QFont& f = m_impl->Font();
  const QFontMetrics fm(f);
  tm->tmHeight = fm.height();
  tm->tmAscent = fm.ascent();
  tm->tmDescent = fm.descent();
  tm->tmInternalLeading = std::max(0, fm.height() - f.pixelSize());
  tm->tmExternalLeading = fm.leading();
  tm->tmAveCharWidth = fm.averageCharWidth();
  tm->tmMaxCharWidth = fm.maxWidth();
  tm->tmWeight = f.weight();
  return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
  const QScreen* s = QGuiApplication::primaryScreen();
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return s != nullptr ? s->geometry().width() : 1024;
    case VERTRES: return s != nullptr ? s->geometry().height() : 768;
    case BITSPIXEL: return 32;
    default: return 0;
  }
}

// ---- window DCs ----

CPaintDC::CPaintDC(CWnd* wnd) {
  CWnd::Impl& w = wnd->GetImpl();
  wndlayer::SyncSurface(wnd);
  // Outside a paint pass this validates what is waiting, as BeginPaint does.
  QRegion area = !w.paintRegion.isEmpty() ? w.paintRegion : w.invalid;
  if (w.paintRegion.isEmpty()) w.invalid = QRegion();
  w.paintRegion = QRegion();
  const QRect b = area.boundingRect();
  m_rcPaint = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
  SetTarget(&w.surface, wnd, CPoint(), &area);
  if (w.erasePending) {
    w.erasePending = false;
    m_fErase = wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(GetSafeHdc()), 0) == 0;
  }
}

CPaintDC::~CPaintDC() { ReleaseTarget(); }

CClientDC::CClientDC(CWnd* wnd) : m_wnd(wnd) {
  wndlayer::SyncSurface(wnd);
  SetTarget(&wnd->GetImpl().surface, wnd, CPoint(), nullptr);
}

CClientDC::~CClientDC() {
  ReleaseTarget();
  if (IsWindow(m_wnd->m_hWnd)) wndlayer::ShowSurfaceArea(m_wnd, m_wnd->GetImpl().surface.rect());
}

CMemDC::CMemDC(CDC* dc, const CRect* rect) : m_target(dc) {
  CreateCompatibleDC(dc);
  if (rect != nullptr) m_rect = *rect;
  else dc->GetClipBox(&m_rect);
  m_bitmap.CreateCompatibleBitmap(dc, m_rect.Width(), m_rect.Height());
  m_oldBitmap = SelectObject(&m_bitmap);
  SetWindowOrg(m_rect.left, m_rect.top);
  FillSolidRect(&m_rect, dc->GetBkColor());
}

CMemDC::CMemDC(CDC& dc, CWnd* wnd) : m_target(&dc) {
  CreateCompatibleDC(&dc);
  wnd->GetClientRect(&m_rect);
  m_bitmap.CreateCompatibleBitmap(&dc, m_rect.Width(), m_rect.Height());
  m_oldBitmap = SelectObject(&m_bitmap);
  FillSolidRect(&m_rect, dc.GetBkColor());
}

CMemDC::~CMemDC() {
  m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
  SelectObject(m_oldBitmap);
}

// ---- recorder ----

CTextDrawRecorder::CTextDrawRecorder() { Recorders().push_back(this); }

CTextDrawRecorder::~CTextDrawRecorder() { std::erase(Recorders(), this); }

const CTextDrawRecord* CTextDrawRecorder::Find(const std::string& part) const {
  for (const CTextDrawRecord& r : m_records)
    if (r.text.find(part) != std::string::npos) return &r;
  return nullptr;
}

void CTextDrawRecorder::Record(CTextDrawRecord record) {
  for (CTextDrawRecorder* r : Recorders()) r->m_records.push_back(record);
}

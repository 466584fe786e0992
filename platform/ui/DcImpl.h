#pragma once

// Private to the window layer: what a device context holds.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPolygon>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/Dc.h"
#include "platform/ui/GlyphTiles.h"
#include "platform/ui/RectMath.h"

namespace dclayer {

inline QColor ToQ(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// The opaque pixel of a colour, as QColor::rgb gives it.
inline QRgb ToRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQ(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }
// Copies the 32-bit pixels of area (in to's pixels) from from's 32-bit pixels at fromTopLeft, row
// by row as they are; both areas lie inside their images.
inline void CopyPixelRows(QImage& to, const QRect& area, const QImage& from, QPoint fromTopLeft) {
  const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
  uchar* bits = to.bits();
  const qsizetype stride = to.bytesPerLine();
  for (int y = 0; y < area.height(); ++y)
    std::memcpy(bits + (area.top() + y) * stride + area.left() * qsizetype{sizeof(QRgb)},
                from.constScanLine(fromTopLeft.y() + y) + fromTopLeft.x() * qsizetype{sizeof(QRgb)}, bytes);
}

CPen& DefaultPen();
CBrush& DefaultBrush();
CFont& DefaultFont();
// One painter per image at a time: a DC that needs an image another DC paints takes it over.
std::unordered_map<const QImage*, CDC::Impl*>& PainterOwners();
std::vector<CDC::Impl*>& LiveDCs();
std::vector<CTextDrawRecorder*>& Recorders();

}  // namespace dclayer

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
  // The painter's image has 32-bit pixels, one to a logical pixel: they may be written directly,
  // at the painter's own buffer.
  bool plainPixels = false;
  uchar* bits = nullptr;
  qsizetype stride = 0;  // bytes
  // The clip the painter has, in device pixels, when it is one rectangle (simpleClip).
  bool simpleClip = false;
  QRect clipRect;
  QPoint appliedOffset;  // the translation the painter has
  QFont appliedFont;     // the font the painter has, when fontApplied
  bool fontApplied = false;
  // A client DC notes what it drew (device rectangles), so that only that much is shown anew.
  bool trackDrawn = false;
  std::vector<QRect> drawn;
  // The bounding rectangle of what is drawn (device coordinates), while gathered (SetBoundsRect).
  bool trackBounds = false;
  QRect bounds;
  QString textBuffer;  // the text DrawText draws, its buffer kept from one text to the next
  // What the last fill left of one colour, until the painter is asked for again (by a drawing).
  CSolidPixels solid;

  CPen& Pen() const { return st.pen != nullptr ? *st.pen : dclayer::DefaultPen(); }
  CBrush& Brush() const { return st.brush != nullptr ? *st.brush : dclayer::DefaultBrush(); }
  const CFont& CurrentFont() const { return st.font != nullptr ? *st.font : dclayer::DefaultFont(); }
  const QFont& Font() const { return CurrentFont().GetQFont(); }
  const QFontMetrics& Metrics() const { return CurrentFont().GetMetrics(); }

  QPoint Offset() const {
    return QPoint(st.viewportOrg.x - st.windowOrg.x + origin.x, st.viewportOrg.y - st.windowOrg.y + origin.y);
  }
  QPoint ToDevice(int x, int y) const { return QPoint(x, y) + Offset(); }

  // The target in device coordinates: the image's size in logical pixels.
  QRect Bounds() const {
    if (image == nullptr) return QRect();
    const qreal r = image->devicePixelRatio();
    return r == 1 ? image->rect() : QRect(QPoint(0, 0), image->deviceIndependentSize().toSize());
  }
  qreal Ratio() const { return image != nullptr ? image->devicePixelRatio() : 1.0; }
  // Whether what is drawn is noted: by a client DC, or into the bounding rectangle.
  bool Tracking() const { return trackDrawn || trackBounds; }
  // Notes a drawn rectangle (logical coordinates): as much of it as the clip lets a drawing change.
  void Touch(const QRect& logical) {
    if (!Tracking() || logical.isEmpty()) return;
    QRect device = logical.translated(Offset());
    if (HasClip()) device = dclayer::Common(device, painter && !clipDirty ? clipRect : EffectiveClip().boundingRect());
    if (device.isEmpty()) return;
    if (trackBounds) bounds = dclayer::Joined(bounds, device);
    if (trackDrawn) NoteDrawn(device);
  }
  void NoteDrawn(const QRect& device);
  // A shape in the box (left, top, right, bottom) with the current pen's reach.
  void TouchShape(int left, int top, int right, int bottom) {
    const int reach = std::max(1, Pen().Width());
    Touch(QRect(QPoint(left, top), QPoint(right, bottom)).normalized().adjusted(-reach, -reach, reach, reach));
  }

  bool HasClip() const { return hasBaseClip || st.hasClip; }
  QRegion EffectiveClip() const {
    QRegion r = image != nullptr ? QRegion(Bounds()) : QRegion();
    if (hasBaseClip) r &= baseClip;
    if (st.hasClip) r &= st.clip;
    return r;
  }

  void EndPainter();
  // The painter on the target with transform and clip in place; null without a target.
  QPainter* P();
  // Pen and brush drawing follow the drawing mode; false when nothing is to be drawn (R2_NOP).
  bool ApplyRop(QPainter* p, QColor* color) const;
  // Fills a logical rectangle with the current brush (no outline).
  void FillWithBrush(QPainter* p, const QRect& r, const CBrush& brush, bool useRop);
  // Whether pixels in the mode rop may be written straight into the image (after P()): copies and
  // XOR into a plain image under a simple clip are (a crosshair is thousands of them, a dotted rule
  // hundreds of one-pixel runs).
  bool DirectPixels(int rop) const {
    return plainPixels && simpleClip && (rop == R2_COPYPEN || rop == R2_XORPEN || rop == R2_NOT);
  }
  void DrawPixels(QPainter* p, const QPolygon& pixels, const QColor& color, int rop) const;
  // A logical rectangle of whole pixels in the colour by the mode rop, written straight into the
  // image's pixels; false (nothing drawn) where the painter must draw it or draws it faster.
  bool FillPixels(const QRect& logical, QRgb color, int rop) const;
  // After FillPixels filled a logical rectangle in R2_COPYPEN: its pixels are of that colour.
  void NoteSolid(const QRect& logical, QRgb color) {
    solid.Filled(dclayer::Common(logical.translated(Offset()), clipRect), color | 0xFF000000u);
  }
  // A one-pixel line from a to b without b, in the pen's style, as GDI rasterises it.
  void ThinLine(QPainter* p, QPoint a, QPoint b, const QColor& color, int style);
  void Line(QPoint a, QPoint b);
  // Outline pen for shapes; a null pen draws no outline.
  void ShapePen(QPainter* p, QColor* penColor);
  // The painter ready for an outlined (and, with fill, brushed) shape; null when nothing is drawn.
  QPainter* Shape(bool fill);
  QBrush ShapeBrush() const;
  // Whether a text call must know the width of its text (for more than drawing it).
  bool TextWidthNeeded() const { return st.bkMode == OPAQUE || Tracking() || !dclayer::Recorders().empty(); }
  // Text at (x, y) (top left of its box) that the caller measured as width (-1: not measured, as
  // TextWidthNeeded allows); dx gives each character's advance when not null.
  void Text(int x, int y, const QString& text, int width, const QRect* clip, const int* dx = nullptr);
};

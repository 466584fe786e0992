/*
 * Six small white-on-black icons are painted in code into one image, registered as a bitmap
 * resource, and later drawn in a colour chosen by the caller. DrawSignalIcon registers the strip
 * itself before loading it, so callers need no set-up call. The loaded strip and the tinted icons
 * stay in function statics, so later draws reuse them.
 */
#include "charts/lines/SignalStrip.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <map>
#include <utility>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Image.h"
#include "platform/ui/Resources.h"

namespace {

constexpr int kIcons = 6;

QImage DrawStrip() {
  QImage image(kSignalIconSize * kIcons, kSignalIconSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  // Without antialiasing the shapes stay white on black, which suits the cut at 127 in
  // DrawSignalIcon.
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor white(255, 255, 255);
  p.setPen(QPen(white, 1));
  // Qt arcs count in sixteenths of a degree, counter-clockwise from three o'clock: 200 to 340
  // degrees is the lower curve, a smile, and 20 to 160 the upper one.
  auto face = [&](int n, bool smile) {
    const int o = n * kSignalIconSize;
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(o + 1, 1, 14, 14);
    p.drawPoint(o + 5, 6);
    p.drawPoint(o + 6, 6);
    p.drawPoint(o + 10, 6);
    p.drawPoint(o + 11, 6);
    if (smile)
      p.drawArc(o + 4, 6, 9, 6, 200 * 16, 140 * 16);
    else
      p.drawArc(o + 4, 10, 9, 6, 20 * 16, 140 * 16);
  };
  face(0, false);
  face(1, true);
  p.setBrush(white);
  p.drawEllipse(2 * kSignalIconSize + 5, 5, 6, 6);
  const int flag = 3 * kSignalIconSize;
  p.drawLine(flag + 4, 2, flag + 4, 15);
  p.drawRect(flag + 5, 2, 8, 6);
  auto arrow = [&](int n, bool up) {
    const int o = n * kSignalIconSize;
    QPainterPath path;
    const int tip = up ? 1 : 15, base = up ? 8 : 8;
    path.moveTo(o + 8.5, tip);
    path.lineTo(o + 2, base);
    path.lineTo(o + 15, base);
    path.closeSubpath();
    p.fillPath(path, white);
    p.fillRect(o + 6, up ? 8 : 2, 5, 7, white);
  };
  arrow(4, true);
  arrow(5, false);
  return image;
}

}  // namespace

void RegisterSignalStrip() {
  static const bool registered = [] {
    RegisterResourceImage(ResourceKind::Bitmap, kSignalStripId, DrawStrip);
    return true;
  }();
  (void)registered;
}

void DrawSignalIcon(CDC* dc, int n, int x, int y, COLORREF color) {
  // The copy outlives the local bitmap. A failed load leaves a null image, which is not tried
  // again.
  static const QImage strip = [] {
    RegisterSignalStrip();
    CBitmap bitmap;
    bitmap.LoadBitmap(kSignalStripId);
    return bitmap.GetImage() != nullptr ? bitmap.GetImage()->copy() : QImage();
  }();
  if (strip.isNull() || n < 0 || n >= kIcons) return;
  // The icon in the colour where the strip is white and clear elsewhere, made once per colour.
  static std::map<std::pair<int, COLORREF>, CImage> painted;
  CImage& icon = painted[{n, color}];
  if (icon.IsNull()) {
    QImage image(kSignalIconSize, kSignalIconSize, QImage::Format_ARGB32);
    const QRgb on = qRgba(GetRValue(color), GetGValue(color), GetBValue(color), 255);
    for (int row = 0; row < kSignalIconSize; ++row)
      for (int col = 0; col < kSignalIconSize; ++col)
        image.setPixel(col, row, qRed(strip.pixel(n * kSignalIconSize + col, row)) > 127 ? on : qRgba(0, 0, 0, 0));
    icon.SetQImage(image);
  }
  // 17 / 2 is 8, so the icon covers x - 8 to x + 8 with its middle pixel on x.
  icon.Draw(dc, x - kSignalIconSize / 2, y - kSignalIconSize / 2);
}

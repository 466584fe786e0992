#include "panels/grid/GridCursors.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "platform/ui/Wnd.h"

namespace {

// The arrow with a dotted sheet under its tip: something is carried and can be put here.
QImage DrawDropCursor() {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}});
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawRect(12, 18, 12, 9);
  return image;
}

}  // namespace

HCURSOR GridDragCursor(bool drop) {
  if (!drop) return LoadStandardCursor(IDC_NO);
  static const bool registered = [] {
    RegisterResourceImage(ResourceKind::Cursor, kGridDropCursor, DrawDropCursor);
    return true;
  }();
  (void)registered;
  return LoadResourceCursor(kGridDropCursor, 0, 0);
}

/*
 * Draws the two drag cursors with QPainter, registers the drawing functions under resource numbers
 * and returns the requested cursor by loading its number.
 */
#include "formula/dialogs/manager/DropCursors.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr UINT kDropCursor = 177;
constexpr UINT kNoDropCursor = 176;

QImage DrawCursor(bool drop) {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Smoothing serves the slanted bar and the circle; the sheet and its plus are straight lines and
  // stay sharp without it.
  p.setRenderHint(QPainter::Antialiasing, !drop);
  const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}});
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
  if (drop) {
    p.drawRect(12, 17, 12, 10);
    p.drawLine(15, 22, 21, 22);
    p.drawLine(18, 19, 18, 25);
  } else {
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(19, 22), 6, 6);
    p.drawLine(15, 26, 23, 18);
  }
  return image;
}

}  // namespace

HCURSOR FormulaDropCursor(bool drop) {
  // The function-local static registers both images once, on the first call, before any load needs
  // their numbers.
  static const bool registered = [] {
    RegisterResourceImage(ResourceKind::Cursor, kDropCursor, [] { return DrawCursor(true); });
    RegisterResourceImage(ResourceKind::Cursor, kNoDropCursor, [] { return DrawCursor(false); });
    return true;
  }();
  (void)registered;
  return LoadResourceCursor(drop ? kDropCursor : kNoDropCursor, 0, 0);
}

/*
 * Paints the grid's small icons in code and hands them out as resource images. GridIconFor turns a
 * column's field and a stock into an icon id, and DrawGridIcon turns that id into pixels on a
 * device context. The first draw of an id registers the painters, loads the image through the
 * resource layer and stores it in a map; later draws use the stored copy. The painters share one
 * canvas helper, so size and transparency are set in a single place.
 */
#include "panels/grid/GridIcons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <map>
#include <numbers>

#include "panels/frame/StockPanelShell.h"
#include "panels/grid/GridEntry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Resources.h"

namespace {

const QColor kOffLine(120, 134, 156);
const QColor kGold(255, 196, 32);
const QColor kGoldEdge(176, 112, 0);

// Leaves p active on image, so a painter function has to call end() before it returns the image.
void Canvas(QPainter& p, QImage& image) {
  image = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels; without the fill they would show around the shape.
  image.fill(Qt::transparent);
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing);
}

// A bell: outlined when no alarm is set, gold when one is.
QImage Bell(bool on) {
  QImage image;
  QPainter p;
  Canvas(p, image);
  QPainterPath bell;
  bell.moveTo(2.5, 12.5);
  bell.quadTo(4.5, 10.5, 4.5, 7.5);
  bell.cubicTo(4.5, 2.5, 11.5, 2.5, 11.5, 7.5);
  bell.quadTo(11.5, 10.5, 13.5, 12.5);
  bell.closeSubpath();
  p.setPen(QPen(on ? kGoldEdge : kOffLine, 1.2));
  p.setBrush(on ? QBrush(kGold) : Qt::NoBrush);
  p.drawPath(bell);
  p.setBrush(on ? kGoldEdge : kOffLine);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(8, 14), 1.6, 1.6);
  p.drawRect(QRectF(7.2, 1.2, 1.6, 1.8));
  p.end();
  return image;
}

// A sheet with a folded corner: empty without a note, written on with one.
QImage Sheet(bool on) {
  QImage image;
  QPainter p;
  Canvas(p, image);
  const QPolygonF page({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}});
  p.setPen(QPen(on ? kGoldEdge : kOffLine, 1.0));
  p.setBrush(on ? QBrush(QColor(255, 236, 150)) : Qt::NoBrush);
  p.drawPolygon(page);
  p.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
  if (on) {
    // Smoothing goes off only after the outline is drawn, so the one-pixel text lines stay sharp
    // on rows 7, 9 and 11.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(150, 60, 20));
    for (int y : {7, 9, 11}) p.drawLine(5, y, 10, y);
  }
  p.end();
  return image;
}

// A five-pointed star: the watch list.
QImage Star() {
  QImage image;
  QPainter p;
  Canvas(p, image);
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Even points are tips and odd ones notches, starting straight up because y grows downwards: i
    // = 0 gives (8, 1.4), i = 5 gives (8, 11.3).
    const double r = (i % 2 == 0) ? 7.0 : 2.9;
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    star << QPointF(8 + r * std::cos(a), 8.4 + r * std::sin(a));
  }
  p.setPen(QPen(QColor(200, 40, 40), 1.0));
  p.setBrush(QColor(240, 80, 60));
  p.drawPolygon(star);
  p.end();
  return image;
}

void RegisterGridIcons() {
  // The initialiser of a local static runs once, so repeated calls register nothing twice.
  static const bool registered = [] {
    RegisterResourceImage(ResourceKind::Icon, kIconAlarmOff, [] { return Bell(false); });
    RegisterResourceImage(ResourceKind::Icon, kIconAlarmOn, [] { return Bell(true); });
    RegisterResourceImage(ResourceKind::Icon, kIconNoteOff, [] { return Sheet(false); });
    RegisterResourceImage(ResourceKind::Icon, kIconNoteOn, [] { return Sheet(true); });
    RegisterResourceImage(ResourceKind::Icon, kIconWatchList, Star);
    return true;
  }();
  (void)registered;
}

}  // namespace

UINT GridIconFor(std::int16_t fieldId, std::int32_t stockId) {
  const auto id = static_cast<std::uint32_t>(stockId);
  switch (fieldId) {
    case kFieldDeleteIcon:
    case kFieldAddIcon: return kIconWatchList;
    case kFieldAlarmIcon: return StockPanelShell().HasAlarmSetting(id) ? kIconAlarmOn : kIconAlarmOff;
    case kFieldNoteIcon: return StockPanelShell().HasNote(id) ? kIconNoteOn : kIconNoteOff;
    default: return 0;
  }
}

void DrawGridIcon(CDC* dc, UINT icon, int x, int y) {
  static std::map<UINT, CImage> images;
  auto it = images.find(icon);
  if (it == images.end()) {
    RegisterGridIcons();
    CImage image;
    image.SetQImage(LoadResourceImage(ResourceKind::Icon, icon));
    // The iterator was end() until here and must take the new entry before Draw uses it.
    it = images.emplace(icon, image).first;
  }
  it->second.Draw(dc, x, y);
}

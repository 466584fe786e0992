#include "skin/controls/DialogButtonBitmaps.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include "platform/ui/Resources.h"

namespace {

QImage Glyph(bool ok) {
  QImage image(15, 12, QImage::Format_RGB32);
  image.fill(QColor(192, 192, 192));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(ok ? QColor(0, 128, 0) : QColor(192, 0, 0), 2));
  if (ok) {
    p.drawLine(2, 6, 5, 9);
    p.drawLine(5, 9, 12, 2);
  } else {
    p.drawLine(3, 2, 11, 10);
    p.drawLine(11, 2, 3, 10);
  }
  return image;
}

}  // namespace

void RegisterDialogButtonBitmaps() {
  static const bool registered = [] {
    RegisterResourceImage(ResourceKind::Bitmap, IDB_BUTTON_OK, [] { return Glyph(true); });
    RegisterResourceImage(ResourceKind::Bitmap, IDB_BUTTON_CANCEL, [] { return Glyph(false); });
    return true;
  }();
  (void)registered;
}

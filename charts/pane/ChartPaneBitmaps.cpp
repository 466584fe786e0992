// The trading line's buy and sell marks: a red B of 9×12 and a green S of 8×12 pixels on black,
// which the drawing treats as transparent.
#include <QImage>

#include "charts/pane/ChartPane.h"
#include "platform/ui/Resources.h"

namespace {

QImage Letter(const char* const* rows, int width, QRgb colour) {
  QImage image(width, 12, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 0));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < width && rows[y][x] != '\0'; ++x)
      if (rows[y][x] == '#') image.setPixel(x, y, colour);
  return image;
}

QImage BuyMark() {
  static const char* const rows[12] = {"#######  ", "##    ## ", "##    ## ", "##    ## ", "##   ##  ", "######   ",
                                       "##   ##  ", "##    ## ", "##    ## ", "##    ## ", "#######  ", "         "};
  return Letter(rows, 9, qRgb(255, 0, 0));
}

QImage SellMark() {
  static const char* const rows[12] = {" ###### ", "##    ##", "##      ", "##      ", " ##     ", "  ####  ",
                                       "     ## ", "      ##", "      ##", "##    ##", " ###### ", "        "};
  return Letter(rows, 8, qRgb(0, 255, 0));
}

}  // namespace

void RegisterChartPaneBitmaps() {
  static const bool registered = [] {
    RegisterResourceImage(ResourceKind::Bitmap, IDB_CHART_BUY, BuyMark);
    RegisterResourceImage(ResourceKind::Bitmap, IDB_CHART_SELL, SellMark);
    return true;
  }();
  (void)registered;
}

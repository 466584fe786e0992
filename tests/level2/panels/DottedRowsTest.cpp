// The dotted row lines of the Level-2 lists: one pixel in four across the span, on the given rows
// only, over whatever the rows hold.
#include <gtest/gtest.h>

#include <QImage>

#include "level2/base/L2Paint.h"
#include "platform/ui/Dc.h"

namespace quotarium::test {
namespace {

TEST(DottedRows, OnePixelInFourOnEachRowAndNothingElse) {
  const COLORREF dot = RGB(40, 80, 160);
  const COLORREF ground = RGB(10, 10, 10);
  struct Case {
    CPoint origin;  // the viewport origin of the device context
  };
  for (const Case c : {Case{CPoint(0, 0)}, Case{CPoint(3, 5)}}) {
    QImage image(120, 60, QImage::Format_RGB32);
    CDC dc;
    ASSERT_TRUE(dc.AttachImage(&image));
    dc.FillSolidRect(0, 0, 120, 60, ground);
    dc.SetViewportOrg(c.origin.x, c.origin.y);
    l2::DrawDottedRows(&dc, 10, 103, 7, 12, 4, dot);
    const QRgb want = qRgb(GetRValue(dot), GetGValue(dot), GetBValue(dot));
    for (int y = 0; y < 60; ++y) {
      std::vector<int> xs;
      for (int x = 0; x < 120; ++x) {
        const QRgb p = image.pixel(x, y) & 0xFFFFFF;
        if (p == (want & 0xFFFFFF)) xs.push_back(x);
        else EXPECT_EQ(p, qRgb(10, 10, 10) & 0xFFFFFF) << x << "," << y;
      }
      const int row = y - c.origin.y - 7;
      if (row >= 0 && row % 12 == 0 && row / 12 < 4) {
        ASSERT_GE(xs.size(), 23u) << y;
        EXPECT_LE(xs.size(), 24u) << y;
        EXPECT_GE(xs.front(), 10 + c.origin.x);
        EXPECT_LT(xs.back(), 103 + c.origin.x);
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 4) << y;
      } else {
        EXPECT_TRUE(xs.empty()) << "row " << y;
      }
    }
  }
}

}  // namespace
}  // namespace quotarium::test

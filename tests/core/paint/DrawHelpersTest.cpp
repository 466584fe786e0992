/*
 * Draws with the paint helpers into a 40 by 40 memory bitmap and reads single pixels back. The
 * fixture starts from a black ground with a white pen and brush selected, so helpers without a
 * colour argument leave white ink. Helpers that take colours are checked against the exact values
 * passed in. The Qt application needed for drawing comes from the included environment header.
 */
#include "core/paint/DrawHelpers.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/ui/Image.h"
#include "tests/core/paint/DrawHelpersQtApp.h"

namespace {

constexpr COLORREF kHelperGround = RGB(0, 0, 0);
constexpr COLORREF kInk = RGB(255, 255, 255);

struct Canvas : ::testing::Test {
  CDC dc;
  CBitmap bitmap;
  CPen pen{PS_SOLID, 1, kInk};
  CBrush brush{kInk};
  void SetUp() override {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 40, 40);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 40, kHelperGround);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
  }
  bool Ink(int x, int y) { return dc.GetPixel(x, y) == kInk; }
  // Counts pure white pixels alone, so it suits the helpers that draw with the selected pen, brush
  // or a white tile. Equal counts before and after a call mean that it added no ink.
  int InkCount() {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) n += Ink(x, y);
    return n;
  }
};

TEST_F(Canvas, DashedLineCutsTheLastDashAtTheEnd) {
  // Dashes of 3 with gaps of 2 cover x = 0-2 and 5-7. The next would start at 10, which is the end
  // point and is not drawn.
  DrawDashedLine(&dc, 3, 2, 0, 0, 10, 0);
  std::string row;
  for (int x = 0; x < 12; ++x) row += Ink(x, 0) ? '#' : '.';
  EXPECT_EQ(row, "###..###....");
  DrawDashedLine(&dc, 4, 1, 5, 2, 5, 9);  // vertical: 2-5, 7-8 (cut at 9)
  EXPECT_TRUE(Ink(5, 5));
  EXPECT_FALSE(Ink(5, 6));
  EXPECT_TRUE(Ink(5, 8));
  EXPECT_FALSE(Ink(5, 9));
  const int before = InkCount();
  DrawDashedLine(&dc, 3, 2, 10, 20, 0, 20);  // backwards: nothing
  DrawDashedLine(&dc, 3, 2, 0, 30, 9, 39);   // slanted: nothing
  EXPECT_EQ(InkCount(), before);
}

TEST_F(Canvas, EdgeLinesOuterInB) {
  // The right and bottom of a rectangle lie outside it, so the lowest row of this one is y = 9.
  // Side 1 is the bottom edge and side 2 the left one; the second colour takes the outermost line
  // and the first the line inside it.
  DrawEdgeLine(&dc, CRect(0, 0, 10, 10), RGB(1, 1, 1), RGB(2, 2, 2), 1);
  EXPECT_EQ(dc.GetPixel(5, 9), RGB(2, 2, 2));
  EXPECT_EQ(dc.GetPixel(5, 8), RGB(1, 1, 1));
  DrawEdgeLine(&dc, CRect(20, 20, 30, 30), RGB(1, 1, 1), RGB(2, 2, 2), 2);
  EXPECT_EQ(dc.GetPixel(20, 25), RGB(2, 2, 2));
  EXPECT_EQ(dc.GetPixel(21, 25), RGB(1, 1, 1));
}

TEST_F(Canvas, GradientRectEndsOnTheSecondColourAndSurvivesOneLine) {
  // Five rows make four steps, so row 2 is halfway, at (100, 50, 25), and row 4 reaches the second
  // colour exactly.
  DrawGradientRect(&dc, RGB(0, 0, 0), RGB(200, 100, 50), 0, 0, 10, 5, 1);
  EXPECT_EQ(dc.GetPixel(3, 0), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(3, 4), RGB(200, 100, 50));
  EXPECT_EQ(dc.GetPixel(3, 2), RGB(100, 50, 25));
  // A one-pixel rectangle: the first colour, no division by zero.
  DrawGradientRect(&dc, RGB(10, 20, 30), RGB(200, 100, 50), 20, 20, 21, 30, 0);
  EXPECT_EQ(dc.GetPixel(20, 25), RGB(10, 20, 30));
  DrawGradientRect(&dc, RGB(10, 20, 30), RGB(200, 100, 50), 20, 35, 30, 36, 1);
  EXPECT_EQ(dc.GetPixel(25, 35), RGB(10, 20, 30));
}

TEST_F(Canvas, GradientLinesStopShortOfTheSecondColour) {
  DrawGradientLines(dc.GetSafeHdc(), CRect(0, 0, 4, 10), RGB(0, 0, 0), RGB(100, 200, 40), false);
  EXPECT_EQ(dc.GetPixel(0, 5), RGB(0, 0, 0));
  // The colour moves by x / 4 of the difference: half at x = 2 and three quarters at x = 3.
  // Dividing by the width, not by the width less one, keeps the last column short of the end
  // colour.
  EXPECT_EQ(dc.GetPixel(2, 5), RGB(50, 100, 20));
  EXPECT_EQ(dc.GetPixel(3, 5), RGB(75, 150, 30));
}

TEST_F(Canvas, GradientFillGoesThereAndBack) {
  GradientFillRect(&dc, CRect(0, 0, 30, 4), RGB(0, 0, 0), RGB(240, 0, 0), true);
  EXPECT_EQ(dc.GetPixel(0, 1), RGB(0, 0, 0));
  // Red passes 200 by x = 10 and is nearly gone at x = 29. An even climb to 240 at the middle, x =
  // 15, would give just 160 here, so the peak comes earlier.
  EXPECT_GT(GetRValue(dc.GetPixel(10, 1)), 200);
  EXPECT_LT(GetRValue(dc.GetPixel(29, 1)), 20);
}

TEST_F(Canvas, TileBitmapColumnsAndRows) {
  CImage tile;
  tile.Create(10, 10, 24);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) tile.SetPixel(x, y, kInk);
  // Columns start at 0, 10 and 20 while the start is below 25, so the last one reaches x = 29.
  // Rows need their full height: 25 / 10 gives two.
  TileBitmap(&dc, tile, CRect(0, 0, 25, 25));
  EXPECT_TRUE(Ink(29, 19));   // the third column overruns
  EXPECT_FALSE(Ink(30, 5));
  EXPECT_FALSE(Ink(5, 20));   // a partial third row is not drawn
  EXPECT_EQ(InkCount(), 3 * 2 * 100);
}

TEST_F(Canvas, ArrowMarksAndDiamonds) {
  DrawArrowMark(&dc, 10, 5, 1, RGB(255, 0, 0), 6, 6);  // scale 2
  EXPECT_EQ(dc.GetPixel(10, 5), RGB(255, 0, 0));       // the tip
  EXPECT_EQ(dc.GetPixel(10, 14), RGB(255, 0, 0));      // the stem
  EXPECT_EQ(dc.GetPixel(14, 14), kHelperGround);
  // The y passed in is the top of the mark in both directions: the upward tip is at y = 5 itself,
  // the downward one at y = 10.
  DrawArrowMark(&dc, 30, 5, -1, RGB(0, 255, 0), 1, 1);  // scale 1: tip at the bottom
  EXPECT_EQ(dc.GetPixel(30, 10), RGB(0, 255, 0));
  DrawDiamond(&dc, 20, 30, 3, 3);
  EXPECT_TRUE(Ink(20, 30));
  EXPECT_TRUE(Ink(20, 28));
  // This point is a corner of the box around the diamond, 3 off the centre both ways, and so stays
  // outside the shape.
  EXPECT_FALSE(Ink(23, 33));
}

TEST_F(Canvas, SmallGlyphsLeaveOutEndPoints) {
  DrawSmallGlyph(&dc, 10, 10, 3);
  EXPECT_TRUE(Ink(5, 10));
  EXPECT_TRUE(Ink(14, 9));
  EXPECT_FALSE(Ink(15, 10));
  // Column i lies at x = 33 - i and reaches i pixels up and down, which forms a triangle with its
  // point on the right. For i = 5 that is x = 28 and y from 15 to 25.
  DrawSmallGlyph(&dc, 30, 20, 0);
  EXPECT_TRUE(Ink(33, 20));   // i = 0: one pixel
  EXPECT_FALSE(Ink(33, 21));
  EXPECT_TRUE(Ink(28, 25));   // i = 5 spans y-5 .. y+5
  EXPECT_FALSE(Ink(28, 26));
}

}  // namespace

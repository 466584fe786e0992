/*
 * Checks the rectangle, colour and packed-word helpers against small hand-worked numbers; the
 * tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Types.h"

TEST(Geometry, RectEdgesAndContainment) {
  CRect r(10, 20, 30, 60);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
  EXPECT_TRUE(r.PtInRect({10, 20}));
  EXPECT_FALSE(r.PtInRect({30, 20}));  // right edge is outside
  EXPECT_FALSE(r.PtInRect({10, 60}));
  EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
  EXPECT_TRUE(CRect(5, 5, 4, 10).IsRectEmpty());
}

TEST(Geometry, IntersectAndUnion) {
  CRect r;
  EXPECT_TRUE(r.IntersectRect({0, 0, 10, 10}, {5, 5, 20, 20}));
  EXPECT_EQ(r, CRect(5, 5, 10, 10));
  // The rectangles touch only at x = 10, which the first leaves out as its right edge, so the
  // overlap runs from 10 to 10 and r ends up null.
  EXPECT_FALSE(r.IntersectRect({0, 0, 10, 10}, {10, 0, 20, 10}));
  EXPECT_TRUE(r.IsRectNull());
  EXPECT_TRUE(r.UnionRect({0, 0, 0, 0}, {5, 5, 8, 9}));
  EXPECT_EQ(r, CRect(5, 5, 8, 9));
  EXPECT_TRUE(r.UnionRect({0, 0, 2, 2}, {5, 5, 8, 9}));
  EXPECT_EQ(r, CRect(0, 0, 8, 9));
  CRect n(10, 10, 0, 0);
  n.NormalizeRect();
  EXPECT_EQ(n, CRect(0, 0, 10, 10));
  n.DeflateRect(1, 2);
  EXPECT_EQ(n, CRect(1, 2, 9, 8));
}

TEST(Geometry, ColorAndPackedWords) {
  constexpr COLORREF c = RGB(192, 10, 255);
  // Red sits in the low byte: 192 is C0, 10 is 0A above it and 255 is FF above that.
  static_assert(c == 0x00FF0AC0);
  EXPECT_EQ(GetRValue(c), 192);
  EXPECT_EQ(GetGValue(c), 10);
  EXPECT_EQ(GetBValue(c), 255);
  // As a WORD, -5 is 65531, so GET_X_LPARAM must sign-extend the low half to give -5 back.
  LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 300);
  EXPECT_EQ(GET_X_LPARAM(lp), -5);
  EXPECT_EQ(GET_Y_LPARAM(lp), 300);
  EXPECT_EQ(LOWORD(MAKELONG(1, 2)), 1);
  EXPECT_EQ(HIWORD(MAKELONG(1, 2)), 2);
}

// The shared fonts: the table of descriptions for both size classes, rebuilding only on a change
// of class, and the character cells.
#include <gtest/gtest.h>

#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

namespace {

TEST(SharedFonts, DescriptionsFollowTheSizeClass) {
  struct Row {
    int n;
    LONG normal, large;
    LONG weight;
    BYTE charset;
    BYTE underline;
    const char* face;
  };
  // The heights are negative, which in a LOGFONT means the height of the characters without
  // internal leading. Most fonts here grow by two in the large class, number 20 by one, and 19 and
  // 22 stay the same.
  const Row rows[] = {
      {1, -15, -17, 400, 134, 0, "微软雅黑"}, {3, -14, -16, 0, 134, 0, "宋体"},
      {5, -12, -14, 0, 134, 0, "宋体"},       {7, -14, -16, 400, 0, 0, "Tahoma"},
      {9, -12, -14, 400, 0, 0, "Tahoma"},     {11, -11, -13, 400, 0, 1, "Tahoma"},
      {12, -11, -13, 700, 0, 1, "Tahoma"},    {14, -16, -18, 700, 0, 0, "宋体"},
      {17, -14, -16, 500, 0, 1, "Tahoma"},    {19, -19, -19, 600, 134, 0, "微软雅黑"},
      {20, -11, -12, 0, 134, 0, "宋体"},      {22, -18, -18, 0, 134, 0, "华文新魏"},
  };
  for (const Row& r : rows) {
    for (bool large : {false, true}) {
      // Describe is asked without a built set, so the table is checked apart from any font the
      // system really has.
      const LOGFONT lf = CSharedFonts::Describe(r.n, large);
      EXPECT_EQ(lf.lfHeight, large ? r.large : r.normal) << r.n << large;
      EXPECT_EQ(lf.lfWeight, r.weight) << r.n;
      EXPECT_EQ(lf.lfCharSet, r.charset) << r.n;
      EXPECT_EQ(lf.lfUnderline, r.underline) << r.n;
      EXPECT_EQ(lf.lfFaceName, r.face) << r.n;
      EXPECT_EQ(lf.lfWidth, 0) << r.n;
    }
  }
  EXPECT_EQ(CSharedFonts::Describe(13, false).lfQuality, PROOF_QUALITY);
  EXPECT_EQ(CSharedFonts::Describe(16, false).lfPitchAndFamily, 0x32);
  EXPECT_EQ(CSharedFonts::Describe(2, false).lfPitchAndFamily, VARIABLE_PITCH);
}

// A fresh set has class 0, meaning nothing is built, so even the first Build(0) counts as a change
// and returns true.
TEST(SharedFonts, RebuildsOnlyWhenTheSizeClassChangesAndNotWhileMinimised) {
  CSharedFonts fonts;
  EXPECT_EQ(fonts.SizeClass(), 0);
  EXPECT_TRUE(fonts.Build(0));
  EXPECT_EQ(fonts.SizeClass(), 14);
  CFont* font3 = fonts.Font(3);
  LOGFONT lf;
  ASSERT_TRUE(font3->GetLogFont(&lf));
  EXPECT_EQ(lf.lfHeight, -14);
  EXPECT_FALSE(fonts.Build(0));
  EXPECT_FALSE(fonts.Build(2));  // anything but 1 is the normal class
  // A copy, since the rebuild below replaces the cells it is compared with.
  const CCharCell normal = fonts.MainCell();
  EXPECT_TRUE(fonts.Build(1));
  EXPECT_EQ(fonts.SizeClass(), 20);
  // The font is fetched again after the rebuild instead of using the earlier pointer.
  fonts.Font(3)->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_GT(fonts.MainCell().height, normal.height);
  EXPECT_GE(fonts.MainCell().width, normal.width);

  // The program's set through the frame's entry: nothing for an empty client area.
  SharedFonts().Build(0);
  EXPECT_FALSE(BuildSharedFonts(CRect(), 1));
  EXPECT_EQ(SharedFonts().SizeClass(), 14);
  EXPECT_TRUE(BuildSharedFonts(CRect(0, 0, 800, 600), 1));
  // A different client width with the same class rebuilds nothing.
  EXPECT_FALSE(BuildSharedFonts(CRect(0, 0, 900, 600), 1));
  // This set is shared by the whole program, so it is put back to the normal class for the tests
  // that follow.
  SharedFonts().Build(0);
}

TEST(SharedFonts, CellsAreAQuarterOfTwoChineseCharactersOrADigitWhicheverIsLarger) {
  CSharedFonts fonts;
  fonts.Build(0);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // fonts is declared before dc and so outlives it, which keeps the selected font valid for as
  // long as the DC exists.
  dc.SelectObject(fonts.Font(3));
  const CSize two = dc.GetTextExtent("汉字");
  dc.SelectObject(fonts.Font(7));
  const CSize zero = dc.GetTextExtent("0");
  // Adding 3 before dividing rounds the quarter up: a width of 28 gives 7, 29 gives 8.
  EXPECT_EQ(fonts.MainCell().width, std::max<int>((two.cx + 3) / 4, zero.cx));
  EXPECT_EQ(fonts.MainCell().height, std::max<int>(two.cy, zero.cy));
  EXPECT_GT(fonts.SmallCell().width, 0);
  EXPECT_GE(fonts.LargeCell().height, fonts.MainCell().height);
}

}  // namespace

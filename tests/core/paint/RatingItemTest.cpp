// Rating bars: score, layout, the drawn text and the filled height.
#include "core/paint/RatingItem.h"

#include <gtest/gtest.h>

#include "platform/ui/Dc.h"
#include "tests/core/paint/DrawHelpersQtApp.h"

namespace {

constexpr COLORREF kRatingGround = RGB(0, 0, 0);

// Supplies a black bitmap 40 wide and 200 high, plus a recorder for the text, so a bar can be
// checked by its pixels and its score by the recorded string.
struct RatingCanvas : ::testing::Test {
  CDC dc;
  CBitmap bitmap;
  CTextDrawRecorder recorder;
  void SetUp() override {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 40, 200);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 200, kRatingGround);
  }
};

TEST_F(RatingCanvas, ScoreTextAndBarHeight) {
  CRatingItem item;
  // A negative score is raised to 0.
  item.SetScore(-20);
  EXPECT_EQ(item.GetScore(), 0);
  item.SetScore(785);
  item.Layout(0, 0, 40, 200, false, 2);
  EXPECT_EQ(item.GetBarRect().bottom, 140);
  // The two caption lines of 14 pixels and a margin of 2 put the top at 170, below the bar's end
  // at 140.
  EXPECT_EQ(item.GetCaptionRect().top, 200 - 2 * 14 - 2);
  item.Draw(&dc);
  // 785 / 100 is 7.85, shown with one decimal that is cut and not rounded up.
  ASSERT_NE(recorder.Find("7.8"), nullptr);
  EXPECT_NE(recorder.Find("公司"), nullptr);
  EXPECT_NE(recorder.Find("运营"), nullptr);
  // h = 140 × 785 / 1000 = 109: rows 30 .. 138 are filled, one pixel in from each side.
  EXPECT_EQ(dc.GetPixel(20, 29), kRatingGround);
  EXPECT_NE(dc.GetPixel(20, 30), kRatingGround);
  EXPECT_NE(dc.GetPixel(20, 138), kRatingGround);
  EXPECT_EQ(dc.GetPixel(20, 139), kRatingGround);
  EXPECT_EQ(dc.GetPixel(0, 100), kRatingGround);
  EXPECT_NE(dc.GetPixel(1, 100), kRatingGround);
  EXPECT_EQ(dc.GetPixel(39, 100), kRatingGround);
}

TEST_F(RatingCanvas, ZeroDrawsAnEmptyBarAndUnknownCategoriesKeepTheCaptions) {
  CRatingItem item;
  item.Layout(0, 0, 40, 200, true, 5);
  // Category 5 sets the captions; 6 is unknown, so the second Layout leaves them as they were.
  item.Layout(0, 0, 40, 200, true, 6);
  EXPECT_EQ(item.GetUpperCaption(), "机构");
  EXPECT_EQ(item.GetLowerCaption(), "动向");
  item.Draw(&dc);
  ASSERT_NE(recorder.Find("0.0"), nullptr);
  // With no bar to stand on, the score still keeps at least 5 pixels above the bar's bottom at
  // 140.
  EXPECT_LE(recorder.Find("0.0")->rect.bottom, 140 - 5);
  EXPECT_EQ(dc.GetPixel(20, 138), kRatingGround);
}

}  // namespace

// The main window's pure rules: where the floating bars go and are saved, the trade-in notice
// day and the closing job's due time.
#include <gtest/gtest.h>

#include "app/frame/FramePlaces.h"

namespace {

TEST(FramePlacesTest, SavedBarPointsOutsideTheDesktopFallBack) {
  const CRect desktop(0, 0, 1600, 1000);
  // Each coordinate is judged on its own, so {1550, 300} loses only its x. The limits are strict:
  // on this 1600 by 1000 desktop x = 1549 and y = 899 are kept, x = 1550 and y = 900 are not. The
  // drawing bar falls back to the middle, 800 or 500, the value bar to 0 or 300.
  struct Case {
    CPoint saved, draw, value;
  };
  const Case cases[] = {
      {{200, 300}, {200, 300}, {200, 300}},
      {{-1, -1}, {800, 500}, {0, 300}},
      {{1550, 300}, {800, 300}, {0, 300}},  // within 50 pixels of the right edge
      {{1549, 899}, {1549, 899}, {1549, 899}},
      {{100, 900}, {100, 500}, {100, 300}},  // within 100 pixels of the bottom
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawToolBarPlace(c.saved, desktop), c.draw) << c.saved.x << "," << c.saved.y;
    EXPECT_EQ(ValueBarPlace(c.saved, desktop), c.value) << c.saved.x << "," << c.saved.y;
  }
}

// The left edge loses only the frame width, 500 - 3 = 497; the top loses the caption as well, 400
// - 17 - 3 = 380.
TEST(FramePlacesTest, ShutDownStoresTheBarCornerLessItsFrame) {
  const CRect bar(500, 400, 620, 448);
  EXPECT_EQ(StoredBarPoint(bar, 17, 3), CPoint(497, 400 - 17 - 3));
  EXPECT_EQ(StoredBarPoint(bar, 17, 2), CPoint(498, 400 - 17 - 2));
}

TEST(FramePlacesTest, TradeInNoticeDayFollowsTheUserName) {
  struct Case {
    const char* name;
    std::int32_t day;
  };
  // The last character counts, not the fourth: "user9" gives 18 + 9 = 27. A last character that is
  // no digit counts as 0, and the names of two characters or none get the 28th.
  const Case cases[] = {
      {"abc7", 20100725}, {"ab", 20100728}, {"abc0", 20100718}, {"", 20100728},
      {"abcx", 20100718}, {"user9", 20100727}, {"abc1", 20100719},
  };
  for (const Case& c : cases) EXPECT_EQ(TradeInNoticeFirstDay(c.name), c.day) << c.name;
}

TEST(FramePlacesTest, ClosingJobDateIsDueOnlyAfterTheSetMinutesAndTheFirstMinute) {
  CAutoSaveInput in;
  in.sysAutoSave = true;
  in.sysSave = 20;
  in.marketDate = 20101220;
  in.autoSaveDate = 20101217;
  in.saveDate = 20101217;
  in.runSeconds = 61;
  in.localSeconds = 15 * 3600 + 20 * 60 + 1;
  EXPECT_TRUE(AutoSaveDue(in));
  // Each copy breaks exactly one condition of the input that is due, so a failure points to one
  // rule.
  CAutoSaveInput at = in;
  at.localSeconds = 15 * 3600 + 20 * 60;  // 15:20:00 is not later
  CAutoSaveInput early = in;
  early.runSeconds = 60;
  CAutoSaveInput done = in;
  done.autoSaveDate = in.marketDate;
  CAutoSaveInput saved = in;
  saved.saveDate = in.marketDate;
  CAutoSaveInput off = in;
  off.sysAutoSave = false;
  CAutoSaveInput zero = in;
  zero.sysSave = 0;
  for (const CAutoSaveInput& c : {at, early, done, saved, off, zero}) EXPECT_FALSE(AutoSaveDue(c));
}

}  // namespace

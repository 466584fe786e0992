// The frame's strips: heights and item lists per layout, the Level-2 ladder and its volume bars,
// the page-wide switch to the 24-item list, and the name strip's tip.
#include <gtest/gtest.h>

#include <QImage>

#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "skin/fonts/SharedFonts.h"
#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

// Market 0, code 600200. Each fixture test registers this id with NamedStock before the frame
// shows it.
constexpr SecurityId kStripsStock = MakeSecurityId(0, 600200);

// Expected heights are built from the same cell height and LineSkipSpace setting that are read
// here, so the checks hold for another font or spacing too. The page view must stand before it can
// host the frame, and a failed ASSERT in SetUp keeps the test body from running.
struct FrameStrip : ::testing::Test {
  FramePageView view;
  CBlockFrame frame{nullptr};
  int h = SharedFonts().SmallCell().height;
  int g = GetProfileInt("User", "LineSkipSpace", 3);
  void SetUp() override {
    ASSERT_TRUE(view.CreateTop());
    ASSERT_TRUE(view.Host(frame, 700));
  }
  // Taken from the frame itself: the content-top checks test how the parts add up, not how high
  // the name strip is.
  int NameHeight() const { return frame.m_nNameStripHeight; }
};

TEST_F(FrameStrip, HeightsAndListsByKindOfSecurity) {
  CGoods* futures = NamedStock(MakeSecurityId(4, 1206), "期指测试");
  // The flag already says five levels before the frame shows the contract, yet the table below
  // expects the one-level list. The frame changes over only after updateCounters[1] has moved and
  // OnQuotesChanged has run.
  futures->levelFlag = 2;
  NamedStock(kStripsStock, "测试股");
  struct Case {
    const char* what;
    SecurityId id;
    int layout;
    int height;
  };
  // Two items share a row: 12 items give 6 rows, 18 give 9, 20 give 10 and 28 give 14. Custom and
  // index rows are h + g high, Hong Kong and futures rows h + 2, and the index strip has two more
  // gaps. With h = 14 and g = 3 that makes 102, 159, 160 and 224.
  const Case cases[] = {
      {"stock", kStripsStock, kStripCustom, 6 * (h + g)},
      {"index", MakeSecurityId(0, 1), kStripIndex, 9 * (h + g) + 2 * g},
      {"industry board", SecurityId{2002001}, kStripIndex, 9 * (h + g) + 2 * g},
      {"Hong Kong", MakeSecurityId(3, 700), kStripHongKong, (h + 2) * 10},
      {"futures, one level until the record says five", MakeSecurityId(4, 1206), kStripFutures1, (h + 2) * 14},
  };
  // The command is a toggle, so it is sent once before the loop. Sent for each case, it would
  // switch the strip off again every second time.
  frame.OnMenuCommand(kCmdFrameInfoStrip, 0);
  for (const Case& c : cases) {
    frame.SetStock(static_cast<int>(c.id), nullptr);
    frame.RecalcLayout();
    EXPECT_EQ(frame.m_nInfoLayout, c.layout) << c.what;
    EXPECT_EQ(frame.m_nInfoStripHeight, c.height) << c.what;
    // The content starts below caption, name strip and info strip, plus two gaps. The gaps stay
    // when the info strip is off, as the last check of this test shows.
    EXPECT_EQ(frame.m_rcContent.top, frame.m_rcCaption.bottom + NameHeight() + c.height + 2 * g) << c.what;
  }
  // The record's display byte reaches the frame with the next quotes.
  futures->updateCounters[1]++;
  frame.OnQuotesChanged();
  EXPECT_EQ(frame.m_nInfoLayout, kStripFutures5);
  EXPECT_EQ(frame.m_nInfoStripHeight, (h + 2) * 22);
  futures->levelFlag = 1;
  futures->updateCounters[1]++;
  frame.OnQuotesChanged();
  EXPECT_EQ(frame.m_nInfoLayout, kStripFutures1);

  frame.SetStock(static_cast<int>(kStripsStock), nullptr);
  frame.OnMenuCommand(kCmdFrameLadder, 0);
  // 40 items are 20 price and volume pairs, one pair to a row.
  EXPECT_EQ(frame.GetStripItems().size(), 40u);
  EXPECT_EQ(frame.m_nInfoStripHeight, 20 * (h + g));
  // Switching the ladder off leaves no strip at all; the info strip that was on before the ladder
  // does not come back.
  frame.OnMenuCommand(kCmdFrameLadder, 0);
  EXPECT_EQ(frame.m_nStripMode, 0);
  EXPECT_EQ(frame.m_nInfoStripHeight, 0);
  EXPECT_EQ(frame.m_rcContent.top, frame.m_rcCaption.bottom + NameHeight() + 2 * g);
}

TEST_F(FrameStrip, FiveLevelChoiceTakesEffectWhenTheListIsChosenAgain) {
  frame.SetStock(static_cast<int>(NamedStock(kStripsStock, "测试股")->GetId()), nullptr);
  frame.OnMenuCommand(kCmdFrameInfoStrip, 0);
  // The lists are compared by address because the five-level list and the Level-2 quote list both
  // have 24 items, so the size could not tell them apart.
  EXPECT_EQ(frame.GetStripItems().data(), QuoteStripItems().data());
  frame.OnMenuCommand(kCmdFrameFiveLevel, 0);
  EXPECT_EQ(frame.GetStripItems().data(), QuoteStripItems().data());
  frame.OnMenuCommand(kCmdFrameInfoStrip, 0);  // off
  frame.OnMenuCommand(kCmdFrameInfoStrip, 0);  // on again
  EXPECT_EQ(frame.GetStripItems().data(), FiveLevelStripItems().data());
  EXPECT_EQ(frame.m_nInfoStripHeight, 6 * (h + g));  // the blocks stand side by side
}

TEST_F(FrameStrip, ALadderElsewhereOnThePageGivesThe24ItemList) {
  NamedStock(kStripsStock, "测试股");
  CBlockFrame other(nullptr);
  other.m_pOwnerView = &view;
  ASSERT_TRUE(other.Create(nullptr));
  view.frames.push_back(&other);
  frame.SetStock(static_cast<int>(kStripsStock), nullptr);
  frame.OnMenuCommand(kCmdFrameInfoStrip, 0);
  EXPECT_EQ(frame.GetStripItems().size(), 12u);
  other.OnMenuCommand(kCmdFrameLadder, 0);
  EXPECT_EQ(frame.GetStripItems().data(), Level2QuoteStripItems().data());
  EXPECT_EQ(frame.m_nInfoStripHeight, 12 * (h + g));
  // A frame switching its strip on while the ladder stands takes the long list at once.
  CBlockFrame third(nullptr);
  // This frame gets no window and no stock; only its item list is read.
  third.m_pOwnerView = &view;
  view.frames.push_back(&third);
  third.OnMenuCommand(kCmdFrameInfoStrip, 0);
  EXPECT_EQ(third.GetStripItems().size(), 24u);
  other.OnMenuCommand(kCmdFrameLadder, 0);  // the ladder goes
  // The first frame received no command of its own: both its change to the long list and its
  // return follow the other frame's ladder.
  EXPECT_EQ(frame.GetStripItems().data(), QuoteStripItems().data());
  // The view belongs to the fixture and outlives the two local frames, so their addresses must
  // leave its list before they are destroyed.
  view.frames.pop_back();
  view.frames.pop_back();
}

TEST(StripTables, LadderRowsPairEachPriceWithItsVolume) {
  struct List {
    std::span<const CStripItem> items;
    std::size_t size;
    int ladderRows;
  };
  // ladderRows counts the leading price and volume pairs to check; with 0 only the list's size is
  // tested.
  const List lists[] = {{QuoteStripItems(), 12, 0},
                        {FiveLevelStripItems(), 24, 0},
                        {Level2QuoteStripItems(), 24, 0},
                        {Level2LadderItems(), 40, 20},
                        {StripItemsOf(kStripIndex), 18, 0},
                        {StripItemsOf(kStripHongKong), 20, 2},
                        {StripItemsOf(kStripFutures5), 44, 10},
                        {StripItemsOf(kStripFutures1), 28, 2}};
  for (const List& l : lists) {
    // An ASSERT, because the indexing below relies on the size.
    ASSERT_EQ(l.items.size(), l.size);
    for (int r = 0; r < l.ladderRows; ++r) {
      const CStripItem& price = l.items[static_cast<std::size_t>(2 * r)];
      const CStripItem& volume = l.items[static_cast<std::size_t>(2 * r + 1)];
      // A volume's field is its price's field plus 500: the Level-2 ladder opens with 101 and 601
      // and closes with 120 and 620.
      EXPECT_EQ(volume.fieldId, price.fieldId + 500) << l.size << " row " << r;
      EXPECT_STREQ(volume.label, "");
    }
  }
  EXPECT_EQ(Level2LadderItems()[0].fieldId, 101);   // sell 10 on top
  EXPECT_EQ(Level2LadderItems()[39].fieldId, 620);  // buy 10 at the bottom
  // The futures lists share their quote part.
  for (std::size_t i = 0; i < 24; ++i)
    EXPECT_EQ(StripItemsOf(kStripFutures5)[20 + i].fieldId, StripItemsOf(kStripFutures1)[4 + i].fieldId) << i;
}

TEST(StripTables, LadderBarLength) {
  struct Case {
    int stripRight, cellRight;
    std::int64_t volume, largest;
    int length;
  };
  // The room for a bar is stripRight - cellRight - 3, scaled by volume / largest and cut to a
  // whole number. 300 and 250 leave 47, so 400 of 800 gives 23.5, thus 23; 300 and 290 leave 7, so
  // 10 of 20 gives 3. Negative room, a volume of zero or less and a largest volume of 0 all give
  // 0.
  const Case cases[] = {
      {300, 250, 800, 800, 47}, {300, 250, 400, 800, 23}, {300, 250, 1, 800, 0}, {300, 250, 0, 800, 0},
      {300, 250, -5, 800, 0},   {300, 250, 5, 0, 0},      {300, 298, 10, 10, 0}, {300, 290, 10, 20, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LadderBarLength(c.stripRight, c.cellRight, c.volume, c.largest), c.length)
        << c.stripRight << " " << c.cellRight << " " << c.volume << "/" << c.largest;
}

TEST_F(FrameStrip, LadderBarsInThePriceColourAndNoneWithoutVolume) {
  BuildDefaultColorTable(GetColorScheme(), FALSE);
  CGoods* goods = NamedStock(kStripsStock, "测试股");
  goods->lastClose = 1000;
  for (int i = 0; i < 20; ++i) {
    // Prices run from 1010 in row 0 down to 991 in row 19 and volumes from 100 up to 2000, so the
    // last row has the longest bar.
    goods->ladderPrices[i] = static_cast<std::uint32_t>(1010 - i);  // asks above, bids below the close
    goods->ladderVolumes[i].SetValue(100 * (i + 1));
  }
  goods->ladderVolumes[CGoods::AskIndex(1)].SetValue(0);
  frame.SetStock(static_cast<int>(kStripsStock), nullptr);
  frame.OnMenuCommand(kCmdFrameLadder, 0);
  frame.UpdateWindow();
  const QImage image = GrabWindow(frame);
  const CStripGeometry geo = frame.StripGeometry();
  // Bars end at the strip's right edge, so the last pixel column inside it meets even the
  // shortest. Row 0 has 100 of 2000, a twentieth of the full length, and a sample further left
  // could miss it.
  const auto pixelAt = [&](int row) {
    CRect price, volume;
    LadderCells(geo, row, &price, &volume);
    const QColor c = image.pixelColor(geo.strip.right - 1, (volume.top + volume.bottom) / 2);
    return RGB(c.red(), c.green(), c.blue());
  };
  const COLORREF* scheme = GetColorScheme();
  EXPECT_EQ(pixelAt(0), scheme[11]);  // sell 10 above the close: rise colour
  EXPECT_NE(pixelAt(9), scheme[11]);  // sell 1 has no volume
  EXPECT_NE(pixelAt(9), scheme[13]);
  EXPECT_EQ(pixelAt(19), scheme[13]);  // buy 10 below the close, the largest volume
  CRect price, volume;
  LadderCells(geo, 19, &price, &volume);
  // The largest volume fills the whole room, so its bar begins three pixels right of the volume
  // cell. The colour at that first pixel shows that the full length was painted.
  const CRect full = LadderBar(geo, volume, 2000, 2000);
  EXPECT_EQ(full.left, volume.right + 3);
  const QColor start = image.pixelColor(full.left, (full.top + full.bottom) / 2);
  EXPECT_EQ(RGB(start.red(), start.green(), start.blue()), scheme[13]);
}

TEST_F(FrameStrip, NameStripTipLines) {
  CGoods* goods = NamedStock(kStripsStock, "测试股");
  goods->englishName = "TEST CO";
  frame.SetStock(static_cast<int>(kStripsStock), nullptr);
  frame.RecalcLayout();
  const int y = frame.m_rcCaption.bottom + NameHeight() / 2;
  std::vector<std::string> lines;
  // More lines may follow the English name, so only the first is compared.
  EXPECT_GE(frame.GetTipText(20, y, lines), 1);
  EXPECT_EQ(lines.front(), "英文简称: TEST CO");
  EXPECT_TRUE(frame.m_bTipFromName);
  lines.clear();
  // A point in the content area must clear the mark that the name strip's tip has set.
  frame.GetTipText(20, frame.m_rcContent.top + 10, lines);
  EXPECT_FALSE(frame.m_bTipFromName);

  frame.SetStock(static_cast<int>(MakeSecurityId(1, 999990)), nullptr);  // not in the goods table
  lines.clear();
  EXPECT_EQ(frame.GetTipText(20, y, lines), 0);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace quotarium::test

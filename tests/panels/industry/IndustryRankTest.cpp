// The industry ranking: the 1,768-byte record read from bytes laid out by hand, the names and the
// turnover text, the market letter, the shared caches and the narrow layout.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "panels/industry/BlockIndustryRank.h"
#include "skin/fonts/SharedFonts.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

// Builds industry ranking replies byte by byte and checks what CBlockIndustryRank makes of them.
// PutLittle stores little-endian numbers, and HandReply uses it to lay out a record behind a
// market letter. The tests pass such replies to OnReply, then look at the panel's own record and
// at the cache per market letter that panels share. Because that cache outlives a panel, the
// fixture empties it before each test. The last test drives the layout at chosen widths.
void PutLittle(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A reply: the market letter and a record whose first industry is "C5" with two stocks.
CBuffer HandReply(char letter, std::uint8_t industries = 2, std::uint16_t stocks = 2) {
  // The record is an 8-byte head and 22 entries of 80 bytes, 8 + 22 * 80 = 1768. The first entry
  // starts at 8: code at 8, turnover at 16, stock count at 24, five 4-byte ids from 28 and five
  // 8-byte turnovers from 48. The second therefore starts at 88. Bytes not set here stay zero.
  std::vector<std::uint8_t> r(CIndustryRankRecord::kSize, 0);
  PutLittle(r, 0, 93001, 4);
  r[6] = industries;
  r[8] = 'C';
  r[9] = '5';
  PutLittle(r, 16, 12345678900LL, 8);
  PutLittle(r, 24, stocks, 2);
  PutLittle(r, 28, 600036, 4);
  PutLittle(r, 32, 600037, 4);
  PutLittle(r, 48, 5000000000LL, 8);
  PutLittle(r, 56, 4000000000LL, 8);
  r[88] = 'Z';  // the second industry: a code not in the table
  PutLittle(r, 96, 99, 8);
  CBuffer b;
  b.WriteByte(static_cast<std::uint8_t>(letter));
  b.Write(r.data(), static_cast<std::uint32_t>(r.size()));
  b.readMode = true;
  return b;
}

class IndustryRank : public ::testing::Test {
 protected:
  void SetUp() override {
    // A record left by an earlier test would otherwise show up in the tests that expect an empty
    // cache or a count of 0.
    IndustryRankCache('A') = CIndustryRankRecord();
    IndustryRankCache('B') = CIndustryRankRecord();
  }
};

TEST_F(IndustryRank, RecordFromBytesNamesAndTurnoverText) {
  CBlockIndustryRank panel(nullptr);
  CBuffer reply = HandReply('A');
  ASSERT_TRUE(panel.OnReply(reply));
  EXPECT_EQ(reply.GetReadPos(), 1u + CIndustryRankRecord::kSize);
  const CIndustryRankRecord& r = panel.m_record;
  EXPECT_EQ(r.time, 93001u);
  ASSERT_EQ(r.count, 2);
  EXPECT_EQ(IndustryNameByCode(r.entries[0].code), "电子");
  EXPECT_EQ(IndustryNameByCode(r.entries[1].code), "") << "an unknown code draws an empty name";
  // Codes are two characters wide, so a one-letter code is filled up with a zero.
  const char a[2] = {'A', 0};
  EXPECT_EQ(IndustryNameByCode(a), "农、林、牧、渔业");
  EXPECT_EQ(r.entries[0].stockCount, 2);
  EXPECT_EQ(r.entries[0].stockIds[1], 600037u);
  EXPECT_EQ(r.entries[0].stockTurnovers[0], 5000000000LL);
  // The text is the value divided by 10,000,000 with two decimals: 1234.56789 becomes 1234.57.
  EXPECT_EQ(FormatIndustryTurnover(r.entries[0].turnover), "1234.57");
  EXPECT_EQ(FormatIndustryTurnover(0), "0.00");
  EXPECT_EQ(FormatIndustryTurnover(1450000), "0.15") << "rounded to hundreds of yuan";
  EXPECT_EQ(FormatIndustryTurnover(1449999), "0.14");
  // Adding half a unit, 50,000, to this value would overflow 64 bits, so the rounding has to
  // manage without that sum.
  EXPECT_EQ(FormatIndustryTurnover(std::numeric_limits<std::int64_t>::max()), "922337203685.48");
  // The exact quotient ends in .4775808 and .47 is expected, which is what adding half a unit and
  // cutting toward zero gives; rounding to the nearest would give .48.
  EXPECT_EQ(FormatIndustryTurnover(std::numeric_limits<std::int64_t>::min()), "-922337203685.47");
  EXPECT_EQ(IndustryRankCache('A').entries[0].turnover, 12345678900LL) << "the reply fills the shared cache";
}

TEST_F(IndustryRank, CountsBeyondTheRecordAreClamped) {
  CBlockIndustryRank panel(nullptr);
  // 30 industries and 9 stocks exceed the 22 entries and 5 stock slots that the record has room
  // for; unclamped counts would lead loops past the arrays.
  CBuffer reply = HandReply('A', 30, 9);
  panel.OnReply(reply);
  EXPECT_EQ(panel.m_record.count, 22);
  EXPECT_EQ(panel.m_record.entries[0].stockCount, 5);
  EXPECT_EQ(panel.SelectedStockCount(), 5);
}

TEST_F(IndustryRank, OtherLetterChangesNothingAndMarketFollowsTheStockKind) {
  CBlockIndustryRank panel(nullptr);
  CBuffer other = HandReply('B');
  // A reply for another market still counts as handled, yet neither the panel's record nor the
  // cache of market B takes it.
  EXPECT_TRUE(panel.OnReply(other));
  EXPECT_EQ(panel.m_record.count, 0);
  EXPECT_EQ(IndustryRankCache('B').count, 0);

  struct Case {
    SecurityId id;
    std::uint8_t kind;
    char letter;
  };
  // The B share comes first, so the next case has to switch the letter back to A.
  for (const Case c : {Case{900901, 2, 'B'}, Case{1200002, 4, 'A'}, Case{600000, 1, 'A'}}) {
    // The kind must be in the goods table before SetStock, which is given just the id.
    GoodsFindOrAdd(c.id)->kind = c.kind;
    panel.SetStock(static_cast<int>(c.id), nullptr);
    EXPECT_EQ(panel.m_cMarket, c.letter) << c.id;
  }
  panel.SetStock(7654321, nullptr);  // not in the goods table
  EXPECT_EQ(panel.m_cMarket, 'A');
}

TEST_F(IndustryRank, SecondPanelShowsTheCachedRecordBeforeItsReply) {
  CBlockIndustryRank first(nullptr);
  CBuffer reply = HandReply('A');
  first.OnReply(reply);
  CBlockIndustryRank second(nullptr);
  // No reply reaches this panel; its two industries can come only from the cache that the first
  // one filled.
  second.Refresh();
  EXPECT_EQ(second.m_record.count, 2);
  EXPECT_EQ(second.m_record.entries[0].turnover, 12345678900LL);
}

TEST_F(IndustryRank, NarrowPanelDropsTheRankColumnFirst) {
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  CBlockIndustryRank panel(nullptr);
  panel.m_pOwnerView = &view;
  CBuffer reply = HandReply('A');
  panel.OnReply(reply);
  const int rowHeight = panel.GetRowHeight();
  // The height stays at 30 rows, so only the width decides what fits.
  const auto layout = [&](int width) {
    panel.m_rcDraw = CRect(0, 0, width, 30 * rowHeight);
    panel.RecalcLayout();
  };
  layout(2000);
  ASSERT_TRUE(panel.m_bRankColumn);
  // Read after the wide layout; the widths below are counted from this sum, so it must be taken
  // while the rank column is shown.
  const int t = panel.m_nNameWidth + panel.m_nTurnoverWidth + panel.m_nStockNameWidth + panel.m_nStockTurnoverWidth;
  const int wide = panel.m_nSpacing;
  layout(t + 2 * panel.m_nRankWidth);
  EXPECT_TRUE(panel.m_bRankColumn);
  EXPECT_EQ(panel.m_nSpacing, 0);
  EXPECT_LT(panel.m_nSpacing, wide);
  layout(t + 2 * panel.m_nRankWidth - 1);
  EXPECT_FALSE(panel.m_bRankColumn) << "one pixel less drops the rank column";
  // The space freed by the rank column goes into the spacing, halved as an integer: with a rank
  // width of 20, 39 pixels remain and give 19.
  EXPECT_EQ(panel.m_nSpacing, (t + 2 * panel.m_nRankWidth - 1 - t) / 2);
}

}  // namespace
}  // namespace quotarium::test

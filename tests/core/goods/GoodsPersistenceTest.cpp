/*
 * Checks how a security record is written and read across file versions, how a cut record fails,
 * and which paths its side files get. Fill puts recognizable values into a record, Write sends it
 * to a buffer, and Read restores it into a record from Fresh that knows only its market and code.
 * The version passed to Read has to match the one used for Write, because the stream is laid out
 * by it. A buffer is switched to reading through readMode once writing is done.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"

namespace {

void Fill(CGoods& g) {
  g.market = kMarketShanghai;
  g.code = 600000;
  g.levelFlag = 3;
  g.reserved1 = 11;
  g.SetName("浦发银行");
  g.lastClose = 10000;
  // Set here but not expected back, since Read takes the share counts from the fundamentals table.
  g.floatShares = CompactNumber(std::int64_t{8'000'000'000});
  g.totalShares = CompactNumber(std::int64_t{9'000'000'000});
  g.limitUp = 11000;
  g.limitDown = 9000;
  g.refCloses[2] = 9800;
  g.mainNetBuy4 = CompactNumber(-120000);
  g.nominalPrice = 10010;
  g.open = 10020;
  g.last = 10050;
  g.volume = CompactNumber(123456);
  g.trades = 789;
  g.ladderPrices[9] = 10060;
  g.ladderVolumes[10] = CompactNumber(4400);
  g.quoteFlag = -1;
  g.strength = -25;
  g.book.bids.push_back({});
  g.book.bids[0].price = 10050;
  g.book.bids[0].side = 1;
  g.book.bids[0].orders = {100, 200};
  g.book.bidTime = 9300000;
  g.englishName = "PFYH";
  // The four letters are copied without a terminating zero, so readers must go by length.
  std::memcpy(g.statusLetters, "ABCD", 4);
  g.phase = 2;
  g.industryCode = 17;
  g.dayCounters[1] = 5;
  g.close20 = 9500;
  g.prevSettlement = 3;
  g.openInterest = CompactNumber(777);
  g.settlement = 4;
  g.dayCounters[3] = 6;
  g.priceScale = 10;
  g.scores[7] = 1.5;
  std::memcpy(g.gradeText, "A+", 2);
  g.grade = 9;
}

// The caller owns the result; the tests wrap it in a unique_ptr at once. Classify is not called
// here, so category flags found after a read were set by Read itself.
CGoods* Fresh() {
  auto* g = new CGoods;
  g->market = kMarketShanghai;
  g->code = 600000;
  return g;
}

TEST(GoodsPersistenceTest, TheCurrentVersionReadsBackWhatWasWritten) {
  CGoods a;
  Fill(a);
  CBuffer b;
  a.Write(b, kGoodsFileVersion);
  b.readMode = true;
  std::unique_ptr<CGoods> r(Fresh());
  r->Read(b, kGoodsFileVersion);
  // Reading must use up exactly what was written; a leftover or a shortfall means that the two
  // sides disagree about the layout.
  EXPECT_EQ(b.GetReadPos(), b.GetLength());
  EXPECT_EQ(r->GetName(), "浦发银行");
  EXPECT_EQ(r->reserved1, 11u);
  // The share counts come from the fundamentals table, which has none for it.
  EXPECT_EQ(r->floatShares.GetValue(), 0);
  EXPECT_EQ(r->mainNetBuy4.GetValue(), -120000);
  EXPECT_EQ(r->nominalPrice, 10010u);
  EXPECT_EQ(r->ladderPrices[9], 10060u);
  EXPECT_EQ(r->ladderVolumes[10].GetValue(), 4400);
  EXPECT_EQ(r->quoteFlag, -1);
  EXPECT_EQ(r->strength, -25);
  ASSERT_EQ(r->book.bids.size(), 1u);
  EXPECT_EQ(r->book.bids[0].orders, (std::vector<std::uint32_t>{100, 200}));
  EXPECT_EQ(r->englishName, "PFYH");
  // Only the first four characters are compared, because only those were set.
  EXPECT_EQ(r->GetStatusLetters().substr(0, 4), "ABCD");
  EXPECT_EQ(r->phase, 2);
  EXPECT_EQ(r->industryCode, 17);
  EXPECT_EQ(r->dayCounters[1], 5);
  EXPECT_EQ(r->close20, 9500u);
  EXPECT_EQ(r->openInterest.GetValue(), 777);
  EXPECT_EQ(r->settlement, 4u);
  EXPECT_EQ(r->dayCounters[3], 6);
  EXPECT_EQ(r->priceScale, 10u);
  EXPECT_EQ(r->scores[7], 1.5);
  EXPECT_EQ(r->grade, 9);
  EXPECT_EQ(std::string(r->gradeText, 2), "A+");
  // Read classifies the record.
  EXPECT_NE(r->categoryFlags & kCatShA, 0u);
}

TEST(GoodsPersistenceTest, OlderVersionsReadOnlyTheirFields) {
  // Bytes of a record with an empty order-queue book, by version, from the file's table.
  constexpr std::uint32_t kV1 = 274, kBook = 16 + 2 * 96 + 2 * 412;
  struct Case { int version; std::uint32_t size; };
  const std::uint32_t v11 = kV1 + kBook + 4 + 4 + 4 + 2 + 4 + 1;  // + main net buy, reserved, nominal, text, letters, phase
  const Case cases[] = {{1, kV1},
                        {2, kV1 + kBook},
                        {9, kV1 + kBook + 4},
                        {10, kV1 + kBook + 12},
                        {11, v11},
                        {16, v11 + 13},
                        {20, v11 + 13 + 16},
                        {21, v11 + 13 + 20},
                        {23, v11 + 13 + 21},
                        {24, v11 + 13 + 25},
                        {25, v11 + 13 + 25 + 80}};
  for (const Case& c : cases) {
    CGoods a;
    Fill(a);
    // Queues and text vary in length, so both are emptied to give each version a fixed size. The
    // empty text still takes 2 bytes.
    a.book = COrderQueueBook{};
    a.englishName.clear();
    CBuffer b;
    a.Write(b, c.version);
    EXPECT_EQ(b.GetSize(), c.size) << c.version;
    b.readMode = true;
    std::unique_ptr<CGoods> r(Fresh());
    // A mark that shows whether the book was read: version 1 has none and leaves the 1, while
    // later versions overwrite it with the written 0.
    r->book.bidTime = 1;
    r->Read(b, c.version);
    EXPECT_EQ(b.GetReadPos(), b.GetLength()) << c.version;
    EXPECT_EQ(r->lastClose, 10000u) << c.version;
    // Fields newer than the version being read keep the defaults of a fresh record.
    EXPECT_EQ(r->reserved1, c.version >= 10 ? 11u : 0u) << c.version;
    EXPECT_EQ(r->nominalPrice, c.version >= 10 ? 10010u : 0u) << c.version;
    EXPECT_EQ(r->mainNetBuy4.GetValue(), c.version >= 3 ? -120000 : 0) << c.version;
    EXPECT_EQ(r->book.bidTime, c.version >= 2 ? 0u : 1u) << c.version;
    EXPECT_EQ(r->priceScale, c.version >= 24 ? 10u : 0u) << c.version;
  }
}

TEST(GoodsPersistenceTest, AShortRecordThrowsWithWhatWasReadKept) {
  CGoods a;
  Fill(a);
  CBuffer b;
  a.Write(b, kGoodsFileVersion);
  // Only the first 30 bytes stay, enough for the name and the last close checked below.
  b.RemoveTail(b.GetSize() - 30);
  b.readMode = true;
  std::unique_ptr<CGoods> r(Fresh());
  // Read reports missing data by throwing and does not roll back, so the caller is left with a
  // partly filled record.
  try {
    r->Read(b, kGoodsFileVersion);
    FAIL() << "no short read";
  } catch (const CStreamError& e) {
    EXPECT_EQ(e.Code(), kStreamShortRead);
  }
  EXPECT_EQ(r->lastClose, 10000u);
  EXPECT_EQ(r->GetName(), "浦发银行");
}

TEST(GoodsPersistenceTest, PerStockPathsFollowMarketCodeAndSource) {
  CGoods sh;
  sh.market = kMarketShanghai;
  sh.code = 600000;
  // Both of these sources use the plain base folder, while another source name adds a subfolder of
  // its own.
  for (const char* home : {"", "衡川信息"}) {
    const std::string p = sh.GetBaseInfoPath(home);
    EXPECT_TRUE(p.ends_with("L2Data/shase/base/600000.TXT")) << p;
  }
  EXPECT_TRUE(sh.GetBaseInfoPath("财经").ends_with("base/财经/600000.TXT"));
  EXPECT_TRUE(sh.GetF10Path("").ends_with("base/600000.F10"));
  // The flag selects the extension, and the tool number becomes part of the extension as well.
  EXPECT_TRUE(sh.GetInfo2Path("", false).ends_with("shase/Info2/600000.GEN"));
  EXPECT_TRUE(sh.GetInfo2Path("", true).ends_with("shase/Info2/600000.RID"));
  EXPECT_TRUE(sh.GetToolFilePath(3).ends_with("Self/shase/Tool/600000.tl3"));
  EXPECT_TRUE(sh.GetRelationFilePath().ends_with("Self/shase/Relation/600000.xgb"));
  CGoods sz;
  sz.market = kMarketShenzhen;
  sz.code = 1;
  // Codes are padded with zeros to six digits, so code 1 gives 000001.
  const std::string info = sz.GetInfo1Path("", true);
  EXPECT_TRUE(info.ends_with("/sznse/Info1/000001.HID")) << info;
}

}  // namespace

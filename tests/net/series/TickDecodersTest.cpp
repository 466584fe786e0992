#include <gtest/gtest.h>

#include <type_traits>

#include "core/goods/Goods.h"
#include "net/series/TickDecoders.h"
#include "net/series/TickSeries.h"
#include "tests/net/series/QuoteTestSupport.h"
#include "tests/net/series/SeriesTestSupport.h"

using quotetest::Compose;
using namespace seriestest;

namespace {

// A series of Shanghai 600000 whose store holds positions 0 to 999.
template <typename S>
struct Held {
  Held() {
    MakeShare(goods);
    series.owner = &goods;
    if constexpr (std::is_base_of_v<CTickSeries, S>) {
      series.WindowStore().Reserve(1000);
      series.store.Reserve(1000);
    }
  }
  CGoods goods;
  S series;
};

// Three trades, written out from the code tables: 09:30:00 at 10.00 (SeqFirst 5, trade 500,
// 200 shares, buy), the same second again (TimeDelta 0, price and number +0 and +1, 100
// shares, sell), then two seconds later at 10.03 as trade 9000 (TradeNoDelta's verbatim row),
// 37 shares, side −1.
void ThreeTrades(CBuffer& b, bool withCheck) {
  std::initializer_list<quotetest::Bits> check = {{20, 8}};
  std::vector<quotetest::Bits> fields = {
      {93000, 18}, {0b0, 1}, {5, 4}, {0b0, 1}, {1000 - 256, 16}, {0b10, 2}, {500 - 256, 12}, {0b0, 1}, {1, 4}, {0b10, 2},
      {0b0, 1},    {0b0, 1}, {0b0, 1}, {0b0, 1}, {0, 4},       {0b01, 2},
      {0b110, 3},  {0, 3},   {0b110, 3}, {1, 4}, {0b11, 2}, {9000, 24}, {0b1101, 4}, {37, 8}, {0b00, 2}};
  if (withCheck) fields.insert(fields.end(), check);
  CBitStream w(&b, false);
  for (const quotetest::Bits& f : fields) w.WriteBits(f.value, f.n);
  b.readMode = true;
}

TEST(TickDecodersTest, TradesCountTheSequenceWithinTheSecond) {
  Held<CTradeSeries> h;
  CBuffer b;
  ThreeTrades(b, true);
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeTrades(bits, &h.series, 3), 0);
  struct Row { std::uint32_t time; std::uint16_t seq; std::uint32_t price, number, volume; int side; };
  const Row want[] = {{93000, 5, 10000, 500, 200, 1}, {93000, 6, 10000, 501, 100, 0}, {93002, 1, 10030, 9000, 37, -1}};
  for (int i = 0; i < 3; ++i) {
    const auto* r = reinterpret_cast<const CTradeRecord*>(h.series.store.At(i));
    EXPECT_EQ(+r->time, want[i].time) << i;
    EXPECT_EQ(+r->sequence, want[i].seq) << i;
    EXPECT_EQ(+r->price, want[i].price) << i;
    EXPECT_EQ(+r->tradeNumber, want[i].number) << i;
    EXPECT_EQ(+r->volume, want[i].volume) << i;
    EXPECT_EQ(+r->side, want[i].side) << i;
  }
  EXPECT_EQ(h.series.store.writePos, 3);
}

TEST(TickDecodersTest, AShortStreamKeepsTheRecordsBeforeIt) {
  Held<CTradeSeries> h;
  CBuffer b;
  ThreeTrades(b, false);
  CBitStream bits(&b, true);
  EXPECT_EQ(DecodeTrades(bits, &h.series, 10), -2);
  EXPECT_EQ(h.series.store.writePos, 3);
  EXPECT_EQ(+reinterpret_cast<const CTradeRecord*>(h.series.store.At(2))->tradeNumber, 9000u);
}

TEST(TickDecodersTest, MissingArgumentsReadNothing) {
  Held<CTradeSeries> h;
  CBuffer b;
  ThreeTrades(b, true);
  CBitStream bits(&b, true);
  EXPECT_EQ(DecodeTrades(bits, nullptr, 3), -1);
  EXPECT_EQ(DecodeTrades(bits, &h.series, 0), -1);
  CTradeSeries orphan;
  EXPECT_EQ(DecodeTrades(bits, &orphan, 3), -1);
  EXPECT_EQ(bits.GetBitPos(), 0);
}

TEST(TickDecodersTest, OrdersOfOtherKindsCarryNoPrice) {
  // Kind 0 at 10.00, kind 3 in the same second (no price, 300 shares), kind 0 a second later at
  // 2 below the first one's price.
  Held<COrderSeries> h;
  CBuffer b;
  Compose(b, {{93000, 18}, {0b0, 1}, {1, 4}, {0, 5}, {0b0, 1}, {1000 - 256, 16}, {0b0, 1}, {0, 4},
              {0b0, 1}, {3, 5}, {0b0, 1}, {2, 4},
              {0b10, 2}, {0, 5}, {0b10, 2}, {0b10, 2}, {0b0, 1}, {0, 4},
              {110, 8}});
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeOrders(bits, &h.series, 3), 0);
  const auto* r = reinterpret_cast<const COrderRecord*>(h.series.store.At(0));
  EXPECT_EQ(+r[0].price, 10000u);
  EXPECT_EQ(+r[1].kind, 3);
  EXPECT_EQ(+r[1].price, 0u);
  EXPECT_EQ(+r[1].volume, 300u);
  EXPECT_EQ(+r[1].sequence, 2);
  EXPECT_EQ(+r[2].price, 9980u);
  EXPECT_EQ(+r[2].time, 93001u);
  EXPECT_EQ(+r[2].sequence, 1);
}

TEST(TickDecodersTest, PriceLevelsAccumulateAndReplaceByPrice) {
  Held<CPriceLevelSeries> h;
  // 10.50 (500 shares in 3 trades bought) and 10.51 (200 in 1, 100 in 2).
  CBuffer b;
  Compose(b, {{0b110, 3}, {1050 - 266, 16}, {0b10, 2}, {500, 12}, {0b110, 3}, {3, 4}, {0b10, 2}, {0, 12}, {0b110, 3}, {0, 4},
              {0b0, 1}, {0b10, 2}, {200, 12}, {0b110, 3}, {1, 4}, {0b10, 2}, {100, 12}, {0b110, 3}, {2, 4},
              {139, 8}});
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodePriceLevels(bits, &h.series, 2), 0);
  ASSERT_EQ(h.series.levels.size(), 2u);
  EXPECT_EQ(h.series.levels[0].price, 10510u);
  EXPECT_EQ(h.series.levels[1].price, 10500u);
  EXPECT_EQ(h.series.levels[1].firstVolume, 500u);
  EXPECT_EQ(h.series.levels[1].firstCount, 3u);

  CPriceLevelRecord again{10500, 900, 4, 50, 1};
  CPriceLevelRecord lower{10400, 100, 1, 0, 0};
  CBuffer b2;
  {
    CBitStream w(&b2, false);
    SeriesEncode::PriceLevels(w, {again, lower}, 10);
  }
  b2.readMode = true;
  CBitStream bits2(&b2, true);
  ASSERT_EQ(DecodePriceLevels(bits2, &h.series, 2), 0);
  ASSERT_EQ(h.series.levels.size(), 3u);
  EXPECT_EQ(h.series.levels[1].firstVolume, 900u);
  EXPECT_EQ(h.series.levels[1].secondCount, 1u);
  EXPECT_EQ(h.series.levels[2].price, 10400u);

  // A wrong check byte: the records stay, the result tells.
  CBuffer b3;
  Compose(b3, {{0b0, 1}, {0b10, 2}, {1, 12}, {0b110, 3}, {0, 4}, {0b10, 2}, {0, 12}, {0b110, 3}, {0, 4}, {0, 8}});
  CBitStream bits3(&b3, true);
  EXPECT_EQ(DecodePriceLevels(bits3, &h.series, 1), -5);
  EXPECT_EQ(h.series.levels.size(), 4u);
}

// Part orders: `count` records with first values 1..count, then one more.
int MergeAfter(int count, std::uint32_t first, std::uint8_t flags, CGoodsSeries22703& series) {
  std::vector<CPartOrderRecord> records;
  for (int i = 0; i < count; ++i) records.push_back({static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(i + 5), 100, 0, {}});
  records.push_back({first, first + 9, 700, flags, {}});
  CBuffer b;
  {
    CBitStream w(&b, false);
    SeriesEncode::PartOrders(w, records);
  }
  b.readMode = true;
  CBitStream bits(&b, true);
  return DecodeSeries12Records(bits, &series, static_cast<int>(records.size()));
}

TEST(TickDecodersTest, APartOrderReplacesItsEarlierSelfWithinReach) {
  struct Case { std::uint32_t first; std::uint8_t flags; int mergedCount; int replacedAt; };
  // The new record lands at position 300: 151 sits 150 positions earlier, 51 sits 250 earlier,
  // and a record of the other side is another order.
  for (const Case c : {Case{151, 0, 300, 150}, Case{51, 0, 301, -1}, Case{151, 4, 301, -1}}) {
    Held<CGoodsSeries22703> h;
    ASSERT_EQ(MergeAfter(300, c.first, c.flags, h.series), 0);
    EXPECT_EQ(h.series.received.writePos, 301);
    EXPECT_EQ(h.series.store.end, c.mergedCount) << c.first;
    const int at = c.replacedAt >= 0 ? c.replacedAt : 300;
    EXPECT_EQ(+h.series.Merged(at)->volume, 700u) << c.first;
  }
}

TEST(TickDecodersTest, SnapshotTicksOfIndexFuturesCarryTheOpenInterest) {
  CGoods goods;
  goods.market = kMarketFutures;
  goods.code = 1012;
  CSnapshotTickSeries series;
  series.owner = &goods;
  series.store.Reserve(10);
  std::vector<CSnapshotTickRecord> ticks = {{93000, 3200, 12, CompactNumber(52000).GetWord(), 1},
                                            {93006, 3202, 4, CompactNumber(51990).GetWord(), 0}};
  CBuffer b;
  {
    CBitStream w(&b, false);
    SeriesEncode::SnapshotTicks(w, ticks, goods.GetPriceScale(), true);
  }
  b.readMode = true;
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeSnapshotTicks(bits, &series, 2), 0);
  const auto* r = reinterpret_cast<const CSnapshotTickRecord*>(series.store.At(1));
  EXPECT_EQ(+r->time, 93006u);
  EXPECT_EQ(+r->price, 3202u);
  EXPECT_EQ(CompactNumber().SetWord(r->trades).GetValue(), 51990);
}

}  // namespace

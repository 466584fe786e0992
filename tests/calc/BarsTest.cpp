// The bar layouts the engine reads, by data kind, through the static accessors and in a run.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/calc/CalcTestSupport.h"

using namespace calctest;

namespace {

struct Layout {
  int period;
  int size;
  int price;   // offset of the price (or open) field
  int volume;
};

void Put(std::vector<uint8_t>& bytes, int record, int size, int offset, double v) {
  std::memcpy(bytes.data() + record * size + offset, &v, 8);
}

}  // namespace

TEST(CalcBars, AccessorsFollowEachLayout) {
  const Layout layouts[] = {{13, 40, 8, 16}, {2, 444, 8, 24}, {5, 36, 4, 20}};
  for (const Layout& l : layouts) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(l.size) * 3, 0);
    for (int i = 0; i < 3; ++i) {
      const uint32_t t = 2601020931u + static_cast<uint32_t>(i);
      std::memcpy(bytes.data() + i * l.size, &t, 4);
      Put(bytes, i, l.size, l.price, 10.0 + i);
      Put(bytes, i, l.size, l.volume, 100.0 * (i + 1));
    }
    const void* bars = bytes.data();
    EXPECT_EQ(CQRIndBase::GetTime(bars, 2, l.period), 2601020933u) << l.period;
    for (auto get : {&CQRIndBase::GetOpen, &CQRIndBase::GetHigh, &CQRIndBase::GetLow, &CQRIndBase::GetClose})
      EXPECT_EQ(get(bars, 1, l.period), 11.0) << l.period;
    EXPECT_EQ(CQRIndBase::GetVolume(bars, 2, l.period), 300.0) << l.period;

    // A run over the same records.
    CQRIndBase ind;
    ASSERT_EQ(Prepare(ind, "", "A:MA(C,2);B:SUM(V,0);"), 0);
    ind.m_nPeriod = static_cast<int16_t>(l.period);
    ind.m_pBars = bars;
    ind.m_nBarCount = 3;
    ind.m_nEndBar = 3;
    ind.Alloc(3);
    ASSERT_EQ(ind.Calc(0, 3), 1);
    EXPECT_EQ(Line(ind, 0)[2], 11.5) << l.period;
    EXPECT_EQ(Line(ind, 1)[2], 600.0) << l.period;
  }

  // The 180-byte K-line bar: open, high, low, close, amount, volume from byte 8.
  const Bars k = Walk(3, 4);
  EXPECT_EQ(CQRIndBase::GetTime(k.bytes.data(), 1, 4), k.time[1]);
  EXPECT_EQ(CQRIndBase::GetOpen(k.bytes.data(), 1, 4), k.open[1]);
  EXPECT_EQ(CQRIndBase::GetHigh(k.bytes.data(), 1, 4), k.high[1]);
  EXPECT_EQ(CQRIndBase::GetLow(k.bytes.data(), 1, 4), k.low[1]);
  EXPECT_EQ(CQRIndBase::GetClose(k.bytes.data(), 1, 3), k.close[1]);
  EXPECT_EQ(CQRIndBase::GetVolume(k.bytes.data(), 2, 4), k.volume[2]);
  double amount;
  std::memcpy(&amount, k.bytes.data() + 180 + 40, 8);
  EXPECT_EQ(amount, k.amount[1]);
}

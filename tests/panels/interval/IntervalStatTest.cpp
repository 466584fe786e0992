// Interval statistics over day bars written by hand: every kind, the span's edges and the cases
// that have no value.
#include <gtest/gtest.h>

#include <vector>

#include "calc/BarRecords.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "panels/interval/IntervalStat.h"

namespace quotarium::test {
namespace {

// Runs CIntervalStat over three hand-written day bars whose results can be worked out on paper.
// Bar fills one record, kBars holds the series, and the fixture's Compute passes it on together
// with a stock from the shared goods table. One test goes through the kinds 0 to 7, one through
// the inputs that yield no value, and the last through names, captions and value texts.
CKLineBar Bar(std::uint32_t date, double o, double h, double l, double c, double amount, double volume) {
  CKLineBar b;
  b.time = date;
  b.open = o;
  b.high = h;
  b.low = l;
  b.close = c;
  b.amount = amount;
  b.volume = volume;
  return b;
}

// Dates are plain yyyymmdd numbers in ascending order. The gap between 3 and 6 January lets a test
// choose a span that lies between two bars.
const std::vector<CKLineBar> kBars = {
    Bar(20250102, 10.0, 11.0, 9.0, 10.5, 1000, 100),
    Bar(20250103, 10.5, 12.0, 10.0, 11.5, 2400, 200),
    Bar(20250106, 11.5, 11.8, 10.8, 11.0, 1100, 100),
};

struct IntervalStatTest : ::testing::Test {
  CGoods* goods = nullptr;
  void SetUp() override {
    goods = GoodsFindOrAdd(600100);
    // Set again for each test, because the record stays in the goods table and one test changes
    // the share count to 0.
    goods->floatShares = CompactNumber(1000000);
  }
  bool Compute(int kind, std::uint32_t from, std::uint32_t to, double& out,
               const std::vector<CKLineBar>& bars = kBars) {
    CIntervalStat stat;
    stat.m_nKind = kind;
    return stat.Compute(out, goods, bars.data(), static_cast<int>(bars.size()), from, to);
  }
};

TEST_F(IntervalStatTest, EveryKindOverTheSpan) {
  // Kinds 1, 2, 6 and 7 are measured against the close of the bar before the span, or against the
  // first bar's open if none comes before. From 3 to 6 January the base is 10.5, the high 12.0 and
  // the low 10.0, so the amplitude is 2.0 / 10.5 * 100, about 19.05.
  struct Case {
    int kind;
    std::uint32_t from, to;
    double expected;
    const char* what;
  } cases[] = {
      {0, 0, 20991231, 100.0 * 10000 / 1000000, "an open start: the last bar only"},
      {0, 20250101, 20991231, 400.0 * 10000 / 1000000, "turnover by the stored shares"},
      {1, 20250103, 20250106, 11.0 / 10.5 * 100 - 100, "change against the close before the span"},
      {1, 20250103, 20250103, 11.5 / 10.5 * 100 - 100, "from = to: that day against the day before"},
      {1, 20241201, 20250102, 10.5 / 10.0 * 100 - 100, "a span before the first bar takes its open"},
      {2, 20250103, 20250106, (12.0 - 10.0) / 10.5 * 100, "amplitude"},
      {3, 20250101, 20250106, 400, "volume"},
      {4, 20250103, 20250106, 3500, "amount"},
      {5, 20250101, 20250106, 4500.0 / 400 * 10, "average price"},
      {6, 20250103, 20250106, 12.0 / 10.5 * 100 - 100, "largest rise"},
      {7, 20250103, 20250106, 10.0 / 10.5 * 100 - 100, "largest fall"},
  };
  for (const Case& c : cases) {
    // Starts at a value that none of the cases expects, so a result that was never written is
    // noticed.
    double out = -1;
    ASSERT_TRUE(Compute(c.kind, c.from, c.to, out)) << c.what;
    EXPECT_NEAR(out, c.expected, 1e-9) << c.what;
  }
}

TEST_F(IntervalStatTest, NothingToComputeFromLeavesTheValueAlone) {
  std::vector<CKLineBar> zeroBase = kBars;
  // Only the first bar's open is cleared, and it serves as the base just when the span reaches
  // back to that bar, hence the span ending on 2 January below.
  zeroBase[0].open = 0;
  std::vector<CKLineBar> noVolume = kBars;
  for (CKLineBar& b : noVolume) b.volume = 0;
  // One variable goes through all the failing calls, so the single check at the end covers each of
  // them.
  double out = 42;
  EXPECT_FALSE(Compute(1, 20250107, 20250110, out)) << "after the last bar";
  EXPECT_FALSE(Compute(1, 20240101, 20241231, out)) << "before the first bar";
  EXPECT_FALSE(Compute(1, 20250104, 20250105, out)) << "between two bars";
  EXPECT_FALSE(Compute(8, 20250101, 20250106, out)) << "unknown kind";
  for (int kind : {1, 2, 6, 7}) EXPECT_FALSE(Compute(kind, 20250101, 20250102, out, zeroBase)) << "zero base " << kind;
  EXPECT_FALSE(Compute(5, 20250101, 20250106, out, noVolume)) << "no volume";
  goods->floatShares = CompactNumber(0);
  EXPECT_FALSE(Compute(0, 20250101, 20250106, out)) << "no shares";
  CIntervalStat stat;
  // A count of 0 must be refused even though the pointer is valid.
  EXPECT_FALSE(stat.Compute(out, goods, kBars.data(), 0, 0, 0));
  EXPECT_FALSE(stat.Compute(out, nullptr, kBars.data(), 3, 0, 0));
  EXPECT_EQ(out, 42);
}

TEST_F(IntervalStatTest, NamesCaptionsAndValueTexts) {
  // The order is from date, to date, kind.
  CIntervalStat stat{20250102, 20250630, 6};
  EXPECT_EQ(stat.GetName(), "阶段最大涨幅");
  EXPECT_EQ(stat.GetCaption(), "阶段最大涨幅:统计时段 2025/01/02-2025/06/30");
  EXPECT_EQ(stat.FormatValue(3.14159, goods), "3.14%");
  // 12 lies outside the kinds 0 to 7 tested above, yet GetName still gives a name, the turnover
  // one.
  stat.m_nKind = 12;
  EXPECT_EQ(stat.GetName(), "阶段换手");
  stat.m_nKind = 4;
  // Amounts are scaled to units of 100,000,000 with three decimals: 1.234567899 becomes 1.235.
  EXPECT_EQ(stat.FormatValue(123456789.9, goods), "1.235亿");
  stat.m_nKind = 5;
  EXPECT_EQ(stat.FormatValue(12.3456, goods), "12.35");
  // The number of decimals depends on the security, so the expected text asks the same function
  // that tells three-decimal prices apart.
  EXPECT_EQ(stat.FormatValue(1.2346, GoodsFindOrAdd(500001)), IsThreeDecimalPrice(500001) ? "1.235" : "1.23");
}

}  // namespace
}  // namespace quotarium::test

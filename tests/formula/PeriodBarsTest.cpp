// Bars of other periods and stocks for formulas bound to stocks: the own bars merged, another
// stock's from a temporary bar series over the quote caches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/streams/CompactNumber.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/Feeders.h"
#include "net/series/SeriesKinds.h"
#include "platform/sys/Profile.h"
#include "tests/formula/FormulaTestSupport.h"
#include "tests/support/TestEnvironment.h"

using formulatest::Formula;
using formulatest::Record;

namespace {

// All four prices take the same close, so a merged bar's values depend only on which days fall
// into it. The volume goes through CompactNumber because the record stores its packed word.
CBarRecord PeriodDayBar(uint32_t time, uint32_t close, int64_t volume) {
  CBarRecord b;
  b.time = time;
  b.open = b.high = b.low = b.close = close;
  b.volume = CompactNumber(volume).GetWord();
  return b;
}

class PeriodBarsTest : public ::testing::Test {
 protected:
  // The caches are published globally only after OpenAll has succeeded, and the other stock's bars
  // are added once caches, series kinds and both dates are in place.
  void SetUp() override {
    m_caches.SetFolder(m_dir.str());
    ASSERT_EQ(m_caches.OpenAll(), 0);
    SetQuoteCaches(&m_caches);
    RegisterSeriesKinds();
    GetMarketClock().marketDate = 20110110;
    GlobalClock().date = 20110110;
    WriteProfileInt("System", "MultiDay", 1);
    m_other = Record(kMarketShanghai, 600010);
    m_other->lastClose = 0;
    // Days of two weeks: 01-03 .. 01-07 and 01-10.
    AddBars(*m_other, 0,
            {PeriodDayBar(20110103, 1000, 1), PeriodDayBar(20110105, 1100, 2), PeriodDayBar(20110107, 1200, 3),
             PeriodDayBar(20110110, 1300, 4)},
            false);
  }
  // The series go first, while the caches are still published. The global pointer must then be
  // cleared because m_caches dies with the fixture, and the 256 factory slots are emptied so that
  // later tests start without these kinds.
  void TearDown() override {
    m_other->ReleaseAllSeries();
    SetQuoteCaches(nullptr);
    for (uint16_t k = 0; k < 256; ++k) SetSeriesFactory(k, nullptr);
    GetMarketClock().marketDate = 0;
  }

  quotarium::test::TempDir m_dir;
  CQuoteCaches m_caches;
  CGoods* m_other = nullptr;
};

TEST_F(PeriodBarsTest, AnotherStocksBarsComeFromItsSeries) {
  CStockInd ind;
  void* bars = nullptr;
  int count = -1;
  ind.GetStockPeriodBars(m_other->GetId(), 4, 2, bars, count);
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(count, 2);
  const auto* weeks = static_cast<const CKLineBar*>(bars);
  // A week's bar carries the date of its last day. Its close is the stored 1200 in thousandths,
  // and its volume is 1 + 2 + 3 = 6.
  EXPECT_EQ(+weeks[0].time, 20110107u);
  EXPECT_NEAR(+weeks[0].close, 1.2, 1e-9);
  EXPECT_NEAR(+weeks[0].volume, 6, 1e-6);
  EXPECT_EQ(+weeks[1].time, 20110110u);
  std::free(bars);

  // A refused request leaves both out parameters as they were, which the null and the -1 set here
  // make visible.
  bars = nullptr;
  count = -1;
  ind.GetStockPeriodBars(m_other->GetId(), 13, 1, bars, count);  // not a bar period
  ind.GetStockPeriodBars(MakeSecurityId(kMarketShanghai, 699990), 4, 2, bars, count);  // no such stock
  EXPECT_EQ(bars, nullptr);
  EXPECT_EQ(count, -1);
}

// A daily formula of one stock reading the other stock's close and its own weekly close.
TEST_F(PeriodBarsTest, FormulasReadOtherStocksAndPeriods) {
  CStockInd ind = Formula(0, "REFS", "", "X:\"SH600010$CLOSE\";W:\"CLOSE#WEEK\";");
  ASSERT_EQ(ind.Prepare(MakeSecurityId(1, 600011), 4, 1), 0);
  std::vector<CKLineBar> own(4);
  const uint32_t times[] = {20110103, 20110105, 20110107, 20110110};
  for (int i = 0; i < 4; ++i) {
    own[static_cast<std::size_t>(i)].time = times[i];
    own[static_cast<std::size_t>(i)].close = 20 + i;
  }
  ASSERT_NE(ind.Run(Record(1, 600011), own.data(), 4, 0, 4, 0), 0) << ind.GetCalcError();
  const double* x = ind.m_arrExp[0].m_pValue;
  const double* w = ind.m_arrExp[1].m_pValue;
  EXPECT_NEAR(x[0], 1.0, 1e-9);
  EXPECT_NEAR(x[3], 1.3, 1e-9);
  // The weekly close is laid over each day of its week, so even 01-03 reads the 22 of 01-07. The
  // bar of 01-10 begins the next week and reads its own 23.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w[i], 22) << i;  // the week's last close
  EXPECT_EQ(w[3], 23);
  ind.Finish();
}

}  // namespace

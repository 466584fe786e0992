/*
 * Exercises CStockInd on goods records obtained through Record and on small hand-made bars: field
 * lookups, parameter values, binding to a stock, merging of bars and running formulas. Some tests
 * set the bar pointer and range directly to reach a single method, while others take the full path
 * of Prepare, Run, reading m_pValue and Finish. The goods records and the formula library are
 * shared by the whole process, so tests that store parameters or formulas there take them out
 * again at their end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "calc/BarRecords.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/SecurityId.h"
#include "formula/IndLibrary.h"
#include "tests/formula/FormulaTestSupport.h"

using formulatest::Formula;
using formulatest::Record;

// Each item number must give the expected field number, and the value read through the item must
// equal the record's own value for that field. Several items may share a field: 20, 34 and 35 all
// lead to 6.
TEST(StockIndTest, DynaInfoItemsMapToGoodsFields) {
  CGoods* g = Record(1, 600001);
  g->avgBidPrice = 12340;
  g->ladderPrices[CGoods::BidIndex(3)] = 11110;
  g->last = 12000;
  CStockInd ind;
  const struct {
    int item;
    int field;
  } table[] = {{3, 0}, {7, 4}, {8, 500}, {20, 6}, {34, 6}, {35, 6}, {36, 113}, {30, 113}, {37, -162},
               {52, 5}, {58, -164}, {66, -201}, {67, -202}, {68, -203}};
  for (const auto& row : table) {
    EXPECT_EQ(CStockInd::DynaInfoField(row.item), row.field) << row.item;
    EXPECT_EQ(ind.GetDynaInfo(g->GetId(), row.item), g->GetFieldDouble(row.field)) << row.item;
  }
  // The comparisons in the loop would also hold if both sides were zero, so one item is required
  // to carry a real value.
  EXPECT_NE(ind.GetDynaInfo(g->GetId(), 34), 0.0);
  // Items without a field answer -9999 as the field number, and reading them gives 0 instead of
  // passing that number on as a value.
  for (int item : {2, 45, 46, 47, 59, 65, 69, 100, -1}) {
    EXPECT_EQ(CStockInd::DynaInfoField(item), -9999) << item;
    EXPECT_EQ(ind.GetDynaInfo(g->GetId(), item), 0.0) << item;
  }
}

// The defaults for an unknown stock are not all zero: the kind is 10 and the limit ratio 0.1, so
// callers cannot take 0 as the sign of a missing record. HasStock is the call that tells.
TEST(StockIndTest, MissingStockAnswersDefaults) {
  CStockInd ind;
  const uint32_t key = MakeSecurityId(1, 699999);
  EXPECT_EQ(ind.GetDynaInfo(key, 7), 0.0);
  EXPECT_EQ(ind.GetFinance(key, 1), 0.0);
  EXPECT_EQ(ind.GetFloatLots(key), 0.0);
  EXPECT_EQ(ind.GetStockKind(key), 10);
  EXPECT_EQ(ind.GetLimitRatio(key), 0.1);
  EXPECT_EQ(ind.HasStock(key), 0);
  EXPECT_EQ(ind.HasStock(Record(1, 600001)->GetId()), 1);
}

// Minute times are written as YYMMDDhhmm, so 1012200931 is 09:31 on 2010-12-20 and matches the
// trading date. The same minute on 12-17 belongs to another day and gives 0.
TEST(StockIndTest, TodayMinuteNumberOnlyForTheTradingDate) {
  GetMarketClock().tradingDate = 20101220;
  CStockInd ind;
  const uint32_t key = MakeSecurityId(1, 600001);
  EXPECT_EQ(ind.GetTodayMinuteNo(key, 1012200931), TimeToMinute(931, 1) + 1);
  EXPECT_EQ(ind.GetTodayMinuteNo(key, 1012170931), 0);
}

// A value set on the formula itself wins over the stock's stored value, that over the library's,
// and that over the default. The sources are added from weakest to strongest and the weaker ones
// stay in place, so the answers 9, 20, 30 and 5 show which one was taken.
TEST(StockIndTest, ParameterPrecedence) {
  CGoods* g = Record(1, 600002);
  CStockInd ind = Formula(1, "PX", "N(1,100,9);\r\nM(1,100,3);", "A:MA(CLOSE,N)+M;");
  std::string msg;
  int s = 0, e = 0;
  ASSERT_EQ(ind.Str2Param(ind.m_strParam, msg, s, e), 0);
  ind.m_nPeriod = 4;
  ind.m_nMultiplier = 1;
  EXPECT_EQ(ind.GetParamValue(0), 9.0);  // default
  EXPECT_EQ(ind.GetParamValue(2), 0.0);
  EXPECT_EQ(ind.GetParamValue(-1), 0.0);

  CParamValue global;
  // The entry repeats the formula's class, name, period and multiplier along with the parameter's
  // name, so that the lookup for N matches it.
  global.m_nClass = 1;
  global.m_strIndName = "PX";
  global.m_strParamName = "N";
  global.m_nPeriod = 4;
  global.m_nMultiplier = 1;
  global.m_dValue = 20;
  InsertParamValue(IndLibrary().m_arrParamValue, global);
  EXPECT_EQ(ind.GetParamValue(0), 20.0);

  ind.BindGoods(g);
  ind.SetStockParam(0, 30);
  ind.SetStockParam(5, 1);  // out of range: nothing stored
  EXPECT_EQ(g->params.size(), 1u);
  EXPECT_EQ(ind.GetParamValue(0), 30.0);
  ind.m_nPeriod = 3;  // another period has no stored values
  EXPECT_EQ(ind.GetParamValue(0), 9.0);
  ind.m_nPeriod = 4;

  ind.m_bAltParam = 1;  // the negated class (-1) finds neither list
  EXPECT_EQ(ind.GetParamValue(0), 9.0);
  ind.m_bAltParam = 0;

  ind.m_arrParam[0].m_bSetValue = 1;
  ind.m_arrParam[0].m_dValue = 5;
  EXPECT_EQ(ind.GetParamValue(0), 5.0);

  CStockInd unbound = Formula(1, "PX", "N(1,100,9);", "A:C;");
  ASSERT_EQ(unbound.Str2Param(unbound.m_strParam, msg, s, e), 0);
  unbound.SetStockParam(0, 40);  // unbound: nothing stored
  // The answer is still the library's 20, so the 40 went neither to a stock nor into the shared
  // list.
  EXPECT_EQ(unbound.GetParamValue(0), 20.0);
  ind.BindGoods(nullptr);
  IndLibrary().m_arrParamValue.clear();
  g->params.clear();
}

// The chart stores a stock's parameters while a screening or column worker reads that stock's
// values with a formula of its own: the worker sees the value before or after a store, never a list
// being rewritten. Nothing orders the two threads, so ThreadSanitizer sees any unguarded access.
TEST(StockIndTest, StockParametersAreStoredWhileAWorkerReadsThem) {
  CGoods* g = Record(1, 600007);
  CStockInd chart = Formula(1, "PW", "N(1,100,9);\r\nM(1,100,3);", "A:MA(CLOSE,N)+M;");
  std::string msg;
  int s = 0, e = 0;
  ASSERT_EQ(chart.Str2Param(chart.m_strParam, msg, s, e), 0);
  chart.m_nPeriod = 4;
  chart.m_nMultiplier = 1;
  // The copy is made after the parameters are parsed and the period is set, so both formulas look
  // up the same values. Each thread then works on its own formula, and the goods record is what
  // they share.
  CStockInd worker(chart);
  chart.BindGoods(g);
  worker.BindGoods(g);
  std::vector<double> seen;
  std::thread reader([&] {
    for (int i = 0; i < 50; ++i) seen.push_back(worker.GetParamValue(0));
  });
  // N and M in turn: the list grows by both, then their values are rewritten.
  for (int v = 10; v < 60; ++v) chart.SetStockParam(v % 2, v);
  reader.join();
  // The index is v % 2, so N receives the even values 10 to 58 and M the odd ones 11 to 59. An odd
  // number among the reads of N would be M's value, taken from a list in the middle of a change.
  for (double v : seen) EXPECT_TRUE(v == 9.0 || (v >= 10 && v < 60 && static_cast<int>(v) % 2 == 0)) << v;
  EXPECT_EQ(worker.GetParamValue(0), 58.0);
  EXPECT_EQ(worker.GetParamValue(1), 59.0);
  chart.BindGoods(nullptr);
  worker.BindGoods(nullptr);
  g->params.clear();
}

// SetStockKey takes a reference on the record while BindGoods does not, and the formula must
// remember which of the two made its binding. Counts are compared with those at the start because
// the records may already be referenced elsewhere.
TEST(StockIndTest, CountedBindingIsReleasedOnceWhenReplaced) {
  CGoods* a = Record(1, 600003);
  CGoods* b = Record(1, 600004);
  const int a0 = a->refCount, b0 = b->refCount;
  {
    CStockInd ind;
    ind.SetStockKey(a->GetId());
    EXPECT_EQ(a->refCount, a0 + 1);
    ind.BindGoods(a);  // the same record stays counted
    EXPECT_EQ(a->refCount, a0 + 1);
    ind.BindGoods(nullptr);  // the counted bind is replaced
    EXPECT_EQ(a->refCount, a0);
    EXPECT_EQ(ind.GetBoundGoods(), nullptr);
    EXPECT_EQ(ind.m_nStockKey, 0u);
  }
  EXPECT_EQ(a->refCount, a0);  // the destructor released nothing more
  {
    CStockInd ind;
    ind.BindGoods(a);  // uncounted
    EXPECT_EQ(ind.m_nStockKey, a->GetId());
    ind.BindGoods(nullptr);
    EXPECT_EQ(a->refCount, a0);
    ind.SetStockKey(a->GetId());
    ind.SetStockKey(b->GetId());
    EXPECT_EQ(a->refCount, a0);
    EXPECT_EQ(b->refCount, b0 + 1);
    CStockInd copy(ind);  // copies hold no reference
    CStockInd assigned;
    // Three formulas now point at b but only ind holds a reference. When all three are destroyed
    // at the end of the block, the count must fall by exactly one.
    assigned = ind;
    EXPECT_EQ(copy.GetBoundGoods(), b);
    EXPECT_EQ(b->refCount, b0 + 1);
  }
  EXPECT_EQ(b->refCount, b0);
}

TEST(StockIndTest, ClassThreeCaptionShowsTheDescription) {
  CStockInd candle = Formula(3, "早晨之星", "", "K:C>O;");
  candle.m_strDescribe = "早晨之星形态";
  EXPECT_EQ(candle.GetText(), "早晨之星\r\n-\n\r早晨之星形态");
  CStockInd ind = Formula(0, "MA", "", "A:C;");
  ind.m_strDescribe = "均线";
  EXPECT_EQ(ind.GetText(), "MA");
}

namespace {

// Bar i opens at 10 + i and closes half a point higher, with a range of one point either side of
// the open, so merged values can be worked out from the indices. Dates are made by plain addition,
// which stays within January for up to 31 bars.
std::vector<CKLineBar> DayBars(int n) {
  std::vector<CKLineBar> bars(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    CKLineBar& b = bars[static_cast<std::size_t>(i)];
    b.time = 20100101 + static_cast<uint32_t>(i);
    b.open = 10 + i;
    b.close = 10.5 + i;
    b.high = 11 + i;
    b.low = 9 + i;
    b.volume = 100;
    b.amount = 1000;
  }
  return bars;
}

}  // namespace

TEST(StockIndTest, PeriodBarsMergeTheOwnBarsOnlyForMinutesAndDays) {
  CGoods* g = Record(1, 600005);
  std::vector<CKLineBar> bars = DayBars(12);  // 2010-01-01 (a Friday) .. 01-12, weeks from Monday
  CStockInd ind;
  ind.BindGoods(g);
  ind.m_nPeriod = 4;
  ind.m_nMultiplier = 1;
  ind.m_pBars = bars.data();
  ind.m_nBarCount = 12;
  ind.m_nFirstBar = 0;
  ind.m_nEndBar = 12;
  void* out = nullptr;
  int count = -1;
  // The first week holds bars 0 to 2, Friday to Sunday, and closes at 12.5. The second holds bars
  // 3 to 9: open 13, close 19.5, high 11 + 9 = 20, low 9 + 3 = 12 and volume 7 * 100. The last two
  // bars form an unfinished third week.
  ind.GetPeriodBars(4, 2, out, count);  // weeks of the calendar
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(count, 3);
  const auto* merged = static_cast<const CKLineBar*>(out);
  EXPECT_EQ(+merged[0].time, 20100103u);
  EXPECT_EQ(+merged[0].open, 10);
  EXPECT_EQ(+merged[0].close, 12.5);
  EXPECT_EQ(+merged[1].open, 13);
  EXPECT_EQ(+merged[1].close, 19.5);
  EXPECT_EQ(+merged[1].high, 20);
  EXPECT_EQ(+merged[1].low, 12);
  EXPECT_EQ(+merged[1].volume, 700);
  EXPECT_EQ(+merged[2].time, 20100112u);
  std::free(out);

  out = nullptr;
  // With the first readable bar at 3 and the end exclusive at 12, nine bars go into the one month:
  // volume 900, and the open is bar 3's 13 instead of bar 0's 10.
  ind.m_nFirstBar = 3;  // only the readable bars merge
  ind.GetPeriodBars(4, 3, out, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(+static_cast<const CKLineBar*>(out)[0].open, 13);
  EXPECT_EQ(+static_cast<const CKLineBar*>(out)[0].volume, 900);
  std::free(out);

  out = nullptr;
  count = -1;
  ind.m_nPeriod = 13;  // ticks
  ind.GetPeriodBars(4, 1, out, count);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(count, -1);
  ind.m_nPeriod = 4;
  ind.BindGoods(nullptr);
  ind.GetPeriodBars(4, 2, out, count);  // unbound
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(count, -1);
}

TEST(StockIndTest, MinuteBarsMergeWithinTheirSession) {
  CGoods* g = Record(1, 600005);
  std::vector<CKLineBar> bars(6);
  const uint32_t times[] = {1012200931, 1012200932, 1012200933, 1012200934, 1012210931, 1012210932};
  for (int i = 0; i < 6; ++i) {
    bars[static_cast<std::size_t>(i)].time = times[i];
    bars[static_cast<std::size_t>(i)].close = i;
    bars[static_cast<std::size_t>(i)].high = i;
    bars[static_cast<std::size_t>(i)].low = i;
    bars[static_cast<std::size_t>(i)].volume = 1;
  }
  CStockInd ind;
  ind.BindGoods(g);
  ind.m_nPeriod = 3;
  ind.m_nMultiplier = 1;
  ind.m_pBars = bars.data();
  ind.m_nBarCount = ind.m_nEndBar = 6;
  void* out = nullptr;
  int count = 0;
  ind.GetPeriodBars(3, 2, out, count);
  // The four minutes of 12-20 make two bars and the two of 12-21 a third, each stamped with its
  // last minute. The second bar joins bars 2 and 3, so its close is 3.
  ASSERT_EQ(count, 3);  // two minutes of the session a bar, never across days
  const auto* merged = static_cast<const CKLineBar*>(out);
  EXPECT_EQ(+merged[0].time, 1012200932u);
  EXPECT_EQ(+merged[0].volume, 2);
  EXPECT_EQ(+merged[1].time, 1012200934u);
  EXPECT_EQ(+merged[1].close, 3);
  EXPECT_EQ(+merged[2].time, 1012210932u);
  EXPECT_EQ(+merged[2].volume, 2);
  std::free(out);
}

TEST(StockIndTest, CheckedLineIsAppendedOrRefused) {
  CStockInd ind = Formula(0, "CK", "N(1,100,5);", "A:MA(CLOSE,N);");
  ASSERT_EQ(ind.Prepare(MakeSecurityId(1, 600001), 4, 1), 0);
  std::string error;
  EXPECT_EQ(ind.AddCheckedLine("A>REF(A,1)", error), 1);
  EXPECT_EQ(ind.m_arrExp.size(), 2u);
  EXPECT_EQ(ind.m_arrExp[1].m_strName, "__Temp__");
  EXPECT_EQ(ind.m_arrExp[1].m_nID, -1);
  // A line that does not parse returns -1 with an error text and must leave the expressions as
  // they were, so the formula can still run.
  EXPECT_EQ(ind.AddCheckedLine("A>>", error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ind.m_arrExp.size(), 2u);

  std::vector<CKLineBar> bars = DayBars(10);
  ASSERT_NE(ind.Run(Record(1, 600001), bars.data(), 10, 0, 9, 0), 0);
  // The average covers the closes of bars 5 to 9 and is 17.5. One bar earlier it was 16.5, so the
  // appended line A>REF(A,1) gives 1.
  EXPECT_DOUBLE_EQ(ind.m_arrExp[0].m_pValue[9], (15.5 + 16.5 + 17.5 + 18.5 + 19.5) / 5);
  EXPECT_EQ(ind.m_arrExp[1].m_pValue[9], 1.0);
  ind.Finish();
  EXPECT_EQ(ind.GetBoundGoods(), nullptr);
}

TEST(StockIndTest, ReaderFindsLibraryIndicatorsByName) {
  CIndLibrary& lib = IndLibrary();
  lib.m_arrInd.InsertSorted(Formula(0, "BASEX", "N(1,100,3);", "M:MA(CLOSE,N);"));
  CStockExpReader reader;
  EXPECT_NE(reader.FindFormula("BASEX"), nullptr);
  EXPECT_EQ(reader.FindFormula("NOSUCH"), nullptr);
  EXPECT_EQ(reader.StockExists(Record(1, 600001)->GetId()), 1);
  EXPECT_EQ(reader.StockExists(MakeSecurityId(1, 699998)), 0);

  // USEX names BASEX only in its text, so the library must hold BASEX before Prepare. With the
  // default N of 3, the last three closes average 13.5 and the result is 27.
  CStockInd user = Formula(0, "USEX", "", "U:BASEX.M*2;");
  EXPECT_EQ(user.Prepare(MakeSecurityId(1, 600001), 4, 1), 0);
  std::vector<CKLineBar> bars = DayBars(5);
  ASSERT_NE(user.Run(nullptr, bars.data(), 5, 0, 4, 0), 0);
  EXPECT_DOUBLE_EQ(user.m_arrExp[0].m_pValue[4], 2 * (12.5 + 13.5 + 14.5) / 3);
  user.Finish();
  // The search key needs only the class and the name, so a formula with an empty body finds the
  // entry to remove.
  lib.m_arrInd.RemoveAt(lib.m_arrInd.Find(Formula(0, "BASEX", "", "")));
}

// Golden tables for the functions of the language: small series worked by hand, and longer
// series checked against direct loops written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/calc/CalcTestSupport.h"

using namespace calctest;

namespace {

// One table row. closes and want hold one entry per bar, so a new row needs both at the same
// length.
struct FunctionCase {
  const char* formula;
  std::vector<double> closes;
  std::vector<double> want;
};

}  // namespace

// SMA(C,3,1) starts from the first close, then weighs the new close 1/3 and the previous result
// 2/3: 1, (2+2*1)/3 = 4/3, (3+2*4/3)/3 = 17/9. STD divides by N-1, so 1, 2, 3 gives sqrt(2/2) = 1;
// AVEDEV divides by N and gives 2/3.
TEST(CalcFunctions, HandWorkedTables) {
  // n marks a bar without a value. MA, WMA, STD, AVEDEV and SLOPE give it until N bars exist; SUM,
  // HHV, LLV and COUNT work with the bars there are. Division by zero gives it too.
  const double n = NaN;
  // LLVBARS(C,3) meets the low 1 twice and counts from the later bar. LONGCROSS(C,3,3) stays 0
  // because only two bars lie below 3 before either cross. PEAKBARS reads 0 at 12 but 3 at the 11
  // after 9, since 13 still follows, so a value can depend on later bars. NOT C>1 gives 1 for C=1,
  // so NOT covers the whole comparison.
  const std::vector<FunctionCase> cases = {
      {"MA(C,3)", {1, 2, 3, 4, 5}, {n, n, 2, 3, 4}},
      {"REF(C,1)", {1, 2, 3, 4, 5}, {n, 1, 2, 3, 4}},
      {"REF(C,BARSCOUNT(C)-1)", {7, 2, 3}, {7, 7, 7}},
      {"SUM(C,2)", {1, 2, 3, 4, 5}, {1, 3, 5, 7, 9}},
      {"SUM(C,0)", {1, 2, 3, 4, 5}, {1, 3, 6, 10, 15}},
      {"HHV(C,2)", {3, 1, 4, 1, 5}, {3, 3, 4, 4, 5}},
      {"LLV(C,0)", {3, 1, 4, 0.5, 5}, {3, 1, 1, 0.5, 0.5}},
      {"HHVBARS(C,3)", {3, 1, 4, 1, 5}, {0, 1, 0, 1, 0}},
      {"LLVBARS(C,3)", {3, 1, 4, 1, 5}, {0, 0, 1, 0, 1}},
      {"COUNT(C>2,3)", {1, 3, 4, 2, 5}, {0, 1, 2, 2, 2}},
      {"COUNT(C>2,0)", {1, 3, 4, 2, 5}, {0, 1, 2, 2, 3}},
      {"EVERY(C>2,2)", {1, 3, 4, 2, 5}, {0, 0, 1, 0, 0}},
      {"EXIST(C>4,2)", {1, 3, 4, 2, 5}, {0, 0, 0, 0, 1}},
      {"CROSS(C,3)", {1, 3, 4, 2, 5}, {0, 0, 1, 0, 1}},
      {"LONGCROSS(C,3,2)", {1, 2, 4, 2, 2, 5}, {0, 0, 1, 0, 0, 1}},
      {"LONGCROSS(C,3,3)", {1, 2, 4, 2, 2, 5}, {0, 0, 0, 0, 0, 0}},
      {"BARSLAST(C>3)", {1, 5, 2, 2, 6}, {n, 0, 1, 2, 0}},
      {"BARSCOUNT(REF(C,2))", {1, 2, 3, 4, 5}, {n, n, 1, 2, 3}},
      {"FILTER(C>0,2)", {1, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 0, 0}},
      {"SMA(C,3,1)", {1, 2, 3}, {1, 4.0 / 3, 17.0 / 9}},
      {"EMA(C,3)", {1, 2, 3}, {1, 1.5, 2.25}},
      {"DMA(C,0.5)", {1, 2, 3}, {1, 1.5, 2.25}},
      {"WMA(C,3)", {1, 2, 3, 4}, {n, n, 14.0 / 6, 20.0 / 6}},
      {"STD(C,3)", {1, 2, 3, 4}, {n, n, 1, 1}},
      {"AVEDEV(C,3)", {1, 2, 3, 6}, {n, n, 2.0 / 3, 14.0 / 9}},
      {"SLOPE(C,3)", {1, 2, 3, 6}, {n, n, 1, 2}},
      {"PEAKBARS(3,10,1)", {10, 12, 10, 9, 11, 13, 11}, {n, 0, 1, 2, 3, 0, 1}},
      {"PEAKBARS(3,10,2)", {10, 12, 10, 9, 11, 13, 11}, {n, n, n, n, n, 4, 5}},
      {"TROUGHBARS(3,10,1)", {10, 12, 10, 9, 11, 13, 11}, {0, 1, 2, 0, 1, 2, 0}},
      {"IF(C>2,C,-C)", {1, 3}, {-1, 3}},
      {"IFF(C>2,1,0)", {1, 3}, {0, 1}},
      {"BETWEEN(C,2,4)", {1, 2, 3, 4, 5}, {0, 1, 1, 1, 0}},
      {"BETWEEN(C,4,2)", {1, 3, 5}, {0, 1, 0}},
      {"NOT(C>2)", {1, 3}, {1, 0}},
      {"ROUND(C)", {1.4, 1.5, -2.5}, {1, 2, -3}},
      {"C/(C-2)", {1, 2, 4}, {-1, n, 2}},
      {"C>REF(C,1)", {1, 2, 1}, {0, 1, 0}},
      {"C<>REF(C,1)", {1, 2, 2}, {0, 1, 0}},
      {"C!=1 AND C=2", {1, 2, 3}, {0, 1, 0}},
      {"C==1 OR C>=3", {1, 2, 3}, {1, 0, 1}},
      {"NOT C>1 && !(C>2)", {1, 2, 3}, {1, 0, 0}},
      {"-C+2*3-4/2", {1}, {3}},
      {"2*(C+1)", {1}, {4}},
      {"40.000000 {comment} + C // trailing", {1}, {41}},
  };
  for (const FunctionCase& c : cases) ExpectSeries(Eval(c.formula, FromCloses(c.closes)), c.want, c.formula);
}

// Direct loops of the definitions, over a longer random walk.
TEST(CalcFunctions, MatchDirectLoops) {
  const Bars b = Walk(300, 7);
  const int n = b.Count();
  const auto& c = b.close;
  // Sums each window afresh, independent of any running total. The first len-1 bars keep NaN, so
  // with len 20 the first value is on bar 19, counted from 0.
  auto ma = [&](const std::vector<double>& x, int len) {
    std::vector<double> r(static_cast<std::size_t>(n), NaN);
    for (int i = len - 1; i < n; ++i) {
      double s = 0;
      for (int j = i - len + 1; j <= i; ++j) s += x[static_cast<std::size_t>(j)];
      r[static_cast<std::size_t>(i)] = s / len;
    }
    return r;
  };
  // Starts from x[0] itself, so there is a value from the first bar on; the series must not be
  // empty.
  auto recur = [&](const std::vector<double>& x, double a) {
    std::vector<double> r(static_cast<std::size_t>(n));
    r[0] = x[0];
    for (int i = 1; i < n; ++i) r[static_cast<std::size_t>(i)] = a * x[static_cast<std::size_t>(i)] + (1 - a) * r[static_cast<std::size_t>(i - 1)];
    return r;
  };
  ExpectSeries(Eval("MA(C,20)", b), ma(c, 20), "MA");
  // The weight is 2/(N+1) for EMA and M/N for SMA(X,N,M).
  ExpectSeries(Eval("EMA(C,12)", b), recur(c, 2.0 / 13), "EMA");
  ExpectSeries(Eval("SMA(C,9,2)", b), recur(c, 2.0 / 9), "SMA");
  std::vector<double> hhv(static_cast<std::size_t>(n)), llv(static_cast<std::size_t>(n)), hb(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double hi = -1e300, lo = 1e300;
    int at = i;
    // The window is 14 bars, cut at the first one: bar 5 uses bars 0 to 5, bar 20 uses bars 7 to
    // 20.
    for (int j = std::max(0, i - 13); j <= i; ++j) {
      hi = std::max(hi, b.high[static_cast<std::size_t>(j)]);
      lo = std::min(lo, b.low[static_cast<std::size_t>(j)]);
    }
    // Walking back and moving only on a strictly higher high lets the latest of equal highs win.
    for (int j = i; j >= std::max(0, i - 13); --j)
      if (b.high[static_cast<std::size_t>(j)] > b.high[static_cast<std::size_t>(at)]) at = j;
    hhv[static_cast<std::size_t>(i)] = hi;
    llv[static_cast<std::size_t>(i)] = lo;
    hb[static_cast<std::size_t>(i)] = i - at;
  }
  ExpectSeries(Eval("HHV(HIGH,14)", b), hhv, "HHV");
  ExpectSeries(Eval("LLV(L,14)", b), llv, "LLV");
  ExpectSeries(Eval("HHVBARS(H,14)", b), hb, "HHVBARS");
  std::vector<double> sd(static_cast<std::size_t>(n), NaN);
  for (int i = 19; i < n; ++i) {
    double m = 0, s = 0;
    for (int j = i - 19; j <= i; ++j) m += c[static_cast<std::size_t>(j)] / 20;
    // The mean must be complete before this pass. Dividing by 19 makes the result the sample
    // deviation.
    for (int j = i - 19; j <= i; ++j) s += (c[static_cast<std::size_t>(j)] - m) * (c[static_cast<std::size_t>(j)] - m);
    sd[static_cast<std::size_t>(i)] = std::sqrt(s / 19);
  }
  ExpectSeries(Eval("STD(CLOSE,20)", b), sd, "STD");
  std::vector<double> el(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double x = c[static_cast<std::size_t>(i)], o = b.open[static_cast<std::size_t>(i)];
    // LN is the natural logarithm, LOG the one to base 10. Both need closes above zero.
    el[static_cast<std::size_t>(i)] = std::fabs(x - o) + std::max(x, o) - std::min(x, o) + std::sqrt(x) + std::pow(x, 1.5) +
                                      std::log(x) + std::log10(x) + std::exp(x / 100);
  }
  ExpectSeries(Eval("ABS(C-O)+MAX(C,O)-MIN(C,O)+SQRT(C)+POW(C,1.5)+LN(C)+LOG(C)+EXP(C/100)", b), el, "math");
  std::vector<double> vol(b.volume), amo(b.amount);
  ExpectSeries(Eval("VOL", b), vol, "VOL");
  ExpectSeries(Eval("AMOUNT", b), amo, "AMOUNT");
  ExpectSeries(Eval("V+O+H+L", b), [&] {
    std::vector<double> r(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = b.volume[i] + b.open[i] + b.high[i] + b.low[i];
    return r;
  }(), "fields");
}

TEST(CalcFunctions, VariableLengthsPerBar) {
  // N of MA and SUM taken bar by bar: 1, 2, 3, ...
  const std::vector<double> want = {1, 1.5, 2, 2.5};
  // N grows with the bar number, so the last bar averages the whole series: 10/4 = 2.5.
  ExpectSeries(Eval("MA(C,BARSCOUNT(C))", FromCloses({1, 2, 3, 4})), want, "MA variable");
  ExpectSeries(Eval("SUM(C,BARSCOUNT(C))", FromCloses({1, 2, 3, 4})), {1, 3, 6, 10}, "SUM variable");
  // N is 1, 0, 1: the middle bar looks back to the first and finds 5, the last sees only its own
  // 3.
  ExpectSeries(Eval("HHV(C,IF(C>2,1,0))", FromCloses({5, 1, 3})), {5, 5, 3}, "HHV with 0 = from the first bar");
}

TEST(CalcFunctions, InvalidValuesNeverReadAsHits) {
  // Before MA(C,3) exists the comparison gives 0, not the invalid marker.
  ExpectSeries(Eval("C>MA(C,3)", FromCloses({5, 6, 7, 8})), {0, 0, 1, 1}, "comparison");
  // MA(C,2) is missing, 2, 1.5, 3. The close goes from below to above on the third bar; on the
  // fourth it was above already.
  ExpectSeries(Eval("CROSS(C,MA(C,2))", FromCloses({3, 1, 2, 4})), {0, 0, 1, 0}, "cross");
  ExpectSeries(Eval("SQRT(C-2)>0 || LN(C-2)>0", FromCloses({1, 4})), {0, 1}, "invalid math");
}

namespace {

// A formula object that answers quote, fundamentals and float-share questions.
class FakeQuote : public CQRIndBase {
 public:
  // Answers for one key only, so 80 for item 8 shows that key and item both reached the callback.
  double GetDynaInfo(uint32_t key, int item) override { return key == 600000 ? item * 10.0 : 0; }
  double GetFinance(uint32_t, int index) override { return index + 0.5; }
  double GetFloatLots(uint32_t) override { return 12345; }
};

}  // namespace

TEST(CalcFunctions, CallbacksDatesAndPeriods) {
  FakeQuote ind;
  ASSERT_EQ(Prepare(ind, "", "A:DYNAINFO(8);B:FINANCE(3);D:CAPITAL;E:DATE;F:TIME;G:PERIOD;"), 0);
  const Bars b = FromCloses({1, 2});
  Bind(ind, b);
  ind.SetStockKey(600000);
  ASSERT_EQ(ind.Calc(0, 2), 1);
  EXPECT_EQ(Line(ind, 0), (std::vector<double>{80, 80}));
  EXPECT_EQ(Line(ind, 1), (std::vector<double>{3.5, 3.5}));
  EXPECT_EQ(Line(ind, 2), (std::vector<double>{12345, 12345}));
  // DATE counts years from 1900, so 126 stands for 2026.
  EXPECT_EQ(Line(ind, 3), (std::vector<double>{1260101, 1260102}));
  EXPECT_EQ(Line(ind, 4), (std::vector<double>{0, 0}));
  EXPECT_EQ(Line(ind, 5), (std::vector<double>{4, 4}));

  // Five-minute bars carry yymmddHHMM.
  Bars m = FromCloses({1});
  m.time[0] = 2601021035u;
  m.Pack();
  Bind(ind, m);
  ind.m_nPeriod = 3;
  ind.m_nMultiplier = 5;
  ASSERT_EQ(ind.Calc(0, 1), 1);
  // 2601021035 splits into 260102, read as 1260102, and 1035, read with seconds as 103500.
  EXPECT_EQ(Line(ind, 3)[0], 1260102);
  EXPECT_EQ(Line(ind, 4)[0], 103500);
  EXPECT_EQ(Line(ind, 5)[0], 0);
}

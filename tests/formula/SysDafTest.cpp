/*
 * Runs the formulas of the shipped library over day bars built from the generated market and
 * compares well-known indicators with loops written out here. SimDayBars supplies the bars,
 * Compute copies a formula from SystemLibrary, prepares it and runs it, and the result is read by
 * line name through Computed. The library is loaded once and shared as const, so formulas are
 * copied out before they run. The helpers Ma and Smooth mark bars without a value as NaN, and
 * ExpectNear therefore compares only from an index given by its caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "calc/BarRecords.h"
#include "core/streams/CompactNumber.h"
#include "formula/IndLibrary.h"
#include "tests/formula/FormulaTestSupport.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"

namespace {

// Day bars of a share of the generated market: each past day of minutes makes one bar, and the
// days are chained so that each opens from the close before.
std::vector<CKLineBar> SimDayBars(int count, SecurityId& id) {
  static const CSimMarket market(7, 60);
  const CSimSecurity* share = nullptr;
  for (const CSimSecurity& s : market.Securities())
    if (s.market == 1 && s.simClass == SimClass::kShare) {
      share = &s;
      break;
    }
  id = share->id;
  std::vector<CKLineBar> bars;
  // The prices of a day are used only as ratios to that day's prices[0]. With a chain of 1.00, a
  // reference of 10 and a last price of 10.2, the bar closes at 1.02, and the next day is scaled
  // from there.
  double chain = 1;
  int y = 2009, m = 1, d = 1, weekday = 4;  // 2009-01-01 was a Thursday
  // The loop runs until enough bars exist, not for a number of days: a day that is skipped, has no
  // records or has no positive reference price adds nothing.
  while (static_cast<int>(bars.size()) < count) {
    if (weekday < 5) {
      const uint32_t date = static_cast<uint32_t>(y * 10000 + m * 100 + d);
      const CSimPastDay day = SimPastDayMinutes(market, id, date);
      if (!day.records.empty() && day.prices[0] > 0) {
        const double ref = day.prices[0];
        CKLineBar bar;
        bar.time = date;
        bar.open = day.records.front().price / ref * chain;
        // The start values lie outside any price, so the first record replaces both.
        bar.high = 0;
        bar.low = 1e300;
        for (const CDayMinuteRecord& r : day.records) {
          const double p = r.price / ref * chain;
          bar.high = std::max(bar.high, p);
          bar.low = std::min(bar.low, p);
          bar.volume += static_cast<double>(CompactNumber().SetWord(r.volume).GetValue());
          // The sign of a stored amount is dropped, so the day's total adds up magnitudes.
          bar.amount += std::fabs(static_cast<double>(CompactNumber().SetWord(r.amount).GetValue()));
        }
        bar.close = day.records.back().price / ref * chain;
        chain = bar.close;
        bars.push_back(bar);
      }
    }
    weekday = (weekday + 1) % 7;
    // Each month ends after its 28th day, which keeps every date valid, February included, without
    // a table of month lengths.
    if (++d > 28) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  }
  return bars;
}

// This library is separate from the one IndLibrary() returns, so loading it does not change what
// other tests find there.
const CIndLibrary& SystemLibrary() {
  static CIndLibrary lib;
  static bool loaded = false;
  if (!loaded) {
    lib.LoadDaf(QUOTARIUM_SYS_DAF);
    loaded = true;
  }
  return lib;
}

// The lines of a system formula computed over the bars.
struct Computed {
  CStockInd ind;
  const double* Line(const std::string& name) const {
    // A name that is not found and a line that is not valid both give null, which ExpectNear
    // reports as a failure before it reads anything.
    const int16_t i = ind.FindExp(name);
    return i >= 0 && ind.m_arrExp[static_cast<std::size_t>(i)].m_bValid ? ind.m_arrExp[static_cast<std::size_t>(i)].m_pValue : nullptr;
  }
};

// Runs a class 0 formula on daily bars without a goods record. Finish is not called here because
// the caller still has to read the lines from the returned object.
Computed Compute(const std::string& name, const std::vector<CKLineBar>& bars, SecurityId id) {
  Computed c;
  EXPECT_TRUE(SystemLibrary().CopyFormula(0, name, c.ind)) << name;
  EXPECT_EQ(c.ind.Prepare(id, 4, 1), 0) << name;
  const int n = static_cast<int>(bars.size());
  EXPECT_NE(c.ind.Run(nullptr, bars.data(), n, 0, n - 1, 0), 0) << name << ": " << c.ind.GetCalcError();
  return c;
}

// One field of the packed records, read by direct member access.
template <typename F>
std::vector<double> Column(const std::vector<CKLineBar>& bars, F field) {
  std::vector<double> v;
  for (const CKLineBar& b : bars) v.push_back(field(b));
  return v;
}

// The first n - 1 places stay NaN because their window is not full; with n = 5 the first mean
// stands at index 4. Starting there also keeps the unsigned index i - k from going below zero.
std::vector<double> Ma(const std::vector<double>& x, int n) {
  std::vector<double> out(x.size(), NAN);
  for (std::size_t i = static_cast<std::size_t>(n - 1); i < x.size(); ++i) {
    double s = 0;
    for (int k = 0; k < n; ++k) s += x[i - static_cast<std::size_t>(k)];
    out[i] = s / n;
  }
  return out;
}

// y = (m x + (n - m) y') / n from the first value; EMA is the case m = 2, n = N + 1.
std::vector<double> Smooth(const std::vector<double>& x, double n, double m) {
  std::vector<double> out(x.size(), NAN);
  bool started = false;
  double y = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Leading NaNs are passed over, so the smoothing starts from the first real value. A later NaN
    // would leave a gap in the output while y carries on. With n = 3 and m = 1, the values 30 and
    // 60 give 30 and then (60 + 2 * 30) / 3 = 40.
    if (std::isnan(x[i])) continue;
    y = started ? (m * x[i] + (n - m) * y) / n : x[i];
    started = true;
    out[i] = y;
  }
  return out;
}

// The tolerance is relative for values above 1 and a fixed 1e-6 below that, so large values are
// not held to an absolute limit and those near zero do not demand an exact match.
void ExpectNear(const double* line, const std::vector<double>& want, std::size_t from, const char* what) {
  ASSERT_NE(line, nullptr) << what;
  for (std::size_t i = from; i < want.size(); ++i)
    ASSERT_NEAR(line[i], want[i], 1e-6 * std::max(1.0, std::fabs(want[i]))) << what << " at " << i;
}

}  // namespace

TEST(SysDafTest, LibraryHoldsTheNamedFormulasWithTheirLines) {
  const CIndLibrary& lib = SystemLibrary();
  EXPECT_EQ(lib.m_nID, 1u);
  int indicators = 0;
  for (int i = 0; i < lib.m_arrInd.GetSize(); ++i) indicators += lib.m_arrInd.GetAt(i).m_group.m_nClass == 0;
  EXPECT_GE(indicators, 60);
  // The names are checked by position from the first line on and the count is only a lower bound,
  // so a formula may have further lines. An empty list checks the count alone.
  const struct {
    const char* name;
    std::vector<const char*> lines;  // names of the first lines
    std::size_t minLines;
  } named[] = {
      {"MA", {"MA1", "MA2"}, 2},        {"MACD", {"DIF", "DEA", "MACD"}, 3}, {"VOL", {}, 4},
      {"AMOUNT", {}, 1},                {"资金流变", {}, 1},                  {"大单比率", {}, 2},
      {"超级资金", {}, 5},              {"BIAS", {}, 1},                      {"买卖系统", {"买B", "卖S", "红蓝"}, 3},
      {"X.相关性公式", {}, 1},          {"资金净流", {}, 1},                  {"实时解盘", {}, 0},
      {"KDJ", {"K", "D", "J"}, 3},      {"RSI", {}, 3},                       {"BOLL", {"BOLL", "UB", "LB"}, 3},
  };
  for (const auto& f : named) {
    CStockInd ind;
    ASSERT_TRUE(lib.CopyFormula(0, f.name, ind)) << f.name;
    ASSERT_EQ(ind.Prepare(0, 4, 1), 0) << f.name;
    EXPECT_GE(ind.m_arrExp.size(), f.minLines) << f.name;
    for (std::size_t k = 0; k < f.lines.size(); ++k) EXPECT_EQ(ind.m_arrExp[k].m_strName, f.lines[k]) << f.name;
  }
  // The digit in the name is the number of lines, so MA1 has one line and MA9 has nine.
  for (int k = 1; k <= 9; ++k) {
    CStockInd ind;
    ASSERT_TRUE(lib.CopyFormula(0, "MA" + std::to_string(k), ind));
    ASSERT_EQ(ind.Prepare(0, 4, 1), 0);
    EXPECT_EQ(ind.m_arrExp.size(), static_cast<std::size_t>(k));
  }
  std::vector<std::string> intraday;
  lib.GetNamesInGroup(0, "F.分时指标", intraday);
  EXPECT_FALSE(intraday.empty());
  std::set<int16_t> classes;
  for (int i = 0; i < lib.m_arrInd.GetSize(); ++i) classes.insert(lib.m_arrInd.GetAt(i).m_group.m_nClass);
  EXPECT_EQ(classes, (std::set<int16_t>{0, 1, 2, 3}));
}

TEST(SysDafTest, EveryFormulaComputesOnGeneratedDayBars) {
  SecurityId id = 0;
  const std::vector<CKLineBar> bars = SimDayBars(260, id);
  const CIndLibrary& lib = SystemLibrary();
  // The scope has to be in place before the process's library is overwritten, since it confines
  // that change to this test.
  const formulatest::LibraryScope scope;
  IndLibrary().m_arrInd = lib.m_arrInd;  // references to other formulas find them here
  const int n = static_cast<int>(bars.size());
  for (int i = 0; i < lib.m_arrInd.GetSize(); ++i) {
    CStockInd ind = lib.m_arrInd.GetAt(i);
    ASSERT_EQ(ind.Prepare(id, 4, 1), 0) << ind.m_strName;
    ASSERT_NE(ind.Run(nullptr, bars.data(), n, 0, n - 1, 0), 0) << ind.m_strName << ": " << ind.GetCalcError();
    // A formula passes when at least one of its lines is valid and reaches the last bar. One
    // without any lines has nothing to compute and passes as well.
    bool any = ind.m_arrExp.empty();
    for (const CQRExp& e : ind.m_arrExp) any = any || (e.m_bValid && e.m_nLast == n - 1);
    EXPECT_TRUE(any) << ind.m_strName;
    // Class 2 formulas must name both a line for entering and a line for leaving.
    if (ind.m_group.m_nClass == 2) {
      EXPECT_GE(ind.FindExp("ENTERLONG"), 0) << ind.m_strName;
      EXPECT_GE(ind.FindExp("EXITLONG"), 0) << ind.m_strName;
    }
    ind.Finish();
  }
  // The commentary shows text at the last bar.
  CStockInd talk = lib.m_arrInd.GetAt(lib.m_arrInd.Find(formulatest::Formula(0, "实时解盘", "", "")));
  ASSERT_EQ(talk.Prepare(id, 4, 1), 0);
  ASSERT_NE(talk.Run(nullptr, bars.data(), n, 0, n - 1, 0), 0);
  std::vector<FormulaTextLine> lines;
  CollectFormulaTextLines(talk, lines, n - 1);
  EXPECT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0].first.rfind("收盘价:", 0), 0u);
}

TEST(SysDafTest, StandardIndicatorsMatchDirectLoops) {
  SecurityId id = 0;
  const std::vector<CKLineBar> bars = SimDayBars(300, id);
  const std::vector<double> close = Column(bars, [](const CKLineBar& b) -> double { return b.close; });
  const std::vector<double> high = Column(bars, [](const CKLineBar& b) -> double { return b.high; });
  const std::vector<double> low = Column(bars, [](const CKLineBar& b) -> double { return b.low; });
  const std::size_t n = bars.size();

  const Computed ma = Compute("MA", bars, id);
  ExpectNear(ma.Line("MA1"), Ma(close, 5), 4, "MA1");
  ExpectNear(ma.Line("MA4"), Ma(close, 60), 59, "MA4");

  const Computed macd = Compute("MACD", bars, id);
  // EMA of N is Smooth with n = N + 1, so 13 and 27 stand for the 12 and 26 bar averages, and 10
  // below for the 9 bar one. All three start from the first bar, which allows the comparison from
  // index 0.
  const std::vector<double> e12 = Smooth(close, 13, 2), e26 = Smooth(close, 27, 2);
  std::vector<double> dif(n), hist(n);
  for (std::size_t i = 0; i < n; ++i) dif[i] = e12[i] - e26[i];
  const std::vector<double> dea = Smooth(dif, 10, 2);
  for (std::size_t i = 0; i < n; ++i) hist[i] = (dif[i] - dea[i]) * 2;
  ExpectNear(macd.Line("DIF"), dif, 0, "DIF");
  ExpectNear(macd.Line("DEA"), dea, 0, "DEA");
  ExpectNear(macd.Line("MACD"), hist, 0, "MACD");

  const Computed kdj = Compute("KDJ", bars, id);
  std::vector<double> rsv(n, NAN);
  // The window is bar i and the eight before it, so the first full one ends at index 8. The value
  // is where the close lies between the lowest low and the highest high, in percent.
  for (std::size_t i = 8; i < n; ++i) {
    double hh = high[i], ll = low[i];
    for (std::size_t k = i - 8; k <= i; ++k) {
      hh = std::max(hh, high[k]);
      ll = std::min(ll, low[k]);
    }
    rsv[i] = (close[i] - ll) / (hh - ll) * 100;
  }
  // Each step keeps two thirds of the previous value, so a different start fades quickly: over the
  // 72 bars from index 8 to 80, a difference in K shrinks to about 2e-13 of its size.
  const std::vector<double> k = Smooth(rsv, 3, 1), d = Smooth(k, 3, 1);
  std::vector<double> j(n, NAN);
  for (std::size_t i = 8; i < n; ++i) j[i] = 3 * k[i] - 2 * d[i];
  // The first bars differ by how the window fills; the smoothing forgets them geometrically.
  ExpectNear(kdj.Line("K"), k, 80, "K");
  ExpectNear(kdj.Line("D"), d, 80, "D");
  ExpectNear(kdj.Line("J"), j, 80, "J");

  const Computed rsi = Compute("RSI", bars, id);
  std::vector<double> up(n, NAN), mv(n, NAN), want(n, NAN);
  // Bar 0 has no earlier close and stays NaN, so both smoothings start at bar 1. The result is the
  // smoothed rises as a percentage of the smoothed moves in either direction.
  for (std::size_t i = 1; i < n; ++i) {
    up[i] = std::max(close[i] - close[i - 1], 0.0);
    mv[i] = std::fabs(close[i] - close[i - 1]);
  }
  const std::vector<double> su = Smooth(up, 6, 1), sm = Smooth(mv, 6, 1);
  for (std::size_t i = 1; i < n; ++i) want[i] = su[i] / sm[i] * 100;
  ExpectNear(rsi.Line("RSI1"), want, 1, "RSI1");

  const Computed boll = Compute("BOLL", bars, id);
  const std::vector<double> mid = Ma(close, 20);
  std::vector<double> ub(n, NAN), lb(n, NAN);
  for (std::size_t i = 19; i < n; ++i) {
    double ss = 0;
    for (std::size_t q = i - 19; q <= i; ++q) ss += (close[q] - mid[i]) * (close[q] - mid[i]);
    // The squares of 20 closes are divided by 19, as for a sample deviation. Dividing by 20 would
    // narrow the bands by about 2.5 percent and fail the comparison.
    const double sd = std::sqrt(ss / 19);
    ub[i] = mid[i] + 2 * sd;
    lb[i] = mid[i] - 2 * sd;
  }
  ExpectNear(boll.Line("BOLL"), mid, 19, "BOLL");
  ExpectNear(boll.Line("UB"), ub, 19, "UB");
  ExpectNear(boll.Line("LB"), lb, 19, "LB");
}

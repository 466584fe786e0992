// The function catalogue: golden tables of the functions, the drawing functions and text items,
// index data through the call-backs, and Func.dat against the engine's own list of names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "calc/engine/Functions.h"
#include "calc/model/FuncCatalogue.h"
#include "core/streams/Buffer.h"
#include "tests/calc/CalcTestSupport.h"

using namespace calctest;

namespace {

// One row of the golden table: a formula text and the value wanted on each of the five bars, where
// NaN stands for a bar on which the function has no valid value.
struct CatalogueCase {
  const char* formula;
  std::vector<double> want;
};

}  // namespace

// Closes 1, 3, 2, 5, 4 on five day bars from 2026-01-01 (a Thursday); open = high = low = close.
TEST(CalcCatalogue, HandWorkedTables) {
  // A short alias that keeps the table rows readable; a wanted n means the result must be invalid
  // on that bar, which is not the same as 0.
  const double n = NaN;
  const Bars bars = FromCloses({1, 3, 2, 5, 4});
  // Traced by hand: SUMBARS(C,6) counts bars back until the sum reaches 6, so bar 2 needs 2+3+1 (3
  // bars) and bar 3 needs 5+2 (2 bars). EXPMEMA(C,3) starts from the mean of the first three
  // closes, 2, then gives (2*5+2*2)/4 = 3.5 and (2*4+2*3.5)/4 = 3.75. REFX repeats the last close
  // where no later bar exists, while REFXV leaves those bars invalid. VAR divides by N-1, VARP and
  // COVAR by N: for 1, 3, 2 the squares sum to 2, giving 1 and 2/3.
  const std::vector<CatalogueCase> cases = {
      {"REFX(C,1)", {3, 2, 5, 4, 4}},
      {"REFXV(C,2)", {2, 5, 4, n, n}},
      {"REFV(C,1)", {n, 1, 3, 2, 5}},
      {"BACKSET(C>4,2)", {0, 0, 1, 1, 0}},
      {"VALUEWHEN(C>2,C)", {n, 3, 3, 5, 4}},
      {"BARSSINCE(C>2)", {n, 0, 1, 2, 3}},
      {"BARSSINCEN(C>2,2)", {n, 0, 1, 0, 1}},
      {"BARSLASTCOUNT(C>2)", {0, 1, 0, 1, 2}},
      {"SUMBARS(C,6)", {n, n, 3, 2, 2}},
      {"CONST(C)", {4, 4, 4, 4, 4}},
      {"LAST(C>0,3,1)", {0, 0, 0, 1, 1}},
      {"HOD(C,3)", {1, 1, 2, 1, 2}},
      {"LOD(C,3)", {1, 2, 2, 3, 2}},
      {"TFILTER(C>2,C<3,0)", {2, 1, 2, 1, 0}},
      {"EXPMEMA(C,3)", {n, n, 2, 3.5, 3.75}},
      {"TMA(C,0.5,0.5)", {1, 2, 2, 3.5, 3.75}},
      {"DEVSQ(C,3)", {n, n, 2, 14.0 / 3, 14.0 / 3}},
      {"VAR(C,3)", {n, n, 1, 7.0 / 3, 7.0 / 3}},
      {"VARP(C,3)", {n, n, 2.0 / 3, 14.0 / 9, 14.0 / 9}},
      {"STDP(C,3)", {n, n, std::sqrt(2.0 / 3), std::sqrt(14.0 / 9), std::sqrt(14.0 / 9)}},
      {"FORCAST(C,3)", {n, n, 2.5, 13.0 / 3, 14.0 / 3}},
      {"COVAR(C,C*2,3)", {n, n, 4.0 / 3, 28.0 / 9, 28.0 / 9}},
      {"RELATE(C,C*2,3)", {n, n, 1, 1, 1}},
      {"RELATE(C,-C,3)", {n, n, -1, -1, -1}},
      {"ZIG(3,50)", {1, 7.0 / 3, 11.0 / 3, 5, 4}},
      {"PEAK(3,50,1)", {n, n, n, 5, 5}},
      {"TROUGH(3,50,1)", {1, 1, 1, 1, 1}},
      {"INTPART(C/2-1)", {0, 0, 0, 1, 1}},
      {"CEILING(C/2)", {1, 2, 1, 3, 2}},
      {"FLOOR(C/2-1)", {-1, 0, 0, 1, 1}},
      {"SIGN(C-3)", {-1, 0, -1, 1, 1}},
      {"MOD(C,2)", {1, 1, 0, 1, 0}},
      {"MOD(C,0)", {n, n, n, n, n}},
      {"FRACPART(C/2)", {0.5, 0.5, 0, 0.5, 0}},
      {"ROUND2(C/3,2)", {0.33, 1, 0.67, 1.67, 1.33}},
      {"REVERSE(C)", {-1, -3, -2, -5, -4}},
      {"RANGE(C,1,4)", {0, 1, 1, 0, 0}},
      {"IFN(C>2,1,0)", {1, 0, 1, 0, 0}},
      {"ISVALID(REF(C,1))", {0, 1, 1, 1, 1}},
      {"UPNDAY(C,1)", {0, 1, 0, 1, 0}},
      {"DOWNNDAY(C,1)", {0, 0, 1, 0, 1}},
      {"NDAY(C,2,2)", {0, 0, 0, 0, 1}},
      {"ISUP+ISDOWN*2+ISEQUAL*4", {4, 4, 4, 4, 4}},
      {"ATAN(1)*4", {M_PI, M_PI, M_PI, M_PI, M_PI}},
      {"ASIN(C)", {M_PI / 2, n, n, n, n}},
      {"SIN(0)+COS(0)+TAN(0)+ACOS(1)", {1, 1, 1, 1, 1}},
      {"CURRBARSCOUNT", {5, 4, 3, 2, 1}},
      {"BARPOS", {1, 2, 3, 4, 5}},
      {"ISLASTBAR", {0, 0, 0, 0, 1}},
      {"TOTALBARSCOUNT", {5, 5, 5, 5, 5}},
      {"IF(C>2,C,DRAWNULL)", {n, 3, n, 5, 4}},
      {"YEAR*10000+MONTH*100+DAY", {20260101, 20260102, 20260103, 20260104, 20260105}},
      {"WEEKDAY", {4, 5, 6, 0, 1}},
      {"HOUR+MINUTE", {0, 0, 0, 0, 0}},
      {"DATETODAY(DATE)", {4, 3, 2, 1, 0}},
      {"TIMETOMIN(103000)", {630, 630, 630, 630, 630}},
      {"RGB(1,2,3)+COLORRED", {197121 + 255, 197121 + 255, 197121 + 255, 197121 + 255, 197121 + 255}},
      // Variable periods.
      {"COUNT(C>1,BARPOS)", {0, 1, 2, 3, 4}},
      {"HHV(C,BARPOS)", {1, 3, 3, 5, 5}},
      {"MA(C,IF(BARPOS>=3,3,1))", {1, 3, 2, 10.0 / 3, 11.0 / 3}},
  };
  // More rows by hand: FORCAST(C,3) on 1, 3, 2 has slope 0.5 and mean 2, so the line ends at 2.5.
  // ZIG(3,50) joins 1 to 5 in steps of 4/3, because the falls to 2 and to 4 stay under 50 percent.
  // RGB(1,2,3) is 1 + 2*256 + 3*65536 = 197121. WEEKDAY counts Sunday as 0, so the Thursday start
  // reads 4. The formula text is also passed as the label that identifies a failing row.
  for (const CatalogueCase& c : cases) ExpectSeries(Eval(c.formula, bars), c.want, c.formula);

  // SAR over bars whose high and low are the close: rising, then a turn down on the last bar.
  const Bars rise = FromCloses({1, 2, 3, 4, 5, 1});
  // The step grows by 10 percent up to 20: 1 + 0.2*(3-1) = 1.4, then 1.4 + 0.2*(4-1.4) = 1.92. On
  // the last bar the price falls through the stop, so the value jumps to 5, the highest high of
  // the rise, and SARTURN reports -1 there.
  ExpectSeries(Eval("SAR(2,10,20)", rise), {n, 1, 1, 1.4, 1.92, 5}, "SAR");
  ExpectSeries(Eval("SARTURN(2,10,20)", rise), {n, 0, 0, 0, 0, -1}, "SARTURN");
  // These two names are held to their equivalents instead of to numbers: MEMA is SMA with weight
  // 1, and EXPMA is EMA.
  ExpectSeries(Eval("MEMA(C,3)", rise), Eval("SMA(C,3,1)", rise), "MEMA");
  ExpectSeries(Eval("EXPMA(C,3)", rise), Eval("EMA(C,3)", rise), "EXPMA");
}

// Functions that read bars after the one they give a value for compute over the whole data even
// for a run of a few bars; the others keep to their range.
TEST(CalcCatalogue, LookAheadFunctionsOnPartialRuns) {
  const Bars bars = Walk(400, 21);
  const int n = bars.Count();
  for (const char* f : {"REFX(C,5)", "BACKSET(C>REF(C,1)*1.03,3)", "ZIG(3,5)", "PEAK(1,5,1)", "CONST(C)",
                        "SAR(4,2,20)", "VALUEWHEN(CROSS(C,MA(C,5)),C)", "HOD(C,0)", "SUMBARS(V,50000)"}) {
    // Two separately compiled objects, so the partial run cannot pass by reading values that the
    // full run left in a shared buffer.
    CQRIndBase full, part;
    ASSERT_EQ(Prepare(full, "", f), 0) << f;
    ASSERT_EQ(Prepare(part, "", f), 0) << f;
    Bind(full, bars);
    Bind(part, bars);
    ASSERT_EQ(full.Calc(0, n), 1);
    // The range is half open: bars 200 to 209 are asked for. SUMBARS(V,50000) and HOD(C,0) need
    // bars before 200, REFX(C,5) needs bars after 209, so a run confined to its range would differ
    // from the full one.
    ASSERT_EQ(part.Calc(200, 210), 1);
    for (int i = 200; i < 210; ++i)
      EXPECT_TRUE(Same(part.m_arrExp[0].m_pValue[i], full.m_arrExp[0].m_pValue[i], 1e-12)) << f << " bar " << i;
    // Even when a function works over the whole data, bar 210 must stay invalid: results outside
    // the requested range are not handed out.
    EXPECT_TRUE(std::isnan(part.m_arrExp[0].m_pValue[210])) << f;
  }
}

// Long series against direct loops: window statistics of the first valid bar on.
TEST(CalcCatalogue, WindowStatisticsMatchDirectLoops) {
  const Bars bars = Walk(300, 5);
  // w has to equal the literal 20 in the formulas below, since the loops build their windows from
  // it.
  const int n = bars.Count(), w = 20;
  // FORCAST gets no loop of its own; it is checked through MA and SLOPE. The last bar of a 20-bar
  // window lies (20-1)/2 = 9.5 bars past the middle, so the forecast is the mean plus 9.5 slopes.
  const std::vector<double> var = Eval("VAR(C,20)", bars), rel = Eval("RELATE(C,V,20)", bars),
                            fc = Eval("FORCAST(C,20)", bars), slope = Eval("SLOPE(C,20)", bars),
                            ma = Eval("MA(C,20)", bars);
  for (int i = 0; i < n; ++i) {
    // Bars 0 to 18 have no full window and must be invalid; bar 19 is the first one compared with
    // a number.
    if (i < w - 1) {
      EXPECT_TRUE(std::isnan(var[i]) && std::isnan(rel[i]) && std::isnan(fc[i])) << i;
      continue;
    }
    // The means come first in a pass of their own, because the deviations below are taken from the
    // finished mean of the same window.
    double mc = 0, mv = 0;
    for (int j = i - w + 1; j <= i; ++j) {
      mc += bars.close[j] / w;
      mv += bars.volume[j] / w;
    }
    double scc = 0, svv = 0, scv = 0;
    for (int j = i - w + 1; j <= i; ++j) {
      scc += (bars.close[j] - mc) * (bars.close[j] - mc);
      svv += (bars.volume[j] - mv) * (bars.volume[j] - mv);
      scv += (bars.close[j] - mc) * (bars.volume[j] - mv);
    }
    // The sample variance divides by w - 1 = 19. In the correlation on the next line the divisor
    // cancels between numerator and denominator, so the plain sums are enough.
    EXPECT_TRUE(Same(var[i], scc / (w - 1), 1e-9)) << i;
    EXPECT_TRUE(Same(rel[i], scv / std::sqrt(scc * svv), 1e-9)) << i;
    // The regression line passes through the window's mean at its middle.
    EXPECT_TRUE(Same(fc[i], ma[i] + slope[i] * (w - 1) / 2.0, 1e-9)) << i;
  }
}

namespace {

// A stock whose market index bars come through the other-stock call-back.
class IndexedStock : public CQRIndBase {
 public:
  // Records what the engine asked for before deciding whether to answer, so the test can check the
  // request too. Without an index the output arguments are left untouched. Otherwise the receiver
  // gets its own malloc'ed copy; no pointer to it is kept here, so releasing it is up to the
  // receiver.
  void GetStockPeriodBars(uint32_t key, int16_t period, int16_t, void*& bars, int& count) override {
    askedKey = key;
    askedPeriod = period;
    if (index == nullptr) return;
    bars = std::malloc(index->bytes.size());
    std::memcpy(bars, index->bytes.data(), index->bytes.size());
    count = index->Count();
  }
  // Gives 812 only for key 1 and item 66. Had INDEXADV been asked with the stock's own key, the
  // line would show 0.
  double GetDynaInfo(uint32_t key, int item) override { return key == 1 && item == 66 ? 812 : 0; }

  // Borrowed, not owned: the bars must outlive the runs that read them.
  const Bars* index = nullptr;
  // Key and period of the latest request; each call overwrites them.
  uint32_t askedKey = 0;
  int askedPeriod = 0;
};

}  // namespace

TEST(CalcCatalogue, CorrelationWithTheIndexOfTwoSyntheticStocks) {
  const Bars stock = Walk(120, 31);
  // 125 index bars against 120 stock bars: the shift by 3 below puts three of them before the
  // stock's first time and two after its last, so pairing bars by position instead of by time
  // would give wrong values.
  Bars index = Walk(125, 32);
  // The index has five more bars, one of them on a day the stock did not trade.
  for (std::size_t i = 0; i < index.time.size(); ++i) index.time[i] = 20200101u + static_cast<uint32_t>(i) - 3;
  // The times were changed after the series was built, so the packed bytes, which the call-back
  // copies out, have to be made again.
  index.Pack();
  IndexedStock ind;
  // The order of the four lines fixes the numbers used with Line() below: 0 correlation, 1 beta, 2
  // index close, 3 the quote item.
  ASSERT_EQ(Prepare(ind, "", "R:RELATE(C,INDEXC,10);B:BETA(10);X:INDEXC;A:INDEXADV;"), 0);
  ind.m_nStockKey = 600000;  // a Shanghai stock reads the Shanghai composite
  ind.index = &index;
  Bind(ind, stock);
  ASSERT_EQ(ind.Calc(0, stock.Count()), 1);
  // The stock key 600000 must have been turned into the key of its index, 1, before the bars were
  // requested.
  EXPECT_EQ(ind.askedKey, 1u);
  EXPECT_EQ(ind.askedPeriod, 4);
  const std::vector<double> r = Line(ind, 0), beta = Line(ind, 1), x = Line(ind, 2), adv = Line(ind, 3);
  std::vector<double> ic(stock.close.size());
  for (std::size_t i = 0; i < ic.size(); ++i) ic[i] = index.close[i + 3];  // aligned by date
  // An exact comparison is right here: INDEXC passes the index close through without arithmetic.
  // The correlation further down needs a tolerance.
  for (std::size_t i = 0; i < ic.size(); ++i) EXPECT_EQ(x[i], ic[i]) << i;
  // A quote item is one number for the whole run and is spread over the bars, so a single bar in
  // the middle is enough to check it.
  EXPECT_EQ(adv[50], 812);
  // Bar 9 ends the first full window of ten. Both means are found first, then the sums of
  // deviations, and the common divisor cancels in the quotient.
  for (std::size_t i = 9; i < ic.size(); ++i) {
    double ma = 0, mb = 0;
    for (std::size_t j = i - 9; j <= i; ++j) {
      ma += stock.close[j] / 10;
      mb += ic[j] / 10;
    }
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t j = i - 9; j <= i; ++j) {
      sab += (stock.close[j] - ma) * (ic[j] - mb);
      saa += (stock.close[j] - ma) * (stock.close[j] - ma);
      sbb += (ic[j] - mb) * (ic[j] - mb);
    }
    EXPECT_TRUE(Same(r[i], sab / std::sqrt(saa * sbb), 1e-9)) << i;
  }
  // Beta of returns over ten bars, from the eleventh bar on.
  EXPECT_TRUE(std::isnan(beta[9]));
  {
    // Ten returns take eleven closes, since each divides by the close before it. That is why bar 9
    // is still invalid above; bar 60 has its returns from bars 51 to 60 and is worked out in full.
    const std::size_t i = 60;
    std::vector<double> a, b;
    for (std::size_t j = i - 9; j <= i; ++j) {
      a.push_back(stock.close[j] / stock.close[j - 1] - 1);
      b.push_back(ic[j] / ic[j - 1] - 1);
    }
    double ma = 0, mb = 0;
    for (int k = 0; k < 10; ++k) { ma += a[k] / 10; mb += b[k] / 10; }
    double sab = 0, sbb = 0;
    for (int k = 0; k < 10; ++k) { sab += (a[k] - ma) * (b[k] - mb); sbb += (b[k] - mb) * (b[k] - mb); }
    // Beta is the covariance of stock and index returns over the variance of the index returns.
    // The divisor of both cancels, so the raw sums are divided.
    EXPECT_TRUE(Same(beta[i], sab / sbb, 1e-9));
  }
  // A stock of a market without an index reads invalid values.
  IndexedStock other;
  ASSERT_EQ(Prepare(other, "", "X:INDEXC;"), 0);
  // Index bars are supplied on the next line all the same, so the invalid result must come from
  // the key having no index and not from missing data.
  other.m_nStockKey = 3000700;
  other.index = &index;
  Bind(other, stock);
  // The run itself still succeeds; only the values of the line are invalid.
  ASSERT_EQ(other.Calc(0, stock.Count()), 1);
  EXPECT_TRUE(std::isnan(Line(other, 0)[10]));
}

// Open interest, trades, the intraday average price and the Level-2 class volumes and amounts.
TEST(CalcCatalogue, BarFieldsBeyondPrices) {
  std::vector<CKLineBar> k(3);
  // Each class value tells its bar and slot: 1000 * (bar + 1) + slot. A result of 3010 therefore
  // means bar 2, slot 10. In these K-line bars the slots run in threes for classes 1 to 3, buy
  // volumes, sell volumes, buy amounts, sell amounts: class 2 sell amount is 9 + (2-1) = 10.
  for (int i = 0; i < 3; ++i) {
    k[i].time = 20260105u + static_cast<uint32_t>(i);
    k[i].close = 10 + i;
    k[i].trades = 100 * (i + 1);
    k[i].openInterest = 5000.0 + i;
    for (int v = 0; v < 12; ++v) k[i].classValues[v] = 1000.0 * (i + 1) + v;
  }
  CQRIndBase ind;
  ASSERT_EQ(Prepare(ind, "", "A:OPI;B:TRADENUM;C1:L2_VOL(3,0);C2:L2_VOL(1,1);C3:L2_AMO(2,1);C4:L2_VOL(0,0);D:AVPRICE;"),
            0);
  // The bars are attached by hand here. m_pBars accepts this bar type as well as the intraday one
  // further down, so the period has to be set to match the bars it points to. The vector must not
  // be resized or destroyed before the run ends.
  ind.m_nPeriod = 4;
  ind.m_pBars = k.data();
  ind.m_nBarCount = ind.m_nEndBar = 3;
  ind.Alloc(3);
  ASSERT_EQ(ind.Calc(0, 3), 1);
  // Wanted values follow from the filling loop: 5000 + 2 for open interest on bar 2 and 100 * 2
  // for trades on bar 1.
  EXPECT_EQ(Line(ind, 0)[2], 5002);
  EXPECT_EQ(Line(ind, 1)[1], 200);
  EXPECT_EQ(Line(ind, 2)[0], 1002);  // buy volume of class 3: the third value of group 1
  EXPECT_EQ(Line(ind, 3)[0], 1003);  // sell volume of class 1
  EXPECT_EQ(Line(ind, 4)[2], 3010);  // sell amount of class 2
  EXPECT_TRUE(std::isnan(Line(ind, 5)[0]));  // K-line bars keep no class 0
  EXPECT_TRUE(std::isnan(Line(ind, 6)[0]));  // nor an average price

  std::vector<CIntradayBar> m(2);
  m[1].time = 2601051000u % 1000000000u;
  m[1].price = 10.5;
  m[1].average = 10.25;
  // Intraday bars index their arrays by the class itself, so L2_VOL(0,0) reads element 0 and
  // L2_AMO(3,1) element 3. Class 0 exists here, unlike in the K-line bars above.
  m[1].buyVolumes[0] = 11;
  m[1].sellAmounts[3] = 99;
  CQRIndBase day;
  ASSERT_EQ(Prepare(day, "", "D:AVPRICE;V:L2_VOL(0,0);A:L2_AMO(3,1);P:C;"), 0);
  day.m_nPeriod = 2;
  day.m_pBars = m.data();
  day.m_nBarCount = day.m_nEndBar = 2;
  day.Alloc(2);
  ASSERT_EQ(day.Calc(0, 2), 1);
  EXPECT_EQ(Line(day, 0)[1], 10.25);
  EXPECT_EQ(Line(day, 1)[1], 11);
  EXPECT_EQ(Line(day, 2)[1], 99);
  // C on an intraday bar reads its price field.
  EXPECT_EQ(Line(day, 3)[1], 10.5);

  std::string message;
  // A class outside 0 to 3 is refused while compiling, before any bar is read, and the message
  // states the range.
  EXPECT_NE(Prepare(day, "", "L2_VOL(4,0);", &message), 0);
  EXPECT_NE(message.find("级别0-3"), std::string::npos);
}

TEST(CalcCatalogue, DrawingFunctionsAndTextItems) {
  const Bars bars = FromCloses({1, 3, 2, 5, 4});
  CQRIndBase ind;
  std::string m;
  // The pieces join into one formula. Each figure's arguments are stored one after another in
  // m_arrDrawExp, texts apart: DRAWICON takes 0-2, DRAWLINE 3-7, DRAWTEXT 8-9, POLYLINE 10-11,
  // STICKLINE 12-16, DRAWCIRCLE 17-18, DRAWSTICKS 19-24, TEXTLINE 25 and TEXTNUMBER 26-29, 30 in
  // all. Adding or dropping an argument shifts all indexes after it.
  ASSERT_EQ(Prepare(ind, "",
                    "A:C,PRECISION3;"
                    "DRAWICON(C>2,L,2);"
                    "DRAWLINE(C>4,C,C<5,C,1);"
                    "DRAWTEXT(C>2,C,'买入'),COLORRED,LAYER2;"
                    "POLYLINE(C>0,C);"
                    "STICKLINE(C>O-1,H,L,6,0),LINETHICK2;"
                    "DRAWCIRCLE(C>4,H);"
                    "DRAWSTICKS(C,10,C>3,COLORRED,C>0,COLORGREEN);"
                    "TEXTLINE(C>4,'放量上攻'),COLORYELLOW;"
                    "TEXTNUMBER(C>0,'收盘价:',C,2,1);",
                    &m),
            0)
      << m;
  ASSERT_EQ(ind.m_arrExp.size(), 1u);  // drawing functions are no output lines
  EXPECT_EQ(ind.m_arrExp[0].m_nDecimals, 3);
  // The wanted figures in formula order; first and end bound a half-open range of m_arrDrawExp, so
  // each end is the next one's first.
  const struct {
    int type, first, end;
    const char* text;
  } want[] = {{0, 0, 3, ""}, {1, 3, 8, ""}, {2, 8, 10, "买入"}, {3, 10, 12, ""},
              {4, 12, 17, ""}, {5, 17, 19, ""}, {7, 19, 25, ""}};
  ASSERT_EQ(ind.m_arrDrawFunc.size(), std::size(want));
  for (std::size_t k = 0; k < std::size(want); ++k) {
    const CQRDrawFunc& f = ind.m_arrDrawFunc[k];
    EXPECT_EQ(f.m_nType, want[k].type) << k;
    EXPECT_EQ(f.m_nFirst, want[k].first) << k;
    EXPECT_EQ(f.m_nEnd, want[k].end) << k;
    EXPECT_EQ(f.m_strText, want[k].text) << k;
    // A figure must own at least as many expressions as its type needs, or drawing it would read
    // into the next figure's range.
    EXPECT_LE(f.ExpWant(), f.m_nEnd - f.m_nFirst) << k;
  }
  // Text items are kept apart from figures; their m_nLine is the index of their condition in
  // m_arrDrawExp, 25 and 26.
  ASSERT_EQ(ind.m_arrDrawItem.size(), 2u);
  EXPECT_EQ(ind.m_arrDrawItem[0].m_nKind, 30);
  EXPECT_EQ(ind.m_arrDrawItem[0].m_nLine, 25);
  EXPECT_EQ(ind.m_arrDrawItem[0].m_strText, "放量上攻");
  EXPECT_EQ(ind.m_arrDrawItem[1].m_nKind, 31);
  EXPECT_EQ(ind.m_arrDrawItem[1].m_nLine, 26);
  ASSERT_EQ(ind.m_arrDrawExp.size(), 30u);
  // The first expression of a figure carries its style.
  EXPECT_TRUE(ind.m_arrDrawExp[8].m_bHasColor);
  EXPECT_EQ(ind.m_arrDrawExp[8].m_crColor, RGB(255, 0, 0));
  EXPECT_EQ(ind.m_arrDrawExp[8].m_nLayer, 2);
  EXPECT_EQ(ind.m_arrDrawExp[12].m_nThick, 2);
  EXPECT_EQ(ind.m_arrDrawExp[25].m_crColor, RGB(255, 255, 0));

  Bind(ind, bars);
  ind.Alloc(bars.Count());
  ASSERT_EQ(ind.Calc(0, bars.Count()), 1);
  // Copies one expression's values out after checking that the run marked it valid.
  auto values = [&](int k) {
    const CQRExp& e = ind.m_arrDrawExp[static_cast<std::size_t>(k)];
    EXPECT_TRUE(e.m_bValid) << k;
    return std::vector<double>(e.m_pValue, e.m_pValue + bars.Count());
  };
  ExpectSeries(values(0), {0, 1, 0, 1, 1}, "icon condition");
  ExpectSeries(values(2), {2, 2, 2, 2, 2}, "icon number");
  ExpectSeries(values(8), {0, 1, 0, 1, 1}, "text condition");
  // Index 21 is the third argument of DRAWSTICKS, C>3, true on closes 5 and 4. Index 22 is its
  // colour, 255 for red, held as an ordinary series.
  ExpectSeries(values(21), {0, 0, 0, 1, 1}, "first stick condition");
  ExpectSeries(values(22), {255, 255, 255, 255, 255}, "first stick colour");
  // Text item 31 reads the value line, the decimals and the blank lines as scalars.
  EXPECT_EQ(ind.m_arrDrawExp[28].m_dValue, 2);
  EXPECT_EQ(ind.m_arrDrawExp[29].m_dValue, 1);
  ExpectSeries(values(27), {1, 3, 2, 5, 4}, "text value");

  // What the panes cannot draw is refused with the reason.
  const struct {
    const char* formula;
    const char* message;
  } refused[] = {{"PARTLINE(C,C>O,COLORRED);", "PARTLINE"},
                 {"DRAWKLINE(H,O,L,C);", "DRAWKLINE"},
                 {"DRAWNUMBER(C>O,H,C);", "DRAWNUMBER"},
                 {"FILLRGN(C,O,C>O,COLORRED);", "FILLRGN"},
                 {"A:WINNER(C);", "此函数需要筹码数据"},
                 {"A:COST(90);", "此函数需要筹码数据"},
                 {"A:MA(STICKLINE(C>O,H,L,6,0),2);", "不能用在表达式中"},
                 {"A:STICKLINE(C>O,H,L,6,0);", "不能赋给名称"},
                 {"DRAWTEXT(C>O,H,C);", "应为文字"},
                 {"DRAWSTICKS(C,10,C>O);", "参数个数"}};
  // The wanted text is only a fragment of the message, so the wording around it may change; the
  // formula has to fail as well.
  for (const auto& r : refused) {
    CQRIndBase bad;
    EXPECT_NE(Prepare(bad, "", r.formula, &m), 0) << r.formula;
    EXPECT_NE(m.find(r.message), std::string::npos) << r.formula << ": " << m;
  }
  // DOTLINE is drawn as the nearest style the panes know, a line.
  CQRIndBase dotted;
  ASSERT_EQ(Prepare(dotted, "", "A:MA(C,5),DOTLINE;"), 0);
  EXPECT_EQ(dotted.m_arrExp[0].m_nDrawStyle, 1);
}

// Func.dat as the build wrote it lists every name the engine accepts, each once, under one of the
// dialog's types, with its insertion text and description.
TEST(CalcCatalogue, FuncDatListsEveryFunctionOfTheEngine) {
  CBuffer buffer;
  buffer.LoadFile(QUOTARIUM_FUNC_DAT);
  // The count takes two bytes, so a longer buffer shows that the file was found and holds entries.
  ASSERT_GT(buffer.GetLength(), 2u);
  const int count = static_cast<int16_t>(buffer.ReadShort());
  std::vector<std::string> listed;
  for (int i = 0; i < count; ++i) {
    CFunc f;
    f.Read(buffer);
    // The search starts at the second type: an entry filed under the first one fails.
    EXPECT_NE(std::find(calc::kFuncTypes.begin() + 1, calc::kFuncTypes.end(), f.m_strType), calc::kFuncTypes.end())
        << f.m_strName;
    EXPECT_FALSE(f.m_strInsert.empty()) << f.m_strName;
    EXPECT_FALSE(f.m_strDescribe.empty()) << f.m_strName;
    listed.push_back(f.m_strName);
  }
  // Nothing may remain after the last entry; a leftover means that the count or an entry's layout
  // disagrees with the writer.
  EXPECT_EQ(buffer.GetLength() - buffer.GetReadPos(), 0u);
  EXPECT_GE(listed.size(), 150u);
  // adjacent_find sees only neighbours, so duplicates show up reliably after sorting. The copy
  // also lets the list be compared with the engine's, which has to come in the same order.
  std::vector<std::string> sorted = listed;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name listed twice";
  EXPECT_EQ(sorted, calc::KnownNames());
  // The comparison above would still pass if a name vanished from engine and catalogue together;
  // this fixed list catches that.
  for (const char* named : {"REFX", "REFV", "REFXV", "BACKSET", "VALUEWHEN", "EXPMEMA", "DRAWNULL", "CONST", "LAST",
                            "ZIG", "PEAK", "TROUGH", "SAR", "SARTURN", "FORCAST", "DEVSQ", "VAR", "VARP", "STDP",
                            "COVAR", "RELATE", "BETA", "HOD", "LOD", "RANGE", "TFILTER", "SUMBARS", "BARSSINCE",
                            "BARSSINCEN", "CURRBARSCOUNT", "TOTALBARSCOUNT", "ISLASTBAR", "INTPART", "CEILING",
                            "FLOOR", "MOD", "SIGN", "SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "YEAR", "MONTH",
                            "DAY", "WEEKDAY", "HOUR", "MINUTE", "DATETODAY", "INDEXC", "INDEXO", "INDEXH", "INDEXL",
                            "INDEXV", "INDEXA", "INDEXADV", "INDEXDEC", "ISUP", "ISDOWN", "ISEQUAL", "STICKLINE",
                            "DRAWTEXT", "DRAWICON", "DRAWLINE", "POLYLINE", "RGB", "COLORRED"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), named), listed.end()) << named;

  // The source text's faults name their line.
  std::vector<CFunc> entries;
  std::string error;
  EXPECT_FALSE(calc::ParseFuncCatalogue("# c\nMA|引用函数|MA(X,N)\n", entries, error));
  EXPECT_EQ(error, "第2行应为: 名称|类型|插入文字|说明");
  // All four fields are present here, so the refusal concerns the type alone, and the message
  // quotes it.
  EXPECT_FALSE(calc::ParseFuncCatalogue("MA|所有函数|MA(X,N)|x\n", entries, error));
  EXPECT_NE(error.find("所有函数"), std::string::npos);
}

namespace {

// Today is 2026-01-05; the session opens at 09:30.
class MinuteStock : public CQRIndBase {
 public:
  // Times are yymmddhhmm: 2601050931 / 10000 is 260105 and the rest 931 gives (9-9)*60 + 31 - 30 +
  // 1 = 2, so 09:30 itself is minute 1. Another day gives 0. A midday break is not taken out:
  // 13:01 is 212.
  int16_t GetTodayMinuteNo(uint32_t, uint32_t time) override {
    if (time / 10000 != 260105) return 0;
    const int hhmm = static_cast<int>(time % 10000);
    return static_cast<int16_t>((hhmm / 100 - 9) * 60 + hhmm % 100 - 30 + 1);
  }
};

}  // namespace

TEST(CalcCatalogue, MinuteNumbersAndClockOfMinuteBars) {
  Bars bars = FromCloses({1, 2, 3, 4});
  const uint32_t times[] = {2601021500u, 2601050931u, 2601051000u, 2601051301u};
  for (int i = 0; i < 4; ++i) bars.time[static_cast<std::size_t>(i)] = times[i];
  // The first bar belongs to an earlier day, which makes FROMOPEN 0 there. The new times reach the
  // packed bytes only through Pack.
  bars.Pack();
  MinuteStock ind;
  ASSERT_EQ(Prepare(ind, "", "F:FROMOPEN;H:HOUR;M:MINUTE;T:TIMETOMIN(TIME);P:PERIOD;"), 0);
  Bind(ind, bars);
  // Period and multiplier are set after Bind, so they hold for the run whatever Bind puts there;
  // the PERIOD line turns this pair into 7.
  ind.m_nPeriod = 3;
  ind.m_nMultiplier = 1;
  ASSERT_EQ(ind.Calc(0, 4), 1);
  ExpectSeries(Line(ind, 0), {0, 2, 31, 212}, "FROMOPEN");
  ExpectSeries(Line(ind, 1), {15, 9, 10, 13}, "HOUR");
  ExpectSeries(Line(ind, 2), {0, 31, 0, 1}, "MINUTE");
  // Minutes since midnight: 9*60 + 31 = 571 and 13*60 + 1 = 781.
  ExpectSeries(Line(ind, 3), {900, 571, 600, 781}, "TIMETOMIN");
  ExpectSeries(Line(ind, 4), {7, 7, 7, 7}, "PERIOD");
}

// Conditions: their formula texts and captions, their stream record, and their hits on the bars
// and fundamentals of stocks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "core/goods/Fundamentals.h"
#include "core/streams/Buffer.h"
#include "formula/condition/IndCondition.h"
#include "net/series/BarSeries.h"
#include "tests/formula/MarketFixture.h"
#include "tests/formula/ShippedFormulas.h"

using formulatest::Formula;
using formulatest::MarketFixture;

namespace {

CInd_MRTJ Comparison(const std::string& line, uint8_t code, const std::string& v1, const std::string& v2 = "") {
  CInd_MRTJ c;
  c.m_strLine = line;
  c.m_nCode = code;
  c.m_strValue1 = v1;
  c.m_strValue2 = v2;
  return c;
}

CIndCondition Condition(const CStockInd& ind, const CInd_MRTJ& comparison = {}, int16_t period = 4,
                        int16_t multiplier = 1) {
  CIndCondition c;
  c.m_ind = ind;
  c.m_comparison = comparison;
  c.m_nPeriod = period;
  c.m_nMultiplier = multiplier;
  return c;
}

// Returns a copy, so tests can change parameters without touching the shared library. The check is
// an EXPECT because an ASSERT cannot be used in a function that returns a value; after a failure
// the caller gets an empty formula.
CStockInd Shipped(int16_t cls, const char* name) {
  quotarium::test::LoadShippedFormulas();
  CStockInd ind;
  EXPECT_TRUE(IndLibrary().CopyFormula(cls, name, ind)) << name;
  return ind;
}

// Order and repeats are lost here, so tests that care about the number of hits check GetSize() as
// well.
std::set<uint32_t> Times(const CIdValueArray& hits) {
  std::set<uint32_t> times;
  for (const CIdValueRecord& h : hits.Items()) times.insert(h.key);
  return times;
}

// The display bars of the range that every condition of the stock computes over.
std::vector<CKLineBar> RangeBars(CGoods& goods, uint32_t from, uint32_t to, int& first, int& last) {
  // The bars are copied out, since the series is destroyed on return. first and last index the
  // returned vector, both inclusive, and may leave earlier bars in front of the range.
  std::unique_ptr<CBarSeries> series;
  EXPECT_EQ(GetBarRange(goods, 4, 1, from, to, series, first, last), 1);
  return series != nullptr ? series->Display() : std::vector<CKLineBar>{};
}

// A flat bar, so that C is the sole price that matters. The close is in thousandths: 20000 is 20
// in a formula.
CBarRecord DayBar(uint32_t time, uint32_t close) {
  CBarRecord b;
  b.time = time;
  b.open = b.high = b.low = b.close = close;
  b.volume = CompactNumber(int64_t{100}).GetWord();
  return b;
}

}  // namespace

// The code chooses the template. Code 3 is a range with both ends included, and code 5, a downward
// cross, swaps the operands into CROSS(MA2, MA1). For 6 and 7 the first value is the number of
// periods and the second the level, whereas LONGCROSS takes the count last. A code without a
// template gives an empty text.
TEST(IndConditionText, ComparisonsAndSignalsBecomeOneLineFormulas) {
  const std::vector<std::pair<CInd_MRTJ, std::string>> cases = {
      {Comparison("MA1", 0, "5"), "MA1 > 5;"},
      {Comparison("MA1", 3, "5", "10"), "MA1 >= 5 && MA1 <= 10;"},
      {Comparison("MA1", 5, "MA2"), "CROSS(MA2, MA1);"},
      {Comparison("MA1", 6, "5", "0"), "LONGCROSS(MA1, 0, 5);"},
      {Comparison("MA1", 7, "5", "0"), "LONGCROSS(0, MA1, 5);"},
      {Comparison("MA1", 8, "5", "0"), ""},
  };
  for (const auto& [comparison, text] : cases) EXPECT_EQ(CIndCondition::ComparisonFormula(comparison), text);
  EXPECT_EQ(CIndCondition::ComparisonCaption(Comparison("MA1", 6, "5", "0")), "维持5周期后上穿0");
  EXPECT_EQ(CIndCondition::ComparisonCaption(Comparison("MA1", 9, "5")), "");
  // The signal is chosen by its Chinese caption and becomes a test on the formula's signal lines.
  // A caption that is not known gives an empty text.
  EXPECT_EQ(CIndCondition::SignalFormula("任意交易信号"), "ENTERLONG<>0 || EXITLONG<>0;");
  EXPECT_EQ(CIndCondition::SignalFormula("多头买入信号"), "ENTERLONG<>0;");
  EXPECT_EQ(CIndCondition::SignalFormula("多头卖出信号"), "EXITLONG<>0;");
  EXPECT_EQ(CIndCondition::SignalFormula("空头"), "");
}

// The formula's class decides the caption's first word: 技术指标 for class 0, 交易系统 for class 2.
// Multiplier 2 on period 4 turns 日线 into 周线.
TEST(IndConditionText, CaptionsNameTheFormulaLineComparisonAndPeriod) {
  CIndCondition macd = Condition(Shipped(0, "MACD"), Comparison("DIF", 4, "DEA"));
  macd.PrepareIndicator();
  EXPECT_EQ(macd.GetText(), "技术指标:MACD(12,26,9)指标线DIF上穿DEA[日线]");
  // The new value shows in the caption at once, without preparing the indicator again.
  macd.SetParamValue(0, 10);
  EXPECT_EQ(macd.GetIndText(), "MACD(10,26,9)");

  // For a trading system the comparison's line field holds the chosen signal, and its code and
  // value do not appear in the caption.
  CIndCondition weekly = Condition(Formula(2, "趋势", "", "ENTERLONG:C>O;EXITLONG:C<O;"),
                                   Comparison("多头买入信号", 0, ""), 4, 2);
  weekly.PrepareIndicator();
  EXPECT_EQ(weekly.GetText(), "交易系统:趋势多头买入信号[周线]");

  CIndCondition funds;
  funds.m_nPeriod = 0;
  funds.m_comparison = Comparison("总股本", 0, "5000");
  EXPECT_EQ(funds.GetText(), "财务数据:总股本大于5000万股");
}

// The record is written by hand in the order Read expects: period, multiplier, a zero byte,
// formula number, a text, the formula, the comparison, then a count and the overrides as name and
// double. N is given twice, 7 and then 9, and 7 must stay.
TEST(IndConditionRecord, ReadKeepsTheFirstOfARepeatedOverride) {
  CStockInd ind = Formula(0, "均线", "N(1,100,5)", "MA1:MA(C,N);");
  CBuffer b;
  b.WriteShort(4);
  b.WriteShort(1);
  b.WriteByte(0);
  b.WriteInt(2);
  b.WriteString("");
  ind.Write(b);
  Comparison("MA1", 0, "5").Write(b);
  b.WriteShort(2);
  for (double v : {7.0, 9.0}) {
    b.WriteString("N");
    b.Write(&v, sizeof v);
  }
  b.readMode = true;
  CIndCondition c;
  ASSERT_EQ(c.Read(b), 1);
  ASSERT_EQ(c.m_arrOverrides.GetSize(), 1);
  EXPECT_EQ(c.m_arrOverrides[0].value, 7.0);
  EXPECT_EQ(c.m_ind.m_nIndID, 2u);
  EXPECT_EQ(c.m_comparison, Comparison("MA1", 0, "5"));
  // The dropped override still has to be consumed. Otherwise whatever follows this record in a
  // stream would be read from the wrong place.
  EXPECT_EQ(b.GetReadPos(), b.GetLength());

  // A pattern condition carries the pattern record in place of the formula.
  CIndCondition pattern;
  pattern.m_nKind = CIndCondition::kPatternKind;
  pattern.m_pattern.m_nKind = CMatchPattern::kDrawnTrend;
  pattern.m_pattern.m_strName = "V形";
  pattern.m_pattern.ResetTrend();
  pattern.m_pattern.InitParams();
  // Set before writing, so the value 40 must travel as an override and survive the rebuild after
  // reading, while parameter 0 keeps its default of 90.
  pattern.SetParamValue(1, 40);
  CBuffer p;
  pattern.Write(p);
  p.readMode = true;
  CIndCondition back;
  back.Read(p);
  EXPECT_EQ(back.m_pattern.m_strName, "V形");
  EXPECT_EQ(back.m_pattern.m_arrPoints.GetSize(), 2);
  back.BuildConditionFormula(false);
  EXPECT_EQ(back.GetParamValue(1), 40.0);
  EXPECT_EQ(back.GetParamValue(0), 90.0);
}

// A fundamentals condition needs no building and answers through its return value alone: the hits
// stay empty even when it holds.
TEST(IndConditionFundamentals, FieldComparisonsAreInclusiveAndOnlyForFields) {
  CGoods goods;
  // Stored in millionths, so 500000 reads back as exactly 0.5, a value a double holds without
  // rounding. The equality cases below depend on that.
  goods.jbm.SetInt64(15, 500000);  // 每股公积金, millionths of a yuan
  ASSERT_EQ(goods.jbm.GetDouble(15), 0.5);
  struct Case {
    std::string field;
    uint8_t code;
    const char* v1;
    const char* v2;
    int holds;
  };
  // Codes 0 to 3 accept equality, so 0.5 meets a limit of 0.5 and the range 0.5 to 0.5. The
  // crossing codes 4 and 7 need a previous bar and do not hold here. The text field 名称 and an
  // unknown field do not hold either, and the limit "abc" gives the same result as a limit of 0
  // would.
  const std::vector<Case> cases = {
      {"每股公积金", 0, "0.5", "", 1},   {"每股公积金", 0, "0.5001", "", 0}, {"每股公积金", 1, "0.5", "", 1},
      {"每股公积金", 2, "0.5", "", 1},   {"每股公积金", 3, "0.5", "0.5", 1}, {"每股公积金", 3, "0.6", "1", 0},
      {"每股公积金", 4, "0.1", "", 0},   {"每股公积金", 7, "0.1", "", 0},    {"名称", 0, "0", "", 0},
      {"不是字段", 0, "0", "", 0},       {"每股公积金", 0, "abc", "", 1},
  };
  for (const Case& c : cases) {
    CIndCondition condition;
    condition.m_nPeriod = 0;
    condition.m_comparison = Comparison(c.field, c.code, c.v1, c.v2);
    CIdValueArray hits;
    EXPECT_EQ(condition.Evaluate(hits, &goods, 0, 0), c.holds) << c.field << " " << int(c.code) << " " << c.v1;
    EXPECT_EQ(hits.GetSize(), 0);
  }
}

class IndConditionBars : public MarketFixture {};

// The position state passed in decides which signal lines are looked at: a long position looks for
// its exit, a short one for its exit, and no position for an entry. The state stays the same over
// the range, so one call reports every bar where the signal holds, not just the first.
TEST_F(IndConditionBars, SignalsFollowThePositionState) {
  CGoods* goods = formulatest::Record(kMarketShanghai, 600900);
  m_shares.push_back(goods);
  // Closes 10, 20, 30, 10, 30: exits (C >= 30) on bars 2 and 4, long and short entries on 1, 2, 4.
  AddBars(*goods, 0,
          {DayBar(20101201, 10000), DayBar(20101202, 20000), DayBar(20101203, 30000), DayBar(20101206, 10000),
           DayBar(20101207, 30000)},
          false);
  CIndCondition system =
      Condition(Formula(2, "系统", "", "ENTERLONG:C>=20;EXITLONG:C>=30;ENTERSHORT:C>=20;EXITSHORT:C<15;"));
  // true keeps the entry and exit lines apart, as EvaluateSignal needs them. With false the chosen
  // signal is compiled into a single line, which Evaluate reads.
  system.BuildConditionFormula(true);
  struct Case {
    uint8_t state, event;
    std::set<uint32_t> times;
  };
  // With closes 10, 20, 30, 10, 30 the long exit (C>=30) holds on the 3rd and 7th, the short exit
  // (C<15) on the 1st and 6th. With no position, long and short entries hold on the same three
  // bars, and the long entry is the event returned.
  const std::vector<Case> cases = {
      {kLongEntry, kLongExit, {20101203, 20101207}},
      {kSignalNone, kLongEntry, {20101202, 20101203, 20101207}},
      {kShortEntry, kShortExit, {20101201, 20101206}},
  };
  for (const Case& c : cases) {
    CIdValueArray hits;
    EXPECT_EQ(system.EvaluateSignal(hits, goods, 20101201, 20101207, c.state), c.event) << int(c.state);
    EXPECT_EQ(Times(hits), c.times) << int(c.state);
  }
  EXPECT_EQ(system.m_nSignalLine, system.m_ind.FindExp("ENTERLONG"));
  EXPECT_EQ(system.m_nExitLine, system.m_ind.FindExp("EXITLONG"));

  // Without kept signals the choice compiles into the signal line.
  CIndCondition any = system;
  any.m_comparison.m_strLine = "任意交易信号";
  any.BuildConditionFormula(false);
  CIdValueArray hits;
  EXPECT_EQ(any.Evaluate(hits, goods, 20101201, 20101207), 1);
  // Entry or exit: C>=20 already covers both bars with C>=30, so the union equals the entry bars.
  EXPECT_EQ(Times(hits), (std::set<uint32_t>{20101202, 20101203, 20101207}));
}

TEST_F(IndConditionBars, WarmUpBarsAndRefusedComparisonsGiveNoHits) {
  CGoods* goods = Share(0);
  int first = 0, last = 0;
  const auto bars = RangeBars(*goods, 19900101, 20101217, first, last);
  ASSERT_EQ(first, 0);  // from the stock's first bar on
  ASSERT_GT(last, 100);

  // A screening formula's last line: the bars from the fifth on whose close is above the
  // average of the last five.
  CIndCondition above = Condition(Formula(1, "站上均线", "", "XG:C>MA(C,5);"));
  above.BuildConditionFormula(false);
  CIdValueArray hits;
  EXPECT_EQ(above.Evaluate(hits, goods, bars[first].time, bars[last].time), 1);
  std::set<uint32_t> expected;
  // The fifth bar is the first with five closes behind it, so the hand loop starts at first + 4
  // and sums the bars i - 4 to i.
  for (int i = first + 4; i <= last; ++i) {
    double sum = 0;
    for (int k = i - 4; k <= i; ++k) sum += bars[k].close;
    if (bars[i].close > sum / 5) expected.insert(bars[i].time);
  }
  EXPECT_EQ(Times(hits), expected);
  // A last line that is a number: no hit before the average has its first value.
  CIndCondition average = Condition(Formula(1, "均价", "", "XG:MA(C,5);"));
  average.BuildConditionFormula(false);
  CIdValueArray averageHits;
  average.Evaluate(averageHits, goods, bars[first].time, bars[last].time);
  // The range has last - first + 1 bars, and the average lacks a value on the first four: with
  // positions 0 to 100 that is 101 - 4 = 97 hits. Prices are above 0, and a nonzero number counts
  // as a hit.
  ASSERT_EQ(averageHits.GetSize(), last - first - 3);
  EXPECT_EQ(averageHits[0].key, bars[first + 4].time);
  // A hit of a formula condition concerns one bar, so both its times are the same and its flag is
  // 0, unlike a pattern's hit, which spans bars.
  for (const CIdValueRecord& h : hits.Items()) {
    EXPECT_EQ(h.id, goods->GetId());
    EXPECT_EQ(h.flag, 0);
    EXPECT_EQ(h.extra, h.key);
  }

  // MA1 > 0 holds on every bar where MA1 has a value; a comparison that does not compile or
  // that adds a statement of its own holds nowhere.
  const CStockInd ma = Formula(0, "均线", "N(1,100,5)", "MA1:MA(C,N);");
  // The value is pasted into the comparison's text, so "0; X:=1" would turn it into two
  // statements. Such a text must be refused as a whole, not cut down to its valid beginning.
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"0", static_cast<std::size_t>(last - first - 3)}, {"((", 0}, {"0; X:=1", 0}, {"0; MA9:1", 0}};
  for (const auto& [value, count] : cases) {
    CIndCondition c = Condition(ma, Comparison("MA1", 0, value));
    c.BuildConditionFormula(false);
    CIdValueArray got;
    EXPECT_EQ(c.Evaluate(got, goods, bars[first].time, bars[last].time), count > 0 ? 1 : 0) << value;
    EXPECT_EQ(static_cast<std::size_t>(got.GetSize()), count) << value;
    if (count == 0) {
      // The refusal is kept in the condition itself: without a signal line, evaluating has nothing
      // to read.
      EXPECT_EQ(c.m_nSignalLine, -1) << value;
    }
  }
  // Evaluating a condition that was not built returns 0 hits; it does not build the formula on
  // demand.
  CIndCondition unbuilt = Condition(ma, Comparison("MA1", 0, "0"));
  CIdValueArray none;
  EXPECT_EQ(unbuilt.Evaluate(none, goods, 0, 0), 0);
}

// Two roads to the same answer: the condition's compiled CROSS line, and the formula's own DIF and
// DEA lines compared in a plain loop over the same display bars.
TEST_F(IndConditionBars, MacdCrossHitsTheBarsADirectLoopFinds) {
  CGoods* goods = Share(1);
  int first = 0, last = 0;
  const auto bars = RangeBars(*goods, 20100601, 20101217, first, last);
  CStockInd macd = Shipped(0, "MACD");
  CIndCondition cross = Condition(macd, Comparison("DIF", 4, "DEA"));
  cross.BuildConditionFormula(false);
  CIdValueArray hits;
  cross.Evaluate(hits, goods, 20100601, 20101217);

  // The lines over the same bars, and the crossings by hand.
  macd.Prepare(goods->GetId(), 4, 1);
  macd.Run(goods, bars.data(), static_cast<int>(bars.size()), first, last, 0);
  // These refer to result lines inside macd, so they are read before Finish() is called.
  const CQRExp& dif = macd.m_arrExp[static_cast<std::size_t>(macd.FindExp("DIF"))];
  const CQRExp& dea = macd.m_arrExp[static_cast<std::size_t>(macd.FindExp("DEA"))];
  std::set<uint32_t> expected;
  // A cross needs both lines at i - 1 too, so the loop starts one bar after the later of the two
  // first values, and not before the range.
  for (int i = std::max({first, dif.m_nFirst + 1, dea.m_nFirst + 1}); i <= last; ++i)
    if (dif.m_pValue[i - 1] < dea.m_pValue[i - 1] && dif.m_pValue[i] > dea.m_pValue[i]) expected.insert(bars[i].time);
  macd.Finish();
  // Keeps the comparison from passing on an empty or nearly empty set.
  ASSERT_GE(expected.size(), 3u);
  EXPECT_EQ(Times(hits), expected);
}

// A stretch of the stock's own bars must match itself fully: one hit with the value 100, on the
// bars it was cut from.
TEST_F(IndConditionBars, APatternCutFromAStockMatchesItWhereItWasCut) {
  CGoods* goods = Share(2);
  int first = 0, last = 0;
  const auto bars = RangeBars(*goods, 20100104, 20101217, first, last);
  // The cut and its margin reach up to first + 99, so more than 120 bars keep the copied positions
  // inside the range.
  ASSERT_GT(last - first, 120);
  CIndCondition c;
  c.m_nKind = CIndCondition::kPatternKind;
  CMatchPattern& p = c.m_pattern;
  p.m_nStock = goods->GetId();
  p.m_nPeriod = 4;
  p.m_nMultiplier = 1;
  const int cutFirst = first + 60, cutLast = first + 89;  // 30 bars, 10 shown before and after
  for (int i = cutFirst - 10; i <= cutLast + 10; ++i) p.m_arrBars.InsertSorted(bars[i]);
  // Positions in the pattern's own 50 bars, the end exclusive: 10 to 40 marks the 30 bars between
  // the two margins of 10.
  p.m_nStart = 10;
  p.m_nEnd = 10 + (cutLast - cutFirst + 1);
  p.m_strName = "切片";
  p.UseDefaultMethod();
  p.InitParams();
  c.BuildConditionFormula(false);

  CIdValueArray hits;
  ASSERT_EQ(c.Evaluate(hits, goods, 20100104, 20101217), 1);
  ASSERT_EQ(hits.GetSize(), 1);
  EXPECT_EQ(hits[0].flag, 1);
  EXPECT_NEAR(hits[0].value, 100.0, 1e-9);
  // A pattern's hit carries the end of the match as its key and the start in extra.
  EXPECT_EQ(hits[0].key, bars[cutLast].time);
  EXPECT_EQ(hits[0].extra, bars[cutFirst].time);
}

// The threads share the stock, but each evaluates its own copy of the condition, since building
// and evaluating write into the condition. The results of a single thread are the yardstick.
TEST_F(IndConditionBars, TwoWorkersOnTheirOwnCopiesGetTheHitsOfOne) {
  CGoods* goods = Share(3);
  int first = 0, last = 0;
  const auto bars = RangeBars(*goods, 20100104, 20101217, first, last);
  CIndCondition cross = Condition(Shipped(0, "MACD"), Comparison("DIF", 4, "DEA"));
  CIndCondition pattern;
  pattern.m_nKind = CIndCondition::kPatternKind;
  pattern.m_pattern.m_nKind = CMatchPattern::kDrawnTrend;
  pattern.m_pattern.ResetTrend();
  pattern.m_pattern.m_arrPoints[1].y = 15;
  pattern.m_pattern.InitParams();
  pattern.SetParamValue(0, 50);
  pattern.SetParamValue(1, 20);

  // The condition is taken by value, which gives each call the private copy this test is about.
  // out must be a different vector for each thread.
  const auto run = [&](CIndCondition c, std::vector<CIdValueRecord>& out) {
    c.BuildConditionFormula(false);
    CIdValueArray hits;
    // Repeated so that the threads' evaluations have more chance to overlap; the lone runs repeat
    // equally often, so the results stay comparable.
    for (int round = 0; round < 3; ++round) c.Evaluate(hits, goods, 20100104, 20101217);
    out = hits.Items();
  };
  std::vector<CIdValueRecord> alone[2], together[4];
  run(cross, alone[0]);
  run(pattern, alone[1]);
  // Without hits in the lone runs, the comparison at the end would prove nothing.
  ASSERT_FALSE(alone[0].empty());
  ASSERT_FALSE(alone[1].empty());
  {
    std::thread a([&] { run(cross, together[0]); });
    std::thread b([&] { run(cross, together[1]); });
    std::thread c([&] { run(pattern, together[2]); });
    std::thread d([&] { run(pattern, together[3]); });
    a.join(), b.join(), c.join(), d.join();
  }
  // Results 0 and 1 belong to the cross and 2 and 3 to the pattern, so i / 2 picks the matching
  // lone run. They are read after the joins.
  for (int i = 0; i < 4; ++i) {
    const auto& want = alone[i / 2];
    ASSERT_EQ(together[i].size(), want.size()) << i;
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(together[i][k].key, want[k].key);
      EXPECT_EQ(together[i][k].value, want[k].value);
    }
  }
}

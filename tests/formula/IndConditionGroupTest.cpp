// Combined conditions: hits brought to the finest period, AND and OR, captions and their file.
#include <gtest/gtest.h>

#include <set>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "core/util/Period.h"
#include "formula/IndLibrary.h"
#include "formula/condition/IndConditionGroup.h"
#include "net/series/BarSeries.h"
#include "tests/formula/MarketFixture.h"

using formulatest::Formula;

namespace {

// A class 1 formula without a comparison, so its own output line decides the hits. Period and
// multiplier choose the bars: 4 and 1 are days, 4 and 2 weeks, 3 and 5 five-minute bars.
CIndCondition Screen(const std::string& exp, int16_t period, int16_t multiplier) {
  CIndCondition c;
  c.m_ind = Formula(1, "选股", "", exp);
  c.m_nPeriod = period;
  c.m_nMultiplier = multiplier;
  return c;
}

// Period 0 marks a condition on the stock's fundamentals instead of its bars. Code 0 reads 大于 in
// captions but includes equality for these fields, hence atLeast.
CIndCondition Fundamentals(const std::string& field, const std::string& atLeast) {
  CIndCondition c;
  c.m_nPeriod = 0;
  c.m_comparison.m_strLine = field;
  c.m_comparison.m_nCode = 0;
  c.m_comparison.m_strValue1 = atLeast;
  return c;
}

// Builds the conditions' formulas before returning, because a condition that was not built gives
// no hits. A nonzero all means AND, 0 means OR.
CIndConditionGroup Group(int all, std::vector<CIndCondition> conditions) {
  CIndConditionGroup g;
  g.m_strName = "组合";
  g.m_bAllMustHold = all;
  g.m_arrConditions = std::move(conditions);
  g.BuildConditionFormulas(false);
  return g;
}

// A set ignores order and repeats, so a time that was hit twice looks the same as one hit once.
std::set<uint32_t> GroupTimes(const CIdValueArray& hits) {
  std::set<uint32_t> times;
  for (const CIdValueRecord& h : hits.Items()) times.insert(h.key);
  return times;
}

// Takes the condition by value: building changes the copy, and the caller can still put the
// unbuilt original into a group.
std::set<uint32_t> Hits(CIndCondition c, CGoods* goods, uint32_t from, uint32_t to) {
  c.BuildConditionFormula(false);
  CIdValueArray hits;
  c.Evaluate(hits, goods, from, to);
  return GroupTimes(hits);
}

class IndConditionGroupTest : public formulatest::MarketFixture {};

}  // namespace

// The expected days come from evaluating both conditions alone and keeping each daily hit that
// shares a week with a weekly hit.
TEST_F(IndConditionGroupTest, AndKeepsTheDaysWhoseWeekHit) {
  CGoods* goods = Share(4);
  const CIndCondition daily = Screen("XG:C>O;", 4, 1);
  const CIndCondition weekly = Screen("XG:C>REF(C,1);", 4, 2);
  const uint32_t from = 20100104, to = 20101217;
  const std::set<uint32_t> days = Hits(daily, goods, from, to);
  const std::set<uint32_t> weeks = Hits(weekly, goods, from, to);
  std::set<uint32_t> expected;
  for (uint32_t d : days)
    for (uint32_t w : weeks)
      if (IsSamePeriodDate(d, w, kSameWeek)) expected.insert(d);
  // These two bounds give the comparison its force: the weekly condition must leave some days and
  // remove some. Otherwise a group that ignored it could pass.
  ASSERT_GT(expected.size(), 10u);
  ASSERT_LT(expected.size(), days.size());

  // Both orders are tried, since the finest period has to be found wherever it stands in the list.
  for (auto conditions : {std::vector{weekly, daily}, std::vector{daily, weekly}}) {
    CIndConditionGroup g = Group(1, conditions);
    CIdValueArray hits;
    EXPECT_EQ(g.Evaluate(hits, goods, from, to), 1);
    EXPECT_EQ(GroupTimes(hits), expected);
  }
}

// C<0 holds on no bar, so the hits can come from the daily condition alone, yet they must be timed
// on the five-minute bars of the group's finest period. Three days of 48 bars make 144 times.
TEST_F(IndConditionGroupTest, OrSpreadsADailyHitOverThatDaysFiveMinuteBars) {
  CGoods* goods = Share(5);
  std::unique_ptr<CBarSeries> minutes;
  int first = 0, last = 0;
  // minutes owns the series whose bars are read below, so it has to outlive them. first and last
  // are both inclusive positions.
  ASSERT_EQ(GetBarRange(*goods, 3, 5, 20101215, 20101217, minutes, first, last), 1);
  const auto& bars = minutes->Display();
  const CIndCondition daily = Screen("XG:C>0;", 4, 1);
  const std::set<uint32_t> days = Hits(daily, goods, 20101215, 20101217);
  ASSERT_EQ(days.size(), 3u);
  CIndConditionGroup g = Group(0, {Screen("XG:C<0;", 3, 5), daily});
  CIdValueArray hits;
  EXPECT_EQ(g.Evaluate(hits, goods, 20101215, 20101217), 1);
  std::set<uint32_t> expected;
  for (int i = first; i <= last; ++i) expected.insert(bars[static_cast<std::size_t>(i)].time);
  EXPECT_EQ(expected.size(), 3u * 48);
  EXPECT_EQ(GroupTimes(hits), expected);
}

TEST_F(IndConditionGroupTest, FundamentalsOnlyVetoOrAddNothing) {
  CGoods* goods = Share(6);
  const double shares = goods->jbm.GetDouble(0);
  ASSERT_GT(shares, 0);
  const CIndCondition rising = Screen("XG:C>O;", 4, 1);
  // Twice the stock's own share count is a limit it cannot reach, while the limit 0 below is one
  // it meets.
  const CIndCondition fails = Fundamentals("总股本", std::to_string(shares * 2));
  const CIndCondition holds = Fundamentals("总股本", "0");
  struct Case {
    int all;
    std::vector<CIndCondition> conditions;
    int result;
  };
  // A failing fundamental empties an AND group from either position. One that holds has no bar to
  // report, so alone, or in an OR beside a screen without hits, it still gives 0.
  const std::vector<Case> cases = {
      {1, {fails, rising}, 0}, {1, {rising, fails}, 0}, {0, {holds}, 0},
      {1, {holds}, 0},         {0, {holds, Screen("XG:C<0;", 4, 1)}, 0},
  };
  for (const Case& c : cases) {
    CIndConditionGroup g = Group(c.all, c.conditions);
    CIdValueArray hits;
    EXPECT_EQ(g.Evaluate(hits, goods, 20100104, 20101217), c.result);
    EXPECT_EQ(hits.GetSize(), 0);
  }
  // Under AND, a fundamental that holds leaves the other condition's hits unchanged.
  CIndConditionGroup vetoPassed = Group(1, {holds, rising});
  CIdValueArray hits;
  EXPECT_EQ(vetoPassed.Evaluate(hits, goods, 20100104, 20101217), 1);
  EXPECT_EQ(GroupTimes(hits), Hits(rising, goods, 20100104, 20101217));
}

// Conditions are numbered from 1 and joined by CR LF, with none after the last. The unit 万股 in the
// second line belongs to the field and is not part of the condition's value.
TEST_F(IndConditionGroupTest, TextNumbersTheConditionsAndTheFileKeepsTheGroups) {
  CIndConditionGroup g = Group(0, {Screen("XG:C>O;", 4, 1), Fundamentals("总股本", "100")});
  g.PrepareIndicators();
  EXPECT_EQ(g.GetText(), "下列条件之一成立:\r\n  1.条件选股:选股[日线]\r\n  2.财务数据:总股本大于100万股");

  // Set before saving and loading, because the file's place is derived from the program folder.
  SetProgramFolder(m_dir.str() + "/");
  {
    // This library is gone when the block ends, so what the next one holds can only have come from
    // the file. It owns a copy of g.
    CIndLibrary library;
    library.m_arrConditionGroups.push_back(std::make_unique<CIndConditionGroup>(g));
    auto second = std::make_unique<CIndConditionGroup>(Group(1, {Screen("XG:C<O;", 4, 2)}));
    second->m_strName = "周线阴";
    library.m_arrConditionGroups.push_back(std::move(second));
    ASSERT_TRUE(library.SaveConditionGroups());
  }
  CIndLibrary restarted;
  LoadIndLibrary(restarted);
  ASSERT_EQ(restarted.m_arrConditionGroups.size(), 2u);
  CIndConditionGroup* found = restarted.FindConditionGroup("周线阴");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->m_bAllMustHold, 1);
  ASSERT_EQ(found->m_arrConditions.size(), 1u);
  EXPECT_EQ(found->m_arrConditions[0].m_nMultiplier, 2);
  EXPECT_EQ(found->m_arrConditions[0].m_ind.m_strExp, "XG:C<O;");
  EXPECT_EQ(restarted.FindConditionGroup("组合")->m_bAllMustHold, 0);
  EXPECT_TRUE(restarted.RemoveConditionGroup("组合"));
  // A second removal of the same name finds nothing and reports that.
  EXPECT_FALSE(restarted.RemoveConditionGroup("组合"));
  EXPECT_EQ(restarted.FindConditionGroup("组合"), nullptr);

  // A file cut inside the second group keeps the first; a foreign tag reads nothing.
  const std::string path = ProgramFile("Self\\XG_Ind_ZH20.dat");
  CBuffer full;
  full.readMode = true;
  full.LoadFile(path);
  CBuffer cut;
  // Dropping three bytes damages the last group in the file. 组合 comes back although it was just
  // removed from memory: removing did not rewrite the file, and loading replaces the list instead
  // of adding to it.
  cut.Write(full.GetData(), full.GetLength() - 3);
  ASSERT_TRUE(cut.SaveFile(path));
  restarted.LoadConditionGroups();
  ASSERT_EQ(restarted.m_arrConditionGroups.size(), 1u);
  EXPECT_EQ(restarted.m_arrConditionGroups[0]->m_strName, "组合");
  CBuffer foreign;
  foreign.WriteString("qdx ind ZH v1.00");
  foreign.WriteShort(0);
  ASSERT_TRUE(foreign.SaveFile(path));
  // The group loaded a moment ago must disappear too: a refused file leaves the list empty, not as
  // it was.
  restarted.LoadConditionGroups();
  EXPECT_TRUE(restarted.m_arrConditionGroups.empty());
}

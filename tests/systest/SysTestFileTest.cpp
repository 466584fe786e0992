// The test's settings and its file: run counts, test days, round trips in both tags, bytes
// written by hand, files cut short and foreign files.
#include <gtest/gtest.h>

#include <cstring>

#include "calc/model/StreamIO.h"
#include "core/streams/Buffer.h"
#include "systest/test/SysTest.h"
#include "tests/formula/FormulaTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Checks the settings of a system test and the file they are kept in. Small builders fill a test
// with recognisable values, which is then written to a buffer or a file, read into a fresh test
// and compared field by field. Two tags mark two layouts: a narrow one with 16-bit list counts and
// sell bars, and a wide one that is chosen as soon as a value no longer fits. One test spells out
// the narrow layout by hand, so a change made to writer and reader alike still shows up there. The
// rest cover run counts, readiness, and input that is cut short or carries another tag.
CQRParam Range(double min, double max, double step, std::uint8_t optimise = 1) {
  CQRParam p;
  p.m_strName = "N";
  p.m_dMin = min;
  p.m_dMax = max;
  p.m_dStep = step;
  p.m_bOptimize = optimise;
  return p;
}

// The ten fields set here are the ten that ExpectSameTransactions compares, so a field added to
// one belongs in the other too. The Chinese name makes the string length in bytes differ from its
// length in characters.
CSysTestTransaction Line(int index, std::uint32_t date, std::uint8_t kind, int sellBar, double profit) {
  CSysTestTransaction t;
  t.stockIndex = index;
  t.stockId = 1000000 + index;
  t.name = "浦发银行";
  t.kind = kind;
  t.date = date;
  t.sellBar = sellBar;
  t.price = 10.25;
  t.shares = 1200;
  t.cost = 12400.5;
  t.profit = profit;
  return t;
}

// The numbers all differ from one another, so two fields swapped between writer and reader would
// show. The bars stay empty.
CSysTestStockResult Result(std::uint32_t id, double net) {
  CSysTestStockResult r;
  r.stockId = id;
  r.name = "平安银行";
  r.initialCapital = 1000000;
  r.netProfit = net;
  r.grossLoss = 12.5;
  r.largestFloatingLoss = -7;
  r.signalCount = 9;
  r.testedBars = 250;
  r.largestExposure = 61.5;
  r.targetHits = 4;
  r.successCounts[2] = 3;
  r.currentLosingRun = 2;
  r.buyAndHold = 8.36;
  return r;
}

// A test with every setting away from its default and results of one run.
CSysTest Filled() {
  CSysTest t;
  t.m_ind = formulatest::Formula(2, "MA交易系统", "SHORT(1,100,5);LONG(2,250,20)",
                                 "ENTERLONG:CROSS(MA(CLOSE,SHORT),MA(CLOSE,LONG));");
  t.m_strGroupName = "组合一";
  t.m_nStartDate = 20200102;
  t.m_nEndDate = 20231229;
  t.m_bNoForcedClose = 0;
  t.m_nMoneyMode = 2;
  t.m_dMoneyValue = 50000;
  t.m_nRepeatMode = 3;
  t.m_dRepeatValue = 20;
  t.m_bIgnore = 1;
  t.m_nIgnoreBars = 7;
  t.m_closeConditions.m_bFallBack = 1;
  t.m_closeConditions.m_nFallBackBars = 6;
  t.m_closeConditions.m_dFallBack = 4.5;
  t.m_bWholeMarket = 1;
  t.m_nMaxHoldings = 12;
  t.m_bPerBuyLimit = 1;
  t.m_nMaxPerBuy = 3;
  t.m_nInitialCapital = 2500000;
  t.m_arrStockIds = {1600000, 2000001, 1600036};
  // Steps of 2.5 from 0 to 10 give 5 values and steps of 1 from 1 to 3 give 3, which makes the 15
  // runs set below.
  t.m_arrOptParams = {Range(0, 10, 2.5), Range(1, 3, 1)};
  t.m_nRunCount = 15;
  t.m_arrTransactions.InsertSorted(Line(2, 20200305, 0, 0, 0));
  t.m_arrTransactions.InsertSorted(Line(0, 20200301, 1, 40, -35.5));
  t.m_arrResults = {Result(0, 99), Result(1600000, 99)};
  CSysTestRun run;
  // One value for each parameter, both on the grids above. Only one run is stored although the
  // count says 15, so a reader must not derive the number of stored runs from the run count.
  run.values = {2.5, 3};
  run.transactions.InsertSorted(Line(1, 20210101, 5, 77, 12));
  run.results = {Result(2000001, -4)};
  t.m_arrRuns = {run};
  return t;
}

void ExpectSameTransactions(const CSysTestTransactionArray& a, const CSysTestTransactionArray& b) {
  // A failed ASSERT leaves only this helper, not the calling test, but it does keep the loop from
  // indexing past the shorter list.
  ASSERT_EQ(a.items.size(), b.items.size());
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const CSysTestTransaction &x = a.items[i], &y = b.items[i];
    EXPECT_EQ(std::tie(x.stockIndex, x.stockId, x.name, x.kind, x.date, x.sellBar, x.price, x.shares, x.cost, x.profit),
              std::tie(y.stockIndex, y.stockId, y.name, y.kind, y.date, y.sellBar, y.price, y.shares, y.cost, y.profit));
  }
}

// Doubles are compared without tolerance. A figure such as 8.36 has no exact 32-bit form, so a
// trip through a float would fail here.
void ExpectSameResults(const std::vector<CSysTestStockResult>& a, const std::vector<CSysTestStockResult>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].stockId, b[i].stockId);
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].netProfit, b[i].netProfit);
    EXPECT_EQ(a[i].grossLoss, b[i].grossLoss);
    EXPECT_EQ(a[i].largestFloatingLoss, b[i].largestFloatingLoss);
    EXPECT_EQ(a[i].signalCount, b[i].signalCount);
    EXPECT_EQ(a[i].testedBars, b[i].testedBars);
    EXPECT_EQ(a[i].largestExposure, b[i].largestExposure);
    EXPECT_EQ(a[i].targetHits, b[i].targetHits);
    EXPECT_EQ(a[i].successCounts[2], b[i].successCounts[2]);
    EXPECT_EQ(a[i].currentLosingRun, b[i].currentLosingRun);
    EXPECT_EQ(a[i].buyAndHold, b[i].buyAndHold);
    EXPECT_EQ(b[i].bars.Count(), 0);
  }
}

// A string is stored as a two-byte length, low byte first, followed by its bytes: the 16
// characters of "qdx systest v2.0" start with 16 and 0. Looking at the data directly consumes
// nothing, so the same buffer can still be read afterwards.
std::string TagOf(const CBuffer& b) {
  const std::uint8_t* d = b.GetData();
  return std::string(reinterpret_cast<const char*>(d + 2), d[0] | (d[1] << 8));
}

// Copies the first length bytes into a buffer of its own, which leaves the written one intact for
// further cuts. The length must not exceed what was written. Reading starts from a default test,
// so any other value in the result came out of the bytes.
CSysTest ReadBack(const CBuffer& written, std::uint32_t length) {
  CBuffer b;
  b.Write(written.GetData(), length);
  CSysTest t;
  t.ReadTest(b);
  return t;
}

}  // namespace

TEST(SysTestFileTest, RunCountsAreTheProductOfTheStepCountsAndNeverWrap) {
  struct Case {
    const char* name;
    std::vector<CQRParam> params;
    std::uint32_t runs;
    std::vector<std::int32_t> steps;
  };
  // A step count is (maximum − minimum) ÷ step + 1, so 10 down to 0 by 1 gives -9. Counts below 1
  // enter the product as 1, which leaves 3 runs in that case. Anything above 10,000 comes out as
  // 10,001, for a single parameter as well as for the product; eight ranges of a billion steps
  // would otherwise overflow the 32-bit result.
  const std::vector<Case> cases = {
      {"two ranges", {Range(0, 10, 2.5), Range(1, 3, 1)}, 15, {5, 3}},
      {"step 0 and optimise off", {Range(0, 10, 0), Range(0, 10, 1, 0)}, 1, {1, 1}},
      {"maximum below minimum", {Range(10, 0, 1), Range(1, 3, 1)}, 3, {-9, 3}},
      {"10,000 exactly", {Range(1, 100, 1), Range(1, 100, 1)}, 10000, {100, 100}},
      {"past 10,000", {Range(1, 100, 1), Range(1, 100, 1), Range(1, 2, 1)}, 10001, {100, 100, 2}},
      {"far past", std::vector<CQRParam>(8, Range(0, 1e9, 1)), 10001, std::vector<std::int32_t>(8, 10001)},
  };
  // The case is taken by value because CountRuns writes the step counts into the parameters it is
  // given, and the table is const.
  for (Case c : cases) {
    EXPECT_EQ(CSysTest::CountRuns(c.params), c.runs) << c.name;
    for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(c.params[i].m_nStepCount, c.steps[i]) << c.name;
  }
}

TEST(SysTestFileTest, TestDaysAndReadiness) {
  CSysTest t;
  t.m_nStartDate = 20000101;
  t.m_nEndDate = 20001231;
  t.CalcTestDays();
  // The days are the difference of the two dates, without counting the first day: the leap year
  // 2000 has 366 days and gives 365.
  EXPECT_EQ(t.m_nTestDays, 365u);
  t.m_nEndDate = 0;
  t.CalcTestDays();
  EXPECT_EQ(t.m_nTestDays, 0u);

  // Ready means three things together: a formula, at least one stock and a way to sell. The steps
  // below add them one at a time, and dropping the only stock takes readiness away again.
  EXPECT_FALSE(t.IsReady());
  t.m_ind = formulatest::Formula(0, "MA", "", "MA1:MA(CLOSE,5);");
  EXPECT_TRUE(t.AddStockId(1600000));
  EXPECT_FALSE(t.AddStockId(1600000));
  EXPECT_FALSE(t.IsReady());  // no way to sell
  t.m_closeConditions.m_bSideways = 1;
  EXPECT_TRUE(t.IsReady());
  t.DropStockId(1600000);
  EXPECT_FALSE(t.IsReady());
}

TEST(SysTestFileTest, ARoundTripKeepsEverythingButTheBars) {
  quotarium::test::TempDir dir;
  const std::string path = dir.str() + "/Test1.TST";
  CSysTest saved = Filled();
  saved.m_nRunCount = 7;  // disagrees with the parameters
  saved.Save(path);
  CSysTest loaded;
  loaded.Load(path);
  EXPECT_EQ(loaded.m_ind.m_strName, "MA交易系统");
  EXPECT_EQ(loaded.m_ind.m_strExp, saved.m_ind.m_strExp);
  EXPECT_EQ(loaded.m_strGroupName, "组合一");
  EXPECT_EQ(std::tie(loaded.m_nStartDate, loaded.m_nEndDate, loaded.m_bNoForcedClose, loaded.m_nMoneyMode,
                     loaded.m_dMoneyValue, loaded.m_nRepeatMode, loaded.m_dRepeatValue, loaded.m_bIgnore,
                     loaded.m_nIgnoreBars, loaded.m_bWholeMarket, loaded.m_nMaxHoldings, loaded.m_bPerBuyLimit,
                     loaded.m_nMaxPerBuy, loaded.m_nInitialCapital),
            std::tie(saved.m_nStartDate, saved.m_nEndDate, saved.m_bNoForcedClose, saved.m_nMoneyMode,
                     saved.m_dMoneyValue, saved.m_nRepeatMode, saved.m_dRepeatValue, saved.m_bIgnore,
                     saved.m_nIgnoreBars, saved.m_bWholeMarket, saved.m_nMaxHoldings, saved.m_bPerBuyLimit,
                     saved.m_nMaxPerBuy, saved.m_nInitialCapital));
  EXPECT_EQ(loaded.m_closeConditions, saved.m_closeConditions);
  EXPECT_EQ(loaded.m_arrStockIds, saved.m_arrStockIds);
  ASSERT_EQ(loaded.m_arrOptParams.size(), 2u);
  EXPECT_EQ(loaded.m_arrOptParams[0].m_dStep, 2.5);
  // The count comes back as 5 × 3 from the parameters, not as the 7 set before saving.
  EXPECT_EQ(loaded.m_nRunCount, 15u);
  // Filled never sets the test days; 1457 is the distance between its two dates.
  EXPECT_EQ(loaded.m_nTestDays, 1457u);
  ExpectSameTransactions(loaded.m_arrTransactions, saved.m_arrTransactions);
  ExpectSameResults(loaded.m_arrResults, saved.m_arrResults);
  ASSERT_EQ(loaded.m_arrRuns.size(), 1u);
  EXPECT_EQ(loaded.m_arrRuns[0].values, saved.m_arrRuns[0].values);
  ExpectSameTransactions(loaded.m_arrRuns[0].transactions, saved.m_arrRuns[0].transactions);
  ExpectSameResults(loaded.m_arrRuns[0].results, saved.m_arrRuns[0].results);

  // Short lists and sell bars up to 77 all fit in 16 bits, so the narrow tag is enough.
  CBuffer small;
  saved.WriteTest(small);
  EXPECT_EQ(TagOf(small), CSysTest::kTag20);
}

TEST(SysTestFileTest, LongListsAndHighBarsTakeTheWideTag) {
  CSysTest t = Filled();
  t.m_arrTransactions.items.clear();
  // Both the number of entries and every sell bar exceed 65,535. Cut to 16 bits, 70,000 would come
  // back as 4,464. The entries are appended directly, so their position equals i, which the checks
  // below rely on.
  for (int i = 0; i < 70000; ++i) t.m_arrTransactions.items.push_back(Line(i, 20200101, 1, 70000 + i, i));
  CBuffer b;
  t.WriteTest(b);
  EXPECT_EQ(TagOf(b), CSysTest::kTag21);
  CSysTest loaded = ReadBack(b, b.GetLength());
  ASSERT_EQ(loaded.m_arrTransactions.items.size(), 70000u);
  EXPECT_EQ(loaded.m_arrTransactions.items[0].sellBar, 70000);
  EXPECT_EQ(loaded.m_arrTransactions.items[69999].stockIndex, 69999);
  // The results and the run must survive as well, which they do only if reading the long list ends
  // exactly where the next one begins.
  ExpectSameResults(loaded.m_arrResults, t.m_arrResults);
  EXPECT_EQ(loaded.m_arrRuns.size(), 1u);

  // One sell bar past 16 bits is enough.
  CSysTest bar = Filled();
  // The value sits in the transactions of a run while all lists are short, so choosing the tag has
  // to look inside the runs and not just at the test's own transactions.
  bar.m_arrRuns[0].transactions.items[0].sellBar = 70000;
  CBuffer wide;
  bar.WriteTest(wide);
  EXPECT_EQ(TagOf(wide), CSysTest::kTag21);
  EXPECT_EQ(ReadBack(wide, wide.GetLength()).m_arrRuns[0].transactions.items[0].sellBar, 70000);
}

TEST(SysTestFileTest, ReadsTheNarrowFormatWrittenByHand) {
  CSysTest t;
  CBuffer b;
  b.WriteString("qdx systest v2.0");
  // The qualified call writes just the condition part of the test, so the formula block is left to
  // its own writer and everything after it is spelled out by hand. The order and width of these
  // writes are the format itself.
  t.CIndCondition::Write(b);
  b.WriteString("");
  b.WriteInt(20000101);
  b.WriteInt(20001231);
  b.WriteByte(1);
  b.WriteShort(3);
  calc::WriteF64(b, 150);
  b.WriteShort(1);
  calc::WriteF64(b, 50);
  b.WriteByte(0);
  b.WriteInt(10);
  CInd_PCTJ cc;
  cc.m_bStopLoss = 1;
  cc.m_dStopLoss = 6;
  cc.Write(b);
  // Numbers are stored low byte first. List counts and the sell bar take two bytes here, which is
  // what limits this layout to 65,535.
  const std::uint8_t tail[] = {
      0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00,  // whole market, 5, limit, 2
      0x20, 0xA1, 0x07, 0x00,                                                  // capital 500,000
      0x02, 0x00, 0x80, 0x6A, 0x18, 0x00, 0x81, 0x84, 0x1E, 0x00,              // ids 1600128, 2000001
      0x00, 0x00, 0x01, 0x00, 0x00, 0x00,                                      // no parameters, run count 1
      0x01, 0x00,                                                              // one transaction:
      0x01, 0x00, 0x80, 0x6A, 0x18, 0x00, 0x02, 0x00, 'A', 'B',                // index 1, id, name "AB"
      0x04, 0xA5, 0x3A, 0x34, 0x01, 0x34, 0x12,                                // stop loss, 20200101, bar 0x1234
      0, 0, 0, 0, 0, 0, 0x24, 0x40,                                            // price 10.0
      0xE8, 0x03, 0x00, 0x00,                                                  // 1,000 shares
      0, 0, 0, 0, 0, 0x20, 0xC4, 0x40,                                         // cost 10,304
      0, 0, 0, 0, 0, 0, 0x59, 0xC0,                                            // profit −100
      0x00, 0x00, 0x00, 0x00};                                                 // no results, no runs
  b.Write(tail, sizeof tail);
  const CSysTest r = ReadBack(b, b.GetLength());
  // The file holds no day count; reading works it out from the two dates.
  EXPECT_EQ(r.m_nTestDays, 365u);
  EXPECT_EQ(r.m_nMoneyMode, 3);
  EXPECT_EQ(r.m_dMoneyValue, 150);
  EXPECT_EQ(r.m_closeConditions, cc);
  EXPECT_EQ(r.m_bWholeMarket, 1);
  EXPECT_EQ(r.m_nMaxHoldings, 5u);
  EXPECT_EQ(r.m_nMaxPerBuy, 2u);
  EXPECT_EQ(r.m_nInitialCapital, 500000u);
  EXPECT_EQ(r.m_arrStockIds, (std::vector<std::uint32_t>{1600128, 2000001}));
  ASSERT_EQ(r.m_arrTransactions.items.size(), 1u);
  const CSysTestTransaction& x = r.m_arrTransactions.items[0];
  EXPECT_EQ(x.stockIndex, 1);
  EXPECT_EQ(x.stockId, 1600128u);
  EXPECT_EQ(x.name, "AB");
  EXPECT_EQ(x.kind, 4);
  EXPECT_EQ(x.date, 20200101u);
  // The two bytes differ, so reading them in the wrong order would give 0x3412 instead.
  EXPECT_EQ(x.sellBar, 0x1234);
  EXPECT_EQ(x.price, 10.0);
  EXPECT_EQ(x.shares, 1000u);
  EXPECT_EQ(x.cost, 10304.0);
  EXPECT_EQ(x.profit, -100.0);
}

TEST(SysTestFileTest, AShortFileKeepsWhatWasReadAndAForeignOneOnlyEmptiesTheLists) {
  const CSysTest full = Filled();
  CBuffer b;
  full.WriteTest(b);
  std::size_t lastResults = 0;
  // Cuts every 7 bytes fall at changing offsets within the 2-, 4- and 8-byte fields, starting with
  // an empty buffer that lacks even the tag. As the cut moves on, the number of results may only
  // grow.
  for (std::uint32_t n = 0; n < b.GetLength(); n += 7) {
    const CSysTest cut = ReadBack(b, n);
    EXPECT_LE(cut.m_arrResults.size(), full.m_arrResults.size());
    EXPECT_GE(cut.m_arrResults.size(), lastResults) << n;  // never loses a record read before
    lastResults = cut.m_arrResults.size();
    // A result that is kept must be complete: one broken off halfway would lack its buy-and-hold
    // figure.
    for (std::size_t i = 0; i < cut.m_arrResults.size(); ++i)
      EXPECT_EQ(cut.m_arrResults[i].buyAndHold, full.m_arrResults[i].buyAndHold);
    // A run appears only with its results read; a run cut off before that is dropped whole.
    EXPECT_TRUE(cut.m_arrRuns.empty() || cut.m_arrRuns[0].results.size() == 1);
  }

  // The test starts out full, so empty lists afterwards prove that reading cleared them even
  // though the tag was refused, while the plain settings kept their old values.
  CSysTest kept = Filled();
  CBuffer foreign;
  foreign.WriteString("qdx systest v1.0");
  foreign.WriteInt(0);
  kept.ReadTest(foreign);
  EXPECT_TRUE(kept.m_arrStockIds.empty());
  EXPECT_TRUE(kept.m_arrTransactions.items.empty());
  EXPECT_TRUE(kept.m_arrResults.empty());
  EXPECT_TRUE(kept.m_arrRuns.empty());
  EXPECT_EQ(kept.m_nInitialCapital, 2500000u);
  EXPECT_EQ(kept.m_strGroupName, "组合一");
}

// Runs of whole formulas: alarm texts on a fake quote, references to other formulas, last-bar
// runs, hostile formulas and many threads.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "calc/SystemFormulas.h"
#include "calc/lang/Error.h"
#include "tests/calc/CalcTestSupport.h"

using namespace calctest;

namespace {

// The program's side in small: a quote for DYNAINFO and a library for formula references.
class Library;

class FakeInd : public CQRIndBase {
 public:
  FakeInd() = default;
  // Makes a runnable copy of a stored formula and hands the library on, so references inside a
  // referenced formula can be resolved as well.
  explicit FakeInd(const CQRIndBase& base, const Library* lib) : CQRIndBase(base), library(lib) {}
  // The key is ignored, and an item that was not set reads as 0, as in GetFinance below.
  double GetDynaInfo(uint32_t, int item) override {
    auto it = quote.find(item);
    return it == quote.end() ? 0 : it->second;
  }
  double GetFinance(uint32_t, int item) override {
    auto it = finance.find(item);
    return it == finance.end() ? 0 : it->second;
  }
  // Only declared here, because its body creates a FakeReader, which is defined further down.
  std::unique_ptr<CNewExpReaderBase> CreateExpReader() override;

  std::map<int, double> quote;
  std::map<int, double> finance;
  // Borrowed; null means that no reference can be resolved.
  const Library* library = nullptr;
};

// Stored formulas as plain name, parameter and formula texts, starting with the system formulas.
// Add compiles nothing, so a broken or self-referencing text can be put in and fails only when it
// is used. Lookup runs from the front: of two equal names the earlier one is found.
class Library {
 public:
  Library() {
    for (const CQRIndBase& f : calc::SystemFormulas()) formulas.push_back(f);
  }
  void Add(const std::string& name, const std::string& params, const std::string& text) {
    CQRIndBase f;
    f.m_strName = name;
    f.m_strParam = params;
    f.m_strExp = text;
    formulas.push_back(f);
  }
  std::vector<CQRIndBase> formulas;
};

class FakeReader : public CNewExpReaderBase {
 public:
  explicit FakeReader(const Library* lib) : m_library(lib) {}
  // Hands the caller a copy of its own instead of a pointer into the library. The comparison is
  // exact, so a reference written macd.Dea is found only because the engine asks for the name in
  // capitals.
  std::unique_ptr<CQRIndBase> FindFormula(const std::string& name) override {
    if (m_library == nullptr) return nullptr;
    for (const CQRIndBase& f : m_library->formulas)
      if (f.m_strName == name) return std::make_unique<FakeInd>(f, m_library);
    return nullptr;
  }

 private:
  const Library* m_library;
};

std::unique_ptr<CNewExpReaderBase> FakeInd::CreateExpReader() { return std::make_unique<FakeReader>(library); }

const CQRIndBase& System(const std::string& name) {
  // Built once on first use and kept until the program ends, which is why a reference into it can
  // be returned. An unknown name throws and fails the test.
  static const std::vector<CQRIndBase> all = calc::SystemFormulas();
  for (const CQRIndBase& f : all)
    if (f.m_strName == name) return f;
  throw std::runtime_error(name);
}

// Compiles a stored formula as the program does: parameters, defaults, then the formula by name.
void PrepareStored(CQRIndBase& ind) {
  std::string m;
  int s, e;
  // Parameters are parsed before the formula, whose text uses their names. A failed ASSERT leaves
  // only this helper, not the calling test.
  ASSERT_EQ(ind.Str2Param(ind.m_strParam, m, s, e), 0) << m;
  // Sets each parameter to the value that GetParamValue reports for it before the formula is
  // compiled.
  for (int i = 0; i < static_cast<int>(ind.m_arrParam.size()); ++i)
    ind.m_arrParam[static_cast<std::size_t>(i)].SetValue(ind.GetParamValue(i));
  // The argument is the formula's name, not its text: the object's own stored text is what gets
  // compiled.
  ASSERT_EQ(ind.Str2Exp(ind.m_strName, m, s, e), 0) << m;
}

}  // namespace

TEST(CalcEngine, AlarmTextsOnAFakeQuote) {
  // item is the quote entry that the formula's DYNAINFO call ends up reading: DYNAINFO(2) reads 7
  // and DYNAINFO(42) reads 14. n1 and n2 are the upper and lower limits.
  struct Case {
    const char* text;
    const char* params;
    int item;
    double value, n1, n2, want;
  };
  // A limit of 0 is switched off, because IF(N1,...,0) then gives 0. With price 10.5, N1 = 0 and
  // N2 = 11 the first half is 0, the second 10.5 <= 11, and the alarm fires; with both limits 0 it
  // never does.
  const char* price = "AAA=DYNAINFO(2);IF(N1,AAA>=N1,0) || IF(N2,AAA<=N2,0)";
  const char* change = "AAA=DYNAINFO(42);IF(N1,AAA>=N1,0) || IF(N2,AAA<=N2,0)";
  const Case cases[] = {
      {price, "N1(0, 1000, 0);\r\nN2(0, 1000, 0);", 7, 10.5, 10, 0, 1},
      {price, "N1(0, 1000, 0);\r\nN2(0, 1000, 0);", 7, 10.5, 11, 0, 0},
      {price, "N1(0, 1000, 0);\r\nN2(0, 1000, 0);", 7, 10.5, 0, 11, 1},
      {price, "N1(0, 1000, 0);\r\nN2(0, 1000, 0);", 7, 10.5, 0, 10, 0},
      {price, "N1(0, 1000, 0);\r\nN2(0, 1000, 0);", 7, 10.5, 0, 0, 0},
      {change, "N1(-100, 100, 0);\r\nN2(-100, 100, 0);", 14, -3.2, 5, -3, 1},
      {change, "N1(-100, 100, 0);\r\nN2(-100, 100, 0);", 14, 4.0, 5, -3, 0},
      {change, "N1(-100, 100, 0);\r\nN2(-100, 100, 0);", 14, 5.0, 5, -3, 1},
  };
  const Bars bars = FromCloses({1, 2, 3});
  for (const Case& c : cases) {
    FakeInd ind;
    ind.quote[c.item] = c.value;
    ASSERT_EQ(Prepare(ind, c.params, c.text), 0) << c.text;
    // The limits are set after compiling: the compiled formula reads parameter values when it
    // runs, so one alarm text serves different limits.
    ind.m_arrParam[0].SetValue(c.n1);
    ind.m_arrParam[1].SetValue(c.n2);
    Bind(ind, bars);
    // Bar 2 alone is computed, the last of three.
    ASSERT_EQ(ind.Calc(2, 3), 1);
    // The condition is the formula's last statement, so back() finds it whether or not AAA takes
    // up a line.
    const CQRExp& line = ind.m_arrExp.back();
    ASSERT_TRUE(line.m_bValid);
    EXPECT_EQ(line.m_pValue[2], c.want) << c.text << " value " << c.value << " N1 " << c.n1 << " N2 " << c.n2;
  }
}

TEST(CalcEngine, ReferencesToAnotherFormulasLine) {
  Library lib;
  const Bars bars = Walk(200, 3);
  // MACD is computed directly first, and its two lines are then the yardstick for the references.
  FakeInd macd(System("MACD"), &lib);
  PrepareStored(macd);
  Bind(macd, bars);
  ASSERT_EQ(macd.Calc(0, bars.Count()), 1);

  FakeInd ind;
  ind.library = &lib;
  // Names are matched without regard to case, and a referenced line can be part of a larger
  // expression.
  ASSERT_EQ(Prepare(ind, "", "X:MACD.DIF;Y:macd.Dea*2;"), 0);
  Bind(ind, bars);
  ASSERT_EQ(ind.Calc(0, bars.Count()), 1);
  const std::vector<double> dif = Line(macd, 0), dea = Line(macd, 1), x = Line(ind, 0), y = Line(ind, 1);
  for (int i = 0; i < bars.Count(); ++i) {
    EXPECT_TRUE(Same(x[static_cast<std::size_t>(i)], dif[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(Same(y[static_cast<std::size_t>(i)], 2 * dea[static_cast<std::size_t>(i)]));
  }

  std::string m;
  int s, e;
  // The fault's range covers the whole reference: NOSUCH.X starts at character 2 and ends before
  // 10.
  EXPECT_EQ(Prepare(ind, "", "C+NOSUCH.X", &m, &s, &e), calc::kErrReference);
  EXPECT_EQ(m, "找不到公式'NOSUCH'");
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 10);
  // The formula exists but the line does not; the code is the same and the message tells the two
  // cases apart.
  EXPECT_EQ(Prepare(ind, "", "MACD.NOLINE", &m), calc::kErrReference);
  EXPECT_EQ(m, "公式'MACD'没有输出线'NOLINE'");
  // Without a library nothing is found.
  CQRIndBase plain;
  // The base class creates a reader that finds no formulas, so the reference fails with an error
  // code and nothing worse.
  EXPECT_EQ(Prepare(plain, "", "MACD.DIF"), calc::kErrReference);
}

TEST(CalcEngine, HostileFormulasFailCleanly) {
  Library lib;
  lib.Add("SELF", "", "A:SELF.A+1;");
  lib.Add("PING", "", "A:PONG.A;");
  lib.Add("PONG", "", "A:PING.A;");
  lib.Add("BROKEN", "", "A:C+;");
  // Nesting one thousand deep would use up the stack of a recursive parser that sets no limit; the
  // same holds for the run of minus signs below.
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "(";
  deep += "C";
  for (int i = 0; i < 1000; ++i) deep += ")";
  std::string wide = "A:C";
  // Flat but long: 3000 terms that nest nowhere, so a limit on depth alone would let it through.
  for (int i = 0; i < 3000; ++i) wide += "+MA(C," + std::to_string(i + 1) + ")";
  // A broken formula behind a reference reports its own syntax error, not a reference error. In
  // A:B;B:A the first line uses a name that is not defined until later, which counts as unknown.
  const struct {
    std::string text;
    int code;
  } cases[] = {
      {deep, calc::kErrTooComplex},
      {std::string(70000, 'C'), calc::kErrTooComplex},
      {std::string(2000, '-') + "C", calc::kErrTooComplex},
      {"A:SELF.A;", calc::kErrReference},
      {"A:PING.A;", calc::kErrReference},
      {"A:BROKEN.A;", calc::kErrSyntax},
      {wide, calc::kErrTooComplex},
      {"A:B;B:A;", calc::kErrUnknownName},
  };
  // References fanning out over many levels compile each formula once.
  lib.Add("F0", "", "A:C;");
  // Each level names the one below fifty times. If each mention were compiled anew, F7 would need
  // 50 to the 7th, about 780 billion, compiles of F0; compiling each formula once keeps it quick.
  for (int level = 1; level <= 8; ++level) {
    std::string text = "A:1";
    for (int k = 0; k < 50; ++k) text += "+F" + std::to_string(level - 1) + ".A";
    lib.Add("F" + std::to_string(level), "", text + ";");
  }
  FakeInd fan;
  fan.library = &lib;
  ASSERT_EQ(Prepare(fan, "", "X:F8.A;"), calc::kErrReference);  // deeper than references may go
  ASSERT_EQ(Prepare(fan, "", "X:F7.A;"), 0);

  for (const auto& c : cases) {
    FakeInd ind;
    ind.library = &lib;
    // The object bears the same name as the library's SELF, so the cases also run with a formula
    // that a reference could lead back to.
    ind.m_strName = "SELF";
    std::string m;
    EXPECT_EQ(Prepare(ind, "", c.text, &m), c.code) << c.text.substr(0, 40) << " " << m;
  }

  // Work and storage are bounded at run time.
  FakeInd slow;
  // BARSCOUNT makes the window grow with each bar. Over 40000 bars that is 40000 * 40001 / 2,
  // about 800 million steps if each window is scanned, which the engine must refuse to finish.
  ASSERT_EQ(Prepare(slow, "", "EVERY(C>0,BARSCOUNT(C))"), 0);
  const Bars many = Walk(40000, 5);
  Bind(slow, many);
  // Giving up shows in three places: the return value 0, an error text, and a line that is not
  // marked valid, so a caller cannot take half-finished values for a result.
  EXPECT_EQ(slow.Calc(0, many.Count()), 0);
  EXPECT_FALSE(slow.GetCalcError().empty());
  EXPECT_FALSE(slow.m_arrExp[0].m_bValid);

  std::string big;
  // 2000 lines over 17000 bars would be 34 million values, about 272 MB as doubles. The formula
  // compiles; the limit applies only when the run knows the number of bars.
  for (int i = 1; i <= 2000; ++i) big += "A" + std::to_string(i) + ":MA(C," + std::to_string(i) + ");";
  FakeInd huge;
  ASSERT_EQ(Prepare(huge, "", big), 0);
  const Bars m_long = Walk(17000, 6);
  Bind(huge, m_long);
  EXPECT_EQ(huge.Calc(0, m_long.Count()), 0);
  EXPECT_EQ(huge.GetCalcError(), "数据量太大,无法计算");
}

// The set that quote lists and screening run on the last bar only.
TEST(CalcEngine, LastBarRunMatchesFullRun) {
  // A long history makes a last-bar run that starts its averages too late show up as a different
  // value.
  const Bars bars = Walk(3000, 11);
  const int n = bars.Count();
  for (const char* name : {"MA", "VOL", "MACD", "KDJ", "RSI", "BOLL"}) {
    CQRIndBase full(System(name)), last(System(name));
    PrepareStored(full);
    PrepareStored(last);
    Bind(full, bars);
    Bind(last, bars);
    // A version other than 0 allows values to be kept between runs; the same object is then run in
    // full and on the last bar.
    last.m_nDataVersion = 1;
    ASSERT_EQ(full.Calc(0, n), 1);
    ASSERT_EQ(last.Calc(0, n), 1);  // a full run first: its values must not survive the next run
    last.Alloc(n);
    ASSERT_EQ(last.Calc(n - 1, n), 1);
    for (std::size_t k = 0; k < full.m_arrExp.size(); ++k) {
      const CQRExp& a = full.m_arrExp[k];
      const CQRExp& b = last.m_arrExp[k];
      EXPECT_TRUE(Same(b.m_pValue[n - 1], a.m_pValue[n - 1], 1e-12)) << name << " line " << k;
      // The line reports just the bar that was run as its first, and the bar before it is invalid
      // although the preceding full run had filled it.
      EXPECT_EQ(b.m_nFirst, n - 1);
      EXPECT_TRUE(std::isnan(b.m_pValue[n - 2])) << "bars outside the run hold the invalid marker";
    }
  }
  // Full-history functions stay right on a last-bar run.
  for (const char* f : {"BARSLAST(C>REF(C,1))", "FILTER(C>O,5)", "SUM(C,0)", "PEAKBARS(3,5,1)", "DMA(C,V/100000)",
                        "MA(C,BARSCOUNT(C))", "COUNT(C>O,0)", "BARSCOUNT(C)"}) {
    // These objects get no data version and no earlier full run, so the last-bar run has to reach
    // back through the history by itself. SUM(C,0), for instance, adds from the first bar on.
    CQRIndBase full, last;
    ASSERT_EQ(Prepare(full, "", f), 0);
    ASSERT_EQ(Prepare(last, "", f), 0);
    Bind(full, bars);
    Bind(last, bars);
    full.Calc(0, n);
    last.Calc(n - 1, n);
    EXPECT_TRUE(Same(last.m_arrExp[0].m_pValue[n - 1], full.m_arrExp[0].m_pValue[n - 1], 1e-12)) << f;
  }
}

// A quote list refreshing as ticks change the last bar, then as a new bar opens.
TEST(CalcEngine, RepeatedLastBarRunsFollowTheData) {
  Bars bars = Walk(2000, 13);
  CQRIndBase last(System("MACD"));
  PrepareStored(last);
  uint64_t version = 1;  // the series' version: moves on when a bar before the newest changes
  // Checks the long-lived object against a new one. The new object always computes in full, while
  // last keeps its state across all calls, which is what is being tested. Binding again each time
  // matters because packing or adding bars can move the data.
  auto check = [&](const char* what) {
    const int n = bars.Count();
    bars.Pack();
    CQRIndBase full(System("MACD"));
    PrepareStored(full);
    Bind(full, bars);
    ASSERT_EQ(full.Calc(0, n), 1);
    Bind(last, bars);
    last.m_nDataVersion = version;
    ASSERT_EQ(last.Calc(n - 1, n), 1);
    for (std::size_t k = 0; k < full.m_arrExp.size(); ++k)
      EXPECT_TRUE(Same(last.m_arrExp[k].m_pValue[n - 1], full.m_arrExp[k].m_pValue[n - 1], 1e-12)) << what << " line " << k;
  };
  check("first run");
  // Only the newest bar changes, so the version stays the same. Whatever is kept between runs must
  // therefore stop before that bar. The factors build on each other: 1.01, then 1.01 * 0.97, and
  // so on.
  for (double tick : {1.01, 0.97, 1.05}) {
    bars.close.back() *= tick;
    check("tick");
  }
  // Order matters: the open takes the old last close before the new close is added, and high and
  // low are then derived from the new bar's own close and open.
  bars.open.push_back(bars.close.back());
  bars.close.push_back(bars.close.back() * 1.02);
  bars.high.push_back(bars.close.back() * 1.03);
  bars.low.push_back(bars.open.back() * 0.98);
  bars.volume.push_back(5000);
  bars.amount.push_back(5e6);
  bars.time.push_back(bars.time.back() + 1);
  check("new bar");
  // Nothing has changed since the last call; repeating the run must not move an average forward a
  // second time.
  check("same data again");
  // The second newest bar is already part of any kept average, so the caller has to raise the
  // version; the new price alone is not announced to the engine.
  bars.close[bars.close.size() - 2] *= 1.2;  // a completed bar corrected
  ++version;
  check("corrected bar");
  // Changes all bars except the newest 100, a wide change of history under one step of the
  // version.
  for (std::size_t i = 0; i + 100 < bars.close.size(); ++i) bars.close[i] *= 0.9;  // prices adjusted before an event
  ++version;
  check("adjusted history");
  // Another formula assigned into the object does not take over its seeds.
  {
    // Both formulas have the same parameter and the same line name and differ only in EMA against
    // SMA, so anything kept under those names alone would be mistaken for valid.
    const int n = bars.Count();
    CQRIndBase ema, sma, reference;
    ASSERT_EQ(Prepare(ema, "N(1,100,10)", "A:EMA(C,N);"), 0);
    ASSERT_EQ(Prepare(sma, "N(1,100,10)", "A:SMA(C,N,2);"), 0);
    reference = sma;
    Bind(reference, bars);
    reference.Calc(0, n);
    Bind(ema, bars);
    ema.Calc(n - 1, n);
    // Assigned after ema has already run, which is the moment when it holds state from the old
    // formula.
    ema = sma;
    Bind(ema, bars);
    ema.Calc(n - 1, n);
    EXPECT_TRUE(Same(ema.m_arrExp[0].m_pValue[n - 1], reference.m_arrExp[0].m_pValue[n - 1], 1e-12));
  }
  // Other parameter values are other data.
  last.m_arrParam[0].SetValue(5);
  CQRIndBase full(System("MACD"));
  PrepareStored(full);
  full.m_arrParam[0].SetValue(5);
  Bind(full, bars);
  full.Calc(0, bars.Count());
  Bind(last, bars);
  // Neither bars nor version changed since the last check, so the new parameter value alone must
  // cause a recalculation.
  last.Calc(bars.Count() - 1, bars.Count());
  EXPECT_TRUE(Same(last.m_arrExp[0].m_pValue[bars.Count() - 1], full.m_arrExp[0].m_pValue[bars.Count() - 1], 1e-12));
}

// Seeds of a last-bar run never outlive the inputs they were computed from.
TEST(CalcEngine, LastBarSeedsFollowCallbackValuesAndDataVersion) {
  Bars bars = Walk(2000, 17);
  const int n = bars.Count();
  // finance chooses which of the two call-back maps receives the value; item is its key there.
  const struct {
    const char* formula;
    int item;
    bool finance;
  } cases[] = {{"A:EMA(C*DYNAINFO(7),12);", 7, false}, {"A:SMA(C+FINANCE(29),100,1);", 29, true}};
  for (const auto& c : cases) {
    FakeInd last, full;
    ASSERT_EQ(Prepare(last, "", c.formula), 0);
    ASSERT_EQ(Prepare(full, "", c.formula), 0);
    Bind(last, bars);
    // The version stays 5 for the whole case: the bars do not change, only the number that the
    // call-back gives.
    last.m_nDataVersion = 5;
    (c.finance ? last.finance : last.quote)[c.item] = 1;
    // A full run followed by a last-bar run leaves values that could be reused.
    ASSERT_EQ(last.Calc(0, n), 1);
    ASSERT_EQ(last.Calc(n - 1, n), 1);
    (c.finance ? last.finance : last.quote)[c.item] = 2;  // the quote moved; the bars did not
    // An average begun while the item was 1 must not be continued with 2. The wanted value is that
    // of an object which saw 2 throughout.
    ASSERT_EQ(last.Calc(n - 1, n), 1);
    (c.finance ? full.finance : full.quote)[c.item] = 2;
    Bind(full, bars);
    ASSERT_EQ(full.Calc(0, n), 1);
    EXPECT_TRUE(Same(last.m_arrExp[0].m_pValue[n - 1], full.m_arrExp[0].m_pValue[n - 1], 1e-12)) << c.formula;
  }

  // A bar far from the newest changes and the caller's version moves on.
  CQRIndBase last, full;
  // SMA(C,1000,1) forgets slowly: each bar keeps 999/1000 of the earlier value, so after 1399 bars
  // a change on bar 600 still has about a quarter of its first effect. A stale start would be far
  // outside the tolerance.
  ASSERT_EQ(Prepare(last, "", "A:SMA(C,1000,1);"), 0);
  ASSERT_EQ(Prepare(full, "", "A:SMA(C,1000,1);"), 0);
  Bind(last, bars);
  last.m_nDataVersion = 1;
  ASSERT_EQ(last.Calc(0, n), 1);
  ASSERT_EQ(last.Calc(n - 1, n), 1);
  bars.close[600] *= 3;
  bars.Pack();
  Bind(last, bars);
  // Raised together with the changed data; the caller's number is what tells the engine that old
  // bars differ.
  last.m_nDataVersion = 2;
  ASSERT_EQ(last.Calc(n - 1, n), 1);
  Bind(full, bars);
  ASSERT_EQ(full.Calc(0, n), 1);
  EXPECT_TRUE(Same(last.m_arrExp[0].m_pValue[n - 1], full.m_arrExp[0].m_pValue[n - 1], 1e-12));
  // Without a version nothing is reused: every run computes from the data.
  bars.close[601] *= 3;
  bars.Pack();
  Bind(last, bars);
  // Version 0 means the caller cannot tell whether the data changed, so bar 601 must be noticed
  // without any hint.
  last.m_nDataVersion = 0;
  ASSERT_EQ(last.Calc(n - 1, n), 1);
  Bind(full, bars);
  ASSERT_EQ(full.Calc(0, n), 1);
  EXPECT_TRUE(Same(last.m_arrExp[0].m_pValue[n - 1], full.m_arrExp[0].m_pValue[n - 1], 1e-12));
}

TEST(CalcEngine, FirstValidBarAndSubRange) {
  CQRIndBase ind;
  ASSERT_EQ(Prepare(ind, "", "A:MA(C,5);B:C;"), 0);
  const Bars bars = Walk(50, 2);
  Bind(ind, bars);
  // The run below still asks for bars from 0. C is valid from bar 10, and the five-bar average
  // from 10 + 4 = 14.
  ind.m_nFirstBar = 10;  // bars before 10 are not loaded
  ASSERT_EQ(ind.Calc(0, 50), 1);
  EXPECT_EQ(ind.m_arrExp[0].m_nFirst, 14);
  EXPECT_EQ(ind.m_arrExp[1].m_nFirst, 10);
  EXPECT_EQ(ind.m_arrExp[0].m_nLast, 49);
  EXPECT_TRUE(std::isnan(ind.m_arrExp[1].m_pValue[9]));
  double hi = 0, lo = 0;
  // Bars without a value are left out, so the extremes are those of closes 10 to 49.
  ASSERT_TRUE(ind.m_arrExp[1].GetMaxMin(0, 50, hi, lo));
  EXPECT_EQ(hi, *std::max_element(bars.close.begin() + 10, bars.close.end()));
  EXPECT_EQ(lo, *std::min_element(bars.close.begin() + 10, bars.close.end()));
  // Over several lines with the first flag: the first line that has values starts the range
  // (a stale range before it is dropped), the next widens it; a line without values keeps it.
  double top = 1e9, bottom = -1e9;
  // The flag tells GetMaxMin that top and bottom hold no real range yet. It is cleared by the
  // first line that delivers values, not by the first call.
  bool start = true;
  CQRExp unset;
  EXPECT_FALSE(unset.GetMaxMin(0, 50, top, bottom, start));
  EXPECT_TRUE(start);
  ASSERT_TRUE(ind.m_arrExp[0].GetMaxMin(0, 50, top, bottom, start));
  EXPECT_FALSE(start);
  // The range after one line is kept, because the next call changes top and bottom in place.
  double maHi = top, maLo = bottom;
  ASSERT_TRUE(ind.m_arrExp[1].GetMaxMin(0, 50, top, bottom, start));
  EXPECT_EQ(top, std::max(maHi, hi));
  EXPECT_EQ(bottom, std::min(maLo, lo));
  EXPECT_LT(maHi, 1e9);
  // A shorter stock next: only its bars, and nothing of the earlier run.
  const Bars shorter = Walk(30, 3);
  // The object is reused with fewer bars, then with the longer series again. After each change the
  // bars outside the run must be invalid, so no price of the previous stock can show through.
  Bind(ind, shorter);
  ASSERT_EQ(ind.Calc(29, 30), 1);
  EXPECT_EQ(ind.m_arrExp[1].Size(), 30);
  for (int i = 0; i < 29; ++i) EXPECT_TRUE(std::isnan(ind.m_arrExp[1].m_pValue[i])) << i;
  EXPECT_EQ(ind.m_arrExp[1].m_pValue[29], shorter.close[29]);
  Bind(ind, bars);
  ASSERT_EQ(ind.Calc(49, 50), 1);
  for (int i = 0; i < 49; ++i) EXPECT_TRUE(std::isnan(ind.m_arrExp[1].m_pValue[i])) << i;
  // Nothing compiled or no bars: nothing computed.
  CQRIndBase empty;
  // A calculation on an object without formula or bars returns 0 and is not an error of its own
  // kind.
  EXPECT_EQ(empty.Calc(0, 1), 0);
}

TEST(CalcEngine, ManyThreadsComputeTheSameFormula) {
  constexpr int kStocks = 32;
  std::vector<Bars> stocks;
  // Lengths run from 500 to 531 with different data each, so values mixed up between threads would
  // not match by chance.
  for (int s = 0; s < kStocks; ++s) stocks.push_back(Walk(500 + s, static_cast<uint32_t>(s + 1)));
  CQRIndBase master(System("KDJ"));
  PrepareStored(master);
  // Rebinds the given object to one stock, runs it in full and returns all lines as copies, which
  // stay good when the object moves on to the next stock.
  auto run = [&](CQRIndBase& ind, const Bars& b) {
    Bind(ind, b);
    ind.Calc(0, b.Count());
    std::vector<std::vector<double>> lines;
    for (std::size_t k = 0; k < ind.m_arrExp.size(); ++k) lines.push_back(Line(ind, static_cast<int>(k)));
    return lines;
  };
  std::vector<std::vector<std::vector<double>>> expected;
  // The wanted values come from one thread alone, before the others start.
  for (const Bars& b : stocks) {
    CQRIndBase one(master);
    expected.push_back(run(one, b));
  }
  // One counter per thread, so no two threads write to the same element; the test's own checks
  // wait until after the join.
  std::vector<int> mismatches(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      // The copy has value buffers of its own; what remains shared is the compiled formula, and
      // that is what the threads use at the same time.
      CQRIndBase mine(master);  // copies share the compiled formula
      // Each thread passes through all 32 stocks in each of its four rounds, starting at a
      // different one, so at any moment the threads tend to work on different data. The tolerance
      // is 0: results must be identical.
      for (int round = 0; round < 4; ++round)
        for (int s = (t + round) % kStocks, k = 0; k < kStocks; ++k, s = (s + 1) % kStocks) {
          const auto got = run(mine, stocks[static_cast<std::size_t>(s)]);
          for (std::size_t line = 0; line < got.size(); ++line)
            for (std::size_t i = 0; i < got[line].size(); ++i)
              if (!Same(got[line][i], expected[static_cast<std::size_t>(s)][line][i], 0)) ++mismatches[static_cast<std::size_t>(t)];
        }
    });
  }
  for (auto& th : threads) th.join();
  for (int m : mismatches) EXPECT_EQ(m, 0);
}

namespace {

// A daily formula whose weekly bars and other stocks' bars come through the call-backs.
class PeriodInd : public FakeInd {
 public:
  using FakeInd::FakeInd;
  // Weeks are period 4 with multiplier 2. For anything else, or without weekly bars, the outputs
  // are left untouched, which the engine takes as no data.
  void GetPeriodBars(int16_t period, int16_t multiplier, void*& bars, int& count) override {
    if (period != 4 || multiplier != 2 || weekly == nullptr) return;
    Give(*weekly, bars, count);
  }
  // Requests are noted before the key is checked, so unanswered ones are recorded too.
  void GetStockPeriodBars(uint32_t key, int16_t period, int16_t, void*& bars, int& count) override {
    asked.push_back(key);
    if (period == 4 && key == 1 && index != nullptr) Give(*index, bars, count);
  }
  // A malloc'ed copy for the receiver; the source series is never exposed and can be given out
  // repeatedly.
  static void Give(const Bars& from, void*& bars, int& count) {
    bars = std::malloc(from.bytes.size());
    std::memcpy(bars, from.bytes.data(), from.bytes.size());
    count = from.Count();
  }
  const Bars* weekly = nullptr;
  const Bars* index = nullptr;
  std::vector<uint32_t> asked;
};

}  // namespace

// Weekly values inside a daily formula, against weeks merged by hand from the same days.
TEST(CalcEngine, WeeklyAndIndexReferencesInADailyFormula) {
  // Three weeks of trading days, a holiday on the second Wednesday.
  const uint32_t days[] = {20260105, 20260106, 20260107, 20260108, 20260109, 20260112, 20260113,
                           20260115, 20260116, 20260119, 20260120, 20260121, 20260122, 20260123};
  std::vector<double> closes;
  // Whole numbers from 10 to 14 in a mixed order (10, 12, 14, 11, 13 and again), so sums and
  // differences are exact and can be compared without tolerance.
  for (int i = 0; i < 14; ++i) closes.push_back(10 + (i * 7) % 5);
  Bars daily = FromCloses(closes);
  for (int i = 0; i < 14; ++i) daily.time[static_cast<std::size_t>(i)] = days[i];
  daily.Pack();
  // By hand: each week's bar carries its last day, the last close and the highest high.
  const int ends[] = {4, 8, 13};
  Bars weekly;
  int from = 0;
  // Each week reaches from the bar after the previous end to its own end: bars 0-4, 5-8 and 9-13,
  // the middle one short because of the holiday.
  for (int end : ends) {
    double high = 0;
    for (int i = from; i <= end; ++i) high = std::max(high, daily.high[static_cast<std::size_t>(i)]);
    weekly.open.push_back(daily.open[static_cast<std::size_t>(from)]);
    weekly.high.push_back(high);
    // Low, volume and amount are zero because no formula in this test reads them from the weekly
    // bars.
    weekly.low.push_back(0);
    weekly.close.push_back(daily.close[static_cast<std::size_t>(end)]);
    weekly.volume.push_back(0);
    weekly.amount.push_back(0);
    weekly.time.push_back(days[end]);
    from = end + 1;
  }
  weekly.Pack();
  Library lib;
  // N defaults to 2, so WK.A#WEEK is the average of two weekly closes, taken over weeks and not
  // over days.
  lib.Add("WK", "N(1,10,2)", "A:MA(C,N);B:HHV(H,N);");
  PeriodInd ind;
  ind.library = &lib;
  ind.weekly = &weekly;
  ind.index = &daily;  // the market index: here the same days again
  // Quoted and unquoted forms.
  ASSERT_EQ(Prepare(ind, "", "W:\"CLOSE#WEEK\";M:WK.A#WEEK;X:SH000001$CLOSE;D:C-close#week;"), 0);
  Bind(ind, daily);
  ASSERT_EQ(ind.Calc(0, daily.Count()), 1);
  const std::vector<double> w = Line(ind, 0), m = Line(ind, 1), x = Line(ind, 2), d = Line(ind, 3);
  // The weekly closes are 13, 11 and 11, which gives no value in the first week, then 12 and 11.
  const double weekMa[] = {NaN, (weekly.close[0] + weekly.close[1]) / 2, (weekly.close[1] + weekly.close[2]) / 2};
  for (int i = 0; i < 14; ++i) {
    // All days of a week read that week's finished bar: Monday already shows Friday's close,
    // because the bar carries the date of its last day.
    const int week = i <= 4 ? 0 : i <= 8 ? 1 : 2;
    EXPECT_EQ(w[static_cast<std::size_t>(i)], weekly.close[static_cast<std::size_t>(week)]) << i;
    EXPECT_TRUE(Same(m[static_cast<std::size_t>(i)], weekMa[week])) << i;
    EXPECT_EQ(x[static_cast<std::size_t>(i)], daily.close[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(d[static_cast<std::size_t>(i)], daily.close[static_cast<std::size_t>(i)] - weekly.close[static_cast<std::size_t>(week)]);
  }
  // One single request for key 1: SH000001 was turned into that key, and the weekly references did
  // not ask for another stock.
  EXPECT_EQ(ind.asked, std::vector<uint32_t>{1u});

  // Without the other bars the lines are invalid; faults of the reference text are errors.
  PeriodInd none;
  none.library = &lib;
  ASSERT_EQ(Prepare(none, "", "W:\"CLOSE#WEEK\";"), 0);
  Bind(none, daily);
  // Missing bars are no fault of the formula, so the run succeeds and the line is merely invalid.
  ASSERT_EQ(none.Calc(0, daily.Count()), 1);
  EXPECT_TRUE(std::isnan(Line(none, 0)[5]));
  const struct {
    const char* formula;
    const char* message;
  } bad[] = {{"A:\"CLOSE#FORTNIGHT\";", "未知的周期"},
             {"A:\"CLOSE\";", "不能使用字符串"},
             {"A:\"SH000001$\";", "应写作"},
             {"A:\"XX123456$CLOSE\";", "应写作"},
             {"A:\"NOSUCH.A#WEEK\";", "找不到公式"},
             {"A:\"WK.Z#WEEK\";", "没有输出线"},
             {"A:\"NOSUCHNAME#WEEK\";", "未知的函数或变量"},
             {"A:\"W3.A#MONTH\";", "不能再引用"}};
  // These two must be in the library before the loop below, whose last case uses W3. W3 itself
  // reads W2 by weeks and W2 again reads by weeks, and such nesting of periods is refused.
  lib.Add("W2", "", "A:\"CLOSE#WEEK\";");
  lib.Add("W3", "", "A:\"W2.A#WEEK\";");
  for (const auto& b : bad) {
    PeriodInd f;
    f.library = &lib;
    std::string message;
    EXPECT_NE(Prepare(f, "", b.formula, &message), 0) << b.formula;
    EXPECT_NE(message.find(b.message), std::string::npos) << b.formula << ": " << message;
  }
}

// A comparison compiled into a prepared formula as one more line over its own names.
TEST(CalcEngine, CheckExpExtendsAPreparedFormula) {
  std::vector<double> closes;
  // A slow rise from 3 to about 13 with a ripple on top: the average spends roughly a hundred bars
  // between 5 and 10, which fits the loose bounds on the hits at the end.
  for (int i = 0; i < 200; ++i) closes.push_back(3 + 0.05 * i + std::sin(i * 0.7));
  const Bars bars = FromCloses(closes);
  const int n = bars.Count();
  CQRIndBase ind(System("MA"));
  PrepareStored(ind);
  const std::size_t before = ind.m_arrExp.size();
  CNewExpReaderBase reader;
  CQRExp line;
  line.m_strName = "__Temp__";
  line.m_strText = "MA1 >= 5 && MA1 <= 10;";
  double pos = 0;
  std::string text;
  uint8_t flag = 0;
  // CheckExp compiles the line against the names of the prepared formula but does not add it; the
  // caller does that next. Calling it on an unprepared formula would leave MA1 unknown.
  ASSERT_EQ(reader.CheckExp(ind, line, &pos, text, &flag), 0) << text;
  EXPECT_EQ(flag, 1);
  ind.m_arrExp.push_back(line);
  const int16_t k = ind.FindExp("__Temp__");
  // The new line stands behind the existing ones, so the numbers of the formula's own lines do not
  // change.
  ASSERT_EQ(k, static_cast<int16_t>(before));
  EXPECT_EQ(ind.m_arrExp[static_cast<std::size_t>(k)].m_nID, -1);
  Bind(ind, bars);
  ASSERT_EQ(ind.Calc(0, n), 1);
  const std::vector<double> ma1 = Line(ind, 0), temp = Line(ind, k);
  int hits = 0;
  for (int i = 0; i < n; ++i) {
    const double want = ma1[static_cast<std::size_t>(i)] >= 5 && ma1[static_cast<std::size_t>(i)] <= 10 ? 1 : 0;
    EXPECT_EQ(temp[static_cast<std::size_t>(i)], want) << i;
    hits += want != 0;
  }
  // Both bounds guard the comparison above: a condition that were true nowhere or everywhere would
  // prove little.
  EXPECT_GT(hits, 20);
  EXPECT_LT(hits, 150);

  // A line over a name the formula lacks is refused and leaves the formula as it was.
  CQRIndBase other(System("MA"));
  PrepareStored(other);
  CQRExp badLine;
  badLine.m_strName = "__Temp__";
  badLine.m_strText = "MA1 > 5 AND DIF > 0";
  // Starts at a value no position can have, so the 12 below must have been written by the call: it
  // is where DIF begins in the text.
  pos = -1;
  EXPECT_NE(reader.CheckExp(other, badLine, &pos, text, &flag), 0);
  EXPECT_NE(text.find("DIF"), std::string::npos) << text;
  EXPECT_EQ(pos, 12);
  // The refused line must leave no trace, and the formula still computes the same MA1 as the first
  // object.
  EXPECT_EQ(other.m_arrExp.size(), before);
  Bind(other, bars);
  ASSERT_EQ(other.Calc(0, n), 1);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(Same(Line(other, 0)[static_cast<std::size_t>(i)], ma1[static_cast<std::size_t>(i)]));
}

// The reader recalculates one compiled system over every parameter combination with the results
// of a fresh compile of each.
TEST(CalcEngine, ReaderRecalculatesEveryCombination) {
  const Bars bars = Walk(600, 43);
  const int n = bars.Count();
  // Fields are minimum, maximum, default and step. S takes 2, 4, 6, 8, 10 and L takes 10, 20, 30,
  // 40; K has equal limits and one value. That makes 5 * 4 * 1 = 20 combinations.
  const char* params = "S(2,10,5,2);L(10,40,20,10);K(1,1,1)";
  const char* text = "ENTERLONG:CROSS(MA(C,S),MA(C,L))*K;EXITLONG:CROSS(EMA(C,L),MA(C,S));";
  CQRIndBase ind;
  ASSERT_EQ(Prepare(ind, params, text), 0);
  EXPECT_EQ(ind.m_arrParam[2].m_nStepCount, 1);
  const int m = CombinationCount(ind.m_arrParam);
  ASSERT_EQ(m, 5 * 4);
  // One row of three numbers for each combination, in parameter order.
  std::vector<double> table(static_cast<std::size_t>(m) * 3);
  ASSERT_EQ(g_GetArrayBuffer(ind.m_arrParam, table.data(), table.size(), 0), m);
  // Later parameters change faster: the second row moves L to 20 while S stays at 2. The last row
  // is 10, 40, 1.
  EXPECT_EQ(std::vector<double>(table.begin(), table.begin() + 6), (std::vector<double>{2, 10, 1, 2, 20, 1}));
  EXPECT_EQ(table[table.size() - 3], 10);
  EXPECT_EQ(table[table.size() - 2], 40);
  // A table too small for every combination is filled only as far as it reaches.
  std::vector<double> small(7, -1);
  // Seven places hold two whole rows of three; the seventh must keep its -1, as no partial row is
  // written.
  EXPECT_EQ(g_GetArrayBuffer(ind.m_arrParam, small.data(), small.size(), 0), 2);
  EXPECT_EQ(small[6], -1);

  Bind(ind, bars);
  CNewExpReaderBase reader;
  // The reader is set up once, in this order: buffers for n bars, the formula, the lines to
  // compute, then the bar data. The loop repeats only what a change of parameters needs.
  reader.DoAlloc(n);
  reader.m_pFormula = &ind;
  reader.SetExpNeedCalc();
  ASSERT_EQ(reader.LoadElementData(), 0);
  for (int k = 0; k < m; ++k) {
    for (int j = 0; j < 3; ++j) ind.m_arrParam[static_cast<std::size_t>(j)].SetValue(table[static_cast<std::size_t>(k * 3 + j)]);
    // New parameter values do not take effect by themselves: Change and SetExpNeedCalc mark the
    // old results as out of date before DoCalc runs.
    ind.Change();
    reader.SetExpNeedCalc();
    // Odd combinations compute only bars 400 to the last, even ones the full length, so each kind
    // of run has to cope with what the other left behind.
    reader.m_bDataBias = k % 2;
    if (reader.m_bDataBias) ASSERT_EQ(reader.CalcDataBias(400, n - 1), 0);
    else reader.SetElementCalcLength();
    ASSERT_EQ(reader.DoCalc(0), 0);
    // Writes the combination into the default field, where a fresh compile takes it from. The cast
    // to int gives 2 and not 2.000000 in the text.
    std::string fresh = "S(2,10," + std::to_string(static_cast<int>(table[static_cast<std::size_t>(k * 3)])) +
                        ");L(10,40," + std::to_string(static_cast<int>(table[static_cast<std::size_t>(k * 3 + 1)])) +
                        ");K(1,1,1)";
    CQRIndBase once;
    ASSERT_EQ(Prepare(once, fresh, text), 0);
    Bind(once, bars);
    ASSERT_EQ(once.Calc(0, n), 1);
    for (int line = 0; line < 2; ++line) {
      const std::vector<double> a = Line(ind, line), b = Line(once, line);
      // After a shortened run only bars from 400 on are compared, since the earlier ones were not
      // asked for.
      for (int i = reader.m_bDataBias ? 400 : 0; i < n; ++i)
        ASSERT_TRUE(Same(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)], 1e-12)) << k << " " << line << " " << i;
    }
  }
  // The end is inclusive here, unlike in Calc: n - 1 was accepted in the loop, while n lies past
  // the last bar and is refused.
  EXPECT_NE(reader.CalcDataBias(10, n), 0);
  reader.FreeElementData();
  // Without its loaded data the reader has to report a failure and not compute from released
  // memory.
  EXPECT_NE(reader.DoCalc(0), 0);
  reader.DoFree();
}

// Indicator line descriptions and instances: captions, last-bar values and their records.
#include <cstring>

#include "formula/IndInstance.h"
#include "formula/IndLineDesc.h"
#include "core/streams/Buffer.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {
namespace {

using IndLineDesc = ChartTest;

// Closes climb 0.01 a bar under a sawtooth that restarts every nine bars, so averages of different
// lengths come apart: bar 10 closes at 10 + 1 * 0.2 + 0.1 = 10.3. Times simply count up from
// 20240101 and are not all calendar dates; bar 79 gets 20240180.
std::vector<CKLineBar> Bars(int n) {
  std::vector<CKLineBar> bars(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    CKLineBar& b = bars[static_cast<std::size_t>(i)];
    b.time = 20240101 + static_cast<std::uint32_t>(i);
    b.close = 10 + (i % 9) * 0.2 + i * 0.01;
    b.open = b.close - 0.1;
    b.high = b.close + 0.2;
    b.low = b.close - 0.2;
    b.volume = 1000 + i;
  }
  return bars;
}

TEST_F(IndLineDesc, CaptionNamesParametersLineAndPeriod) {
  CIndLineDesc desc;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MACD", desc.m_ind));
  desc.m_strLine = "DIF";
  EXPECT_EQ(desc.GetText(), "技术指标:MACD(12,26,9)DIF[日线]");
  // Without a line name the caption falls back to the line's position, which the text counts from
  // 1.
  desc.m_strLine.clear();
  EXPECT_EQ(desc.GetText(), "技术指标:MACD(12,26,9)第1条指标线[日线]");
  // A period of 0 yields no period name, but the brackets stay.
  desc.m_nPeriod = 0;
  EXPECT_EQ(desc.GetText(), "技术指标:MACD(12,26,9)第1条指标线[]");
}

TEST_F(IndLineDesc, EvalLastGivesTheLastBarOfTheFullRun) {
  const auto bars = Bars(80);
  CIndLineDesc desc;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MACD", desc.m_ind));
  desc.m_strLine = "DEA";
  desc.Prepare();
  double value = -1;
  ASSERT_EQ(desc.EvalLast(&value, nullptr, bars.data(), 80), 1);

  // The reference value comes from running the same formula over all 80 bars, where index 79 is
  // the last.
  CStockInd full;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MACD", full));
  full.Prepare(0, 4, 1);
  ASSERT_EQ(full.Run(nullptr, bars.data(), 80, 0, 80, 0), 1);
  const int dea = full.FindExp("DEA");
  ASSERT_GE(dea, 0);
  EXPECT_NEAR(value, full.m_arrExp[static_cast<std::size_t>(dea)].m_pValue[79], 1e-9);
  full.Finish();

  // One variable goes through five calls that must fail and is compared with 42 after the last, so
  // a failing EvalLast has to return 0 and leave its output alone.
  double untouched = 42;
  EXPECT_EQ(desc.EvalLast(&untouched, nullptr, nullptr, 80), 0);
  EXPECT_EQ(desc.EvalLast(&untouched, nullptr, bars.data(), 0), 0);
  // An unknown name fails outright instead of falling back to the line index. The index counts
  // once the name is empty, and 7 lies past the formula's lines.
  desc.m_strLine = "没有";
  EXPECT_EQ(desc.EvalLast(&untouched, nullptr, bars.data(), 80), 0);
  desc.m_strLine.clear();
  desc.m_nLine = 7;
  EXPECT_EQ(desc.EvalLast(&untouched, nullptr, bars.data(), 80), 0);
  // Too few bars for the average: the last bar has no value, and the line gives none.
  CIndLineDesc ma;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MA", ma.m_ind));
  ma.Prepare();
  EXPECT_EQ(ma.EvalLast(&untouched, nullptr, bars.data(), 3), 0);
  EXPECT_EQ(untouched, 42);
  // This call succeeds and may write the variable, so the check for 42 has to come before it.
  EXPECT_EQ(ma.EvalLast(&untouched, nullptr, bars.data(), 5), 1) << "five bars for MA(5)";

  // An override of the short average changes the value.
  CNamedValue fast{"SHORT", 5};
  ASSERT_EQ(desc.m_arrOverrides.InsertSorted(fast), 0);
  // The name is still empty, so an index left at 7 would make EvalLast return 0 again.
  desc.m_nLine = 1;
  desc.Prepare();
  double changed = 0;
  ASSERT_EQ(desc.EvalLast(&changed, nullptr, bars.data(), 80), 1);
  EXPECT_NE(changed, value);
}

TEST_F(IndLineDesc, RecordsKeepTheFirstOfARepeatedOverride) {
  CIndLineDesc desc;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MACD", desc.m_ind));
  desc.m_strLine = "DIF";
  CBuffer b;
  desc.Write(b);
  // A description without overrides ends its record with a two-byte count. Replacing it by 3 and
  // appending three pairs puts a repeated name into the record.
  b.RemoveTail(2);
  b.WriteShort(3);
  for (auto [name, value] : {std::pair{"SHORT", 5.0}, std::pair{"LONG", 30.0}, std::pair{"SHORT", 8.0}})
    CNamedValue{name, value}.Write(b);
  CIndLineDesc read;
  read.Read(b);
  // Of SHORT 5, LONG 30 and SHORT 8 two remain, sorted by name: LONG first, then SHORT with the 5
  // read before the 8.
  ASSERT_EQ(read.m_arrOverrides.GetSize(), 2);
  EXPECT_EQ(read.m_arrOverrides[0].name, "LONG");
  EXPECT_EQ(read.m_arrOverrides[1].value, 5.0);
  EXPECT_EQ(read.m_strLine, "DIF");
  // The caption names the formula's own parameter values.
  EXPECT_EQ(read.GetText(), "技术指标:MACD(12,26,9)DIF[日线]");

  CIndInstance instance;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MACD", instance.m_ind));
  instance.m_nPeriod = 4;
  instance.m_nSubPeriod = 1;
  // The title prints this index unchanged, as Line2, while GetParamText below resolves the same
  // index to the line's name, MACD.
  instance.m_nLine = 2;
  std::string title;
  instance.GetTitle(title);
  EXPECT_EQ(title, "指标:MACD.Line2");
  CBuffer ib;
  instance.Write(ib);
  ib.RemoveTail(2);
  ib.WriteShort(2);
  CNamedValue{"MID", 4}.Write(ib);
  CNamedValue{"MID", 6}.Write(ib);
  CIndInstance copy;
  copy.m_nStockKey = 600000;
  copy.Read(ib);
  ASSERT_EQ(copy.m_arrOverrides.GetSize(), 1);
  EXPECT_EQ(copy.m_arrOverrides[0].value, 4.0);
  EXPECT_EQ(copy.m_nLine, 2);
  CIndInstance assigned;
  assigned.m_nStockKey = 1;
  // Assignment brings over the formula and the line but leaves the target's own stock key.
  assigned = copy;
  EXPECT_EQ(assigned.m_nStockKey, 1);
  std::string text;
  assigned.GetParamText(text);
  EXPECT_EQ(text, "MACD(12,26,9).MACD");

  const auto bars = Bars(80);
  std::vector<double> values;
  EXPECT_TRUE(assigned.CalcAll(nullptr, bars.data(), 80, values));
  EXPECT_EQ(values.size(), 80u);
}

}  // namespace
}  // namespace quotarium::test

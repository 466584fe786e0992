// The chart's settings record in the page: the version 10 bytes and the older versions.
#include <vector>

#include "core/streams/Buffer.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {
namespace {

using ChartState = ChartTest;

std::vector<std::uint8_t> Bytes(const CBuffer& b, std::uint32_t from = 0) {
  return {b.GetData(from), b.GetData(from) + (b.GetLength() - from)};
}

// The base panel record of a fresh chart.
CBuffer BaseRecord() {
  CBlockPic chart;
  CBuffer b;
  chart.CBlockWnd::SaveState(b, 0);
  return b;
}

struct Le {
  std::vector<std::uint8_t> bytes;
  Le& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Le& u16(std::uint16_t v) { return u8(v & 0xff).u8(v >> 8); }
  Le& u32(std::uint32_t v) { return u16(v & 0xffff).u16(static_cast<std::uint16_t>(v >> 16)); }
  Le& str(const std::string& s) {
    u16(static_cast<std::uint16_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
};

CBuffer Record(const Le& chartPart) {
  CBuffer b = BaseRecord();
  b.Write(chartPart.bytes.data(), static_cast<std::uint32_t>(chartPart.bytes.size()));
  return b;
}

TEST_F(ChartState, Version10WritesTheFieldsInOrder) {
  AddGoods(600000);
  CBlockPic chart;
  chart.m_nStateFlag = 0;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  chart.m_nKLineType = 3;
  chart.m_nReserved = 7;
  chart.CreatePane(0)->SetAxisType(2, false);
  chart.CreatePane(1)->m_nWeight = 300;
  CBuffer b;
  chart.SaveState(b, 0);
  const std::uint32_t base = BaseRecord().GetLength();
  Le expected;
  expected.u16(10).u8(0).u32(0).u16(4).u16(1).u8(2).u32(600000).u8(0).u8(1).u8(0).str("");
  expected.u16(2).u32(1).u32(3).u32(1).u32(7).u32(1).u16(2);
  // Never laid out: a pane without a weight stores plot height / n = 0, a set weight stays.
  expected.u16(1).u32(0).str("").u16(0);
  expected.u16(1).u32(300).str("").u16(0);
  EXPECT_EQ(Bytes(b, base), expected.bytes);

  chart.m_strTemplate = "模板";
  CBuffer t;
  chart.SaveState(t, 0);
  Le withTemplate;
  withTemplate.u16(10).u8(0).u32(0).u16(4).u16(1).u8(2).u32(600000).u8(0).u8(1).u8(0);
  withTemplate.u16(4).u8(0xc4).u8(0xa3).u8(0xb0).u8(0xe5);  // "模板" in GBK
  EXPECT_EQ(Bytes(t, base), withTemplate.bytes);
}

TEST_F(ChartState, Version10RoundTripsItsPanes) {
  AddGoods(600000);
  AddGoods(1);
  CBlockPic chart;
  chart.m_nStateFlag = 0;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 2;
  chart.CreatePane(0)->m_nWeight = 600;
  chart.CreatePane(1)->SetIndicator("MACD");
  chart.GetPane(1)->m_nWeight = 400;
  chart.m_nStockId = 1;
  CBuffer b;
  chart.SaveState(b, 0);

  CBlockPic loaded;
  ASSERT_EQ(loaded.LoadState(b, 0), 0);
  EXPECT_EQ(loaded.m_nKind, kChartDayBars);
  EXPECT_EQ(loaded.m_nSubPeriod, 2);
  EXPECT_EQ(loaded.m_nStockId, 1);
  ASSERT_EQ(loaded.GetPaneCount(), 2);
  EXPECT_EQ(loaded.GetPane(1)->m_strName, "MACD");
  EXPECT_EQ(loaded.GetPane(1)->m_nWeight, 400);
  EXPECT_TRUE(loaded.GetPane(0)->m_bMain);
}

TEST_F(ChartState, OlderVersionsReadTheirOwnLayouts) {
  AddGoods(600000);
  auto pane = [](Le& le, const char* name) { le.u16(1).u32(500).str(name).u16(0); };
  // Version 9 with the state flag set still holds its panes.
  Le v9;
  v9.u16(9).u8(0).u16(4).u16(1).u8(1).u32(600000).u8(0).u8(1).u8(1).str("");
  v9.u32(1).u16(2).u32(1).u32(4).u32(1).u32(0).u32(1).u16(0);
  pane(v9, "");
  pane(v9, "KDJ");
  LastChartKind() = kChartDayBars;
  LastChartPeriod() = 1;
  {
    CBuffer b = Record(v9);
    CBlockPic chart;
    ASSERT_EQ(chart.LoadState(b, 0), 0);
    ASSERT_EQ(chart.GetPaneCount(), 2);
    EXPECT_EQ(chart.GetPane(1)->m_strName, "KDJ");
    EXPECT_EQ(chart.m_nKLineType, 0);
    EXPECT_EQ(chart.m_bTabStripAlt, 0);
  }
  // Version 7 with the state flag set keeps only the count; the panes come from the layouts.
  Le v7;
  v7.u16(7).u16(4).u16(1).u8(1).u32(600000).u8(0).u8(0).u8(1).str("");
  v7.u32(1).u16(4).u32(1).u32(1).u32(1).u32(0).u32(1);
  {
    CBuffer b = Record(v7);
    CBlockPic chart;
    ASSERT_EQ(chart.LoadState(b, 0), 0);
    EXPECT_EQ(chart.m_nPaneCount, 4);
    ASSERT_EQ(chart.GetPaneCount(), 4);
    EXPECT_EQ(chart.GetPane(1)->m_strName, "VOL");
    EXPECT_EQ(chart.m_bTabStrip, 0);
  }
  // Version 1: line type, period and stock; an unknown stock becomes the Shanghai index.
  Le v1;
  v1.u16(1).u32(4).u16(4).u16(3).u32(1999999);
  {
    CBuffer b = Record(v1);
    CBlockPic chart;
    chart.m_nStateFlag = 0;
    ASSERT_EQ(chart.LoadState(b, 0), 0);
    EXPECT_EQ(chart.m_nSubPeriod, 3);
    EXPECT_EQ(chart.m_nStockId, 1);
  }
  // Version 3 without the state flag reads its panes before the period.
  Le v3;
  v3.u16(3).u32(0).u16(1).u32(1).u32(2).u32(1).u32(0).u32(0).u16(1);
  pane(v3, "MA");
  v3.u16(4).u16(1).u8(0).u32(600000).u8(1);
  {
    CBuffer b = Record(v3);
    CBlockPic chart;
    ASSERT_EQ(chart.LoadState(b, 0), 0);
    EXPECT_EQ(chart.m_nExRights, 0);
    EXPECT_EQ(chart.m_bQuoteHeader, 1);
    EXPECT_EQ(chart.m_arrQuoteCells.size(), 8u);
    ASSERT_EQ(chart.GetPaneCount(), 1);
    EXPECT_EQ(chart.GetPane(0)->m_nAxisType, 1);
    EXPECT_EQ(chart.GetPane(0)->m_strName, "MA");
  }
}

TEST_F(ChartState, AShortRecordKeepsWhatWasRead) {
  Le v10;
  v10.u16(10).u8(0).u32(0).u16(4).u16(1).u8(2).u32(600000).u8(0).u8(1).u8(0).str("").u16(3);
  v10.u32(1).u32(1).u32(1).u32(0).u32(1).u16(0).u16(1).u32(500).str("").u16(0).u16(1);
  CBuffer b = Record(v10);
  CBlockPic chart;
  EXPECT_EQ(chart.LoadState(b, 0), -1);
  EXPECT_EQ(chart.GetPaneCount(), 1);
  EXPECT_EQ(chart.m_nStockId, 600000);
}

TEST_F(ChartState, StockChangeSetsTheLimitRatioAndMainIndicator) {
  AddGoods(600001, 0, 0, 0, "ST东航");
  AddGoods(600002, 0, 0, 0, "邯郸钢铁");
  CBlockPic chart;
  EXPECT_EQ(chart.m_nStockId, 600000);
  EXPECT_EQ(chart.m_nVisible, 100);
  chart.SetStock(600001, nullptr);
  EXPECT_DOUBLE_EQ(chart.m_calcVtc.m_dLimitRatio, 0.05);
  EXPECT_EQ(chart.m_nVisible, 240);
  chart.SetStock(600002, nullptr);
  EXPECT_DOUBLE_EQ(chart.m_calcVtc.m_dLimitRatio, 0.1);
  EXPECT_EQ(chart.m_pMainInd, nullptr);

  // The two market indices bring the library's buy-sell system as the main indicator; it stays.
  chart.SetStock(1399001, nullptr);
  ASSERT_NE(chart.m_pMainInd, nullptr);
  EXPECT_EQ(chart.m_pMainInd->m_strName, "买卖系统");
  const CQRIndBase* main = chart.m_pMainInd.get();
  chart.SetStock(600000, nullptr);
  EXPECT_EQ(chart.m_pMainInd.get(), main);
}

}  // namespace
}  // namespace quotarium::test

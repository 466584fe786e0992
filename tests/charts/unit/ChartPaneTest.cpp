// Value ranges of the panes and their records.
#include <cstring>

#include "core/streams/Buffer.h"
#include "formula/StockInd.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {
namespace {

class ChartPaneRange : public ChartTest {
 protected:
  // Day bars with the given closes (open = close - 0.05, high and low 0.1 around the close).
  void SetBars(CBlockPic& chart, const std::vector<double>& closes, bool flat = false) {
    MakeKLineChart(chart, static_cast<int>(closes.size()), 100, 402);
    auto* bars = const_cast<std::uint8_t*>(chart.GetBars());
    for (std::size_t i = 0; i < closes.size(); ++i) {
      CKLineBar bar;
      bar.time = 20240101 + static_cast<std::uint32_t>(i);
      bar.close = closes[i];
      bar.open = flat ? closes[i] : closes[i] - 0.05;
      bar.high = flat ? closes[i] : closes[i] + 0.1;
      bar.low = flat ? closes[i] : closes[i] - 0.1;
      bar.volume = 1000.0 * static_cast<double>(i + 1);
      std::memcpy(bars + i * sizeof bar, &bar, sizeof bar);
    }
  }
  CChartPane* Pane(CBlockPic& chart, int index, const char* indicator = "") {
    CChartPane* pane = chart.CreatePane(index);
    pane->m_rcPane = CRect(60, 0, 460, 300);
    pane->Layout();
    pane->SetIndicator(indicator);
    pane->SetPeriod(static_cast<std::int16_t>(chart.m_nKind), chart.m_nSubPeriod);
    pane->AllocIndicator();
    return pane;
  }
};

TEST_F(ChartPaneRange, AWindowWithoutValidBarsKeepsTheResetRange) {
  CBlockPic chart;
  SetBars(chart, {10, 11, 12});
  chart.m_nFirstValid = chart.m_nEndValid = 0;
  CChartPane* main = Pane(chart, 0);
  main->CalcRange();
  EXPECT_DOUBLE_EQ(main->m_dPercentBase, 1.0);
  EXPECT_DOUBLE_EQ(main->m_axisMain.m_dMax, 1.5015);
  EXPECT_DOUBLE_EQ(main->m_axisMain.m_dMin, 0.5);
  EXPECT_EQ(main->m_nHighBar, -1);
  EXPECT_EQ(main->m_nLowBar, -1);
  EXPECT_DOUBLE_EQ(main->m_dAvgVolume, 0);
}

TEST_F(ChartPaneRange, PricesSetTheMainRangeAndFlatPricesOpenIt) {
  CBlockPic chart;
  SetBars(chart, {10, 12, 11});
  CChartPane* main = Pane(chart, 0);
  main->CalcRange();
  EXPECT_DOUBLE_EQ(main->m_dPercentBase, 9.95);
  EXPECT_DOUBLE_EQ(main->m_dMax, 12.1 * 1.001);
  EXPECT_DOUBLE_EQ(main->m_dMin, 9.9);
  EXPECT_EQ(main->m_nHighBar, 1);
  EXPECT_EQ(main->m_nLowBar, 0);
  EXPECT_DOUBLE_EQ(main->m_dAvgVolume, 2000);

  SetBars(chart, {10, 10, 10}, true);
  main->CalcRange();
  EXPECT_DOUBLE_EQ(main->m_dMin, 10);
  EXPECT_DOUBLE_EQ(main->m_dMax, (10 + 0.0001) * 1.001);
}

TEST_F(ChartPaneRange, IntradayRangeIsSymmetricAboutThePreviousClose) {
  CBlockPic chart;
  chart.m_nKind = kChartIntraday;
  chart.m_nBarCount = 3;
  chart.AllocBars();
  chart.m_nEndValid = chart.m_nEndShown = 3;
  chart.m_dRefPrice = 10;
  auto* bars = const_cast<std::uint8_t*>(chart.GetBars());
  const double closes[3] = {10.2, 10.5, 10.3};
  for (int i = 0; i < 3; ++i) {
    CIntradayBar bar;
    bar.price = closes[i];
    bar.average = 10.25;
    std::memcpy(bars + i * sizeof bar, &bar, sizeof bar);
  }
  CChartPane* main = Pane(chart, 0);
  main->CalcRange();
  EXPECT_DOUBLE_EQ(main->m_dMin, 9.5);
  EXPECT_DOUBLE_EQ(main->m_dMax, 10.5 * 1.001);
  EXPECT_DOUBLE_EQ(main->m_axisMain.m_dRef, 10);
  EXPECT_DOUBLE_EQ(main->m_axisSecond.m_dRef, 10);
  EXPECT_EQ(main->m_nHighBar, 1);

  CChartPane* volume = Pane(chart, 1);
  ASSERT_TRUE(volume->m_bVolume);
  volume->CalcRange();
  EXPECT_DOUBLE_EQ(volume->m_dMin, 0);
  EXPECT_DOUBLE_EQ(volume->m_dMax, 1.001);
}

TEST_F(ChartPaneRange, IndicatorRangesFromLinesOrFixedAxisValues) {
  CBlockPic chart;
  std::vector<double> closes;
  for (int i = 0; i < 60; ++i) closes.push_back(10 + (i % 7) * 0.3);
  SetBars(chart, closes);
  chart.m_nVisible = 60;
  chart.ScrollToCursor();

  CChartPane* kdj = Pane(chart, 1, "KDJ");
  ASSERT_NE(kdj->GetIndicator(), nullptr);
  kdj->Recalc(0, 60);
  EXPECT_DOUBLE_EQ(kdj->m_dIndMax, 80);
  EXPECT_DOUBLE_EQ(kdj->m_dIndMin, 20);
  EXPECT_DOUBLE_EQ(kdj->m_dMax, 80 * 1.001);

  CChartPane* vol = Pane(chart, 2, "VOL");
  ASSERT_NE(vol->GetIndicator(), nullptr);
  vol->Recalc(0, 60);
  EXPECT_DOUBLE_EQ(vol->m_dIndMin, 0);
  EXPECT_GE(vol->m_dIndMax, 57000.0);

  CChartPane* macd = Pane(chart, 3, "MACD");
  macd->Recalc(0, 60);
  EXPECT_LT(macd->m_dMin, 0);
  EXPECT_GT(macd->m_dMax, 0);
  EXPECT_TRUE(macd->m_axisMain.m_bValid);
}

TEST_F(ChartPaneRange, RecordsKeepHeightsNamesAndLineStyles) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  CChartPane* vol = Pane(chart, 1, "VOL");
  ASSERT_NE(vol->GetIndicator(), nullptr);
  auto& lines = vol->GetIndicator()->m_arrExp;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].m_nDrawStyle, 2);
  lines[2].m_bUserColor = 1;
  lines[2].m_crUserColor = 0x00ff00;
  vol->m_nWeight = 1000;

  CBuffer shortForm;
  vol->WriteRecord(shortForm);
  // version, weight, name, three entries (the volume sticks have none)
  ASSERT_EQ(shortForm.GetLength(), 2u + 4 + 2 + 3 + 2 + 3 * 8);
  EXPECT_EQ(shortForm.GetData()[11], 3);
  CChartPane* readBack = Pane(chart, 2);
  readBack->ReadRecord(shortForm);
  EXPECT_EQ(readBack->m_nWeight, 200);
  EXPECT_EQ(readBack->m_strName, "VOL");
  ASSERT_NE(readBack->GetIndicator(), nullptr);
  EXPECT_EQ(readBack->GetIndicator()->m_arrExp[2].m_bUserColor, 1);
  EXPECT_EQ(readBack->GetIndicator()->m_arrExp[2].m_crUserColor, 0x00ff00u);

  vol->SetAxisType(2, true);
  CBuffer layoutForm;
  vol->WriteLayoutRecord(layoutForm);
  CChartPane* laidOut = Pane(chart, 3);
  laidOut->ReadLayoutRecord(layoutForm);
  EXPECT_EQ(laidOut->m_nWeight, 1000);
  EXPECT_EQ(laidOut->m_nAxisType, 2);
  EXPECT_TRUE(laidOut->m_bFlip);
  EXPECT_EQ(laidOut->m_axisInd.m_nMode, 2);

  CBuffer unknown;
  unknown.WriteShort(1);
  unknown.WriteInt(300);
  unknown.WriteString("不存在");
  unknown.WriteShort(1);
  for (int i = 0; i < 8; ++i) unknown.WriteByte(1);
  CChartPane* missing = Pane(chart, 4);
  missing->ReadRecord(unknown);
  EXPECT_EQ(missing->m_strName, "不存在");
  EXPECT_EQ(missing->GetIndicator(), nullptr);
  EXPECT_EQ(unknown.GetLength(), 0u);

  CBlockPic intraday;
  CChartPane* volumePane = intraday.CreatePane(1);
  CBuffer named;
  vol->WriteRecord(named);
  volumePane->ReadRecord(named);
  EXPECT_EQ(volumePane->GetIndicator(), nullptr);

  CBuffer shortRecord;
  shortRecord.WriteShort(1);
  EXPECT_THROW(readBack->ReadRecord(shortRecord), CStreamError);
}

}  // namespace
}  // namespace quotarium::test

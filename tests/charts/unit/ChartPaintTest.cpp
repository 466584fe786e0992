// Painting of the panes: candles, indicator lines, frames and title strips.
#include <QDir>

#include "formula/StockInd.h"
#include "tests/charts/ChartPaintFixture.h"

namespace quotarium::test {
namespace {

TEST_F(ChartPaintTest, KLineChartWithIndicatorsPaints) {
  CBlockPic chart;
  MakePaintedChart(chart, 300, 120, {"MA", "VOL", "MACD", "KDJ"}, 1000, 700);
  const QImage image = Paint(chart);
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("kline.png"));
  // Candle bodies sit at BarToX in the rise and fall colours.
  CChartPane* main = chart.GetPane(0);
  int rising = 0, falling = 0;
  for (int i = chart.m_nFirstShown; i < chart.m_nEndShown; ++i) {
    const double open = chart.GetBarOpen(i), close = chart.GetBarClose(i);
    const int yo = main->ValueToY(open, false), yc = main->ValueToY(close, false);
    if (std::abs(yo - yc) < 4) continue;
    const COLORREF edge = PixelColor(image, chart.BarToX(i) - static_cast<int>(chart.GetBarWidth() * 4 / 11),
                                     (yo + yc) / 2);
    if (close < open) {
      EXPECT_EQ(edge, GetColorScheme()[23]) << i;
      ++falling;
    } else {
      EXPECT_EQ(edge, GetColorScheme()[22]) << i;
      ++rising;
    }
  }
  EXPECT_GT(rising, 10);
  EXPECT_GT(falling, 10);
}

}  // namespace
}  // namespace quotarium::test

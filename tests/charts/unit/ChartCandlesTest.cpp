// Candles by the user's fill and width settings, and coloured by a colour-candle system.
#include <QDir>

#include "charts/ChartPaintSettings.h"
#include "tests/charts/ChartPaintFixture.h"

namespace quotarium::test {
namespace {

// A 30-bar day chart of alternating rising (even) and falling (odd) bars between 10 and 11.
class CandlePaint : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    saved = GetChartPaintSettings();
    MakePaintedChart(chart, 30, 30, {""}, 600, 400);
    for (int i = 0; i < 30; ++i) i % 2 == 0 ? SetBar(i, 10, 11) : SetBar(i, 11, 10);
  }
  void TearDown() override {
    GetChartPaintSettings() = saved;
    ChartPaintTest::TearDown();
  }
  void SetBar(int i, double open, double close) {
    auto* bars = reinterpret_cast<CKLineBar*>(const_cast<std::uint8_t*>(chart.GetBars()));
    CKLineBar bar = bars[i];
    bar.open = open;
    bar.close = close;
    bar.high = 11.5;
    bar.low = 9.5;
    bars[i] = bar;
  }
  QImage PaintBars() {
    chart.UpdateRanges();
    return Paint(chart);
  }
  int Y(double v) const { return chart.GetPane(0)->ValueToY(v, false); }
  int Left(int i) const { return chart.BarToX(i) - static_cast<int>(chart.GetBarWidth() * 4 / 11); }
  // The colour inside the body of bar i and on its left edge.
  COLORREF Inside(const QImage& image, int i) const { return PixelColor(image, chart.BarToX(i) + 2, Y(10.37)); }
  COLORREF Edge(const QImage& image, int i) const { return PixelColor(image, Left(i), Y(10.37)); }

  ChartPaintSettings saved;
  CBlockPic chart;
};

TEST_F(CandlePaint, FillAndFrameFollowTheSettings) {
  const COLORREF back = GetColorScheme()[0], rise = GetColorScheme()[22], fall = GetColorScheme()[23];
  struct Case {
    int yang, yin, width;
    COLORREF riseInside, fallInside;
    int frameWidth;  // of a hollow body's left edge
  };
  for (const Case& k : {Case{0, 1, 1, back, fall, 1}, Case{1, 0, 1, rise, back, 1}, Case{0, 0, 2, back, back, 2}}) {
    GetChartPaintSettings() = {k.yang, k.yin, k.width, 1};
    const QImage image = PaintBars();
    SCOPED_TRACE(testing::Message() << k.yang << k.yin << k.width);
    EXPECT_EQ(Inside(image, 14), k.riseInside);
    EXPECT_EQ(Inside(image, 15), k.fallInside);
    // A hollow rising body: its frame lines in the rising colour, as wide as KLineWidth.
    int frame = 0;
    for (int x = Left(14) - 2; x < chart.BarToX(14) - 1; ++x) frame += PixelColor(image, x, Y(10.37)) == rise;
    if (k.yang == 0) {
      EXPECT_EQ(frame, k.frameWidth);
    }
  }
}

TEST_F(CandlePaint, ColourCandleSystemColoursMarkedBarsAndFlatBars) {
  GetChartPaintSettings() = {0, 1, 1, 1};
  const COLORREF back = GetColorScheme()[0], rise = GetColorScheme()[22], fall = GetColorScheme()[23];
  SetBar(10, 10, 10);  // flat, below the close before (11): the falling shape
  SetBar(11, 10, 10);  // flat, at the close before
  const QImage plain = PaintBars();
  EXPECT_EQ(PixelColor(plain, chart.BarToX(11), Y(10)), rise);  // a flat bar rises on a plain chart
  EXPECT_EQ(Inside(plain, 5), fall);

  chart.m_pColorSystem = std::make_unique<CIndSignalTest>();
  for (int bar : {4, 5, 10}) chart.m_pColorSystem->m_arrTrades.push_back(CSignalTrade{.entry = bar});
  const QImage image = PaintBars();
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("colour_candles.png"));
  EXPECT_EQ(Edge(image, 4), rise);  // marked, rising shape: hollow in the rising colour
  EXPECT_EQ(Inside(image, 4), back);
  EXPECT_EQ(Inside(image, 5), rise);  // marked, falling shape: filled in the rising colour
  EXPECT_EQ(Edge(image, 6), fall);    // unmarked: the falling colour, hollow for a rising shape
  EXPECT_EQ(Inside(image, 6), back);
  EXPECT_EQ(Inside(image, 7), fall);
  EXPECT_EQ(PixelColor(image, chart.BarToX(10), Y(10)), rise);
  EXPECT_EQ(PixelColor(image, chart.BarToX(11), Y(10)), fall);

  // Other chart variants keep the plain colours.
  chart.m_cStyle = 1;
  EXPECT_EQ(Inside(PaintBars(), 5), fall);
}

}  // namespace
}  // namespace quotarium::test

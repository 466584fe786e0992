// Candles by the user's fill and width settings, and coloured by a colour-candle system.
#include <QDir>

#include "calc/model/QRIndBase.h"
#include "charts/pic/BuySellLines.h"
#include "charts/paint/ChartPaintSettings.h"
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
  for (int bar : {4, 5, 10}) chart.m_pColorSystem->m_result.m_arrSignals.push_back(CSignalTrade{.entry = bar});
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

  // US lines and close-line segments ending at a marked bar take the rising colour too.
  const COLORREF us = GetColorScheme()[24];
  chart.m_nKLineType = 2;
  const QImage bars = PaintBars();
  EXPECT_EQ(PixelColor(bars, chart.BarToX(4), Y(10.37)), rise);
  EXPECT_EQ(PixelColor(bars, chart.BarToX(6), Y(10.37)), us);
  chart.m_nKLineType = 3;
  const QImage line = PaintBars();
  auto middle = [&](int bar) {  // the middle of the segment that ends at the bar
    return PixelColor(line, (chart.BarToX(bar - 1) + chart.BarToX(bar)) / 2,
                      (Y(chart.GetBarClose(bar - 1)) + Y(chart.GetBarClose(bar))) / 2);
  };
  EXPECT_EQ(middle(5), rise);
  EXPECT_EQ(middle(7), us);

  // Other chart variants keep the plain colours.
  chart.m_nKLineType = 0;
  chart.m_cStyle = 1;
  EXPECT_EQ(Inside(PaintBars(), 5), fall);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

class TradingLinePaint : public CandlePaint {
 protected:
  void SetUp() override {
    CandlePaint::SetUp();
    GetChartPaintSettings() = {0, 1, 1, 1};
    chart.m_nKLineType = 4;
  }
  void TearDown() override {
    BuySellLines().Clear();
    CandlePaint::TearDown();
  }
  // Whether bar i shows the red buy letter below its body.
  bool HasBuyMark(const QImage& image, int i) const {
    const int x = chart.BarToX(i);
    for (int y = Y(10) + 1; y < chart.GetPane(0)->m_rcPlot.bottom; ++y)
      for (int dx = -8; dx <= 8; ++dx)
        if (PixelColor(image, x + dx, y) == RGB(255, 0, 0)) return true;
    return false;
  }
  // Whether bar i shows the green sell letter above its body.
  bool HasSellMark(const QImage& image, int i) const {
    const int x = chart.BarToX(i);
    for (int y = chart.GetPane(0)->m_rcPlot.top; y < Y(11); ++y)
      for (int dx = -8; dx <= 8; ++dx)
        if (PixelColor(image, x + dx, y) == RGB(0, 255, 0)) return true;
    return false;
  }
};

TEST_F(TradingLinePaint, StateBytesColourTheCandlesAndMarkTheirTurns) {
  std::int8_t* states = chart.m_calcVtc.GetStates();
  for (int i = 0; i < 30; ++i) states[i] = i < 12 || i >= 20 ? -2 : 2;  // up at bar 12, down at 20
  const QImage image = PaintBars();
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("veltrace.png"));
  EXPECT_EQ(states[12], 1);  // the turn is marked in the chart's array
  EXPECT_EQ(states[13], 2);
  EXPECT_EQ(states[0], -2);  // the first bar has no predecessor
  EXPECT_TRUE(HasBuyMark(image, 12));
  EXPECT_FALSE(HasBuyMark(image, 14));
  EXPECT_EQ(states[20], -1);
  EXPECT_TRUE(HasSellMark(image, 20));
  EXPECT_FALSE(HasSellMark(image, 24));
  // The frame follows the state, the fill follows open and close.
  EXPECT_EQ(Edge(image, 6), GetColorScheme()[23]);  // rising bar in a falling state
  EXPECT_EQ(Inside(image, 6), GetColorScheme()[0]);
  EXPECT_EQ(Edge(image, 15), GetColorScheme()[22]);  // falling bar in a rising state
  EXPECT_EQ(Inside(image, 15), GetColorScheme()[23]);
}

TEST_F(TradingLinePaint, MainIndicatorLinesDecideWhenTheChartHasOne) {
  chart.m_pMainInd = std::make_unique<CQRIndBase>();
  std::vector<double> redBlue(30, 1.0), buy(30, 0.0), sell(30, 0.0);
  buy[20] = 1.0;
  BuySellLines().Assign(buy.data(), 30, sell.data(), 30, redBlue.data(), 30);
  std::int8_t* states = chart.m_calcVtc.GetStates();
  for (int i = 0; i < 30; ++i) states[i] = -2;
  const QImage image = PaintBars();
  EXPECT_EQ(Edge(image, 6), GetColorScheme()[22]);  // "红蓝" 1.0 is up whatever the states say
  EXPECT_TRUE(HasBuyMark(image, 20));
  EXPECT_FALSE(HasBuyMark(image, 12));
  EXPECT_EQ(states[1], -2);  // the state bytes are left alone
}

TEST_F(CandlePaint, TowerBlocksFrameRisesAndFillFalls) {
  for (int i = 0; i < 30; ++i) SetBar(i, 10, 10 + 0.1 * ((i * 7) % 11));
  chart.m_nKLineType = 5;
  CCalcTWR& twr = chart.m_calcTwr;
  twr.m_nFirst = 0;
  twr.m_nEnd = 30;
  twr.CalcTWR(0, 30);
  const QImage image = PaintBars();
  const std::int8_t* dir = twr.Directions();
  int checked = 0;
  for (int i = 0; i < 30; ++i) {
    const double a = twr.FirstPrices()[i], b = twr.SecondPrices()[i], t = twr.TurnPrices()[i];
    if ((t != a && t != b) || std::abs(Y(a) - Y(b)) < 6) continue;
    const int mid = (Y(a) + Y(b)) / 2;
    if (dir[i] > 0) {
      EXPECT_EQ(PixelColor(image, Left(i), mid), GetColorScheme()[22]) << i;
      EXPECT_NE(PixelColor(image, chart.BarToX(i) + 2, mid), GetColorScheme()[22]) << i;
    } else {
      EXPECT_EQ(PixelColor(image, chart.BarToX(i) + 2, mid), GetColorScheme()[23]) << i;
    }
    ++checked;
  }
  EXPECT_GT(checked, 3);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

TEST_F(CandlePaint, MarkedBarsOfTheChartsStockAreBoxedOrCircled) {
  chart.m_nStockId = 600;
  auto between = [&](const QImage& image, int bar) {
    return PixelColor(image, chart.BarToX(bar) + static_cast<int>(chart.GetBarWidth() / 2), Y(11.3));
  };
  const COLORREF brush = GetColorScheme()[1];
  chart.m_idValue = {601, 1, chart.GetBarTime(12), chart.GetBarTime(8), 0};  // another stock
  EXPECT_NE(between(PaintBars(), 10), brush);
  chart.m_idValue = {600, 1, chart.GetBarTime(12), chart.GetBarTime(8), 0};
  QImage image = PaintBars();
  EXPECT_EQ(between(image, 10), brush);
  EXPECT_NE(between(image, 14), brush);
  chart.m_idValue = {600, 0, chart.GetBarTime(20), 0, 0};
  image = PaintBars();
  EXPECT_EQ(between(image, 20), brush);
  EXPECT_NE(between(image, 10), brush);
}

}  // namespace
}  // namespace quotarium::test

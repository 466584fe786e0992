// The pane stacks from the profile, the layout stream and templates, and the indicator commands.
#include <QImage>

#include <fstream>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "platform/base/Path.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {
namespace {

using ChartLayout = ChartTest;

// Both charts ask for one pane, so the difference in the results comes from the chart kind alone.
TEST_F(ChartLayout, OnePaneProfileLayoutIsTheMainPaneWithMA) {
  CBlockPic kline;
  kline.m_nKind = kChartDayBars;
  kline.m_nPaneCount = 1;
  kline.LoadProfileLayout();
  ASSERT_EQ(kline.GetPaneCount(), 1);
  EXPECT_EQ(kline.GetPane(0)->m_nWeight, 450);
  EXPECT_EQ(kline.GetPane(0)->m_strName, "MA");
  EXPECT_NE(kline.GetPane(0)->GetIndicator(), nullptr);
  EXPECT_TRUE(kline.GetPane(0)->m_bMain);

  // The kind is left as constructed here. The profile then gives the intraday form, whose single
  // pane has neither a name nor an indicator, while the day chart gets MA.
  CBlockPic intraday;
  intraday.m_nPaneCount = 1;
  intraday.LoadProfileLayout();
  EXPECT_EQ(intraday.GetPane(0)->m_strName, "");
  EXPECT_EQ(intraday.GetPane(0)->GetIndicator(), nullptr);
}

TEST_F(ChartLayout, IntradaySecondPaneIsTheVolumePane) {
  CBlockPic chart;
  chart.m_nPaneCount = 3;
  chart.LoadProfileLayout();
  ASSERT_EQ(chart.GetPaneCount(), 3);
  EXPECT_EQ(chart.GetPane(0)->m_nWeight, 550);
  EXPECT_TRUE(chart.GetPane(1)->m_bVolume);
  EXPECT_EQ(chart.GetPane(1)->m_nWeight, 150);
  EXPECT_EQ(chart.GetPane(1)->GetIndicator(), nullptr);
  EXPECT_EQ(chart.GetPane(2)->m_strName, "MACD");
  // Loading the profile only gives the pane a provisional title one small character high. The
  // height drops to 0 once Layout runs on a real rectangle, so code that reads it earlier sees the
  // wrong value.
  EXPECT_EQ(chart.GetPane(1)->m_nTitleHeight, GetChartMetrics().smallCharHeight);
  chart.GetPane(1)->m_rcPane = CRect(0, 0, 300, 100);
  chart.GetPane(1)->Layout();
  EXPECT_EQ(chart.GetPane(1)->m_nTitleHeight, 0);
}

// The intraday price and volume panes carry no indicator, yet take their kind's decimals: the
// stock's price decimals and whole volumes.
TEST_F(ChartLayout, IntradayPanesWithoutIndicatorsTakeTheirDecimals) {
  CBlockPic chart;
  chart.m_nPaneCount = 3;
  chart.m_nStockId = 600006;
  chart.LoadLayout("", true);
  ASSERT_EQ(chart.GetPaneCount(), 3);
  EXPECT_EQ(chart.GetPane(0)->m_axisMain.m_nDecimals, 2);
  EXPECT_EQ(chart.GetPane(1)->m_axisMain.m_nDecimals, 0);
  // The third pane is neither prices nor volumes, so it gets no fixed decimals from the chart kind
  // and holds -1.
  EXPECT_EQ(chart.GetPane(2)->m_axisMain.m_nDecimals, -1);
}

// A layout stream of the given version with two panes (MA over prices, then MACD).
void WriteLayoutFile(const std::string& path, std::uint16_t version, std::int32_t kLineType) {
  // The fields have no tags, so the reader finds them by position alone. The order and width of
  // each write here must match what the chart reads.
  CBuffer b;
  b.WriteString("qdx ind ZBZ");
  b.WriteShort(version);
  b.WriteShort(2);
  b.WriteShort(1);  // percentage axis on pane 0
  for (std::int32_t v : {0, kLineType, 1, 0}) b.WriteInt(static_cast<std::uint32_t>(v));
  // Version 103 has no such byte. A reader that expected one there would take every later field
  // one byte too early.
  if (version > 103) b.WriteByte(0);
  // One record per pane in stacking order, so MA becomes pane 0 and MACD pane 1.
  for (const char* name : {"MA", "MACD"}) {
    b.WriteShort(1);
    b.WriteInt(500);
    b.WriteString(name);
    b.WriteShort(0);
  }
  EnsureParentFolder(path);
  // A fatal assertion needs a void function and leaves only this helper; the calling test runs on,
  // with the failure recorded.
  ASSERT_TRUE(b.SaveFile(path));
}

TEST_F(ChartLayout, LayoutStreamsReadTheTabByteFromVersion104) {
  for (std::uint16_t version : {103, 104}) {
    CBlockPic chart;
    chart.m_nKind = kChartDayBars;
    chart.m_nPaneCount = 2;
    const std::string path = NativePath(ProgramFile("Temp\\HisPic2.dat"));
    WriteLayoutFile(path, version, 4);
    // No path is passed in, and the call loads the layout despite its name. The file must
    // therefore already lie where the chart looks for it; its name carries the same 2 as the pane
    // count.
    chart.GetLayoutPath();
    ASSERT_EQ(chart.GetPaneCount(), 2) << version;
    EXPECT_EQ(chart.m_bTabStrip, version > 103 ? 0 : 1);
    // The stream holds line type 4, yet the chart ends with 0, so a stored line type is not taken
    // over as it stands.
    EXPECT_EQ(chart.m_nKLineType, 0);
    EXPECT_EQ(chart.m_bDrawMA, 0);
    EXPECT_EQ(chart.GetPane(0)->m_nAxisType, 1);
    EXPECT_EQ(chart.GetPane(1)->m_strName, "MACD");
    EXPECT_EQ(chart.m_nSelPane, 1);
    // The writer never stores a 10, so this value does not come straight from the stream.
    EXPECT_EQ(chart.m_nSigTestProfit, 10);
  }
}

TEST_F(ChartLayout, AForeignOrShortLayoutFallsBackToTheProfile) {
  const std::string path = NativePath(ProgramFile("Temp\\HisPic3.dat"));
  EnsureParentFolder(path);
  std::ofstream(path) << "not a layout";
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nPaneCount = 3;
  // The result tells whether the stream was read, not whether the chart has panes. It is false
  // here although the profile has just supplied three.
  EXPECT_FALSE(chart.LoadLayout(path, true));
  ASSERT_EQ(chart.GetPaneCount(), 3);
  EXPECT_EQ(chart.GetPane(1)->m_strName, "VOL");

  CBlockPic kept;
  kept.m_nKind = kChartDayBars;
  // With false as the second argument there is no fallback, and the chart stays without panes.
  EXPECT_FALSE(kept.LoadLayout(path, false));
  EXPECT_EQ(kept.GetPaneCount(), 0);
}

TEST_F(ChartLayout, TemplatesRoundTripAndRefuseHostileNames) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nPaneCount = 3;
  chart.LoadProfileLayout();
  chart.m_nKLineType = 2;
  const std::string path = chart.GetTemplatePath("我的模板");
  ASSERT_FALSE(path.empty());
  ASSERT_TRUE(chart.SaveTemplate(path));

  CBlockPic other;
  other.m_nKind = kChartDayBars;
  // Starts at 1 so that the 3 expected below can only come from the template.
  other.m_nPaneCount = 1;
  other.m_strTemplate = "我的模板";
  EXPECT_TRUE(other.LoadCurrentTemplate());
  EXPECT_EQ(other.GetPaneCount(), 3);
  EXPECT_EQ(other.m_nPaneCount, 3);
  EXPECT_EQ(other.m_nKLineType, 2);
  EXPECT_EQ(other.GetPane(2)->m_strName, "MACD");
  other.ListTemplates(0);
  EXPECT_EQ(other.m_arrTemplates, std::vector<std::string>{"我的模板"});

  // Separators, parent steps, a drive colon and a control character each make the name unusable,
  // since a template name must not lead out of its folder.
  for (const char* bad : {"", "..\\..\\Temp\\HisPic3", "../x", "a/b", "c:x", "a\tb", ".."}) {
    EXPECT_EQ(chart.GetTemplatePath(bad), "") << bad;
    CBlockPic refused;
    refused.m_nKind = kChartDayBars;
    refused.m_nPaneCount = 1;
    refused.m_strTemplate = bad;
    EXPECT_FALSE(refused.LoadCurrentTemplate()) << bad;
    // A refused template still leaves the chart with the one pane it asked for, not with an empty
    // stack.
    EXPECT_EQ(refused.GetPaneCount(), 1);
  }
}

TEST_F(ChartLayout, IndicatorCommandsReuseAndKeepPanes) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nPaneCount = 3;
  chart.LoadProfileLayout();
  // Three profile panes plus these three make six. At that count CR adds no seventh pane but takes
  // pane 5 over from BIAS.
  for (const char* name : {"RSI", "KDJ", "BIAS"}) chart.ShowIndicator(name);
  ASSERT_EQ(chart.GetPaneCount(), 6);
  EXPECT_EQ(chart.GetPane(5)->m_nWeight, 200);
  chart.ShowIndicator("CR");
  EXPECT_EQ(chart.GetPaneCount(), 6);
  EXPECT_EQ(chart.GetPane(5)->m_strName, "CR");
  EXPECT_EQ(chart.m_nSelPane, 5);
  chart.ShowIndicator("没有这个指标");
  EXPECT_EQ(chart.GetPaneCount(), 6);

  // The main pane cannot be removed: deleting it only clears its indicator, and the count stays at
  // six.
  chart.DeletePane(0);
  ASSERT_EQ(chart.GetPaneCount(), 6);
  EXPECT_EQ(chart.GetPane(0)->m_strName, "");
  EXPECT_EQ(chart.GetPane(0)->GetIndicator(), nullptr);
  chart.ToggleIndicator("KDJ");
  EXPECT_EQ(chart.GetPaneCount(), 5);
  EXPECT_EQ(chart.FindPaneByIndicator("KDJ"), -1);
  // Removing KDJ closes the gap in the stack, so the panes behind it must be renumbered to match
  // their positions.
  for (int i = 0; i < chart.GetPaneCount(); ++i) EXPECT_EQ(chart.GetPane(i)->m_nIndex, i);
  chart.ToggleIndicator("KDJ");
  EXPECT_EQ(chart.FindPaneByIndicator("KDJ"), 5);
}

TEST_F(ChartLayout, PaneTitleHitsFollowItsSquares) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_rcDraw = CRect(0, 0, 500, 400);
  CChartPane* main = chart.CreatePane(0);
  CChartPane* second = chart.CreatePane(1);
  second->SetIndicator("MACD");
  ASSERT_NE(second->GetIndicator(), nullptr);
  second->GetIndicator()->m_strComment = "用法";
  // Layout is never called here, so title heights and rectangles are set by hand.
  for (CChartPane* p : {main, second}) p->m_nTitleHeight = 14;
  main->m_rcPane = CRect(60, 0, 440, 200);
  second->m_rcPane = CRect(60, 200, 440, 300);
  struct {
    CChartPane* pane;
    int x, y, code;
  } const cases[] = {
      {main, 100, 100, 1},   {main, 435, 5, 2},    {second, 435, 205, 11}, {second, 420, 205, 13},
      {second, 100, 205, 2}, {second, 20, 250, 3}, {second, 470, 350, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.pane->HitTitle(c.x, c.y), c.code) << c.x << "," << c.y;
  // A pane below gives the second pane one more square, code 12, at x 420. Code 13 moves left from
  // there to x 405.
  chart.CreatePane(2);
  EXPECT_EQ(second->HitTitle(420, 205), 12);
  EXPECT_EQ(second->HitTitle(405, 205), 13);
  // Without a title strip there are no squares, and the same corner counts as the pane's inside.
  second->m_nTitleHeight = 0;
  EXPECT_EQ(second->HitTitle(435, 201), 1);
}

TEST_F(ChartLayout, PanesOfElevenPixelsAreLaidOutAndTenAreNot) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  CChartPane* pane = chart.CreatePane(2);
  pane->m_rcPane = CRect(0, 0, 100, 10);
  pane->Layout();
  EXPECT_TRUE(pane->m_rcPlot.IsRectNull());
  pane->m_rcPane = CRect(0, 0, 100, 11);
  pane->Layout();
  EXPECT_EQ(pane->m_rcPlot.top, pane->m_nTitleHeight + 1);
  pane->m_rcPane = CRect(0, 0, 100, 200);
  pane->Layout();
  EXPECT_EQ(pane->StrengthToY(100, false), pane->m_axisMain.m_rc.top);
  EXPECT_EQ(pane->StrengthToY(-100, false), pane->m_axisMain.m_rc.bottom);
  // The bottom edge of a rectangle lies just outside it. The true argument keeps the result on the
  // last row inside, so -100 gives bottom - 1.
  EXPECT_EQ(pane->StrengthToY(-100, true), pane->m_axisMain.m_rc.bottom - 1);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// No chart or fixture is needed, as a pane has both bitmaps from its construction.
TEST(ChartPaneBitmaps, TheBuyAndSellMarksAreRedBAndGreenSOnBlack) {
  CChartPane pane;
  const QImage* buy = pane.m_bmpBuy.GetImage();
  const QImage* sell = pane.m_bmpSell.GetImage();
  ASSERT_NE(buy, nullptr);
  ASSERT_NE(sell, nullptr);
  EXPECT_EQ(buy->size(), QSize(9, 12));
  EXPECT_EQ(sell->size(), QSize(8, 12));
  EXPECT_EQ(buy->pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(buy->pixel(8, 0), qRgb(0, 0, 0));
  // The green is probed at x 1, not in the corner as for the B. The black probes lie in the last
  // column of the 9-pixel B and the last row of the 12-pixel S.
  EXPECT_EQ(sell->pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(sell->pixel(0, 11), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace quotarium::test

/*
 * Checks the four sub-chart types 110 to 113, from their creation by number to their text line,
 * buttons, menus and saved records. A stock id set on a chart is mapped to the stock it shows:
 * type 112 takes the index of the stock's market, and type 113 follows a selectable source. Names
 * and share links come from the goods table, which the fixture fills before a chart is made.
 * Layout has to run before buttons are measured or painted, since it places them.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "charts/paint/ChartPaintUtil.h"
#include "charts/sub/BlockSubDay.h"
#include "charts/sub/BlockSubExtra.h"
#include "charts/sub/BlockSubIndex.h"
#include "charts/sub/SubCharts.h"
#include "core/streams/Buffer.h"
#include "panels/frame/SubPanelRegistry.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "skin/fonts/SharedFonts.h"
#include "tests/charts/ChartInteractionFixture.h"
#include "tests/charts/ChartPaintFixture.h"

namespace quotarium::test {
namespace {

class CheckProbe : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  // Starts at FALSE, so the check in the fixture's Check passes only if the chart called Enable
  // itself; an unhandled command cannot look enabled.
  BOOL enabled = FALSE;
  int checked = -1;
};

// The stock picker answers what the test sets.
class PickerHost : public FakeChartHost {
 public:
  // The list is filled even when answer is false, so a cancelled choice also proves that the chart
  // ignores the ids it was given.
  bool PickStocks(CBlockPic*, std::vector<int>& ids) override {
    ++asked;
    ids = picked;
    return answer;
  }
  std::vector<int> picked;
  int asked = 0;
};

class SubCharts : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    g_bLayoutEdit = FALSE;
    // The millions of an id give its market. Ids 1 and 1399001 are the indices of markets 0 and 1,
    // and the index tests need both present to find their names.
    AddGoods(1, 0, 3000000, 2990000, "上证指数");
    AddGoods(1399001, 0, 11000000, 10900000, "深证成指");
    AddGoods(600000, 0, 10000, 9900, "浦发银行");
    AddGoods(600036, 0, 30000, 30100, "招商银行");
    AddGoods(1000001, 0, 12000, 12000, "平安银行");
  }
  void TearDown() override { g_bLayoutEdit = FALSE; }

  // Asks the chart for a command's state as a menu would, and also expects the command to be known
  // and enabled. A result of -1 means that SetCheck was not called.
  static int Check(CBlockPic& chart, UINT id) {
    CheckProbe probe;
    probe.m_nID = id;
    EXPECT_TRUE(chart.OnUpdateCmdUI(&probe)) << id;
    EXPECT_TRUE(probe.enabled) << id;
    return probe.checked;
  }

  // No test passes this to a chart, yet the charts' stock choices reach it. As a fixture member it
  // exists before a test body creates its charts and outlives them.
  PickerHost host;
};

TEST_F(SubCharts, TheFrameMakesEachSubChartByItsSubType) {
  RegisterSubCharts();
  struct Case {
    int subType;
    std::uint16_t kind;
    const char* caption;
  };
  for (const Case c : {Case{110, kChartIntraday, "分时"}, Case{111, kChartDayBars, "日线"},
                       Case{112, kChartIntraday, "指数"}, Case{113, kChartIntraday, "附图"}}) {
    std::unique_ptr<CBlockWnd> panel = CreateSubBlock(c.subType);
    ASSERT_NE(panel, nullptr) << c.subType;
    auto* chart = dynamic_cast<CBlockPic*>(panel.get());
    ASSERT_NE(chart, nullptr) << c.subType;
    EXPECT_EQ(chart->m_nType, c.subType);
    EXPECT_EQ(chart->m_cStyle, 1);
    EXPECT_EQ(chart->m_nKind, c.kind);
    EXPECT_EQ(chart->m_nFollowFlags, 1);
    EXPECT_EQ(chart->m_strCaption, c.caption);
    // The panes are checked after ResetContent, which sets them up: a main pane and a volume pane
    // weighted two to one.
    chart->ResetContent();
    ASSERT_EQ(chart->GetPaneCount(), 2) << c.subType;
    EXPECT_EQ(chart->GetPane(0)->m_nWeight, 500);
    EXPECT_EQ(chart->GetPane(1)->m_nWeight, 250);
    EXPECT_EQ(chart->GetPane(1)->m_bVolume, 1);
  }
}

TEST_F(SubCharts, TheIndexChartShowsTheStocksMarketIndex) {
  CBlockSubIndex chart;
  chart.ResetContent();
  chart.SetStock(600000, nullptr);
  EXPECT_EQ(chart.m_nStockId, 1);
  EXPECT_EQ(chart.m_strText, "上证指数");
  // The data version shows whether a reload took place. 600000 and 600036 are both in market 0 and
  // share index 1, so it must stay equal; 1000001 is in market 1, so it must grow.
  const std::uint64_t version = chart.GetDataVersion();
  chart.SetStock(600036, nullptr);  // the same market: nothing to reload
  EXPECT_EQ(chart.m_nStockId, 1);
  EXPECT_EQ(chart.GetDataVersion(), version);
  chart.SetStock(1000001, nullptr);
  EXPECT_EQ(chart.m_nStockId, 1399001);
  EXPECT_EQ(chart.m_strText, "深证成指");
  EXPECT_GT(chart.GetDataVersion(), version);
  chart.SetStock(1399006, nullptr);  // an index unknown to the goods table: the market's index still
  EXPECT_EQ(chart.m_nStockId, 1399001);
}

TEST_F(SubCharts, TheExtraChartTakesItsStockFromItsSource) {
  AddGoods(3000700, 0, 300000, 300000, "腾讯");
  CBlockSubExtra chart;
  chart.ResetContent();
  chart.SetStock(600000, nullptr);
  EXPECT_EQ(chart.m_nStockId, 600000);
  EXPECT_EQ(chart.m_strText, "浦发银行");

  chart.OnMenuCommand(CBlockSubExtra::kCmdSource + CBlockSubExtra::kMarketIndex, 0);
  EXPECT_EQ(chart.m_nStockId, 1);
  EXPECT_EQ(chart.m_strText, "上证指数");

  // The linked share: without a link the stock itself as the A share.
  chart.OnMenuCommand(CBlockSubExtra::kCmdSource + CBlockSubExtra::kLinkedShare, 0);
  EXPECT_EQ(chart.m_nStockId, 600000);
  EXPECT_EQ(chart.m_strText, "A股");
  EXPECT_EQ(Check(chart, 56014), 1);
  EXPECT_EQ(Check(chart, 56011), 0);
  GoodsFind(600000)->ahLink = 3000700;
  // Going to 600036 and back makes the return to 600000 a real change of stock, so that the link
  // set just above is looked up. The title then names the H share, not the A share.
  chart.SetStock(600036, nullptr);
  chart.SetStock(600000, nullptr);
  EXPECT_EQ(chart.m_nStockId, 3000700);
  EXPECT_EQ(chart.m_strText, "H股");
  GoodsFind(600000)->ahLink = 0;
}

TEST_F(SubCharts, TheSourceMenuOffersTheLinkedShareOnlyWhenThereIsOne) {
  AddGoods(3000700, 0, 300000, 300000, "腾讯");
  CBlockSubExtra chart;
  chart.ResetContent();
  chart.SetStock(600000, nullptr);
  CScriptedUiRunner runner;
  std::vector<std::string> texts;
  // Stands in for the user: it notes the menu's texts and returns 0, choosing nothing, so the
  // chart's source stays as it was. It is set again before each menu is opened.
  const auto read = [&texts](CMenu& menu) -> UINT {
    texts.clear();
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) texts.push_back(menu.GetMenuString(i, MF_BYPOSITION));
    return 0;
  };
  runner.OnNextMenu(read);
  chart.OnMenuCommand(CBlockSubExtra::kCmdButton, 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"与主图相同", "对应指数", "其它股票..."}));
  GoodsFind(600000)->ahLink = 3000700;
  runner.OnNextMenu(read);
  chart.OnMenuCommand(CBlockSubExtra::kCmdButton, 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"与主图相同", "对应指数", "对应H股", "其它股票..."}));
  // The reverse direction: seen from 3000700 the link leads to 600000, so the same third place now
  // offers the A share.
  GoodsFind(3000700)->ahLink = 600000;
  chart.SetStock(3000700, nullptr);
  runner.OnNextMenu(read);
  chart.OnMenuCommand(CBlockSubExtra::kCmdButton, 0);
  EXPECT_EQ(texts[2], "对应A股");
  GoodsFind(600000)->ahLink = 0;
  GoodsFind(3000700)->ahLink = 0;
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(SubCharts, OnlyOnePickedStockBecomesTheOtherStock) {
  CBlockSubExtra chart;
  chart.ResetContent();
  chart.SetStock(600000, nullptr);
  struct Case {
    bool ok;
    std::vector<int> picked;
    int other;
  };
  // One chart runs through the rows in order, so the expected value carries over: it starts at 1,
  // becomes 600036 in the fourth row and stays there in the fifth. The source switches to the
  // other stock even on a cancelled choice, and the chart then shows whatever m_nOtherStock holds.
  const Case cases[] = {
      {false, {600036}, 1},                 // cancelled
      {true, {600036, 1000001}, 1},         // two stocks
      {true, {}, 1},                        // none
      {true, {600036}, 600036},             // one
      {false, {1000001}, 600036},           // cancelled again: the earlier choice stays
  };
  for (const Case& c : cases) {
    host.answer = c.ok;
    host.picked = c.picked;
    chart.OnMenuCommand(CBlockSubExtra::kCmdSource + CBlockSubExtra::kOtherStock, 0);
    EXPECT_EQ(chart.m_nOtherStock, c.other);
    EXPECT_EQ(chart.m_nSource, CBlockSubExtra::kOtherStock);
    EXPECT_EQ(chart.m_nStockId, c.other == 1 ? 1 : c.other);
  }
  EXPECT_EQ(host.asked, 5);
}

TEST_F(SubCharts, ThePeriodButtonsAndCommandsSetThePeriod) {
  CBlockSubExtra chart;
  chart.ResetContent();
  EXPECT_EQ(chart.m_bAxisRight, 0);
  EXPECT_EQ(chart.m_bSecondAxis, 1);
  chart.OnMenuCommand(56003, 0);  // "日"
  EXPECT_EQ(chart.m_nKind, kChartDayBars);
  EXPECT_EQ(chart.m_nSubPeriod, 1);
  EXPECT_EQ(chart.m_nVisible, 100);
  EXPECT_EQ(chart.m_bAxisRight, 1);
  EXPECT_EQ(chart.m_bTimeAxis, 1);
  EXPECT_EQ(Check(chart, 39988), 1);
  EXPECT_EQ(Check(chart, 39982), 0);
  chart.OnMenuCommand(39989, 0);  // 周线
  EXPECT_EQ(chart.m_nSubPeriod, 2);
  chart.OnMenuCommand(39981, 0);
  EXPECT_EQ(chart.m_nKind, kChartTicks);
  EXPECT_EQ(Check(chart, 39981), 1);
  // The button and the menu command lead to the same state: after 56004 the intraday command 39982
  // is checked, just as 39988 was after 56003.
  chart.OnMenuCommand(56004, 0);  // "分"
  EXPECT_EQ(chart.m_nKind, kChartIntraday);
  EXPECT_EQ(chart.m_nVisible, 240);
  EXPECT_EQ(Check(chart, 39982), 1);
  EXPECT_FALSE(chart.OnMenuCommand(39921, 0));  // no pane counts
}

TEST_F(SubCharts, TheButtonsFitTheTextLine) {
  CBlockSubExtra chart;
  chart.ResetContent();
  chart.SetStock(600000, nullptr);
  const int h = GetChartMetrics().lineHeight1 + 2;
  // Buttons are squares of side h and appear in pairs, provided more than ten characters of text
  // still fit beside them. The rows sit on both sides of each limit: with h = 18 and characters 8
  // wide, 153 pixels show four buttons, 152 and 117 show two, and 116 show none.
  const int tenChars = 10 * SharedFonts().MainCell().width;
  struct Case {
    int width;
    int buttons;
  };
  for (const Case c : {Case{tenChars + 4 * h + 1, 4}, Case{tenChars + 4 * h, 2}, Case{tenChars + 2 * h + 1, 2},
                       Case{tenChars + 2 * h, 0}}) {
    chart.SetClientRect(CRect(0, 0, c.width, 200));
    chart.RecalcLayout();
    ASSERT_EQ(chart.m_nTitleHeight, h);
    int shown = 0;
    for (const CRect& r : chart.m_rcButtons) shown += r.IsRectEmpty() ? 0 : 1;
    EXPECT_EQ(shown, c.buttons) << c.width;
    if (c.buttons > 0) {
      EXPECT_EQ(chart.m_rcButtons[0], CRect(c.width - h, 0, c.width, h));  // "股" at the right end
      EXPECT_EQ(chart.m_rcButtons[1], CRect(c.width - 2 * h, 0, c.width - h, h));  // "周" left of it
    }
  }
}

TEST_F(SubCharts, TheDayChartShowsABarPerFourPixels) {
  CBlockSubDay chart;
  chart.ResetContent();
  EXPECT_EQ(chart.m_nVisible, 100);
  // The width the value axis takes away from the plot; adding it to the client width yields
  // exactly the plot width wanted. Bars are the plot width divided by 4, rounded down, but at
  // least 10: 400 gives 100, 50 gives 12, and 30 would give 7 and is raised to 10.
  const int axis = 6 * GetChartMetrics().charWidth1 + 18;
  for (const auto& [plot, bars] : {std::pair{400, 100}, std::pair{30, 10}, std::pair{50, 12}}) {
    chart.SetClientRect(CRect(0, 0, plot + axis, 300));
    chart.RecalcLayout();
    EXPECT_EQ(chart.m_rcPlot.Width(), plot);
    EXPECT_EQ(chart.m_nVisible, bars) << plot;
  }
}

TEST_F(SubCharts, OnlyTheExtraChartTakesCommandsAndNoneHasAContextMenu) {
  // Layout editing is switched on to show that even then no context menu is built; TearDown resets
  // this global for the next test.
  g_bLayoutEdit = TRUE;
  std::vector<std::unique_ptr<CBlockPic>> charts;
  charts.push_back(std::make_unique<CBlockSubMinute>());
  charts.push_back(std::make_unique<CBlockSubDay>());
  charts.push_back(std::make_unique<CBlockSubIndex>());
  charts.push_back(std::make_unique<CBlockSubExtra>());
  for (auto& chart : charts) {
    chart->ResetContent();
    CMenu menu;
    menu.CreatePopupMenu();
    EXPECT_FALSE(chart->BuildContextMenu(&menu, 10, 10)) << chart->m_nType;
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
    const bool extra = chart->m_nType == 113;
    EXPECT_EQ(chart->OnMenuCommand(39988, 0) != FALSE, extra) << chart->m_nType;
    EXPECT_EQ(chart->OnKeyDown(VK_LEFT), FALSE);
  }
}

TEST_F(SubCharts, RecordsKeepTheExtraChartsSourceAndPeriod) {
  CBlockSubExtra chart;
  chart.ResetContent();
  chart.m_nWndId = 7;
  chart.SetPeriod(kChartDayBars, 2);
  chart.m_nSource = CBlockSubExtra::kOtherStock;
  chart.m_nOtherStock = 600036;
  CBuffer record;
  chart.SaveState(record, 0);
  CBlockSubExtra loaded;
  ASSERT_EQ(loaded.LoadState(record, 0), 0);
  EXPECT_EQ(loaded.m_nWndId, 7);
  EXPECT_EQ(loaded.m_nKind, kChartDayBars);
  EXPECT_EQ(loaded.m_nSubPeriod, 2);
  EXPECT_EQ(loaded.m_nSource, CBlockSubExtra::kOtherStock);
  EXPECT_EQ(loaded.m_nOtherStock, 600036);
  EXPECT_EQ(loaded.GetPaneCount(), 2);  // ResetContent ran
  EXPECT_EQ(loaded.m_nVisible, 100);

  // The tail written by hand: version 1, kind 3, sub-period 5, source 1, other stock 1000001.
  std::vector<std::uint8_t> bytes;
  {
    CBuffer panel;
    CBlockWnd(nullptr).SaveState(panel, 0);
    bytes.assign(panel.GetData(), panel.GetData() + panel.GetLength());
  }
  const std::size_t head = bytes.size();
  // Words and the stock id are stored low byte first: three 2-byte words, a 1-byte source and a
  // 4-byte id, 11 bytes in all. 0x41, 0x42, 0x0f, 0x00 reads as 0x000f4241, which is 1000001.
  for (const std::uint8_t b : {1, 0, 3, 0, 5, 0, 1, 0x41, 0x42, 0x0f, 0x00}) bytes.push_back(b);
  const auto cutRecord = [&bytes](std::size_t length) {
    CBuffer out;
    out.Write(bytes.data(), static_cast<std::uint32_t>(length));
    return out;
  };
  CBlockSubExtra byHand;
  CBuffer whole = cutRecord(bytes.size());
  ASSERT_EQ(byHand.LoadState(whole, 0), 0);
  EXPECT_EQ(byHand.m_nKind, kChartMinuteBars);
  EXPECT_EQ(byHand.m_nSubPeriod, 5);
  EXPECT_EQ(byHand.m_nSource, CBlockSubExtra::kMarketIndex);
  EXPECT_EQ(byHand.m_nOtherStock, 1000001);

  // Cut anywhere after the panel record: -1, and what was read before the cut stays.
  for (std::size_t cut = head; cut < bytes.size(); ++cut) {
    CBuffer part = cutRecord(cut);
    CBlockSubExtra cutShort;
    EXPECT_EQ(cutShort.LoadState(part, 0), -1) << cut;
    EXPECT_EQ(cutShort.m_nKind, cut >= head + 4 ? kChartMinuteBars : kChartIntraday) << cut;
    EXPECT_EQ(cutShort.m_nSource, cut >= head + 7 ? 1 : 0) << cut;
  }

  // The other sub-charts write the version word only.
  CBlockSubIndex index;
  CBuffer small;
  index.SaveState(small, 0);
  // The comparison with head works because a default chart's panel part is as long as that of the
  // bare CBlockWnd written above.
  ASSERT_EQ(small.GetLength(), head + 2);
  // cutRecord holds bytes by reference, so after this assignment it cuts the index chart's record.
  // The cut at head + 1 then falls in the middle of the version word.
  bytes.assign(small.GetData(), small.GetData() + small.GetLength());
  CBlockSubIndex again;
  EXPECT_EQ(again.LoadState(small, 0), 0);
  CBuffer cutIndex = cutRecord(head + 1);
  EXPECT_EQ(again.LoadState(cutIndex, 0), -1);
}

TEST_F(SubCharts, TheTextLineShowsTheTextAndTheButtons) {
  CBlockSubExtra chart;
  chart.ResetContent();
  chart.SetStock(600000, nullptr);
  chart.SetClientRect(CRect(0, 0, 400, 200));
  chart.RecalcLayout();
  QImage image(400, 200, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  chart.OnDraw(&dc);
  const int h = chart.m_nTitleHeight;
  ASSERT_GT(h, 4);
  EXPECT_EQ(PixelColor(image, 2, 2), chartpaint::Scheme(42));           // the band
  EXPECT_EQ(PixelColor(image, 2, h - 1), chartpaint::Scheme(43));       // its rule
  EXPECT_EQ(PixelColor(image, chart.m_rcButtons[0].left - 1, 2), chartpaint::Scheme(43));  // the buttons' edge
  // The buttons' labels and the title are written in the strip's text colour.
  const auto inked = [&](int left, int right) {
    int n = 0;
    for (int x = left; x < right; ++x)
      for (int y = 1; y < h - 1; ++y) n += PixelColor(image, x, y) != chartpaint::Scheme(42) ? 1 : 0;
    return n;
  };
  EXPECT_GT(inked(chart.m_rcButtons[0].left, chart.m_rcButtons[0].right), 5);
  EXPECT_GT(inked(chart.m_rcButtons[3].left, chart.m_rcButtons[3].right), 5);
  EXPECT_GT(inked(100, 250), 10);
}

}  // namespace
}  // namespace quotarium::test

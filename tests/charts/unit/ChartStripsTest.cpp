// The chart window with its strips: the picture-menu title with its period items, the bottom
// strip's button and tab bars, the layout around them and the whole painting.
#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "charts/pane/ChartPane.h"
#include "charts/paint/ChartMetrics.h"
#include "panels/picmenu/IconMenuItem.h"
#include "panels/tips/TipSmall.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Timers.h"
#include "platform/ui/WinApp.h"
#include "tests/charts/ChartPaintFixture.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

class ChartStripsTest : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0));
  }
  void Open(CBlockPic& chart, int width = 900, int height = 560) {
    ASSERT_TRUE(chart.Create(&parent));
    chart.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  static std::vector<std::string> Captions(const CBlockTab& bar) {
    std::vector<std::string> out;
    for (const auto& tab : bar.OptionTabs()) out.push_back(tab->caption);
    return out;
  }
  static CRect WindowRectIn(const CWnd& child, const CWnd& owner) {
    CRect rc;
    child.GetWindowRect(&rc);
    owner.ScreenToClient(&rc);
    return rc;
  }

  PopupSkin skin;
  CWnd parent;
};

TEST_F(ChartStripsTest, FullChartStacksTitleAxisAndBottomStrip) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  Open(chart);
  ASSERT_GT(chart.m_nPicMenuHeight, 0);
  ASSERT_GT(chart.m_nIndButtonHeight, 0);
  const CRect& client = chart.GetClientRect();
  // The time axis is 16 pixels high directly above the strip, which is the button's height.
  EXPECT_EQ(chart.m_rcTimeAxis.Height(), 16);
  EXPECT_EQ(chart.m_rcTimeAxis.bottom, client.bottom - chart.m_nIndButtonHeight);
  EXPECT_EQ(chart.m_rcPlot.top, chart.m_nPicMenuHeight);
  EXPECT_EQ(chart.m_rcPlot.bottom, chart.m_rcTimeAxis.top);

  const CRect button = WindowRectIn(*chart.m_btnInd, chart);
  const CRect tabs = WindowRectIn(*chart.m_tabInd, chart);
  const CRect overlay = WindowRectIn(*chart.m_tabOverlay, chart);
  EXPECT_EQ(button, CRect(0, chart.m_rcTimeAxis.bottom, chart.m_btnInd->GetBtnWidth(), client.bottom));
  EXPECT_EQ(tabs.left, button.right);
  EXPECT_EQ(tabs.Width(), 6 * chart.m_tabInd->GetItemWidth());
  EXPECT_EQ(overlay.left, tabs.right);
  EXPECT_EQ(overlay.right, client.right);
  EXPECT_TRUE(chart.m_tabOverlay->IsWindowVisible());
  // Every tab fits the strip's height.
  ASSERT_FALSE(chart.m_tabInd->OptionTabs().empty());
  EXPECT_LE(chart.m_tabInd->OptionTabs()[0]->rect.bottom, tabs.Height());
  EXPECT_EQ(chart.m_tabInd->m_nMode, CBlockTab::kIndicatorMode);
  EXPECT_EQ(chart.m_tabOverlay->m_nMode, CBlockTab::kRadioMode);
  EXPECT_EQ(Captions(*chart.m_tabOverlay), (std::vector<std::string>{"MA", "BOLL", "EMA"}));
  const auto names = Captions(*chart.m_tabInd);
  EXPECT_TRUE(std::find(names.begin(), names.end(), "MACD") != names.end());
  EXPECT_TRUE(std::find(names.begin(), names.end(), "MA") == names.end());

  // Without the strip the three windows hide and the axis reaches the client bottom.
  chart.m_bTabStrip = 0;
  chart.RecalcLayout();
  EXPECT_EQ(chart.m_rcTimeAxis.bottom, client.bottom);
  EXPECT_FALSE(chart.m_btnInd->IsWindowVisible());
  EXPECT_FALSE(chart.m_tabInd->IsWindowVisible());
  EXPECT_FALSE(chart.m_tabOverlay->IsWindowVisible());
}

TEST_F(ChartStripsTest, TemplateFormShowsTemplatesAndHidesTheOverlays) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  chart.m_bTabStripAlt = 1;
  Open(chart);
  EXPECT_FALSE(chart.m_tabOverlay->IsWindowVisible());
  EXPECT_EQ(Captions(*chart.m_tabInd).back(), "另存模板");
  EXPECT_TRUE(chart.m_tabOverlay->OptionTabs().empty());
}

TEST_F(ChartStripsTest, VariantWithTextGetsATextLineAndNoZoomButtons) {
  CBlockPic chart;
  chart.m_cStyle = 1;
  chart.m_bPicTitle = 0;
  chart.m_strText = "逐笔成交";
  Open(chart, 400, 200);
  EXPECT_EQ(chart.m_nTitleHeight, GetChartMetrics().lineHeight1 + 2);
  EXPECT_EQ(chart.m_rcPlot.top, chart.m_nTitleHeight);
  EXPECT_FALSE(chart.m_btnZoomIn->IsWindowVisible());
  EXPECT_FALSE(chart.m_btnInd->IsWindowVisible());
}

TEST_F(ChartStripsTest, PictureMenuItemsSendThePeriodCommands) {
  CWinApp app;
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
  app.m_pMainWnd = &main;
  std::vector<UINT> sent;
  main.OnMessage(WM_COMMAND, [&](WPARAM w, LPARAM) -> LRESULT {
    sent.push_back(static_cast<UINT>(w));
    return 0;
  });
  CBlockPic chart;
  Open(chart);
  const auto& items = chart.m_picMenu->Items();
  ASSERT_EQ(items.size(), 7u);
  std::vector<UINT> expected;
  for (std::size_t i = 1; i < items.size(); ++i) {
    auto* entry = dynamic_cast<CIconMenuItem*>(items[i].get());
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(entry->m_rect.IsRectEmpty()) << i;
    chart.m_picMenu->OnClick(entry->m_rect.CenterPoint());
    expected.push_back(entry->m_nCommand);
  }
  QApplication::processEvents();
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(expected, (std::vector<UINT>{39986, 39989, 39988, 39982, 40100, 40101}));
  // The period items read 分时 日K 周K 30分 其他 from left to right.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_LT(items[i]->m_rect.right, items[i - 1]->m_rect.right);
  EXPECT_TRUE(chart.m_picMenu->FindItem(kChartDayBars, 2));
  EXPECT_EQ(chart.m_picMenu->GetCurrentIndex(), 2);
  app.m_pMainWnd = nullptr;
}

// The user's minute count, when unusual, stands among the minutes in their order.
TEST_F(ChartStripsTest, OtherMenuHoldsTheUsersMinuteCountOnlyWhenItIsUnusual) {
  struct Case {
    int multiMin;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {3, {"1分", "3分", "5分", "15分", "60分", "月线", "季线", "半年线", "年线"}},
      {45, {"1分", "5分", "15分", "45分", "60分", "月线", "季线", "半年线", "年线"}},
      {120, {"1分", "5分", "15分", "60分", "120分", "月线", "季线", "半年线", "年线"}},
      {30, {"1分", "5分", "15分", "60分", "月线", "季线", "半年线", "年线"}},
  };
  for (const Case& c : cases) {
    WriteProfileInt("System", "MultiMin", c.multiMin);
    CBlockPic chart;
    chart.BuildPicMenu();
    const CMenu& menu = chart.m_picMenu->Items()[0]->m_menu;
    std::vector<std::string> got;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) got.push_back(menu.GetMenuString(i, MF_BYPOSITION));
    EXPECT_EQ(got, c.entries) << c.multiMin;
    if (c.multiMin == 3) EXPECT_EQ(menu.GetMenuItemID(1), 39994u);
  }
}

TEST_F(ChartStripsTest, DropDownItemNamesTheLastPeriodItListed) {
  CBlockPic chart;
  chart.BuildPicMenu();
  CPicMenuItem* other = chart.m_picMenu->Items()[0].get();
  QImage image(200, 40, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  auto shown = [&](std::uint16_t kind, std::int16_t sub) {
    chart.m_nKind = kind;
    chart.m_nSubPeriod = sub;
    chart.OnPicMenuDrawItem(&dc, other);
    return other->m_strCaption;
  };
  EXPECT_EQ(shown(kChartMinuteBars, 30), "其他");
  EXPECT_EQ(shown(kChartMinuteBars, 15), "15分");
  EXPECT_EQ(shown(kChartDayBars, 1), "15分");
  EXPECT_EQ(shown(kChartDayBars, 5), "半年");
  EXPECT_EQ(chart.OnPicMenuDrawItem(nullptr, other), 0);
}

TEST_F(ChartStripsTest, DrawnStripRecordsItsCellsAndKeepsTheNamesThatDoNotFit) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  struct Case {
    int width;
    bool overflow;
  };
  for (const Case c : {Case{300, true}, Case{2400, false}}) {
    Open(chart, c.width, 300);
    chart.RepaintStrip();
    const auto& cells = chart.m_arrTabItems;
    ASSERT_GE(cells.size(), 3u) << c.width;
    EXPECT_EQ(cells[0].caption, "指标");
    EXPECT_EQ(cells[1].caption, "模版");
    EXPECT_EQ(cells[1].kind, 1);
    const std::size_t names = chart.GetStripNames().size();
    if (c.overflow) {
      EXPECT_EQ(cells.back().caption, "其他");
      EXPECT_EQ(cells.back().kind, 2);
      EXPECT_EQ(cells.size() - 3 + chart.m_arrIndNames.size(), names);
    } else {
      EXPECT_EQ(cells.size() - 2, names);
      EXPECT_EQ(cells.back().kind, 0xFF);
      EXPECT_TRUE(chart.m_arrIndNames.empty());
    }
    EXPECT_EQ(cells.back().rect.right, chart.GetClientRect().right - 1);
    chart.DestroyWindow();
  }
}

// The main window's two value tips.
class TwoTips : public IPanelPopups {
 public:
  explicit TwoTips(CWnd* frame) {
    for (CTipSmall& tip : tips) tip.Create(frame);
    SetPanelPopups(this);
  }
  ~TwoTips() override { SetPanelPopups(nullptr); }
  CTipSmall* GetTipSmall(int index) override { return &tips[index]; }
  CTipSmall tips[2];
};

TEST_F(ChartStripsTest, CrosshairTipsShowTheBarsTimeAndTheValueAndHideOutsideThePlot) {
  TwoTips popups(&parent);
  CBlockPic chart;
  Open(chart);
  MakePaintedChart(chart, 300, 120, {"MA", "VOL"}, 900, 560);
  const int bar = chart.m_nEndShown - 10;
  const int x = chart.BarToX(bar);
  const int y = (chart.GetPane(0)->m_rcPane.top + chart.GetPane(0)->m_rcPane.bottom) / 2;
  chart.ShowCursorTips(TRUE, x, y);
  CTipSmall& timeTip = popups.tips[0];
  CTipSmall& valueTip = popups.tips[1];
  EXPECT_TRUE(timeTip.IsWindowVisible());
  EXPECT_EQ(timeTip.GetText(), chart.GetCursorTimeText(chart.XToBar(x)));
  CRect rc;
  timeTip.GetWindowRect(&rc);
  chart.ScreenToClient(&rc);
  EXPECT_EQ(rc.top, chart.m_rcTimeAxis.top);
  EXPECT_NEAR((rc.left + rc.right) / 2, x, 1);
  EXPECT_TRUE(valueTip.IsWindowVisible());
  EXPECT_EQ(valueTip.GetText(), chart.GetPane(0)->ValueText(y));
  valueTip.GetWindowRect(&rc);
  chart.ScreenToClient(&rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.Width(), chart.m_rcAxisLeft.Width());

  chart.ShowCursorTips(TRUE, x, chart.m_rcTimeAxis.bottom + 1);
  EXPECT_FALSE(timeTip.IsWindowVisible());
  EXPECT_FALSE(valueTip.IsWindowVisible());
}

TEST_F(ChartStripsTest, WholeChartPaints) {
  CBlockPic chart;
  Open(chart, 900, 560);
  MakePaintedChart(chart, 300, 120, {"MA", "VOL", "MACD"}, 900, 560);
  chart.Invalidate(FALSE);
  const QImage image = SaveGrab(chart, "chart_whole");
  // The time axis wrote its labels inside the axis strip, the strip shows its tabs.
  ASSERT_FALSE(chart.m_arrAxisLabels.empty());
  EXPECT_EQ(chart.m_arrAxisLabels.front().text, "2020/2");
  for (const CAxisLabel& label : chart.m_arrAxisLabels) EXPECT_LT(label.x, chart.GetClientRect().right - 4);
  int lit = 0;
  for (int x = chart.m_arrAxisLabels.front().x; x < chart.m_arrAxisLabels.front().x + 30; ++x)
    for (int y = chart.m_rcTimeAxis.top + 2; y < chart.m_rcTimeAxis.bottom - 2; ++y)
      if (PixelColor(image, x, y) != GetColorScheme()[0]) ++lit;
  EXPECT_GT(lit, 20);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// Today's minutes of an intraday chart, the price rising along the day.
void FillIntraday(CBlockPic& chart) {
  chart.m_nBarCount = 240;
  chart.AllocBars();
  chart.m_dRefPrice = 10;
  auto* bars = const_cast<std::uint8_t*>(chart.GetBars());
  for (int i = 0; i < 240; ++i) {
    CIntradayBar bar;
    bar.time = 240101u * 10000u + static_cast<std::uint32_t>(930 + i);
    bar.price = 10 + 0.002 * i;
    bar.average = 10 + 0.001 * i;
    bar.volume = 100 + (i * 37) % 200;
    std::memcpy(bars + static_cast<std::size_t>(i) * sizeof bar, &bar, sizeof bar);
  }
  chart.m_nFirstValid = 0;
  chart.m_nEndValid = chart.m_nEndShown = 240;
  chart.m_nFirstShown = 0;
  chart.m_nVisible = 240;
  chart.UpdateRanges();
}

// Whether the grab shows the price line where the main pane now puts it.
bool ShowsPriceLine(const CBlockPic& chart, const QImage& image) {
  const CChartPane* main = chart.GetPane(0);
  if (main == nullptr || main->m_rcPlot.IsRectEmpty()) return false;
  for (int bar : {60, 120, 180}) {
    const int x = chart.BarToX(bar), y = main->ValueToY(chart.GetBarClose(bar), false);
    if (PixelColor(image, x, y) != GetColorScheme()[24]) return false;
  }
  return true;
}

using QuoteHeaderTest = ChartPaintTest;

TEST_F(QuoteHeaderTest, CaptionsSitInTheGapsAndEveryCellDrawsItsValue) {
  CGoods* goods = AddGoods(600000, 0, 10250, 10000, "浦发银行");
  goods->high = 10400;
  goods->low = 9900;
  goods->open = 10050;
  CBlockPic chart;
  chart.m_nStockId = 600000;
  chart.m_bQuoteHeader = 1;
  chart.BuildQuoteCells();
  MakePaintedChart(chart, 200, 100, {"MA", "VOL"}, 900, 500);
  const CRect& header = chart.m_rcQuoteHeader;
  const ChartMetrics& fm = GetChartMetrics();
  EXPECT_EQ(header.Height(), 2 * fm.lineHeight1);
  EXPECT_EQ(chart.m_rcPlot.top, header.bottom);
  const auto& cells = chart.m_arrQuoteCells;
  ASSERT_EQ(cells.size(), 8u);
  const int L = header.left, W = fm.charWidth2, w = fm.charWidth1, M = (header.top + header.bottom) / 2;
  EXPECT_EQ(cells[2].rect, CRect(L + 20 * W, header.top, L + 28 * W, header.bottom));
  EXPECT_EQ(cells[5].rect, CRect(L + 40 * W + 4 * w, M, L + 40 * W + 12 * w, header.bottom));
  EXPECT_EQ(cells[6].rect, CRect(L + 40 * W + 16 * w, header.top, L + 40 * W + 24 * w, M));

  CTextDrawRecorder recorder;
  QImage image(900, 500, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  chart.OnDraw(&dc);
  if (const char* dir = std::getenv("QUOTARIUM_GRAB_DIR")) image.save(QString(dir) + "/quote_header.png");
  struct Expect {
    const char* caption;
    int leftCell;   // the caption lies between this cell's right and the next cell's left
    bool upper;     // in the upper half (or the whole height for the first two)
  };
  for (const Expect e : {Expect{"涨跌", 1, true}, Expect{"幅度", 2, true}, Expect{"最高", 3, true},
                         Expect{"最低", 3, false}, Expect{"昨收", 5, true}, Expect{"今开", 5, false}}) {
    const CTextDrawRecord* r = recorder.Find(e.caption);
    ASSERT_NE(r, nullptr) << e.caption;
    EXPECT_GE(r->rect.left, cells[e.leftCell].rect.right) << e.caption;
    EXPECT_LE(r->rect.right, cells[e.leftCell + 1].rect.left + 1) << e.caption;
    EXPECT_EQ(r->color, GetColorScheme()[6]) << e.caption;
    if (e.leftCell >= 3) EXPECT_EQ(r->rect.bottom <= M + 1, e.upper) << e.caption;
  }
  // Every cell wrote its value inside its own rectangle: the name left, the numbers right.
  const std::string texts[8] = {"浦发银行", "10.25", "0.25", "2.50", "10.40", "9.90", "10.00", "10.05"};
  for (int i = 0; i < 8; ++i) {
    const auto& all = recorder.Records();
    const auto r = std::find_if(all.begin(), all.end(), [&](const CTextDrawRecord& d) {
      return d.text == texts[i] || d.text == "+" + texts[i] || d.text == texts[i] + "%" || d.text == "+" + texts[i] + "%";
    });
    ASSERT_NE(r, all.end()) << texts[i];
    const CRect& cell = cells[static_cast<std::size_t>(i)].rect;
    EXPECT_TRUE(r->rect.left >= cell.left - 1 && r->rect.right <= cell.right + 1) << texts[i];
    EXPECT_TRUE(r->rect.top >= cell.top - 1 && r->rect.bottom <= cell.bottom + 1) << texts[i];
  }
  EXPECT_EQ(PixelColor(image, header.left + 3, header.bottom - 1), GetColorScheme()[5]);

  // Without its eight cells the header draws nothing.
  recorder.Clear();
  chart.m_arrQuoteCells.resize(7);
  chart.DrawQuoteHeader(&dc);
  EXPECT_TRUE(recorder.Records().empty());
}

TEST_F(ChartStripsTest, HoverTimerCalmsTheItemsOnceThePointerLeftThem) {
  UseManualTimerClock(true);
  CBlockPic chart;
  Open(chart);
  CPicMenuItem* item = chart.m_picMenu->Items()[1].get();
  CPoint away(450, 300);  // over the panes
  chart.ClientToScreen(&away);
  SetCursorPos(away.x, away.y);
  CPoint at;
  GetCursorPos(&at);
  if (at != away) {
    UseManualTimerClock(false);
    GTEST_SKIP() << "the pointer cannot be placed on this display";
  }
  item->m_nState = CPicMenuItem::kHot;
  chart.SendMessage(MsgPicMenuHot, 1, 0);  // the picture menu asks for hover tracking
  AdvanceTimerClock(99);
  EXPECT_EQ(item->m_nState, CPicMenuItem::kHot);
  AdvanceTimerClock(1);
  EXPECT_EQ(item->m_nState, CPicMenuItem::kNormal);
  // With every item calm the timer stopped.
  item->m_nState = CPicMenuItem::kHot;
  AdvanceTimerClock(300);
  EXPECT_EQ(item->m_nState, CPicMenuItem::kHot);
  // Over an item the tracking leaves that item as it is.
  CPoint over = item->m_rect.CenterPoint();
  chart.ClientToScreen(&over);
  SetCursorPos(over.x, over.y);
  chart.SendMessage(MsgPicMenuHot, 1, 0);
  AdvanceTimerClock(100);
  EXPECT_EQ(item->m_nState, CPicMenuItem::kHot);
  UseManualTimerClock(false);
}

TEST_F(ChartStripsTest, IntradayLineShowsAfterItsPanesAreLoadedAndAfterEveryRelayout) {
  CBlockPic chart;
  chart.m_nStateFlag = 0;
  chart.m_nKind = kChartIntraday;
  chart.m_nPaneCount = 2;
  Open(chart, 700, 460);
  // The panes come from the layout after the window has its size, as when a stock is set.
  ASSERT_EQ(chart.GetPaneCount(), 0);
  chart.GetLayoutPath();
  ASSERT_EQ(chart.GetPaneCount(), 2);
  FillIntraday(chart);
  chart.Invalidate(FALSE);
  EXPECT_TRUE(ShowsPriceLine(chart, SaveGrab(chart, "intraday_loaded")));
  // A changed weight laid out again shows the line at its new place without another repaint.
  chart.GetPane(0)->m_nWeight = 400;
  chart.GetPane(1)->m_nWeight = 600;
  chart.RecalcLayout();
  EXPECT_TRUE(ShowsPriceLine(chart, SaveGrab(chart, "intraday_reweighted")));
  chart.SetWindowPos(nullptr, 0, 0, 820, 520, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_TRUE(ShowsPriceLine(chart, SaveGrab(chart, "intraday_resized")));
  chart.OnNotify(UM_PANELS_REFRESH, 1, 0);
  EXPECT_TRUE(ShowsPriceLine(chart, SaveGrab(chart, "intraday_relayout")));
}

}  // namespace
}  // namespace quotarium::test

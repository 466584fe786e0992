// A share's shipped chart page in a main frame: a stock chosen in the keyboard box brings its own
// board, so PageDown steps through it and every panel of the page, the five levels too, shows the
// next share; the period buttons of the chart's title strip switch between the intraday page and
// the K-line page.
#include <gtest/gtest.h>

#include <QTest>

#include "app/navigation/PageOpener.h"
#include "app/navigation/StockView.h"
#include "app/pages/frame/ChildFrame.h"
#include "app/pages/install/ShippedPages.h"
#include "app/pages/tree/PageServices.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "level2/base/Level2SubPanels.h"
#include "level2/book/BlockFiveLevel.h"
#include "panels/frame/BlockFrame.h"
#include "panels/frame/SubPanelRegistry.h"
#include "panels/picmenu/PicMenuItem.h"
#include "panels/sectors/SectorSubPanels.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "tests/app/AppFixture.h"
#include "tests/app/navigation/NavFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace quotarium::test {
namespace {

constexpr UINT kTemplate = 7151;
constexpr std::int32_t kFirst = 1300101, kSecond = 1300102;

class Frame : public CMDIFrameWnd, public IPageServices {
 public:
  int OpenPage(const std::string& path, int kind, const std::int32_t* stock, const CBoard* board,
               bool history) override {
    return opener->OpenPage(path, kind, stock, board, history);
  }
  CPageOpener* opener = nullptr;
};

// A ChiNext share with a quote and five levels of its own around price (in thousandths).
void AddShare(std::int32_t id, const char* name, std::uint32_t price) {
  GoodsInsert(MakeGoods(kMarketShenzhen, static_cast<std::uint32_t>(id % 1000000), name));
  CGoods& g = *GoodsFind(static_cast<SecurityId>(id));
  g.Classify();
  g.lastClose = g.last = g.open = g.high = g.low = price;
  for (int level = 1; level <= 5; ++level) {
    g.ladderPrices[CGoods::AskIndex(level)] = price + 10 * static_cast<std::uint32_t>(level);
    g.ladderPrices[CGoods::BidIndex(level)] = price - 10 * static_cast<std::uint32_t>(level);
    g.ladderVolumes[CGoods::AskIndex(level)] = CompactNumber(100 * level);
    g.ladderVolumes[CGoods::BidIndex(level)] = CompactNumber(100 * level);
  }
}

class ChartPage : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLevel2SubPanels();
    RegisterSectorSubPanels();
    ASSERT_TRUE(InstallShippedPages());
    ASSERT_TRUE(LoadStartupSkin());
    LoadColorScheme("", GetColorScheme());
    GoodsTable().Clear();
    AddShare(kFirst, "甲乙科技", 12340);
    AddShare(kSecond, "丙丁电子", 26540);
    RegisterStringResource(kTemplate, "\nPage\nPage\n(*.CHT)\n.CHT");
    RegisterMenuResource(kTemplate, [](CMenu&) {});
    frame = new Frame;
    ASSERT_TRUE(frame->LoadFrame(kTemplate, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 1280, 760);
    frame->ShowWindow(SW_SHOW);
    opener = std::make_unique<CPageOpener>(pages.get(), frame, nullptr);
    frame->opener = opener.get();
    SetPageServices(frame);
    // The start page, then the first share as the keyboard box hands it to the active view.
    opener->OnCommand(57600);
    ASSERT_NE(View(), nullptr);
    ProgramChartPeriod() = {4, true};
    View()->OnWizardCommand(4, std::to_string(kFirst));
    uitest::Pump();
    ASSERT_EQ(View()->m_nPageNumber, 455);
  }
  void TearDown() override {
    SetPageServices(nullptr);
    pages->CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    GoodsTable().Clear();
    FreeSkinManager();
  }
  CStockView* View() const {
    CMDIChildWnd* child = frame->MDIGetActive();
    return child != nullptr ? dynamic_cast<CStockView*>(child->GetActiveView()) : nullptr;
  }
  template <class T>
  T* Panel() const {
    T* found = nullptr;
    View()->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
      if (found == nullptr) found = dynamic_cast<T*>(&panel);
    });
    return found;
  }
  // The five levels of the page's order-book frame, shown by its "五档": the left part of its
  // 五档成交 panel.
  CBlockMmp* FiveLevels() const {
    CBlockFrame* bookFrame = nullptr;
    View()->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
      auto* frame = dynamic_cast<CBlockFrame*>(&panel);
      if (bookFrame == nullptr && frame != nullptr && frame->FindSubPanel(kSubTypeFiveLevel) >= 0) bookFrame = frame;
    });
    if (bookFrame == nullptr) return nullptr;
    bookFrame->OnMenuCommand(kCmdFrameFiveLevel, 0);
    CBlockWnd* book = bookFrame->m_pCurrentSubPanel;
    return book == nullptr || book->m_children.empty() ? nullptr : dynamic_cast<CBlockMmp*>(book->m_children[0]);
  }
  // Presses and releases the left button on the title strip's button of that caption.
  void ClickTitleButton(const std::string& caption) {
    CBlockPic* chart = Panel<CBlockPic>();
    ASSERT_NE(chart, nullptr);
    const CPicMenuItem* button = nullptr;
    for (const auto& item : chart->m_picMenu->Items())
      if (item->m_strCaption == caption) button = item.get();
    ASSERT_NE(button, nullptr) << caption;
    const QPoint at(button->m_rect.CenterPoint().x, button->m_rect.CenterPoint().y);
    QTest::mousePress(chart->GetWidget(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(chart->GetWidget(), Qt::LeftButton, {}, at);
    uitest::Pump();
  }

  AppFixture fx;
  CWinApp app;
  Frame* frame = nullptr;
  std::unique_ptr<CDocTemplate> pages{MakeDocTemplate<CStockDoc, CChildFrame, CStockView>(kTemplate)};
  std::unique_ptr<CPageOpener> opener;
};

TEST_F(ChartPage, PageDownShowsTheNextShareOfTheChosenStocksBoardInEveryPanel) {
  CStockView* view = View();
  EXPECT_EQ(view->GetPageRoot()->m_board.IndexOf(kFirst), 0);
  EXPECT_GE(view->GetPageRoot()->m_board.IndexOf(kSecond), 0);
  CBlockMmp* levels = FiveLevels();
  ASSERT_NE(levels, nullptr);
  uitest::Pump();
  ASSERT_EQ(levels->m_nStockId, kFirst);

  CTextDrawRecorder drawn;
  view->SetFocus();
  QTest::keyClick(view->GetWidget(), Qt::Key_PageDown);
  uitest::Pump();
  ASSERT_EQ(view->GetPageRoot()->m_nStockId, kSecond);
  view->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) { EXPECT_EQ(panel.m_nStockId, kSecond) << panel.m_nType; });
  EXPECT_EQ(levels->m_nStockId, kSecond);
  // The five levels are drawn again for the new share without waiting for its next quote.
  bool askOne = false;
  for (const CTextDrawRecord& r : drawn.Records()) askOne = askOne || (r.window == levels && r.text == "26.55");
  EXPECT_TRUE(askOne) << "the five levels still show the first share";
}

TEST_F(ChartPage, TheTitleStripsPeriodButtonsSwitchBetweenTheIntradayAndTheKLinePage) {
  ASSERT_EQ(Panel<CBlockPic>()->m_nKind, kChartDayBars);
  ClickTitleButton("分时");
  ASSERT_EQ(View()->m_nPageNumber, 444);
  EXPECT_EQ(View()->GetPageRoot()->m_nStockId, kFirst);
  EXPECT_EQ(Panel<CBlockPic>()->m_nKind, kChartIntraday);
  ClickTitleButton("日K");
  ASSERT_EQ(View()->m_nPageNumber, 455);
  EXPECT_EQ(Panel<CBlockPic>()->m_nKind, kChartDayBars);
  // On the K-line page the K-line periods change the chart in place.
  ClickTitleButton("周K");
  EXPECT_EQ(View()->m_nPageNumber, 455);
  EXPECT_EQ(Panel<CBlockPic>()->m_nSubPeriod, 2);
}

// The periods of the intraday page's title strip open the K-line page in them; 分时 comes back,
// and the intraday page stays intraday whichever period the K-line page showed.
TEST_F(ChartPage, TheIntradayPagesPeriodsOpenTheKLinePageInThatPeriod) {
  struct Case {
    const char* button;
    int page;
    std::uint16_t kind;
    std::int16_t sub;
  };
  const Case cases[] = {
      {"分时", 444, kChartIntraday, 0},    {"周K", 455, kChartDayBars, 2},   {"分时", 444, kChartIntraday, 0},
      {"30分", 455, kChartMinuteBars, 30}, {"分时", 444, kChartIntraday, 0}, {"日K", 455, kChartDayBars, 1},
  };
  for (const Case& c : cases) {
    ClickTitleButton(c.button);
    ASSERT_EQ(View()->m_nPageNumber, c.page) << c.button;
    EXPECT_EQ(View()->GetPageRoot()->m_nStockId, kFirst) << c.button;
    EXPECT_EQ(Panel<CBlockPic>()->m_nKind, c.kind) << c.button;
    EXPECT_EQ(Panel<CBlockPic>()->m_nSubPeriod, c.sub) << c.button;
  }
  // F5 from the K-line page in weeks: the intraday page, intraday.
  ClickTitleButton("周K");
  ASSERT_EQ(Panel<CBlockPic>()->m_nSubPeriod, 2);
  View()->SetFocus();
  QTest::keyClick(View()->GetWidget(), Qt::Key_F5);
  uitest::Pump();
  ASSERT_EQ(View()->m_nPageNumber, 444);
  EXPECT_EQ(Panel<CBlockPic>()->m_nKind, kChartIntraday);
}

// F1, F2 and F10 open the stock's tick trades, price table and company information, and each of
// those pages the others; on a concept board's chart F10 opens nothing.
TEST_F(ChartPage, F1F2AndF10OpenTheStocksTradesPriceTableAndCompanyInformation) {
  struct Case {
    Qt::Key key;
    int page;
    int panelType;  // the page's first panel
  };
  const Case cases[] = {{Qt::Key_F1, 1000, 102}, {Qt::Key_F2, 1100, 104}, {Qt::Key_F10, 666, 12},
                        {Qt::Key_F1, 1000, 102}, {Qt::Key_F10, 666, 12},  {Qt::Key_F2, 1100, 104}};
  for (const Case& c : cases) {
    View()->SetFocus();
    QTest::keyClick(View()->GetWidget(), c.key);
    uitest::Pump();
    ASSERT_EQ(View()->m_nPageNumber, c.page) << c.page;
    EXPECT_EQ(View()->GetPageRoot()->m_nStockId, kFirst) << c.page;
    CBlockWnd* first = nullptr;
    View()->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
      if (first == nullptr) first = &panel;
    });
    ASSERT_NE(first, nullptr) << c.page;
    EXPECT_EQ(first->m_nType, c.panelType) << c.page;
    EXPECT_EQ(first->m_nStockId, kFirst) << c.page;
  }
  // A concept board's chart page: its chart keeps F10.
  GoodsInsert(MakeGoods(kMarketBoard, 1001, "测试概念"));
  const std::int32_t sector = 2001001;
  View()->OnWizardCommand(4, std::to_string(sector));
  uitest::Pump();
  ASSERT_EQ(View()->GetPageRoot()->m_nStockId, sector);
  const int page = View()->m_nPageNumber;
  ASSERT_EQ(PageFamily(page), 4);
  View()->SetFocus();
  QTest::keyClick(View()->GetWidget(), Qt::Key_F10);
  uitest::Pump();
  EXPECT_EQ(View()->m_nPageNumber, page);
  EXPECT_EQ(View()->GetPageRoot()->m_nStockId, sector);
}

}  // namespace
}  // namespace quotarium::test

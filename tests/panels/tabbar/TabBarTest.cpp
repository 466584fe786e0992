// The tab bar in its four modes: the messages its clicks send to the parent, its layout and
// painting with the default skin, and its settings record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/streams/Buffer.h"
#include "panels/tabbar/BlockTab.h"
#include "platform/ui/Image.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "tests/panels/fakes/ButtonLooks.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

// A parent window that writes down every tab message: "caption mode code" or "type 0 0".
class TabParent : public CWnd {
 public:
  TabParent() {
    CreateEx(0, nullptr, "tabs", WS_POPUP, CRect(0, 0, 600, 60), nullptr, 0);
    OnMessage(UM_TAB_COMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
      // The lParam carries two numbers: the mode in the upper bits and the code in the low 16.
      // 0x10001 is mode 1 with code 1, which is written down as "MACD 1 1" for that caption.
      const int mode = static_cast<int>(l >> 16), code = static_cast<int>(l & 0xffff);
      // The info mode sends a panel type and lParam 0.
      const std::string head = l == 0 ? std::to_string(w) : *reinterpret_cast<const std::string*>(w);
      // The text is copied during the call, because w only carries the address of the sender's
      // string.
      got.push_back(head + " " + std::to_string(mode) + " " + std::to_string(code));
      return 0;
    });
  }
  std::vector<std::string> got;
};

// The skin is declared before the parent, so it is there before a window exists and outlives it.
// The bars are locals of the tests and go before both.
class TabBarTest : public ::testing::Test {
 protected:
  // A bar in the mode with option tabs (page tabs in the info mode) of the captions, laid out.
  void Make(CBlockTab& bar, std::uint8_t mode, const std::vector<std::string>& captions) {
    // The mode is set before Create and before the tabs go in, since it also decides which kind of
    // tab is built below.
    bar.m_nMode = mode;
    ASSERT_TRUE(bar.Create(&parent));
    bar.SetWindowPos(nullptr, 0, 0, 600, 40, SWP_NOZORDER | SWP_SHOWWINDOW);
    for (const std::string& c : captions) {
      auto* tab = new CTabItem(mode == CBlockTab::kInfoMode ? CTabItem::kPageTab : CTabItem::kOptionTab);
      tab->caption = c;
      bar.AddItem(tab);
    }
    // Clicks aim at the tabs' rectangles, so the layout has to follow the last AddItem.
    bar.RecalcLayout();
  }
  // Hit numbers name a tab by kind and index: page tabs count from 0, board tabs from 100 and
  // option tabs from 200, so 202 is the third option tab. The hit must name a tab that exists,
  // because its rectangle is read straight away.
  void Click(CBlockTab& bar, int hit) {
    const CPoint p = bar.ItemOfHit(hit)->rect.CenterPoint();
    bar.OnLButtonDown(0, p.x, p.y);
    bar.OnLButtonUp(0, p.x, p.y);
  }
  std::vector<std::string> Taken() { return std::exchange(parent.got, {}); }

  PopupSkin skin;
  TabParent parent;
};

TEST_F(TabBarTest, IndicatorModeKeepsAtMostThreeAndSwapsTheLastChosen) {
  CBlockTab bar(nullptr);
  // A caption longer than 24 bytes reaches the parent whole.
  const std::string longName = "一个名字很长很长的技术指标公式";
  Make(bar, CBlockTab::kIndicatorMode, {"MACD", "KDJ", "RSI", longName});
  ASSERT_GT(bar.ItemOfHit(200)->rect.Width(), 0);
  Click(bar, 200);
  Click(bar, 201);
  Click(bar, 202);
  EXPECT_EQ(bar.m_nSelectedCount, 3);
  EXPECT_EQ(Taken(), (std::vector<std::string>{"MACD 1 1", "KDJ 1 1", "RSI 1 1"}));
  Click(bar, 203);
  // The fourth choice pushes out 202, the last one chosen, not the oldest. The new tab's on
  // message goes out first and the off message for RSI second; the order is part of the check.
  EXPECT_EQ(Taken(), (std::vector<std::string>{longName + " 1 1", "RSI 1 0"}));
  EXPECT_EQ(bar.m_nSelectedCount, 3);
  EXPECT_EQ(bar.m_nLastSelected, 203);
  EXPECT_FALSE(bar.ItemOfHit(202)->state & CTabItem::kSelected);
  Click(bar, 200);
  EXPECT_EQ(Taken(), (std::vector<std::string>{"MACD 1 0"}));
  EXPECT_EQ(bar.m_nSelectedCount, 2);

  // Three on and no last choice known (as after a load): a fourth click does nothing.
  Click(bar, 200);
  Taken();
  // 201, 203 and 200 are on now. With -1 the bar cannot tell which one to give up, so 202 stays
  // off and nothing is sent.
  bar.m_nLastSelected = -1;
  Click(bar, 202);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(TabBarTest, RadioModeChoosesOneAndClickingItAgainClearsTheChoice) {
  CBlockTab bar(nullptr);
  Make(bar, CBlockTab::kRadioMode, {"MA", "BOLL", "EMA"});
  Click(bar, 200);
  Click(bar, 202);
  EXPECT_FALSE(bar.ItemOfHit(200)->state & CTabItem::kSelected);
  EXPECT_EQ(bar.m_nRadioCurrent, 2);
  Click(bar, 202);
  EXPECT_EQ(bar.m_nRadioCurrent, -1);
  // The code is the index of the chosen tab, 0 for MA and 2 for EMA. MA gets no message of its own
  // when EMA replaces it. Clearing the choice still names EMA, with code 3, which none of the
  // three tabs has as its index.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"MA 2 0", "EMA 2 0", "EMA 2 3"}));
  EXPECT_FALSE(bar.ItemOfHit(202)->state & CTabItem::kSelected);
}

TEST_F(TabBarTest, InfoModeSendsThePanelTypeAndTheCloseButtonOpensPagesWithAnId) {
  CWinApp app;
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
  // The page request goes to the application's main window, not to the bar's parent, so the test
  // supplies one.
  app.m_pMainWnd = &main;
  std::vector<int> opened;
  main.OnMessage(UM_OPEN_STOCK_PAGE, [&](WPARAM w, LPARAM) -> LRESULT {
    opened.push_back(static_cast<int>(w));
    return 0;
  });
  CBlockTab bar(nullptr);
  Make(bar, CBlockTab::kInfoMode, {"资讯", "公告", "研报"});
  bar.ItemOfHit(1)->pageId = 444;
  SaveGrab(bar, "tab_bar_info");  // paints, which places the close-style button
  ASSERT_FALSE(bar.m_rcClose.IsRectEmpty());
  Click(bar, 0);
  Click(bar, 2);
  EXPECT_EQ(Taken(), (std::vector<std::string>{"50 0 0", "4 0 0"}));
  // Choosing tab 2 puts tab 0 back to its starting state, not just without the selected flag.
  EXPECT_EQ(bar.ItemOfHit(0)->state, CTabItem::kInitialState);
  const CPoint close = bar.m_rcClose.CenterPoint();
  bar.OnLButtonDown(0, close.x, close.y);  // tab 2 has no page
  bar.OnLButtonUp(0, close.x, close.y);
  // With tab 1 current, the same button asks for page 444. That is the one request expected from
  // two presses of the button.
  Click(bar, 1);
  bar.OnLButtonDown(0, close.x, close.y);
  bar.OnLButtonUp(0, close.x, close.y);
  QApplication::processEvents();
  EXPECT_EQ(opened, (std::vector<int>{444}));
  // main is destroyed before app, so the pointer is cleared while the window still exists.
  app.m_pMainWnd = nullptr;
}

TEST_F(TabBarTest, CloseButtonShowsTheSkinsLookOfItsState) {
  CBlockTab bar(nullptr);
  Make(bar, CBlockTab::kInfoMode, {"资讯", "公告"});
  const CImage* image = GetSkinManager()->GetImage("BlockXTitle", "XButton1", "image");
  ASSERT_TRUE(image != nullptr && !image->IsNull());
  // The shipped image holds four looks side by side: normal, hovered, pressed, disabled.
  const int w = image->GetWidth() / 4, h = image->GetHeight();
  // The rectangle is set by painting, so this grab has to come before its size and centre are
  // read.
  SaveGrab(bar, "tab_bar_close_normal");
  ASSERT_EQ(bar.m_rcClose.Width(), w);
  ASSERT_EQ(bar.m_rcClose.Height(), h);
  const CPoint c = bar.m_rcClose.CenterPoint();
  // The rows run in order and each builds on the one before. The last number is the look expected
  // from the image: a release with the cursor still over the button goes back to 1, hovered, and
  // only moving off gives 0.
  ExpectButtonLooks(bar, bar.m_rcClose, *image, "tab_bar_close_",
                    {
                        {"normal", [] {}, 0},
                        {"hovered", [&] { bar.OnMouseMove(0, c.x, c.y); }, 1},
                        {"pressed", [&] { bar.OnLButtonDown(0, c.x, c.y); }, 2},
                        {"released", [&] { bar.OnLButtonUp(0, c.x, c.y); }, 1},
                        {"left", [&] { bar.OnMouseMove(0, 2, 2); }, 0},
                    });
}

// A page of one panel with window id 7 that records the boards chosen for it.
class BoardPage : public IPanelOwnerView {
 public:
  class Panel : public CBlockWnd {
   public:
    Panel() : CBlockWnd(nullptr) { m_nWndId = 7; }
    void SelectBoardGroup(const std::string& group, const std::string& board) override {
      chosen.push_back(group + "/" + board);
    }
    std::vector<std::string> chosen;
  };
  CBlockWnd* FindPagePanel(int wndId) override { return wndId == panel.m_nWndId ? &panel : nullptr; }
  int GetPageStockId() const override { return 600036; }
  Panel panel;
};

TEST_F(TabBarTest, PageModeReleaseOpensThePageForThePagesStockOrChoosesTheBoard) {
  CWinApp app;
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
  app.m_pMainWnd = &main;
  std::vector<std::pair<int, int>> opened;
  main.OnMessage(UM_OPEN_STOCK_PAGE, [&](WPARAM w, LPARAM l) -> LRESULT {
    opened.emplace_back(static_cast<int>(w), static_cast<int>(l));
    return 0;
  });
  BoardPage page;
  CBlockTab bar(nullptr);
  bar.m_pOwnerView = &page;
  Make(bar, CBlockTab::kPageMode, {});
  auto* pageTab = new CTabItem(CTabItem::kPageTab);
  pageTab->caption = "分时";
  pageTab->pageId = 333;
  bar.AddItem(pageTab);
  for (auto [caption, wndId] : {std::pair{"沪深A股", 7}, std::pair{"创业板", 9}}) {
    auto* board = new CTabItem(CTabItem::kBoardTab);
    board->caption = caption;
    board->wndId = wndId;
    bar.AddItem(board);
  }
  bar.RecalcLayout();
  // A release over the page tab opens its page even when the press began elsewhere.
  const CPoint p = bar.ItemOfHit(0)->rect.CenterPoint();
  bar.OnLButtonUp(0, p.x, p.y);
  Click(bar, 100);
  Click(bar, 101);  // no panel with window id 9 on the page
  QApplication::processEvents();
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{333, 600036}}));
  EXPECT_EQ(page.panel.chosen, (std::vector<std::string>{"系统板块类/沪深A股"}));
  // The choice moves to 101 even though no panel took the board: the index is 101 - 100 = 1.
  EXPECT_EQ(bar.m_nBoardCurrent, 1);
  EXPECT_EQ(bar.ItemOfHit(101)->state & CTabItem::kPressed, 0);
  EXPECT_TRUE(bar.ItemOfHit(101)->state & CTabItem::kSelected);
  EXPECT_FALSE(bar.ItemOfHit(100)->state & CTabItem::kSelected);
  // Without an owner view a board release does nothing.
  bar.m_pOwnerView = nullptr;
  Click(bar, 100);
  EXPECT_EQ(page.panel.chosen.size(), 1u);
  app.m_pMainWnd = nullptr;
}

TEST_F(TabBarTest, RecordKeepsTheModesTabs) {
  CBlockTab info(nullptr);
  Make(info, CBlockTab::kInfoMode, {"资讯", "公告"});
  // The mouse flags are put in by hand to show that the record leaves them out: selected, hovered
  // and pressed come back as selected alone.
  info.ItemOfHit(0)->state = CTabItem::kSelected | CTabItem::kHovered | CTabItem::kPressed;
  info.ItemOfHit(1)->state = CTabItem::kSelected | CTabItem::kInitialState;
  CBuffer record;
  info.SaveState(record, 0);
  CBlockTab loaded(nullptr);
  ASSERT_EQ(loaded.LoadState(record, 0), 0);
  ASSERT_EQ(loaded.PageTabs().size(), 2u);
  EXPECT_EQ(loaded.PageTabs()[0]->state, CTabItem::kSelected);
  EXPECT_EQ(loaded.PageTabs()[1]->state, CTabItem::kSelected);
  EXPECT_EQ(loaded.m_nInfoCurrent, 1);
  EXPECT_EQ(loaded.PageTabs()[1]->caption, "公告");

  CBlockTab ind(nullptr);
  Make(ind, CBlockTab::kIndicatorMode, {"MACD", "KDJ"});
  Click(ind, 201);
  ind.ItemOfHit(200)->state |= CTabItem::kHovered;
  CBuffer second;
  ind.SaveState(second, 0);
  CBlockTab back(nullptr);
  ASSERT_EQ(back.LoadState(second, 0), 0);
  ASSERT_EQ(back.OptionTabs().size(), 2u);
  EXPECT_EQ(back.OptionTabs()[0]->state & CTabItem::kHovered, 0);
  EXPECT_TRUE(back.OptionTabs()[1]->state & CTabItem::kSelected);
  EXPECT_EQ(back.m_nSelectedCount, 1);
  EXPECT_EQ(back.m_nLastSelected, 201);

  // A cut record keeps what it read and answers -1.
  CBuffer cut;
  ind.SaveState(cut, 0);
  CBuffer shorter;
  // Three bytes are missing at the end. Both tabs are still there after the load, so they are read
  // before the part that was cut.
  shorter.Write(cut.GetData(), cut.GetLength() - 3);
  CBlockTab partial(nullptr);
  EXPECT_EQ(partial.LoadState(shorter, 0), -1);
  EXPECT_EQ(partial.OptionTabs().size(), 2u);
}

TEST_F(TabBarTest, PageTabsShowTheTitleAndBigSizeDropsIt) {
  CBlockTab bar(nullptr);
  Make(bar, CBlockTab::kPageMode, {});
  auto* page = new CTabItem(CTabItem::kPageTab);
  page->caption = "分时";
  bar.AddItem(page);
  // RecalcLayout is not called after AddItem here, so the tab must already have its height when it
  // is asked for.
  const int normal = bar.ItemOfHit(0)->rect.Height();
  EXPECT_GT(normal, 0);
  SaveGrab(bar, "tab_bar_pages");
  // The menu command changes the size and lays the tabs out again by itself; the next height is
  // read with no layout call in between.
  bar.OnMenuCommand(58108, 0);
  EXPECT_EQ(bar.m_nSize, 1);
  EXPECT_GT(bar.ItemOfHit(0)->rect.Height(), normal);
}

}  // namespace
}  // namespace quotarium::test

// The stock title bar: its name metrics, the buttons by kind of stock and by page, its commands
// and its settings record.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/streams/Buffer.h"
#include "panels/titlebar/BlockStockDotTitle.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

void PumpMessages() { QCoreApplication::processEvents(); }

class NumberedView : public FakeOwnerView {
 public:
  explicit NumberedView(int page) : number(page) {
    OnMessage(WM_KEYDOWN, [this](WPARAM w, LPARAM) -> LRESULT { return keys.push_back(static_cast<UINT>(w)), 0; });
  }
  int GetPageNumber() const override { return number; }
  int number;
  std::vector<UINT> keys;
};

struct TitleBar : ::testing::Test {
  StandInShell shell;
  std::unique_ptr<NumberedView> view;
  std::unique_ptr<CBlockStockDotTitle> bar;
  void Make(int page) {
    // The old bar points at the old view, so it goes first. The members are declared in an order
    // that also destroys the bar before the view.
    bar.reset();
    view = std::make_unique<NumberedView>(page);
    ASSERT_TRUE(view->CreateTop());
    bar = std::make_unique<CBlockStockDotTitle>(nullptr);
    bar->m_pOwnerView = view.get();
    ASSERT_TRUE(bar->Create(nullptr));
    bar->MoveWindow(0, 0, 900, 70);
  }
};

TEST(TitleMetrics, A16PixelNameInA70PixelBar) {
  const CStockTitleMetrics m = CBlockStockDotTitle::Metrics(CRect(0, 100, 900, 170), 16, 30);
  // y0 and y1 move with the rectangle's top, 100 + 27 and 100 + 47, and lie H = 20 apart. H is 20
  // for a name of 16 but 24 for one of 24 further down, and x0 is the 30 passed in plus 16.
  EXPECT_EQ(m.H, 20);
  EXPECT_EQ(m.y0, 100 + 27);
  EXPECT_EQ(m.y1, 100 + 47);
  EXPECT_EQ(m.x0, 46);
  EXPECT_EQ((100 + 65 + m.B) / 2, 100 + 47);  // the second quote row's text centre, near top + 50
  EXPECT_EQ(CBlockStockDotTitle::Metrics(CRect(0, 0, 900, 70), 24, 0).H, 24);
}

TEST_F(TitleBar, ButtonsByKindOfStock) {
  Make(455);
  CGoods* share = NamedStock(MakeSecurityId(0, 600400), "甲股");
  share->Classify();
  NamedStock(MakeSecurityId(1, 399001), "深成指")->Classify();
  struct Case {
    SecurityId id;
    bool diagnosis, f10;
  };
  // This test sets up a stock for the first two ids only; for the other four the buttons have to
  // follow from the id alone.
  const Case cases[] = {{MakeSecurityId(0, 600400), true, true},
                        {MakeSecurityId(1, 399001), false, true},  // a Shenzhen index
                        {2001005, false, false},                   // a concept board
                        {2002001, false, false},                   // an industry board
                        {2003001, false, false},                   // a region board
                        {2004001, false, true}};                   // a custom index
  // One bar goes through all rows, so SetStock must switch a button back on as well as off: the
  // last row needs F10 again after three without it.
  for (const Case& c : cases) {
    bar->SetStock(static_cast<int>(c.id), nullptr);
    EXPECT_EQ(static_cast<bool>(bar->GetButton(1).IsWindowEnabled()), c.diagnosis) << c.id;
    EXPECT_EQ(static_cast<bool>(bar->GetButton(2).IsWindowEnabled()), c.f10) << c.id;
  }
}

TEST_F(TitleBar, PageButtonsCheckedByPageAndTheirCommands) {
  Make(9100);
  EXPECT_TRUE(bar->GetButton(1).GetBtnCheck());
  EXPECT_FALSE(bar->GetButton(2).GetBtnCheck());
  NamedStock(MakeSecurityId(0, 600401), "乙股");
  bar->SetStock(static_cast<int>(MakeSecurityId(0, 600401)), nullptr);
  bar->SendMessage(WM_COMMAND, kCmdTitleDiagnosis, 0);  // already the diagnosis page
  EXPECT_TRUE(shell.posted.empty());
  // From page 9100 the F10 command sends a key to the view, and the check mark moves at once,
  // while the page number stays the same.
  bar->SendMessage(WM_COMMAND, kCmdTitleF10, 0);
  EXPECT_TRUE(bar->GetButton(2).GetBtnCheck());
  EXPECT_FALSE(bar->GetButton(1).GetBtnCheck());
  bar->SendMessage(WM_COMMAND, kCmdTitlePrev, 0);
  bar->SendMessage(WM_COMMAND, kCmdTitleNext, 0);
  PumpMessages();
  EXPECT_EQ(view->keys, (std::vector<UINT>{VK_F10, VK_PRIOR, VK_NEXT}));

  Make(666);
  EXPECT_TRUE(bar->GetButton(2).GetBtnCheck());
  bar->SetStock(static_cast<int>(MakeSecurityId(0, 600401)), nullptr);
  bar->SendMessage(WM_COMMAND, kCmdTitleF10, 0);  // already the F10 page
  bar->SendMessage(WM_COMMAND, kCmdTitleDiagnosis, 0);
  // Make built a new view, so its key list starts empty, and it must still be empty after the
  // queue has run: the first command does nothing and the second goes to the shell.
  PumpMessages();
  EXPECT_TRUE(view->keys.empty());
  ASSERT_EQ(shell.posted.size(), 1u);
  EXPECT_EQ(shell.posted[0].message, UM_OPEN_STOCK_PAGE);
  EXPECT_EQ(shell.posted[0].wParam, 9100u);
  EXPECT_EQ(shell.posted[0].lParam, static_cast<LPARAM>(MakeSecurityId(0, 600401)));
  bar->SendMessage(WM_COMMAND, kCmdTitleDayK, 0);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_NE(shell.opened[0].path.find("455.CHT"), std::string::npos);
}

TEST_F(TitleBar, WatchButtonAddsThenOffersRemoval) {
  Make(455);
  const SecurityId id = MakeSecurityId(0, 600402);
  NamedStock(id, "丙股");
  bar->SetStock(static_cast<int>(id), nullptr);
  bar->SendMessage(WM_COMMAND, kCmdTitleWatch, 0);
  ASSERT_EQ(shell.tips.size(), 1u);
  EXPECT_TRUE(shell.tips[0].autoClose);
  EXPECT_TRUE(InWatchList(id));
  // The stock is in the list already, so this click only asks: the tip stays open, names the bar
  // as its owner, and the stock is kept until the remove message comes to the bar.
  bar->SendMessage(WM_COMMAND, kCmdTitleWatch, 0);
  ASSERT_EQ(shell.tips.size(), 2u);
  EXPECT_FALSE(shell.tips[1].autoClose);
  EXPECT_EQ(shell.tips[1].owner, bar.get());
  EXPECT_TRUE(InWatchList(id));
  bar->SendMessage(UM_WATCHLIST_REMOVE, 0, 0);
  EXPECT_FALSE(InWatchList(id));
}

TEST_F(TitleBar, RecordKeepsTheMiddleCaptionAndVersionZeroGivesTheDefault) {
  Make(455);
  shell.answer = "点评";
  // The caption command belongs to layout editing, so the global is on just while the menu is
  // built and off again for what follows.
  g_bLayoutEdit = TRUE;
  CMenu menu;
  menu.CreatePopupMenu();
  bar->BuildContextMenu(&menu, 0, 0);
  g_bLayoutEdit = FALSE;
  EXPECT_EQ(menu.GetMenuItemID(0), kCmdTitleMiddleCaption);
  EXPECT_TRUE(bar->OnMenuCommand(kCmdTitleMiddleCaption, 0));
  ASSERT_EQ(shell.edits.size(), 1u);
  EXPECT_EQ(shell.edits[0].caption, "设置中间按钮显示名称");
  EXPECT_EQ(shell.edits[0].initial, "微评");
  EXPECT_EQ(bar->m_strMiddleCaption, "点评");

  CBuffer buffer;
  bar->SaveState(buffer, 0);
  CBlockStockDotTitle loaded(nullptr);
  ASSERT_EQ(loaded.LoadState(buffer, 0), 0);
  EXPECT_EQ(loaded.m_strMiddleCaption, "点评");
  // The load has to use up the record to its last byte, or whatever is stored after it would be
  // read from the wrong place.
  EXPECT_EQ(buffer.GetSize(), 0u);

  CBuffer v0;
  // The old record is put together by hand: the base panel's part, then version 0 and no caption.
  // It must load without error and fall back to the default.
  CBlockWnd(nullptr).SaveState(v0, 0);
  v0.WriteShort(0);
  CBlockStockDotTitle old(nullptr);
  ASSERT_EQ(old.LoadState(v0, 0), 0);
  EXPECT_EQ(old.m_strMiddleCaption, "微评");
}

}  // namespace
}  // namespace quotarium::test

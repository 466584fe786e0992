// The information tab host and the information grid: the tab bar's choice of list, the keys and
// the record through the host; the grid's columns by the kind of security, its requests, its
// narrow and wide layouts and the partner answers it hands on; the pop-up frame's grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "info/hosts/BlockInfoGrid.h"
#include "info/hosts/BlockInfoTab.h"
#include "info/list/BlockInfo.h"
#include "info/list/BlockInfoEx.h"
#include "info/list/InfoListHost.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/tabbar/BlockTab.h"
#include "platform/base/VirtualKeys.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

// One security for each kind in the grid's column test: a stock, an index and a board.
constexpr int kStock = 600000;
constexpr int kIndex = 1;
constexpr int kBoard = 2000012;

struct PartnerHost : IInfoListHost {
  std::vector<std::pair<std::uint32_t, std::uint16_t>> asked;  // stock, category
  // Reads from a copy, since the request is const and reading moves through the buffer. The first
  // integer is skipped; the stock and the category follow it. The stock is read in a statement of
  // its own so that it is taken before the category.
  void QueuePartnerRequest(const CBuffer& request) override {
    CBuffer copy;
    copy.Write(request.GetData(), request.GetLength());
    copy.ReadInt();
    const std::uint32_t stock = copy.ReadInt();
    asked.emplace_back(stock, copy.ReadShort());
  }
};

// A partner answer of n items for a list.
std::string Answer(int n) {
  // Title and address both carry i, so n rows are n distinct items.
  std::string rows;
  for (int i = 0; i < n; ++i)
    rows += "<row><title>新闻" + std::to_string(i) + "</title><url>http://news.test/20240105/" + std::to_string(i) +
            ".html</url></row>";
  return "<info><data><totalCount>" + std::to_string(n) + "</totalCount>" + rows + "</data></info>";
}

// A panel without a window counts as not shown, and the handle is tested before visibility is
// asked.
bool Shown(const CBlockWnd& panel) { return panel.GetSafeHwnd() != nullptr && panel.IsWindowVisible(); }

struct InfoHosts : ::testing::Test {
  PopupSkin skin;
  FakeOwnerView view;
  PartnerHost host;
  void SetUp() override {
    SetInfoListHost(&host);
    // The board announcements id is added as well, because the grid switches its second list to it
    // when a board is set.
    for (int id : {kStock, kIndex, kBoard, CBlockInfoGrid::kBoardAnnouncementsId}) ASSERT_NE(GoodsFindOrAdd(id), nullptr);
    ASSERT_TRUE(view.CreateTop());
  }
  // The host is a member of the fixture, so the global pointer must be withdrawn before it is
  // destroyed.
  void TearDown() override { SetInfoListHost(nullptr); }
};

TEST_F(InfoHosts, TheTabBarChoosesTheListAndStaysShown) {
  CBlockInfoTab tabs(nullptr);
  tabs.m_pOwnerView = &view;
  ASSERT_TRUE(tabs.Create(nullptr));
  tabs.MoveWindow(0, 0, 320, 260);
  EXPECT_TRUE(Shown(tabs.TabBar()));
  EXPECT_EQ(tabs.TabBar().m_nMode, CBlockTab::kInfoMode);
  CRect bar;
  tabs.TabBar().GetWindowRect(&bar);
  EXPECT_EQ(bar.Height(), CBlockInfoTab::kBarHeight);
  EXPECT_TRUE(Shown(tabs.ExtendedList()));
  EXPECT_FALSE(Shown(tabs.List()));
  EXPECT_EQ(tabs.ExtendedList().m_bShowTitle, 0);
  EXPECT_EQ(tabs.List().m_bShowTitle, 0);
  // The two lists share one place: the extended list shows first and the plain one waits hidden.
  // Both go without a title of their own.
  EXPECT_EQ(tabs.List().m_bActiveOnly, 1);

  // A click on the second tab: the bar tells the host 4, the list shows.
  ASSERT_EQ(tabs.TabBar().PageTabs().size(), 2u);
  // The tab's rectangle is read after MoveWindow, so the click falls where the bar has laid the
  // tab out.
  const CPoint second = tabs.TabBar().PageTabs()[1]->rect.CenterPoint();
  tabs.TabBar().OnLButtonDown(0, second.x, second.y);
  EXPECT_EQ(tabs.m_nShownIndex, 1);
  EXPECT_TRUE(Shown(tabs.List()));
  EXPECT_FALSE(Shown(tabs.ExtendedList()));
  EXPECT_TRUE(tabs.ExtendedList().m_bHidden);
  EXPECT_TRUE(Shown(tabs.TabBar()));
  // 50 brings the extended list back.
  EXPECT_EQ(tabs.SendMessage(UM_TAB_COMMAND, CBlockInfoEx::kType, 0), 0);
  EXPECT_EQ(tabs.m_nShownIndex, 0);
  EXPECT_TRUE(Shown(tabs.ExtendedList()));
  EXPECT_FALSE(Shown(tabs.List()));
  EXPECT_TRUE(Shown(tabs.TabBar()));
}

TEST_F(InfoHosts, TheHostHandsKeysAndTheActiveStateToTheListShown) {
  CBlockInfoTab tabs(nullptr);
  tabs.m_pOwnerView = &view;
  ASSERT_TRUE(tabs.Create(nullptr));
  tabs.MoveWindow(0, 0, 320, 400);
  // The plain list has to be the one shown before the keys and the active state are sent, as the
  // host passes them to the shown list.
  tabs.SendMessage(UM_TAB_COMMAND, CBlockInfo::kType, 0);
  CBlockInfo& list = tabs.List();
  list.m_nStockId = kStock;
  // The stock and the category must match those of the answer pushed next.
  list.SetCategory(700);
  tabs.OnInfoPush(Answer(5), kStock, 700);  // the page's partner answer reaches the list inside
  ASSERT_EQ(list.GetItems().GetCount(), 5u);
  tabs.SetActive(TRUE);
  EXPECT_TRUE(list.m_bActive);
  EXPECT_FALSE(tabs.ExtendedList().m_bActive);
  // Starts from a known row, so that one Down key gives exactly 1.
  list.m_nSelectedRow = 0;
  tabs.OnKeyDown(VK_DOWN);
  EXPECT_EQ(list.m_nSelectedRow, 1);
  // Switching moves the active state with the list.
  tabs.SendMessage(UM_TAB_COMMAND, CBlockInfoEx::kType, 0);
  EXPECT_FALSE(list.m_bActive);
  EXPECT_TRUE(tabs.ExtendedList().m_bActive);
}

TEST_F(InfoHosts, TheHostsRecordBringsBackTheTabsTheListsAndTheChoice) {
  CBuffer record;
  {
    CBlockInfoTab tabs(nullptr);
    tabs.m_pOwnerView = &view;
    ASSERT_TRUE(tabs.Create(nullptr));
    // Caption, categories, date flag and choice all get values that can be told from the defaults
    // or from each other; 801 and 802 differ so that swapped lists would be noticed.
    tabs.TabBar().PageTabs()[1]->caption = "交易所公告";
    tabs.ExtendedList().SetCategory(801);
    tabs.List().SetCategory(802);
    tabs.List().m_bShowDate = 0;
    tabs.SendMessage(UM_TAB_COMMAND, CBlockInfo::kType, 0);
    // The saving host ends with this block, so the loaded one can rely on the record alone.
    tabs.SaveState(record, 0);
  }
  CBlockInfoTab loaded(nullptr);
  loaded.m_pOwnerView = &view;
  // Created before loading, so the default tabs already exist and the record has to replace them.
  ASSERT_TRUE(loaded.Create(nullptr));
  loaded.MoveWindow(0, 0, 320, 260);
  ASSERT_EQ(loaded.LoadState(record, 0), 0);
  // Nothing is left over: LoadState consumed exactly what SaveState wrote.
  EXPECT_EQ(record.GetSize(), 0u);
  ASSERT_EQ(loaded.TabBar().PageTabs().size(), 2u);  // the record's tabs, not the defaults besides
  EXPECT_EQ(loaded.TabBar().PageTabs()[1]->caption, "交易所公告");
  EXPECT_EQ(loaded.ExtendedList().GetCategory(), 801);
  EXPECT_EQ(loaded.List().GetCategory(), 802);
  EXPECT_EQ(loaded.List().m_bShowDate, 0);
  EXPECT_EQ(loaded.m_nShownIndex, 1);
  EXPECT_TRUE(Shown(loaded.List()));
  // A record cut inside the children's part is refused.
  CBuffer cut;
  loaded.SaveState(cut, 0);
  CBuffer part;
  // The children are written last, so dropping the final 20 bytes cuts into their part.
  part.Write(cut.GetData(), cut.GetLength() - 20);
  CBlockInfoTab other(nullptr);
  EXPECT_EQ(other.LoadState(part, 0), -1);
}

// Builds a grid of a given width, which decides the layout: 600 shows both lists and 300 only the
// first. The constructor uses EXPECT because a fatal gtest assertion returns from its function and
// cannot stand in a constructor.
struct Made {
  CBlockInfoGrid grid{nullptr};
  explicit Made(FakeOwnerView& view, int width) {
    grid.m_pOwnerView = &view;
    EXPECT_TRUE(grid.Create(nullptr));
    grid.MoveWindow(0, 0, width, 200);
  }
};

TEST_F(InfoHosts, TheGridsColumnsFollowTheKindOfSecurity) {
  Made m(view, 600);
  CBlockInfoGrid& grid = m.grid;
  ASSERT_EQ(grid.ListCount(), 2);
  EXPECT_EQ(grid.List(0).m_nStyle, 1);
  EXPECT_EQ(grid.List(1).m_bDrawFrame, 1);
  // For each kind: the categories of both lists, the stock of the second list and the two titles.
  // The board is the one row whose second stock differs from its own id.
  struct Case {
    int id;
    std::int16_t first, second;
    int secondStock;
    const char* firstTitle;
    const char* secondTitle;
  } cases[] = {{kStock, 700, 800, kStock, "个 股 新 闻", "个 股 公 告"},
               {kIndex, 701, 101, kIndex, "今 日 新 闻", "最 新 公 告"},
               {kBoard, 701, 101, CBlockInfoGrid::kBoardAnnouncementsId, "今 日 新 闻", "最 新 公 告"}};
  for (const Case& c : cases) {
    // Emptied for each security, so that front() is the first request made for this one.
    host.asked.clear();
    grid.SetStock(c.id, nullptr);
    EXPECT_EQ(grid.List(0).GetCategory(), c.first) << c.id;
    EXPECT_EQ(grid.List(1).GetCategory(), c.second) << c.id;
    EXPECT_EQ(grid.List(0).m_strTitle, c.firstTitle) << c.id;
    EXPECT_EQ(grid.List(1).m_strTitle, c.secondTitle) << c.id;
    EXPECT_EQ(grid.List(0).m_nStockId, c.id);
    EXPECT_EQ(grid.List(1).m_nStockId, c.secondStock);
    // The grid's own stock follows the second list: after a board is set it holds the
    // announcements id, not the board's.
    EXPECT_EQ(grid.m_nStockId, c.secondStock);
    // The partner is asked for the first list's news of the security.
    ASSERT_FALSE(host.asked.empty()) << c.id;
    EXPECT_EQ(host.asked.front(), std::make_pair(static_cast<std::uint32_t>(c.id), static_cast<std::uint16_t>(c.first)));
  }
  // A stock's second list asks the server for the stock's announcement list.
  grid.SetStock(kStock, nullptr);
  CBuffer body;
  // The request type is checked after WriteRequest, which sets it along with the body. Category
  // 800 gives 28801, and the body begins with the stock.
  ASSERT_TRUE(grid.List(1).WriteRequest(body));
  EXPECT_EQ(grid.List(1).m_nRequestType, 28801);
  EXPECT_EQ(body.ReadInt(), static_cast<std::uint32_t>(kStock));
  // The grid hands the page's partner answers to its lists.
  grid.OnInfoPush(Answer(4), kStock, 700);
  EXPECT_EQ(grid.List(0).GetItems().GetCount(), 4u);
}

TEST_F(InfoHosts, ANarrowGridShowsItsFirstListAloneWithoutDates) {
  Made narrow(view, 300);
  EXPECT_TRUE(Shown(narrow.grid.List(0)));
  EXPECT_FALSE(Shown(narrow.grid.List(1)));
  // The single list takes the full 300 and drops its date column; at 600 each list also gets 300,
  // but keeps its dates.
  EXPECT_EQ(narrow.grid.List(0).m_bShowDate, 0);
  CRect r;
  narrow.grid.List(0).GetClientRect(&r);
  EXPECT_EQ(r.Width(), 300);

  Made wide(view, 600);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Shown(wide.grid.List(i))) << i;
    EXPECT_EQ(wide.grid.List(i).m_bShowDate, 1) << i;
  }
  CRect left, right;
  wide.grid.List(0).GetWindowRect(&left);
  wide.grid.List(1).GetWindowRect(&right);
  EXPECT_EQ(left.Width(), 300);
  // The lists meet without a gap: 600 is split into 300 and 300. Both rectangles are in screen
  // coordinates, so they can be compared directly.
  EXPECT_EQ(right.left, left.right);
  EXPECT_EQ(right.Width(), 300);
  EXPECT_EQ(left.Height(), 200);
}

TEST_F(InfoHosts, TheGridOfFourListsLaysThemOutColumnByColumn) {
  CBlockInfoGrid grid(nullptr);
  // Rows and columns are set before Create, which makes the lists from them: 2 × 2 = 4.
  grid.m_nRows = 2;
  grid.m_nColumns = 2;
  grid.m_pOwnerView = &view;
  ASSERT_TRUE(grid.Create(nullptr));
  grid.MoveWindow(0, 0, 600, 300);
  ASSERT_EQ(grid.ListCount(), 4);
  EXPECT_EQ(grid.List(3).GetCategory(), 103);
  CRect r[4];
  for (int i = 0; i < 4; ++i) {
    grid.List(i).GetWindowRect(&r[i]);
    // Window rectangles are in screen coordinates; the expected ones count from the grid's own
    // corner.
    grid.ScreenToClient(&r[i]);
  }
  EXPECT_EQ(r[0], CRect(0, 0, 300, 150));
  // List 1 is column 0, row 1: 2 × 0 + 1. List 2 is column 1, row 0: 2 × 1 + 0, so it starts at
  // the top again.
  EXPECT_EQ(r[1], CRect(0, 150, 300, 300));  // index rows × column + row
  EXPECT_EQ(r[2], CRect(300, 0, 600, 150));
  EXPECT_EQ(r[3], CRect(300, 150, 600, 300));
}

TEST_F(InfoHosts, ThePopUpFrameMakesItsHostedPanelsWithTheInstalledMaker) {
  // The maker returns a plain panel for types it does not know, so the frame receives a panel in
  // either case.
  CDlgPopFrame::SetPanelMaker([](std::uint16_t type) -> std::unique_ptr<CBlockWnd> {
    if (type == CBlockInfoGrid::kType) return std::make_unique<CBlockInfoGrid>(nullptr);
    return std::make_unique<CBlockWnd>(nullptr);
  });
  CDlgPopFrame frame;
  frame.m_pOwnerView = &view;
  ASSERT_TRUE(frame.CreateFrame(&view, CDlgPopFrame::kModeEmbedded));
  frame.MoveWindow(0, 0, 600, 200);
  // The stock is set before the grid exists, so the frame has to pass it on to the panel it makes.
  // Category 800 in the second list shows that it did, since an index or a board would give 101.
  frame.SetStock(kStock, nullptr);
  frame.OnMenuCommand(CDlgPopFrame::kTypeInfoGrid, 0);
  auto* grid = dynamic_cast<CBlockInfoGrid*>(frame.GetShownPanel());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->List(1).GetCategory(), 800);
  // A type the maker has no panel of stays the plain panel carrying it.
  frame.OnMenuCommand(CDlgPopFrame::kTypeRating, 0);
  ASSERT_NE(frame.GetShownPanel(), nullptr);
  EXPECT_EQ(frame.GetShownPanel()->m_nType, CDlgPopFrame::kTypeRating);
  // The maker is static; resetting it keeps this one out of later tests.
  CDlgPopFrame::SetPanelMaker(nullptr);
}

}  // namespace
}  // namespace quotarium::test

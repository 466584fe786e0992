// The information list panel: its columns and titles, the keys that step and choose, the clicks,
// the partner answers, the menu, the record, and the selected row as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsTable.h"
#include "core/info/InfoMenu.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "info/list/BlockInfo.h"
#include "info/list/DlgInfoText.h"
#include "info/list/InfoListHost.h"
#include "info/text/BlockWeb.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WndImpl.h"
#include "platform/sys/Folders.h"
#include "tests/info/list/InfoListReplies.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {
namespace {

constexpr int kStock = 600000;

// Stands in for the text dialog. Hide leaves items alone, so their number shows whether a hidden
// dialog was still handed an entry.
struct Dialog : CDlgInfoText {
  std::vector<std::string> items;
  bool shown = false;
  void SetItem(const CInfoItem& item) override { items.push_back(item.title); }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  bool IsShown() const override { return shown; }
};

struct Host : IInfoListHost {
  Dialog dialog;
  CDlgInfoText* InfoTextDialog() override { return &dialog; }
};

// Notes titles in place of showing pages, so a test can tell which item reached the panel and how
// often.
struct Web : CBlockWeb {
  Web() : CBlockWeb(nullptr) {}
  std::vector<std::string> shown;
  void ShowItem(const CInfoItem& item) override { shown.push_back(item.title); }
};

// Finds a panel for id 41 alone and answers null for other ids. That panel is null too until SetUp
// fills in web.
struct PageView : FakeOwnerView {
  Web* web = nullptr;
  CBlockWnd* FindPagePanel(int id) override { return id == 41 ? web : nullptr; }
};

// A partner answer of n items from the first one on, each under a dated folder.
std::string Answer(int first, int n, int total = 90) {
  // The folder 20240105 in each link is the date the tests expect back. Titles carry the running
  // number, so Answer(15, 15) holds 新闻15 to 新闻29, and the same arguments give the very same rows
  // again.
  std::string rows;
  for (int i = first; i < first + n; ++i)
    rows += "<row><title>新闻" + std::to_string(i) + "</title><url>http://news.test/20240105/" + std::to_string(i) +
            ".html</url></row>";
  // The total is independent of the rows: Answer(0, 5) still announces 90 items while it brings
  // five.
  return "<info><data><p>1</p><totalPages>6</totalPages><totalCount>" + std::to_string(total) + "</totalCount>" +
         rows + "</data></info>";
}

// Members are destroyed in reverse order, so the list goes before the web panel, the view and the
// host it was given.
struct InfoList : ::testing::Test {
  Host host;
  PageView view;
  Web web;
  CBlockInfo list{nullptr};
  void SetUp() override {
    SetInfoListHost(&host);
    InfoMenuGroups() = {{"衡川信息", {"宏观", "行业", "公司"}}, {"合作", {"个股新闻"}}, {"服务", {"研究", "专家"}}};
    OwnColumnNames() = {"快讯", "视点"};
    // The list is a member and so was built before the groups above were filled; its provider
    // entry has to be fetched again.
    GetInfoMenuProvider(list.m_providerEntry);
    ASSERT_NE(GoodsFindOrAdd(kStock), nullptr);
    view.web = &web;
    ASSERT_TRUE(view.CreateTop());
    list.m_pOwnerView = &view;
    ASSERT_TRUE(list.Create(nullptr));
    list.MoveWindow(0, 0, 300, 200);
    list.m_nStockId = kStock;
  }
  // The modifiers, the layout flag, the host and the column names outlive the fixture. Left set,
  // they would leak into the next test, and the host pointer would dangle.
  void TearDown() override {
    wndlayer::NoteModifiers(Qt::NoModifier);
    g_bLayoutEdit = FALSE;
    SetInfoListHost(nullptr);
    InfoMenuGroups().clear();
    OwnColumnNames().clear();
  }
  // The category comes first, since an answer whose stock or category is not the list's own is
  // dropped.
  void Fill(int n) {
    list.SetCategory(700);
    list.OnInfoPush(Answer(0, n), kStock, 700);
  }
};

TEST_F(InfoList, CategoriesGetTheirTitles) {
  // "full" is the title SetCategory leaves, "brief" the one SetCategoryTitle gives for the same
  // category. The names come from SetUp: 2 is the second name of the first group, 301 the second
  // own column, 801 the second name of the third group. 4, 302 and 802 lie one or more past the
  // names there are and get the unknown title.
  struct Case {
    std::int16_t category;
    const char* full;
    const char* brief;
  } cases[] = {{2, "行业", "未 知"},        {4, "未 知", "未 知"},          {101, "最 新 公 告", "最 新 公 告"},
               {800, "研究", "个 股 公 告"}, {801, "专家", "未 知"},          {802, "未 知", "未 知"},
               {301, "视点", "未 知"},       {302, "未 知", "未 知"},         {701, "今 日 新 闻", "今 日 新 闻"},
               {700, "个 股 新 闻", "个 股 新 闻"}};
  for (const Case& c : cases) {
    list.SetCategory(c.category);
    EXPECT_EQ(list.m_strTitle, c.full) << c.category;
    list.SetCategoryTitle(c.category);
    EXPECT_EQ(list.m_strTitle, c.brief) << c.category;
  }
}

TEST_F(InfoList, CtrlPageKeysStepThroughTheColumnsAndWrap) {
  wndlayer::NoteModifiers(Qt::ControlModifier);
  // The first group has three names, so a step on from 3 wraps to 1 and a step back from 1 wraps
  // to 3. The two own columns wrap between 300 and 301, and 201 stays where it is.
  struct Case {
    std::int16_t from;
    UINT key;
    std::int16_t to;
  } cases[] = {{3, VK_NEXT, 1}, {1, VK_PRIOR, 3}, {2, VK_NEXT, 3}, {301, VK_NEXT, 300}, {300, VK_PRIOR, 301},
               {201, VK_NEXT, 201}};
  for (const Case& c : cases) {
    list.SetCategory(c.from);
    list.OnKeyDown(c.key);
    EXPECT_EQ(list.GetCategory(), c.to) << c.from;
  }
  // Without Ctrl the paging keys are swallowed.
  wndlayer::NoteModifiers(Qt::NoModifier);
  list.SetCategory(1);
  EXPECT_TRUE(list.OnKeyDown(VK_NEXT));
  EXPECT_EQ(list.GetCategory(), 1);
}

TEST_F(InfoList, PartnerAnswersFillNinetyItemsOnceEach) {
  list.SetCategory(701);
  // Six pages of 15 bring 新闻0 to 新闻89, which is exactly the 90 the list holds.
  for (int page = 0; page < 6; ++page) list.OnInfoPush(Answer(page * 15, 15), kStock, 701);
  EXPECT_EQ(list.GetItems().GetCount(), 90u);
  EXPECT_EQ(list.m_nTotalCount, 90);
  list.OnInfoPush(Answer(90, 15), kStock, 701);  // a seventh
  list.OnInfoPush(Answer(0, 15), kStock, 701);   // a repeated one
  EXPECT_EQ(list.GetItems().GetCount(), 90u);
  // Another stock's or category's answer is not this list's.
  list.SetCategory(700);
  // Each of these two answers differs from the list in one point only, first the stock and then
  // the category, so either check missing would show.
  list.OnInfoPush(Answer(0, 5), kStock + 1, 700);
  list.OnInfoPush(Answer(0, 5), kStock, 701);
  EXPECT_TRUE(list.GetItems().IsEmpty());
  list.OnInfoPush(Answer(0, 5), kStock, 700);
  list.OnInfoPush(Answer(0, 5), kStock, 700);
  EXPECT_EQ(list.GetItems().GetCount(), 5u);
  const CInfoItem& first = list.GetItems().ElementAt(0);
  // The answer has no field for the provider or the date. The list supplies both, the date from
  // the folder in the link.
  EXPECT_EQ(first.provider, "tavrin");
  EXPECT_EQ(first.date, 20240105);
}

TEST_F(InfoList, AListWithoutALocalFileShowsTheServersRowsAtOnce) {
  // The server's first answer replaces the list while the panel asks for its rows: the empty
  // local file must not come back in with a total of 0.
  TempDir shared;
  // A fresh folder ensures there is no saved index for column 300.
  SetSharedFolder(shared.str() + "/");
  list.SetCategory(300);
  list.RecalcLayout();
  list.RequestData();
  ASSERT_TRUE(list.GetItems().IsEmpty());
  std::vector<Item> items;
  // 14 rows arrive under a total of 15. The list must report the reply's total, not the number of
  // rows it holds. InfoReply gives each text a length of 100, so offsets of 0, 100, 200 lie end to
  // end.
  for (std::uint32_t i = 0; i < 14; ++i) items.push_back({20261218, 90000 + i * 100, "快讯", i * 100});
  Feed(list, InfoReply(300, kStock, 1, 15, items));
  EXPECT_EQ(list.GetItems().GetCount(), 14u);
  EXPECT_EQ(list.m_nTotalCount, 15);
  EXPECT_EQ(list.m_nLastRow, std::min<int>(list.m_nRowsPerPage, 15));
  EXPECT_EQ(list.RowAt(list.RowRect(0).CenterPoint()), 0);
}

TEST_F(InfoList, APartnerLinksDateIsItsLastFolderOrTheMarketDate) {
  // Gives the fallback a known value: "x.html" has no folder and so gets this date. In the second
  // link the folder opens the text, with no slash before it, and still counts.
  GetMarketClock().valueDate = 20261218;
  EXPECT_EQ(PartnerLinkDate("http://a.test/news/20240105/x.html"), 20240105);
  EXPECT_EQ(PartnerLinkDate("20231231/x.html"), 20231231);
  EXPECT_EQ(PartnerLinkDate("x.html"), 20261218);
}

TEST_F(InfoList, WithTheDialogAClickOnlySelectsAndEnterOrADoubleClickOpens) {
  Fill(5);
  const CPoint row2 = list.RowRect(2).CenterPoint();
  list.OnLButtonUp(0, row2.x, row2.y);
  EXPECT_EQ(list.m_nSelectedRow, 2);
  EXPECT_FALSE(host.dialog.shown);
  list.OnKeyDown(VK_RETURN);
  EXPECT_TRUE(host.dialog.shown);
  EXPECT_EQ(host.dialog.GetOwner(), &list);
  EXPECT_EQ(host.dialog.items.back(), "新闻2");
  // Down moves within the shown rows and follows in the open dialog; Esc hides it.
  list.OnKeyDown(VK_DOWN);
  // The open dialog is handed the new row without a second Enter.
  EXPECT_EQ(host.dialog.items.back(), "新闻3");
  list.OnKeyDown(VK_ESCAPE);
  EXPECT_FALSE(host.dialog.shown);
  list.OnKeyDown(VK_DOWN);
  // The two are 新闻2 from Enter and 新闻3 from the first Down. The Down after Esc moves the selection
  // but hands nothing to the hidden dialog.
  EXPECT_EQ(host.dialog.items.size(), 2u);
  const CPoint row0 = list.RowRect(0).CenterPoint();
  list.OnLButtonDblClk(0, row0.x, row0.y);
  EXPECT_TRUE(host.dialog.shown);
  EXPECT_TRUE(web.shown.empty());
}

TEST_F(InfoList, WithoutTheDialogAClickGoesToTheWebPanel) {
  // Must be cleared before Fill, because the first item goes to the web panel as soon as the
  // answer arrives.
  list.m_bPopupText = 0;
  Fill(5);
  ASSERT_EQ(web.shown.size(), 1u);  // the list's first item, as it arrived
  const CPoint row1 = list.RowRect(1).CenterPoint();
  list.OnLButtonUp(0, row1.x, row1.y);
  EXPECT_EQ(web.shown.back(), "新闻1");
  // The panel was never made active, so from here a click no longer reaches the web panel and the
  // count stays at two.
  list.m_bActiveOnly = 1;
  list.OnLButtonUp(0, list.RowRect(3).CenterPoint().x, list.RowRect(3).CenterPoint().y);
  EXPECT_EQ(web.shown.size(), 2u);  // not active: not shown
  EXPECT_FALSE(host.dialog.shown);
}

TEST_F(InfoList, TheMenuIsEmptyUnlessTheLayoutIsEdited) {
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_FALSE(list.BuildContextMenu(&menu, 0, 0));
  EXPECT_EQ(menu.GetMenuItemCount(), 0);
  g_bLayoutEdit = TRUE;
  EXPECT_TRUE(list.BuildContextMenu(&menu, 0, 0));
  EXPECT_GE(menu.GetMenuItemCount(), 5 + 1 + 3);
  menu.DestroyMenu();
  // In the first group 50100 and 50101 are the fixed columns 201 and 202, and the group's names
  // follow: 50102 is category 1 and 50104 is category 3. In the other two groups the ids count
  // straight on, so 50201 is 701 and 50301 is 801.
  struct Case {
    UINT id;
    std::int16_t category;
  } cases[] = {{50001, 301}, {50100, 201}, {50101, 202}, {50102, 1}, {50104, 3},
               {50200, 700}, {50201, 701}, {50301, 801}, {50400, 102}};
  for (const Case& c : cases) {
    list.OnMenuCommand(c.id, 0);
    EXPECT_EQ(list.GetCategory(), c.category) << c.id;
  }
}

TEST_F(InfoList, TheRecordKeepsTheTogglesAndAnOldOneTheirDefaults) {
  // Each value differs from what a record without toggles gives, so a field lost on the way would
  // show as its default.
  list.SetCategory(300);
  list.m_bShowTitle = 0;
  list.m_bShowDate = 0;
  list.m_bPopupText = 0;
  CBuffer record;
  list.SaveState(record, 0);
  CBlockInfo loaded(nullptr);
  ASSERT_EQ(loaded.LoadState(record, 0), 0);
  EXPECT_EQ(loaded.GetCategory(), 300);
  EXPECT_EQ(loaded.m_nStockId, kStock);
  EXPECT_EQ(loaded.m_bShowTitle, 0);
  EXPECT_EQ(loaded.m_bShowDate, 0);
  EXPECT_EQ(loaded.m_bPopupText, 0);

  CBuffer old;
  // The qualified call writes the base part alone, so the fields after it can be laid out by hand:
  // the number 1, the category and the stock, with no toggles.
  list.CBlockInfoBase::SaveState(old, 0);
  old.WriteShort(1);
  old.WriteShort(201);
  old.WriteInt(123);  // not a stock
  CBlockInfo fresh(nullptr);
  ASSERT_EQ(fresh.LoadState(old, 0), 0);
  EXPECT_EQ(fresh.GetCategory(), 201);
  // A code that is not in the goods table is not taken over; the stock becomes 1.
  EXPECT_EQ(fresh.m_nStockId, 1);
  EXPECT_EQ(fresh.m_bShowTitle, 1);
  EXPECT_EQ(fresh.m_bShowPaging, 0);
  EXPECT_EQ(fresh.m_bPopupText, 1);
  EXPECT_EQ(fresh.m_bShowDate, 1);

  CBuffer cut;
  list.CBlockInfoBase::SaveState(cut, 0);
  // The record ends right after its leading number, with no category to read, and loading must
  // report -1.
  cut.WriteShort(4);
  EXPECT_EQ(fresh.LoadState(cut, 0), -1);
}

TEST_F(InfoList, TheSelectedRowIsFilledAtItsRectangle) {
  // Background and selection need different colours, or the pixel checks below could not tell a
  // filled row from an empty one.
  GetColorScheme()[0] = RGB(0, 0, 0);
  GetColorScheme()[1] = RGB(40, 60, 200);
  Fill(5);
  list.SetActive(TRUE);
  list.OnLButtonUp(0, list.RowRect(2).CenterPoint().x, list.RowRect(2).CenterPoint().y);
  list.Invalidate(FALSE);
  list.UpdateWindow();
  const QImage img = GrabWindow(list);
  const CRect row = list.RowRect(2);
  const COLORREF fill = GetColorScheme()[1];
  // COLORREF and QRgb store red and blue in opposite order, so the colour is rebuilt from its
  // components.
  const QRgb want = qRgb(GetRValue(fill), GetGValue(fill), GetBValue(fill));
  // A rectangle's bottom lies just outside it: bottom - 1 is the row's last line and must be
  // filled, while top - 1 and bottom + 1 belong to the neighbours.
  EXPECT_EQ(img.pixel(row.left + 2, row.top + 1), want);
  EXPECT_EQ(img.pixel(row.left + 2, row.bottom - 1), want);
  EXPECT_NE(img.pixel(row.left + 2, row.bottom + 1), want);
  EXPECT_NE(img.pixel(row.left + 2, row.top - 1), want);
}

}  // namespace
}  // namespace quotarium::test

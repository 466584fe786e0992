// The extended information list: rows only for the known authors with their icons, the row
// height with and without the icon strip, one expert entry per author, the keys that page and
// scroll the whole list, the menu, the record, and the author table of the profile.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "core/goods/GoodsTable.h"
#include "core/goods/Folders.h"
#include "core/info/InfoFiles.h"
#include "core/info/InfoItemArray.h"
#include "core/info/InfoMenu.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "info/list/BlockInfoEx.h"
#include "info/list/InfoListHost.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WndImpl.h"
#include "tests/info/list/InfoListReplies.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

constexpr int kExListStock = 600000;

struct InfoEx : ::testing::Test {
  PopupSkin skin;
  FakeOwnerView view;
  CBlockInfoEx list{nullptr};
  void SetUp() override {
    InfoMenuGroups() = {{"衡川信息", {"宏观", "行业"}}, {"合作", {"个股新闻", "焦点"}}, {"服务", {"研究", "专家"}}};
    OwnColumnNames() = {"快讯", "视点"};
    GetInfoMenuProvider(list.m_providerEntry);  // the list took the groups there were when it was made
    ASSERT_NE(GoodsFindOrAdd(kExListStock), nullptr);
    ASSERT_TRUE(view.CreateTop());
    list.m_pOwnerView = &view;
    ASSERT_TRUE(list.Create(nullptr));
    list.MoveWindow(0, 0, 300, 240);
    list.m_nStockId = kExListStock;
  }
  void TearDown() override {
    wndlayer::NoteModifiers(Qt::NoModifier);
    g_bLayoutEdit = FALSE;
    InfoMenuGroups().clear();
    OwnColumnNames().clear();
  }
  // The expert column with one entry per author given.
  void Experts(const std::vector<std::string>& authors) {
    list.SetCategory(801);
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < authors.size(); ++i) entries.push_back({static_cast<std::uint32_t>(i + 1), authors[i]});
    Feed(list, ServerReply(CBlockInfoBase::kAllStocksKey, entries));
  }
};

TEST_F(InfoEx, RowsAreAsTallAsAQuarterOfTheIconStripOrFiftyWithoutIt) {
  ASSERT_TRUE(list.HasIconStrip());
  EXPECT_EQ(list.m_nRowHeight, list.m_pAuthorIcons->GetHeight() / 4 + 4);
  EXPECT_EQ(list.m_nRowsPerPage, (240 - list.m_rcTitle.Height()) / list.m_nRowHeight);
  list.m_pAuthorIcons = nullptr;
  list.RecalcLayout();
  EXPECT_EQ(list.m_nRowHeight, 50);
}

TEST_F(InfoEx, AnExpertsEntriesShowOneRowPerAuthor) {
  Experts({"王明远", "李清和", "王明远", "王明远", "李清和"});
  ASSERT_EQ(list.GetItems().GetCount(), 2u);
  EXPECT_EQ(list.GetItems().ElementAt(0).author, "王明远");
  EXPECT_EQ(list.GetItems().ElementAt(1).author, "李清和");
  EXPECT_EQ(list.m_nTotalCount, 2);
}

TEST_F(InfoEx, AnUnknownAuthorLeavesItsRowBlank) {
  GetColorScheme()[0] = RGB(0, 0, 0);
  list.m_bShowTitle = 0;
  list.RecalcLayout();
  Experts({"李清和", "无名氏", "周文涛 主笔"});
  ASSERT_EQ(list.GetItems().GetCount(), 3u);
  EXPECT_EQ(list.AuthorIcon(list.GetItems().ElementAt(0)), 0);
  EXPECT_EQ(list.AuthorIcon(list.GetItems().ElementAt(1)), -1);
  EXPECT_EQ(list.AuthorIcon(list.GetItems().ElementAt(2)), 2);
  list.Invalidate(FALSE);
  list.UpdateWindow();
  const QImage img = GrabWindow(list);
  // Lit pixels of a row, leaving out its bottom line (the separator).
  const auto lit = [&](int row) {
    const CRect r = list.RowRect(row);
    int n = 0;
    for (int y = r.top; y < r.bottom - 1; ++y)
      for (int x = r.left; x < r.right; ++x) n += img.pixel(x, y) != qRgb(0, 0, 0);
    return n;
  };
  EXPECT_GT(lit(0), 200);  // icon and title
  EXPECT_EQ(lit(1), 0);
  EXPECT_GT(lit(2), 200);
  // The second author's icon is the strip's third: its first pixel row differs from the first's.
  const CRect icon0 = list.RowRect(0), icon2 = list.RowRect(2);
  const int h = list.m_pAuthorIcons->GetHeight() / CBlockInfoEx::kIcons;
  const int dy0 = icon0.top + (icon0.Height() - h) / 2 + h / 2, dy2 = icon2.top + (icon2.Height() - h) / 2 + h / 2;
  EXPECT_NE(img.pixel(10 + 4, dy0), img.pixel(10 + 4, dy2));
}

TEST_F(InfoEx, TheKeysPageAndScrollTheWholeList) {
  std::vector<std::string> authors;
  for (int i = 0; i < 8; ++i) authors.push_back(list.m_authors[static_cast<std::size_t>(i)].name);
  list.m_bShowTitle = 0;
  list.MoveWindow(0, 0, 300, 3 * list.m_nRowHeight + 5);  // three rows a page
  Experts(authors);
  ASSERT_EQ(list.m_nRowsPerPage, 3);
  ASSERT_EQ(list.m_nTotalCount, 8);
  EXPECT_EQ(list.m_nSelectedRow, 0);  // a new list starts on its first row
  list.OnKeyDown(VK_DOWN);
  list.OnKeyDown(VK_DOWN);
  EXPECT_EQ(list.m_nSelectedRow, 2);
  EXPECT_EQ(list.m_nFirstRow, 0);
  // Down on the last shown row: one page further, the new row selected.
  list.OnKeyDown(VK_DOWN);
  EXPECT_EQ(list.m_nSelectedRow, 3);
  EXPECT_EQ(list.m_nFirstRow, 3);
  EXPECT_EQ(list.m_nLastRow, 6);
  list.OnKeyDown(VK_UP);
  EXPECT_EQ(list.m_nSelectedRow, 2);
  EXPECT_EQ(list.m_nFirstRow, 0);
  // End: the last page's start; a page key clears the selection; Down stops at the last row.
  list.OnKeyDown(VK_END);
  EXPECT_EQ(list.m_nFirstRow, 6);
  EXPECT_EQ(list.m_nSelectedRow, -1);
  for (int i = 0; i < 5; ++i) list.OnKeyDown(VK_DOWN);
  EXPECT_EQ(list.m_nSelectedRow, 7);
  list.OnKeyDown(VK_NEXT);
  EXPECT_EQ(list.m_nSelectedRow, 7);  // no further page: the selection stays
  list.OnKeyDown(VK_PRIOR);
  EXPECT_EQ(list.m_nFirstRow, 3);
  list.OnKeyDown(VK_HOME);
  EXPECT_EQ(list.m_nFirstRow, 0);
  list.OnKeyDown(VK_UP);
  list.OnKeyDown(VK_UP);
  EXPECT_EQ(list.m_nSelectedRow, 0);
}

TEST_F(InfoEx, CtrlPageKeysStepThroughTheColumnsAndTheTitlesAreItsOwn) {
  wndlayer::NoteModifiers(Qt::ControlModifier);
  list.SetCategory(2);
  list.OnKeyDown(VK_NEXT);
  EXPECT_EQ(list.GetCategory(), 1);
  list.SetCategory(300);
  list.OnKeyDown(VK_PRIOR);
  EXPECT_EQ(list.GetCategory(), 301);
  struct Case {
    std::int16_t category;
    const char* title;
  } cases[] = {{1, "宏观"},           {3, "未 知"},         {101, "个 股 实 时 资 讯"}, {102, "公 司 大 事 记"},
               {201, "今 日 新 闻"}, {202, "券 商 信 息"}, {300, "快讯"},             {700, "未 知"},
               {801, "未 知"}};
  for (const Case& c : cases) {
    list.SetCategory(c.category);
    EXPECT_EQ(list.m_strTitle, c.title) << c.category;
  }
}

TEST_F(InfoEx, TheMenuHasTheColumnsButNoToggles) {
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_FALSE(list.BuildContextMenu(&menu, 0, 0));
  EXPECT_EQ(menu.GetMenuItemCount(), 0);
  g_bLayoutEdit = TRUE;
  EXPECT_TRUE(list.BuildContextMenu(&menu, 0, 0));
  // The maker's columns and three groups, then the panel's own items.
  EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "Pilotrade点睛");
  EXPECT_EQ(menu.GetMenuString(3, MF_BYPOSITION), "服务");
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) EXPECT_NE(menu.GetMenuItemID(static_cast<int>(i)), 51003u) << i;
  menu.DestroyMenu();
  struct Case {
    UINT id;
    std::int16_t category;
  } cases[] = {{50001, 301}, {50100, 201}, {50101, 202}, {50103, 2}, {50200, 700}, {50201, 701}, {50301, 801}, {50302, 802}};
  for (const Case& c : cases) {
    list.OnMenuCommand(c.id, 0);
    EXPECT_EQ(list.GetCategory(), c.category) << c.id;
  }
  // The list's toggles are not this panel's.
  list.OnMenuCommand(51003, 0);
  EXPECT_EQ(list.m_bShowTitle, 1);
}

TEST_F(InfoEx, APartnerAnswerKeepsItsContentsInTheColumnsTextFile) {
  TempDir shared;
  SetSharedFolder(shared.str() + "/");
  const std::string file = NativePath(GetInfoTextPath("", 300, kExListStock));
  EnsureParentFolder(file);
  SaveFileAtomically(file, "old");
  list.SetCategory(300);
  const std::string answer =
      "<info><data><title>甲</title><content>正文一</content><title>乙</title><content>正文二</content></data></info>";
  list.OnInfoPush(answer, kExListStock, 300);
  ASSERT_EQ(list.GetItems().GetCount(), 2u);
  EXPECT_EQ(list.m_nTotalCount, 2);
  const std::string bytes = ReadFileBytes(file);
  EXPECT_EQ(bytes, "old" + Utf8ToGbk("正文一") + Utf8ToGbk("正文二"));
  for (const CInfoItem& item : list.GetItems()) {
    const std::string text = bytes.substr(static_cast<std::size_t>(item.textOffset), static_cast<std::size_t>(item.textLength));
    EXPECT_EQ(text, Utf8ToGbk(item.title == "甲" ? "正文一" : "正文二")) << item.title;
  }
  // The list was kept in its index file.
  CInfoItemArray saved(0);
  LoadInfoIndex("", 300, kExListStock, saved);
  EXPECT_EQ(saved.GetCount(), 2u);
  // A partner column has no text file: its answer adds nothing.
  list.SetCategory(700);
  list.OnInfoPush(answer, kExListStock, 700);
  EXPECT_TRUE(list.GetItems().IsEmpty());
}

TEST_F(InfoEx, ItsRecordEndsWithThePopUpChoice) {
  list.SetCategory(801);
  list.m_bShowTitle = 0;
  list.m_bPopupText = 0;
  list.m_bShowDate = 0;
  CBuffer record;
  list.SaveState(record, 0);
  CBuffer prefix;
  list.CBlockInfoBase::SaveState(prefix, 0);
  // u16 3, u16 category, u32 stock, showTitle, showPaging, popupText: no date column, no background.
  ASSERT_EQ(record.GetLength(), prefix.GetLength() + 11);
  EXPECT_EQ(record.GetData()[prefix.GetLength()], 3);
  CBlockInfoEx loaded(nullptr);
  ASSERT_EQ(loaded.LoadState(record, 0), 0);
  EXPECT_EQ(loaded.GetCategory(), 801);
  EXPECT_EQ(loaded.m_nStockId, kExListStock);
  EXPECT_EQ(loaded.m_bShowTitle, 0);
  EXPECT_EQ(loaded.m_bPopupText, 0);
  EXPECT_EQ(loaded.m_bShowDate, 1);
  EXPECT_EQ(record.GetSize(), 0u);
}

TEST(InfoAuthors, TheProfileNamesThemInItsOrder) {
  WriteProfileString("InfoAuthors", "Author2", "钱多多,4");
  WriteProfileString("InfoAuthors", "Author3", "孔一言,9");  // no such icon
  WriteProfileString("InfoAuthors", "Author4", "");           // the default stays
  const std::vector<CInfoAuthor> authors = LoadInfoAuthors();
  ASSERT_EQ(authors.size(), 8u);
  EXPECT_EQ(authors[0].name, "王明远");
  EXPECT_EQ(authors[1].name, "钱多多");
  EXPECT_EQ(authors[1].icon, 4);
  EXPECT_EQ(authors[2].icon, 0);
  EXPECT_EQ(authors[3].name, "赵德安");
  EXPECT_EQ(authors[3].icon, 1);
  // Matched in table order: the first name the text holds wins.
  EXPECT_EQ(FindInfoAuthor(authors, "钱多多、王明远"), 0);
  EXPECT_EQ(FindInfoAuthor(authors, "特约 孔一言"), 2);
  EXPECT_EQ(FindInfoAuthor(authors, "无名氏"), -1);
  for (const char* key : {"Author2", "Author3"}) WriteProfileString("InfoAuthors", key, "");
}

}  // namespace
}  // namespace quotarium::test

// The company-information panel over local files: the untitled whole text without an index, the
// section chosen first, the tiles shown and the keys that step through every section.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/goods/GoodsTable.h"
#include "core/info/InfoFiles.h"
#include "core/info/InfoItemArray.h"
#include "info/company/BlockNews.h"
#include "info/list/InfoListHost.h"
#include "info/text/BlockInfoPage.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Folders.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {
namespace {

constexpr int kStock = 600000;

// Points the shared folder at a temporary one, so the company files are written and read there.
// Members are destroyed in reverse order, so news goes before the view it points to.
struct CompanyInfo : ::testing::Test {
  TempDir shared;
  FakeOwnerView view;
  CBlockNews news{nullptr};
  void SetUp() override {
    SetSharedFolder(shared.str());
    ASSERT_NE(GoodsFindOrAdd(kStock), nullptr);
    ASSERT_TRUE(view.CreateTop());
    news.m_pOwnerView = &view;
    ASSERT_TRUE(news.Create(nullptr));
    news.MoveWindow(0, 0, 400, 300);
    news.m_nStockId = kStock;
  }
  // The requested section lives in the shared host and would otherwise carry over into the next
  // test.
  void TearDown() override { InfoListHost().companySection = 0; }
  // The company text file and, with titles, its index of sections of 10 bytes each.
  void WriteFiles(const std::vector<std::string>& titles) {
    std::string text;
    CInfoItemArray sections(1);
    for (std::size_t i = 0; i < titles.size(); ++i) {
      CInfoItem s;
      s.category = 100;
      s.stockId = kStock;
      s.title = titles[i];
      // Dates rise by one day per title. The tests rely on the sections keeping the order of
      // titles, so that tile i shows section 100 + i.
      s.date = 20261201 + static_cast<int>(i);
      s.textOffset = static_cast<std::int32_t>(text.size());
      s.textLength = 10;
      // Seven letters and three digits make the 10 bytes given as textLength. Counting from 100
      // keeps three digits, so section i starts at byte 10 × i.
      text += "section" + std::to_string(100 + i);
      sections.InsertSorted(s);
    }
    const std::string textPath = GetInfoTextPath("", 100, kStock);
    // An output stream does not create folders, so the file's folder is made first.
    CreateFolder(textPath.substr(0, NativePath(textPath).rfind('/')));
    std::ofstream(NativePath(textPath), std::ios::binary) << (titles.empty() ? Utf8ToGbk("公司全部资料") : text);
    // Without titles no index is saved, which is the case of the single untitled tile.
    if (!titles.empty()) SaveInfoIndexFor("", 100, kStock, sections);
  }
};

TEST_F(CompanyInfo, WithoutAnIndexOneUntitledTileShowsTheWholeFile) {
  WriteFiles({});
  news.RequestData();
  ASSERT_EQ(news.GetItems().GetCount(), 1u);
  EXPECT_EQ(news.GetItems().ElementAt(0).title, "");
  EXPECT_EQ(news.TextView().GetText(), "公司全部资料");
  // TileAt must undo TileRect: the centre of tile 0 leads back to 0.
  EXPECT_EQ(news.TileAt(news.TileRect(0).CenterPoint()), 0);
}

TEST_F(CompanyInfo, TheLatestNewsIsChosenFirstAndItsTextShown) {
  WriteFiles({"公司概况", "经营分析", "最新动态", "股本结构"});
  news.RequestData();
  // 最新动态 stands at index 2, so bytes 20 to 29 of the text are shown.
  EXPECT_EQ(news.m_nSelectedTile, 2);
  EXPECT_EQ(news.TextView().GetText(), "section102");
  // A list without it keeps the chosen index.
  WriteFiles({"公司概况", "经营分析", "股本结构", "财务分析"});
  // Index 2 is now 股本结构. The selection stays from the first request and again reads bytes 20 to
  // 29.
  news.RequestData();
  EXPECT_EQ(news.m_nSelectedTile, 2);
  EXPECT_EQ(news.TextView().GetText(), "section102");
}

TEST_F(CompanyInfo, TwentySectionsShowSixteenTilesWhileTheKeysReachAll) {
  std::vector<std::string> titles;
  for (int i = 0; i < 20; ++i) titles.push_back("第" + std::to_string(i) + "节");
  WriteFiles(titles);
  news.RequestData();
  ASSERT_EQ(news.GetItems().GetCount(), 20u);
  // Tiles 0-7 above 8-15; nothing answers below them.
  EXPECT_EQ(news.TileAt(news.TileRect(15).CenterPoint()), 15);
  // Eight tiles to a row: tile 8 begins where tile 0 ends.
  EXPECT_EQ(news.TileRect(8).top, news.TileRect(0).bottom);
  EXPECT_EQ(news.TileAt(CPoint(5, news.m_rcHeader.bottom + 5)), -1);
  // The release of the button selects the tile and shows its text; no press is sent before it.
  news.OnLButtonUp(0, news.TileRect(9).CenterPoint().x, news.TileRect(9).CenterPoint().y);
  EXPECT_EQ(news.m_nSelectedTile, 9);
  EXPECT_EQ(news.TextView().GetText(), "section109");

  news.m_nSelectedTile = 0;
  // Left from the first section wraps to the last of all 20, not to the last visible tile, 15.
  news.OnKeyDown(VK_LEFT);
  EXPECT_EQ(news.m_nSelectedTile, 19);
  EXPECT_EQ(news.TextView().GetText(), "section119");
  news.OnKeyDown(VK_RIGHT);
  EXPECT_EQ(news.m_nSelectedTile, 0);
  // Seventeen steps from 0 end at 17, past the sixteen tiles, without wrapping.
  for (int i = 0; i < 17; ++i) news.OnKeyDown(VK_RIGHT);
  EXPECT_EQ(news.m_nSelectedTile, 17);
}

TEST_F(CompanyInfo, ThePageKeysTurnTheSectionsPages) {
  // The whole file as one section of 120 lines: the text view under the tiles pages it.
  std::string text;
  // The line break goes before each line but the first, so the text has exactly 120 lines and no
  // empty one at the end.
  for (int i = 0; i < 120; ++i) text += (i > 0 ? "\r\n第" : "第") + std::to_string(i) + "行";
  const std::string textPath = GetInfoTextPath("", 100, kStock);
  CreateFolder(textPath.substr(0, NativePath(textPath).rfind('/')));
  std::ofstream(NativePath(textPath), std::ios::binary) << Utf8ToGbk(text);
  news.RequestData();
  CBlockInfoPage& page = news.TextView();
  ASSERT_EQ(page.LineCount(), 120);
  // The page size depends on the layout, so the checks below use the view's own values instead of
  // fixed line numbers.
  ASSERT_GT(page.m_nLinesPerPage, 2);
  news.OnKeyDown(VK_NEXT);
  EXPECT_EQ(page.m_nFirstLine, page.m_nLinesPerPage);
  EXPECT_EQ(page.PageHeader().rfind("第2页", 0), 0u);
  news.OnKeyDown(VK_END);
  EXPECT_EQ(page.m_nFirstLine, page.LastPageStart());
  news.OnKeyDown(VK_HOME);
  EXPECT_EQ(page.m_nFirstLine, 0);
}

TEST_F(CompanyInfo, OpeningThePageShowsTheRequestedSection) {
  WriteFiles({"公司概况", "经营分析", "股本结构"});
  InfoListHost().companySection = 1;
  // No RequestData comes first: activating the page loads the sections itself and takes the index
  // from the host.
  news.OnPageActivate();
  EXPECT_EQ(news.m_nSelectedTile, 1);
  EXPECT_EQ(news.TextView().GetText(), "section101");
}

TEST_F(CompanyInfo, TheRecordKeepsTheStock) {
  CBuffer record;
  news.SaveState(record, 0);
  CBlockNews loaded(nullptr);
  // The loading panel has no window; a record can be read before Create.
  EXPECT_EQ(loaded.LoadState(record, 0), 0);
  EXPECT_EQ(loaded.m_nStockId, kStock);
  CBuffer shortRecord;
  // The qualified call writes the base class's part alone. The single short after it leaves the
  // panel's own part incomplete, and LoadState answers −1.
  news.CBlockInfoBase::SaveState(shortRecord, 0);
  shortRecord.WriteShort(1);
  EXPECT_EQ(loaded.LoadState(shortRecord, 0), -1);
}

}  // namespace
}  // namespace quotarium::test

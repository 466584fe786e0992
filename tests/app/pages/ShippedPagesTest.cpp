// The page files the program ships: each loads and writes back byte for byte, the generator still
// writes them as they are, and they are installed where the program opens them.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/pages/install/ShippedPages.h"
#include "core/goods/Folders.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/UiRunner.h"
#include "skin/core/SkinManager.h"
#include "tests/app/pages/PageFixture.h"

namespace quotarium::test {
namespace {

using namespace cht;

std::vector<CShippedPage> FilesOnDisk() {
  std::vector<CShippedPage> pages;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SHIPPED_PAGES_DIR))
    if (entry.is_regular_file())
      pages.push_back({std::filesystem::relative(entry.path(), SHIPPED_PAGES_DIR).generic_string(),
                       AppFixture::ReadFile(entry.path())});
  std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return pages;
}

TEST_F(PageTest, EveryShippedPageLoadsAndWritesBackByteForByte) {
  const std::vector<CShippedPage> files = FilesOnDisk();
  // Twenty-three pages (the screening page 8000 and the stock's 1000 and 1100 among them) and the
  // own files of the quote lists on 111, 112, 222, 555, 5000 and 7000 and of the sector list on 222.
  ASSERT_EQ(files.size(), 30u);
  for (const CShippedPage& page : files) {
    if (!page.name.ends_with(".CHT")) continue;
    ASSERT_EQ(Read(page.bytes), 0) << page.name;
    EXPECT_EQ(Written(), page.bytes) << page.name;
    // Every leaf holds a panel of a kind that exists.
    view->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) { EXPECT_NE(panel.m_nWndId, 0) << page.name; });
  }
  // The library holds the same files, and the generator writes them unchanged.
  const std::vector<CShippedPage>& embedded = EmbeddedPages();
  ASSERT_EQ(embedded.size(), files.size());
  std::vector<CShippedPage> built = BuildShippedPages(*view);
  std::sort(built.begin(), built.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(built.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(embedded[i].name, files[i].name);
    EXPECT_EQ(embedded[i].bytes, files[i].bytes) << files[i].name;
    EXPECT_EQ(built[i].name, files[i].name);
    EXPECT_EQ(built[i].bytes, files[i].bytes) << files[i].name;
  }
}

TEST_F(PageTest, InstalledPagesOpenFromTheProgramsOwnPathsAndUserPagesStay) {
  AppFixture::WriteFile(fx.Program("L2Charts/555.CHT"), "mine");
  ASSERT_TRUE(InstallShippedPages());
  EXPECT_EQ(AppFixture::ReadFile(fx.Program("L2Charts/555.CHT")), "mine");
  ASSERT_EQ(view->LoadPage(ProgramFile("L2Charts\\111.CHT"), 0, nullptr, nullptr), 0);
  EXPECT_EQ(view->m_nPageNumber, 111);
  // A page named in another letter case (the panel frame's F10 asks for 666.cht) is the file.
  ASSERT_EQ(view->LoadPage(ProgramFile("L2Charts\\666.cht"), 0, nullptr, nullptr), 0);
  EXPECT_EQ(view->m_nPageNumber, 666);
  EXPECT_EQ(view->m_strPagePath, NativePath(ProgramFile("L2Charts\\666.CHT")));
  // The analysis pages lie in the chart folder of each stock.
  const std::int32_t stock = 600000;
  CBoard board;
  board.SetSystemType(10);
  ASSERT_EQ(view->LoadPage(GetStockPagePath(stock, 1), 1, &stock, &board), 0);
  EXPECT_EQ(view->m_nPageNumber, 455);
  EXPECT_EQ(view->GetPageRoot()->m_nStockId, stock);
  // Its page list: itself, then the intraday page on F5, the tick trades on F1, the price table on
  // F2 and the company information on F10.
  const CWndEventArray& keys = view->GetPageRoot()->m_pageEvents;
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].target, -455);
  const std::pair<int, UINT> bound[] = {{444, VK_F5}, {1000, VK_F1}, {1100, VK_F2}, {666, VK_F10}};
  for (std::size_t i = 0; i < std::size(bound); ++i) {
    EXPECT_EQ(keys[i + 1].target, -bound[i].first);
    EXPECT_EQ(static_cast<UINT>(keys[i + 1].reserved1), bound[i].second);
    EXPECT_EQ(keys[i + 1].eventKey, 3);
  }
  EXPECT_EQ(CStockBaseView::NavigationPage(), view->GetPageRoot());
}

// Looks at a two-panel page: the splitter between the panels and the background's gradient in the
// panels' margins.
TEST_F(PageTest, RenderedTwoPanelPageShowsTheSplitterAndTheGradient) {
  ASSERT_TRUE(LoadStartupSkin());
  LoadColorScheme("", GetColorScheme());
  view->LoadBackgroundImages(1);
  view->m_bPageActive = 1;
  const std::string page = Fixed(2002) + Header(0) + Split(true, 30, 70) + Leaf(0, 1) + Leaf(48, 2);
  ASSERT_EQ(view->LoadPage(WritePage(page), 0, nullptr, nullptr), 0);
  view->UpdateWindow();
  const QImage shot = GrabWindow(*view);
  std::filesystem::create_directories("/tmp/pages");
  shot.save("/tmp/pages/two-panel-page.png");
  ASSERT_EQ(shot.width(), 1000);
  auto at = [&](int x, int y) {
    const QRgb c = shot.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
  };
  // The bar at x = 299, one pixel wide, in the small-border colour.
  EXPECT_EQ(at(299, 300), GetColorScheme()[5]);
  // The margins show the background: from its begin colour at the top to its end colour at the
  // bottom (the image band aside, at the left edge, which is a margin).
  const SkinColorItem& level1 = view->m_level1;
  const COLORREF bottom = at(0, 598);
  const COLORREF middle = at(0, 300);
  EXPECT_NEAR(GetBValue(bottom), GetBValue(level1.color_end), 2);
  EXPECT_GT(GetBValue(bottom), GetBValue(middle));
  EXPECT_GT(GetBValue(middle), GetBValue(level1.color_begin));
  EXPECT_NE(at(0, 300), at(150, 300));  // the plain panel paints over the background

  // The second-level background: inside its margins, the level-2 gradient in a rounded rectangle.
  view->m_nBkStyle = 1;
  view->LoadBackgroundImages(1);
  view->UpdateWindow();
  const QImage second = GrabWindow(*view);
  second.save("/tmp/pages/two-panel-page-level2.png");
  const QRgb inner = second.pixel(298, 300);
  EXPECT_NEAR(qBlue(inner), GetBValue(view->m_level2.color_begin),
              2 + std::abs(GetBValue(view->m_level2.color_end) - GetBValue(view->m_level2.color_begin)));
  EXPECT_EQ(second.pixel(0, 300), shot.pixel(0, 300));  // outside the margins: level 1 as before
}

}  // namespace
}  // namespace quotarium::test

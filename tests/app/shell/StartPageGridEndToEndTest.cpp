// The start page's quote list in the whole program against the real quotesim program: the rows
// show the stocks' codes, names and prices in the server's order, every value inside its column.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>

#include "app/frame/TitleBar.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/TextHelpers.h"
#include "core/util/ColorScheme.h"
#include "panels/grid/BlockStockList.h"
#include "platform/ui/Dc.h"
#include "platform/ui/UiRunner.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/app/shell/StartPageGrid.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace {

// Starts the whole application against a local quote server and compares what the start page's
// list draws with the goods table behind it. Data arrives in stages, so the test waits for the
// connection, then for the list, then for quoted rows, before it reads columns or prices. A forced
// repaint under a text recorder then gives the drawn strings with their boxes and colours, which
// are matched row by row to the stocks. At the end one share is opened by its code and its
// snapshot key and ask price are awaited. The two helpers describe the rows when a wait fails and
// turn a field id into a column position.
std::string Describe(const CBlockStockList& grid) {
  std::string out;
  for (int k = 0; k < grid.m_nRowsInUse && k < 5; ++k) {
    const auto id = static_cast<SecurityId>(grid.m_rows[static_cast<std::size_t>(k)].stockId);
    // A row may name a stock the table does not hold, which is one way the wait can fail, so a
    // null result prints a dash and zeros.
    const CGoods* g = GoodsFind(id);
    out += fmt::format("\n{} {} last {} q {} s {}", id, g ? FixedToString(g->name, 8) : "-", g ? g->last : 0,
                       g ? g->updateCounters[1] : 0, g ? g->updateCounters[0] : 0);
  }
  return out + fmt::format("\ngoods {}", GoodsTable().GetCount());
}

// Gives the position in m_columns, not the field id, and -1 when no column has the field. With
// field ids -1, -2, 4 in that order, field 4 gives 2. The caller's check for a result above 0
// therefore rules out both a missing column and the leading one.
int ColumnOf(const CBlockStockList& grid, int field) {
  for (std::size_t i = 0; i < grid.m_columns.size(); ++i)
    if (grid.m_columns[i]->m_nFieldId == field) return static_cast<int>(i);
  return -1;
}

TEST(StartPageGridEndToEndTest, RowsShowCodesNamesAndPricesInsideTheirColumns) {
  ShellFixture f;
  quotarium::test::QuoteSimProcess server{5, 200, 20101220, 103000};
  ASSERT_NE(server.Port(), 0);
  // The port is known only once the server runs, and the settings must be in the profile before
  // InitInstance starts the connection.
  WriteProfileString("L2LB", "Address", "127.0.0.1");
  WriteProfileInt("L2LB", "Port", server.Port());
  WriteProfileInt("L2LB", "Protocol", 0);
  ASSERT_TRUE(f.app->InitInstance());
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->ConnectionState() == 4; }, 60000));
  CBlockStockList* grid = nullptr;
  // The condition stores the pointer as it polls, so a successful wait leaves the list in grid for
  // the rest of the test.
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return (grid = StartPageGrid(*f.Frame())) != nullptr; }));
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowsQuoted(*grid); }, 60000))
      << "rows " << grid->m_nRowsInUse << " total " << grid->m_nTotalRows << Describe(*grid);

  // The shipped column set: the name leads, the code follows, the list goes by the latest price.
  ASSERT_EQ(grid->m_columns[0]->m_nFieldId, -1);
  const int code = ColumnOf(*grid, -2), price = ColumnOf(*grid, 4);
  ASSERT_GT(code, 0);
  ASSERT_GT(price, 0);
  EXPECT_TRUE(grid->m_columns[0]->m_bVisible);
  EXPECT_EQ(grid->m_nSortColumn, price);
  std::vector<std::int64_t> prices;
  for (int k = 0; k < grid->m_nRowsInUse && k < grid->m_nPageRows; ++k)
    prices.push_back(GoodsFind(static_cast<SecurityId>(grid->m_rows[static_cast<std::size_t>(k)].stockId))->last);
  // Read backwards the prices must not fall, so equal neighbours pass: 1200, 1100, 1100 reads as
  // 1100, 1100, 1200.
  EXPECT_TRUE(std::is_sorted(prices.rbegin(), prices.rend())) << "rows not in the server's descending order";

  // The recorder has to exist before UpdateWindow paints, and the invalidation makes the list draw
  // again even if nothing in it changed.
  CTextDrawRecorder recorder;
  grid->Invalidate(FALSE);
  grid->UpdateWindow();
  const COLORREF* scheme = GetColorScheme();
  int rises = 0, falls = 0;
  for (const CTextDrawRecord& r : recorder.Records()) {
    if (r.window != grid) continue;
    if (r.color == scheme[kColorRise]) ++rises;
    if (r.color == scheme[kColorFall]) ++falls;
  }
  EXPECT_GT(rises + falls, 20) << "prices not coloured by their change";
  const int shown = std::min<int>(grid->m_nRowsInUse, grid->m_nPageRows);
  for (int k = 0; k < shown; ++k) {
    const CGridRow& row = grid->m_rows[static_cast<std::size_t>(k)];
    const CGoods* g = GoodsFind(static_cast<SecurityId>(row.stockId));
    ASSERT_NE(g, nullptr);
    const std::string name = FixedToString(g->name, sizeof g->name);
    // Codes are drawn with leading zeros: a field value of 1 is looked for as 000001.
    const std::string codeText = fmt::format("{:06d}", g->GetFieldValue(-2));
    bool nameDrawn = false, codeDrawn = false, priceDrawn = false;
    const CGridEntry& priceColumn = *grid->m_columns[static_cast<std::size_t>(price)];
    const std::int8_t direction = PriceDirection(g->GetRefPrice(), g->last);
    const COLORREF want = scheme[direction > 0 ? kColorRise : direction < 0 ? kColorFall : kColorFlat];
    for (const CTextDrawRecord& r : recorder.Records()) {
      // Texts are assigned to a row by their vertical extent, with one pixel of slack below: a row
      // from 20 to 38 takes a box from 20 to 39 but not one ending at 40.
      if (r.window != grid || r.rect.top < row.rect.top || r.rect.bottom > row.rect.bottom + 1) continue;
      nameDrawn |= r.text == name;
      codeDrawn |= r.text == codeText;
      if (r.rect.left >= row.rect.left + priceColumn.m_nLeft && r.rect.right <= row.rect.left + priceColumn.m_nRight) {
        priceDrawn = true;
        EXPECT_EQ(r.color, want) << "row " << k << " price " << r.text << " close " << g->GetRefPrice();
      }
      // No value leaves its column: the drawn box lies inside one column's cell.
      for (const auto& c : grid->m_columns) {
        if (!c->m_bVisible) continue;
        const int left = row.rect.left + c->m_nLeft, right = row.rect.left + c->m_nRight;
        // Only the column in which the text starts is tested. The right edge is excluded, so a
        // text starting on an edge shared by two columns belongs to the right-hand one. In a
        // column from 100 to 160, a box from 110 to 158 passes and one from 110 to 165 fails.
        if (r.rect.left >= left && r.rect.left < right)
          EXPECT_LE(r.rect.right, right) << "'" << r.text << "' runs out of column " << c->m_nFieldId;
      }
    }
    EXPECT_TRUE(nameDrawn) << "row " << k << " lacks the name " << name;
    EXPECT_TRUE(codeDrawn) << "row " << k << " lacks the code " << codeText;
    EXPECT_TRUE(priceDrawn) << "row " << k << " shows no price";
  }
  // The keyboard box is clear of the title bar's tabs and buttons.
  CRect box;
  f.Frame()->KeyboardBox().GetWindowRect(&box);
  for (const NewMenuBarButton& b : MenuBarButtons()) {
    CRect button = f.Frame()->MenuBar().GetButtonRect(b.command);
    // A button with an empty rectangle takes no room and cannot be covered.
    if (button.IsRectEmpty()) continue;
    // GetWindowRect gave the box in screen coordinates, so the button's rectangle is converted
    // before the two are intersected.
    f.Frame()->MenuBar().ClientToScreen(&button);
    CRect both;
    EXPECT_FALSE(both.IntersectRect(box, button)) << "the keyboard box covers button " << b.command;
  }
  if (const char* folder = std::getenv("QUOTARIUM_GRAB_DIR"))
    GrabWindow(*f.Frame()).save(QString::fromStdString(std::string(folder) + "/start_page.png"));

  // A Shanghai share of the list opened on its chart page: the page's stock joins the snapshot
  // keys and its five levels come in.
  CGoods* share = nullptr;
  for (int k = 0; k < grid->m_nRowsInUse && share == nullptr; ++k) {
    CGoods* g = GoodsFind(static_cast<SecurityId>(grid->m_rows[static_cast<std::size_t>(k)].stockId));
    if (g != nullptr && g->code >= 600000 && g->code < 700000) share = g;
  }
  ASSERT_NE(share, nullptr);
  f.Frame()->RunShortcut(4, fmt::format("{:06d}", share->code));
  ASSERT_TRUE(ShellFixture::WaitFor(
      [&] {
        // A fresh vector for each poll, so that a match comes from the keys collected now and not
        // from an earlier round.
        std::vector<std::uint32_t> keys;
        f.Frame()->CollectSnapshotKeys(keys);
        return std::find(keys.begin(), keys.end(), share->GetId()) != keys.end();
      },
      10000));
  // A failed expectation here does not leave the test, so the window is still closed and
  // ExitInstance still runs.
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return share->ladderPrices[CGoods::AskIndex(1)] != 0; }, 30000))
      << "no five levels for the chart page's stock";
  f.CloseMainWindow();
  f.app->ExitInstance();
}

}  // namespace

// A reply draws again only the cells it changed; the picture equals a whole repaint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "core/goods/Fundamentals.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "panels/frame/StockPanelShell.h"
#include "panels/grid/BlockStockList.h"
#include "panels/grid/GridIcons.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiRunner.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

struct GridRepaint : ::testing::Test {
  QTemporaryDir folder;
  FakeOwnerView view;
  CBlockStockList grid{nullptr};
  void SetUp() override {
    SetProgramFolder(folder.path().toStdString() + "/");
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    ASSERT_TRUE(view.CreateTop());
    grid.m_pOwnerView = &view;
    grid.AddDefaultColumns();
    ASSERT_TRUE(grid.Create(nullptr));
    grid.MoveWindow(0, 0, 900, 300);
    grid.m_board.className = "自定义板块";
    grid.m_board.boardName = "我的";
    for (std::uint32_t id = 600101; id <= 600106; ++id) {
      CGoods* g = GoodsFindOrAdd(id);
      g->lastClose = 1000;
      g->open = 1010;
      g->last = 1000 + id % 10 * 10;
      g->high = 1100;
      g->low = 990;
      grid.m_board.stockIds.push_back(id);
    }
    grid.m_board.Fill();
    grid.FillRows();
    WholeRepaint();
    ASSERT_EQ(grid.m_nRowsInUse, 6);
  }
  QImage WholeRepaint() {
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
    return GrabWindow(grid);
  }
  int ColumnOf(std::int16_t field) const {
    for (std::size_t i = 0; i < grid.m_columns.size(); ++i)
      if (grid.m_columns[i]->m_nFieldId == field) return static_cast<int>(i);
    return -1;
  }
  CGoods& Row(int k) { return *GoodsFind(static_cast<SecurityId>(grid.m_rows[static_cast<std::size_t>(k)].stockId)); }
};

TEST_F(GridRepaint, OnlyTheChangedCellsAreDrawnAndThePictureMatchesAWholeRepaint) {
  Row(2).last += 30;
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, std::vector<int>{2}) << "the partial path was taken, for one row";
  const CGridRow& row = grid.m_rows[2];
  EXPECT_FALSE(row.dirtyRow);
  EXPECT_EQ(row.dirty[ColumnOf(4)], 1) << "最新价";
  EXPECT_EQ(row.dirty[ColumnOf(-120)], 1) << "涨跌额 follows the price";
  EXPECT_EQ(row.dirty[ColumnOf(1)], 0) << "开盘 unchanged";
  EXPECT_EQ(row.dirty[ColumnOf(-1)], 0) << "名称 unchanged";
  const QImage partial = GrabWindow(grid);
  std::filesystem::create_directories("/tmp/grid");
  partial.save("/tmp/grid/changed-cells.png");
  EXPECT_EQ(partial, WholeRepaint());

  // Nothing changed: nothing drawn.
  grid.RepaintChangedCells();
  EXPECT_TRUE(grid.m_changedRows.empty());
}

TEST_F(GridRepaint, RowStateChangesRedrawTheWholeRowAndRowsGoneTheWholeList) {
  // A new reference price recolours every price of the row.
  Row(1).lastClose = 1200;
  grid.m_multiSelection = {static_cast<std::int32_t>(Row(4).GetId())};
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, (std::vector<int>{1, 4}));
  EXPECT_TRUE(grid.m_rows[1].dirtyRow);
  EXPECT_TRUE(grid.m_rows[4].dirtyRow);
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());

  // The side of the last trade changes only the current volume's mark.
  Row(5).currentVolume.SetValue(1200);
  Row(5).quoteFlag = 1;
  grid.RepaintChangedCells();
  Row(5).quoteFlag = -1;
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, std::vector<int>{5});
  EXPECT_FALSE(grid.m_rows[5].dirtyRow);
  EXPECT_EQ(grid.m_rows[5].dirty[ColumnOf(507)], 1);
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());

  // A stock moved to another row, and a shorter page: the old rows must not stay on screen.
  std::swap(grid.m_rows[0].stockId, grid.m_rows[3].stockId);
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, (std::vector<int>{0, 3}));
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());
  grid.m_nRowsInUse = 4;
  grid.RepaintChangedCells();
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());
}

TEST_F(GridRepaint, KeyPageAloneIsDrawnOnceTheWaitingMessagesRan) {
  // The server's order reversed, and no quote records after it.
  CBuffer page;
  page.WriteByte(1);
  page.WriteShort(grid.m_nRequestSeq);
  page.WriteByte(0);
  page.WriteShort(6);
  page.WriteShort(0);
  page.WriteShort(6);
  for (std::uint32_t id = 600106; id >= 600101; --id) page.WriteInt(id);
  grid.OnReply(page);
  EXPECT_EQ(grid.m_rows[0].stockId, 600106);
  const QImage before = GrabWindow(grid);
  QApplication::processEvents();
  EXPECT_EQ(grid.m_changedRows.size(), 6u);
  const QImage after = GrabWindow(grid);
  EXPECT_NE(after, before);
  EXPECT_EQ(after, WholeRepaint());
}

// Replies that move prices across digit counts, to missing values and back, recolour them, and
// move the selection and the highlight: a few repaints of changed cells in a row draw what a whole
// repaint draws.
TEST_F(GridRepaint, RepliesInARowDrawWhatAWholeRepaintDraws) {
  std::mt19937 random(43);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::uint32_t prices[] = {0, 5, 999, 1000, 1005, 9999, 10000, 12345, 99999, 100000, 123456};
  const auto price = [&] { return prices[pick(static_cast<int>(std::size(prices)))]; };
  for (int round = 0; round < 60; ++round) {
    for (int step = 0, steps = 1 + pick(3); step < steps; ++step) {
      for (int change = 0, changes = 1 + pick(6); change < changes; ++change) {
        CGoods& g = Row(pick(6));
        switch (pick(8)) {
          case 0: g.last = price(); break;
          case 1: g.high = price(); break;
          case 2: g.low = price(); break;
          case 3: g.open = price(); break;
          case 4:
            g.currentVolume.SetValue(pick(3) == 0 ? 0 : 1 + pick(200000));
            g.quoteFlag = static_cast<std::int8_t>(pick(3) - 1);
            break;
          case 5: g.volume.SetValue(pick(4) == 0 ? 0 : pick(100000000)); break;
          case 6: g.lastClose = pick(4) == 0 ? 0 : price(); break;
          default: g.amount.SetValue(pick(4) == 0 ? 0 : pick(1000000000)); break;
        }
      }
      if (pick(4) == 0) grid.m_nSelectedRow = static_cast<std::int16_t>(pick(6));
      if (pick(6) == 0) grid.m_bActive = !grid.m_bActive;
      grid.RepaintChangedCells();
    }
    const QImage partial = GrabWindow(grid);
    const QImage whole = WholeRepaint();
    if (partial != whole) {
      partial.save("/tmp/grid/replies-partial.png");
      whole.save("/tmp/grid/replies-whole.png");
      FAIL() << "round " << round << " differs from a whole repaint (/tmp/grid/replies-*.png)";
    }
  }
}

// Under a skin's background image a changed cell is cleared to the image, not to the list's colour.
TEST_F(GridRepaint, ChangedCellsOverASkinsBackgroundImageShowTheImage) {
  QImage pattern(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pattern.setPixel(x, y, qRgb(x * 3, y * 3, (x + y) % 7 * 9));
  CImage background;
  background.SetQImage(pattern);
  grid.m_pBkImage = &background;
  WholeRepaint();
  Row(2).last = 99999;
  Row(3).last = 0;
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, (std::vector<int>{2, 3})) << "the partial path was taken";
  EXPECT_FALSE(grid.m_rows[2].dirtyRow);
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());
  Row(2).last = 1001;
  grid.m_nSelectedRow = 4;
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());
  grid.m_pBkImage = nullptr;
}

// A computed column's values, hatched while the quote moved on since they were computed: cells
// that turn stale, fresh again or get a value draw what a whole repaint draws.
TEST_F(GridRepaint, ComputedCellsTurningStaleAndFreshDrawWhatAWholeRepaintDraws) {
  auto column = std::make_unique<CGridEntry>();
  column->m_nKind = kColumnIndicator;
  column->m_strDisplayName = "MA5";
  column->m_nWidth = 9;
  CGridEntry& ma = *column;
  grid.m_columns.insert(grid.m_columns.begin() + 3, std::move(column));
  grid.RecalcLayout();
  const auto store = [&](int k, double value, bool fresh) {
    CGoods& g = Row(k);
    ma.StoreValue(CBoardValueItem{g.GetId(), 1, value, fresh ? g.quoteTime : g.quoteTime + 1, 0});
  };
  const auto refresh = [&] {
    for (int k = 0; k < 6; ++k) grid.RefreshRowValues(grid.m_rows[static_cast<std::size_t>(k)]);
  };
  for (int k = 0; k < 5; ++k) store(k, 10.5 + k, k % 2 == 0);
  refresh();
  WholeRepaint();
  ASSERT_EQ(grid.m_rows[1].flags[3] & 3, 3) << "row 1 is hatched";
  // Rows 0 and 1 swap their states, row 3 gets a long value, row 5 its first one.
  store(0, 10.5, false);
  store(1, 11.5, true);
  store(3, 123456.789, false);
  store(5, 7.25, true);
  refresh();
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, (std::vector<int>{0, 1, 3, 5}));
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());
}

// A paint of part of the list (a window's invalid area) draws its rows only there: the rows it cut
// are drawn whole by the next repaint of changed cells, not taken as showing their new values.
TEST_F(GridRepaint, RowsAPaintCutAreDrawnWholeByTheNextRepaintOfChangedCells) {
  Row(2).last += 30;
  Row(4).high += 50;
  const CGridEntry& last = *grid.m_columns[static_cast<std::size_t>(ColumnOf(4))];
  CRect left(0, 0, last.m_nLeft, 300);
  grid.InvalidateRect(&left, FALSE);
  GrabWindow(grid);  // the paint waiting runs
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows.size(), 6u);
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());
  // A paint of the whole list leaves nothing to draw again.
  grid.RepaintChangedCells();
  EXPECT_TRUE(grid.m_changedRows.empty());
}

// A cell whose colour is the text colour its neighbour left (每股收益) is drawn again alone in
// the colour a whole repaint gives it.
TEST_F(GridRepaint, ACellDrawnAloneTakesTheColourAWholeRepaintGivesIt) {
  auto column = std::make_unique<CGridEntry>();
  column->m_nFieldId = -301;
  grid.m_columns.insert(grid.m_columns.begin() + 5, std::move(column));
  grid.RecalcLayout();
  for (int k = 0; k < 6; ++k) Row(k).jbm.SetInt64(CJbmRecord::kEarningsPerShare, 1200 + 10 * k);
  WholeRepaint();
  Row(2).jbm.SetInt64(CJbmRecord::kEarningsPerShare, 98765);
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, std::vector<int>{2});
  EXPECT_EQ(grid.m_rows[2].dirty[5], 1);
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());
}

// A text column whose text comes with the quotes (前缀, the trading-status letters) is drawn again
// when its text changes.
TEST_F(GridRepaint, ATextCellChangedByAQuoteIsDrawnAgain) {
  auto column = std::make_unique<CGridEntry>();
  column->m_nFieldId = -702;
  grid.m_columns.insert(grid.m_columns.begin() + 2, std::move(column));
  grid.RecalcLayout();
  std::memcpy(Row(3).statusLetters, "N...", 4);
  WholeRepaint();
  std::memcpy(Row(3).statusLetters, "DS..", 4);
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, std::vector<int>{3});
  EXPECT_EQ(grid.m_rows[3].dirty[2], 1);
  EXPECT_EQ(GrabWindow(grid), WholeRepaint());
}

TEST_F(GridRepaint, HeldBackWhilePaintingIsDisabled) {
  grid.m_bPaintEnabled = 0;
  Row(0).last += 10;
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_bRepaintPending, 1);
  EXPECT_TRUE(grid.m_changedRows.empty());
  grid.m_bPaintEnabled = 1;
}

// The shell's alarm settings and notes, by stock.
struct MarkingShell : IStockPanelShell {
  bool HasAlarmSetting(std::uint32_t id) override { return alarms.contains(id); }
  bool HasNote(std::uint32_t id) override { return notes.contains(id); }
  std::set<std::uint32_t> alarms, notes;
};

TEST_F(GridRepaint, IconColumnsShowTheirIconsAndTheAlarmAndNoteOnesFollowTheStock) {
  MarkingShell shell;
  SetStockPanelShell(&shell);
  const std::int16_t icons[] = {kFieldAlarmIcon, kFieldNoteIcon, kFieldDeleteIcon, kFieldAddIcon};
  for (int i = 0; i < 4; ++i) {
    auto column = std::make_unique<CGridEntry>();
    column->m_nFieldId = icons[i];
    column->m_nWidth = 4;
    grid.m_columns.insert(grid.m_columns.begin() + 1 + i, std::move(column));
  }
  grid.RecalcLayout();
  const auto id = [&](int k) { return static_cast<std::uint32_t>(grid.m_rows[static_cast<std::size_t>(k)].stockId); };
  shell.alarms = {id(1)};
  shell.notes = {id(2)};
  QImage picture = WholeRepaint();
  picture.save("/tmp/grid/icons.png");

  // The 16 x 16 picture at (centre - 9, centre - 9) of the cell, over the row's background.
  const auto drawn = [&](const QImage& shot, int k, std::int16_t field) {
    const CGridEntry& c = *grid.m_columns[static_cast<std::size_t>(ColumnOf(field))];
    const CRect& r = grid.m_rows[static_cast<std::size_t>(k)].rect;
    const CRect cell(r.left + c.m_nLeft + 1, r.top, r.left + c.m_nRight - 1, r.bottom);
    const CPoint centre = cell.CenterPoint();
    return shot.copy(centre.x - 9, centre.y - 9, 16, 16).convertToFormat(QImage::Format_RGB32);
  };
  const auto expected = [&](UINT icon, const QImage& under) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(under.pixel(15, 15));
    QPainter p(&image);
    p.drawImage(0, 0, LoadResourceImage(ResourceKind::Icon, icon));
    return image;
  };
  const auto near = [](const QImage& a, const QImage& b) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        for (int shift : {0, 8, 16})
          if (std::abs(int((a.pixel(x, y) >> shift) & 255) - int((b.pixel(x, y) >> shift) & 255)) > 3) return false;
    return true;
  };
  struct Case {
    int row;
    std::int16_t field;
    UINT icon;
  };
  const Case cases[] = {
      {0, kFieldAlarmIcon, kIconAlarmOff}, {1, kFieldAlarmIcon, kIconAlarmOn},    {0, kFieldNoteIcon, kIconNoteOff},
      {2, kFieldNoteIcon, kIconNoteOn},    {3, kFieldDeleteIcon, kIconWatchList}, {4, kFieldAddIcon, kIconWatchList},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridIconFor(c.field, static_cast<std::int32_t>(id(c.row))), c.icon) << c.row << " " << c.field;
    const QImage shot = drawn(picture, c.row, c.field);
    EXPECT_TRUE(near(shot, expected(c.icon, shot))) << "icon " << c.icon << " on row " << c.row;
  }
  EXPECT_FALSE(near(expected(kIconAlarmOff, drawn(picture, 0, kFieldAlarmIcon)),
                    expected(kIconAlarmOn, drawn(picture, 0, kFieldAlarmIcon))))
      << "the two states look apart";

  // An alarm set later redraws that cell alone.
  shell.alarms.insert(id(4));
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_changedRows, std::vector<int>{4});
  EXPECT_EQ(grid.m_rows[4].dirty[ColumnOf(kFieldAlarmIcon)], 1);
  const QImage after = GrabWindow(grid);
  EXPECT_TRUE(near(drawn(after, 4, kFieldAlarmIcon), expected(kIconAlarmOn, drawn(after, 4, kFieldAlarmIcon))));
  EXPECT_EQ(after, WholeRepaint());
  SetStockPanelShell(nullptr);
}

// The scroll bar comes and goes with the count of stocks: the header is drawn again with the rows,
// for the columns the rows show, when the cells that changed are drawn.
TEST_F(GridRepaint, TheHeaderFollowsTheRowsWhenTheScrollBarComesAndGoes) {
  // A width at which the last column fits beside the scroll bar's room but not with it there.
  const CGridEntry& last = *grid.m_columns[static_cast<std::size_t>(ColumnOf(-140))];
  const int width = last.m_nRight - CBlockStockList::kCellInset + 4;
  grid.MoveWindow(0, 0, width, 300);
  WholeRepaint();
  ASSERT_FALSE(grid.m_bScrollBarShown);
  const std::vector<std::uint32_t> few = grid.m_board.stockIds;
  for (std::uint32_t id = 600107; id <= 600140; ++id) {
    CGoods* g = GoodsFindOrAdd(id);
    g->lastClose = 1000;
    g->last = 1000 + id % 10 * 10;
    grid.m_board.stockIds.push_back(id);
  }
  const std::vector<std::uint32_t> many = grid.m_board.stockIds;
  for (const auto* ids : {&many, &few}) {
    grid.m_board.stockIds = *ids;
    grid.m_board.Fill();
    grid.FillRows();
    EXPECT_EQ(grid.m_bScrollBarShown != 0, ids == &many);
    grid.RepaintChangedCells();
    const QImage partial = GrabWindow(grid);
    EXPECT_EQ(partial, WholeRepaint()) << (ids == &many ? "with" : "without") << " the scroll bar";
  }
}

}  // namespace
}  // namespace quotarium::test

// A reply draws again only the cells it changed; the picture equals a whole repaint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "panels/grid/BlockStockList.h"
#include "platform/sys/Folders.h"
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

TEST_F(GridRepaint, HeldBackWhilePaintingIsDisabled) {
  grid.m_bPaintEnabled = 0;
  Row(0).last += 10;
  grid.RepaintChangedCells();
  EXPECT_EQ(grid.m_bRepaintPending, 1);
  EXPECT_TRUE(grid.m_changedRows.empty());
  grid.m_bPaintEnabled = 1;
}

}  // namespace
}  // namespace quotarium::test

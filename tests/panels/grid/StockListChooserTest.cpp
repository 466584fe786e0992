// The quote grid's column chooser: its menu, the fields its commands place and their checks.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "panels/grid/BlockStockList.h"
#include "platform/sys/Folders.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

struct GridChooser : ::testing::Test {
  QTemporaryDir folder;
  FakeOwnerView view;
  CBlockStockList grid{nullptr};
  void SetUp() override {
    SetProgramFolder(folder.path().toStdString() + "/");
    ASSERT_TRUE(view.CreateTop());
    grid.m_pOwnerView = &view;
    grid.AddDefaultColumns();
    ASSERT_TRUE(grid.Create(nullptr));
    grid.MoveWindow(0, 0, 1200, 400);
    g_bLayoutEdit = TRUE;
  }
  void TearDown() override { g_bLayoutEdit = FALSE; }
  // The centre of column c's header cell.
  CPoint Header(int c) const {
    const CGridEntry& e = *grid.m_columns[static_cast<std::size_t>(c)];
    return {(e.m_nLeft + e.m_nRight) / 2, grid.m_rcHeader.top + 4};
  }
  std::vector<std::string> Texts(CMenu& menu) const {
    std::vector<std::string> texts;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) texts.push_back(menu.GetMenuString(i, MF_BYPOSITION));
    return texts;
  }
};

class CheckProbe : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  BOOL enabled = FALSE;
  int checked = -1;
};

TEST_F(GridChooser, CommandsPlaceTheirFields) {
  const std::pair<UINT, int> cases[] = {
      {45000, 0},    {45038, -151},  {45100, 111},   {45139, 601},   {45200, -704},  {45213, -153}, {45300, 1000},
      {45337, 1037}, {45400, -601},  {45401, -602},  {45505, 525},   {45608, -8008}, {45990, -702}, {45991, -2},
      {45992, -1},   {47004, -9997}, {47005, -9995}, {47006, -9998}, {47007, -9994},
  };
  for (const auto& [id, field] : cases) {
    std::int16_t placed = 0;
    EXPECT_TRUE(GridCommandField(id, placed)) << id;
    EXPECT_EQ(placed, field) << id;
  }
  std::int16_t placed = 0;
  EXPECT_FALSE(GridCommandField(45201, placed)) << "a separator places nothing";
  EXPECT_FALSE(GridCommandField(45039, placed));
}

TEST_F(GridChooser, HeaderMenuReplacesTheColumnUnderThePointAndChecksItsField) {
  CMenu menu;
  menu.CreatePopupMenu();
  const CPoint p = Header(2);
  ASSERT_TRUE(grid.BuildContextMenu(&menu, p.x, p.y));
  EXPECT_EQ(grid.m_nContextColumn, 2);
  const std::vector<std::string> texts = Texts(menu);
  ASSERT_GE(texts.size(), 12u);
  EXPECT_EQ(texts[0], "股票名称");
  EXPECT_EQ(texts[3], "基本行情");
  EXPECT_EQ(texts[7], "财务数据");
  EXPECT_EQ(menu.GetSubMenu(4)->GetMenuItemCount(), 40u);  // the ladder
  EXPECT_EQ(menu.GetSubMenu(4)->GetMenuString(0, MF_BYPOSITION), "买价一");
  EXPECT_EQ(menu.GetSubMenu(7)->GetMenuItemCount(), 34u);  // 31 fundamentals, a separator, two values
  EXPECT_NE(std::find(texts.begin(), texts.end(), "设置标题分组"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "删除栏目"), texts.end());
  EXPECT_EQ(texts.back(), "删除自选股");

  CheckProbe probe;
  probe.m_nID = 45004;  // 最新价, the field of column 2
  EXPECT_TRUE(grid.OnUpdateCmdUI(&probe));
  EXPECT_TRUE(probe.enabled);
  EXPECT_EQ(probe.checked, 1);
  probe.m_nID = 45001;
  grid.OnUpdateCmdUI(&probe);
  EXPECT_EQ(probe.checked, 0);

  const std::size_t count = grid.m_columns.size();
  grid.m_columns[2]->m_strGroupTitle = "行情";
  grid.m_rows[0].values[2] = 5;
  grid.m_rows[0].flags[2] = 3;
  grid.m_nRowsInUse = 1;
  EXPECT_TRUE(grid.OnMenuCommand(45300, 0));
  EXPECT_EQ(grid.m_columns.size(), count);
  EXPECT_EQ(grid.m_columns[2]->m_nFieldId, 1000);
  EXPECT_EQ(grid.m_columns[2]->m_strGroupTitle, "行情") << "a replacing column keeps the group title";
  EXPECT_EQ(grid.m_rows[0].flags[2] & 3, 0);
}

TEST_F(GridChooser, RightOfAllColumnsAppendsAndClearLeavesTheName) {
  CMenu menu;
  menu.CreatePopupMenu();
  grid.MoveWindow(0, 0, 3000, 400);
  grid.BuildContextMenu(&menu, 2900, grid.m_rcHeader.top + 4);
  const std::size_t count = grid.m_columns.size();
  EXPECT_EQ(grid.m_nContextColumn, static_cast<int>(count));
  const std::vector<std::string> texts = Texts(menu);
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "删除栏目"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "清除全部栏目"), texts.end());
  grid.OnMenuCommand(45991, 0);
  ASSERT_EQ(grid.m_columns.size(), count + 1);
  EXPECT_EQ(grid.m_columns.back()->m_nFieldId, -2);
  // At 100 columns nothing more is appended.
  while (grid.m_columns.size() < 100) grid.m_columns.push_back(std::make_unique<CGridEntry>());
  grid.m_nContextColumn = 100;
  grid.OnMenuCommand(45000, 0);
  EXPECT_EQ(grid.m_columns.size(), 100u);
  grid.OnMenuCommand(45999, 0);
  ASSERT_EQ(grid.m_columns.size(), 1u);
  EXPECT_EQ(grid.m_columns[0]->m_nFieldId, -1);
}

// The columns are the list's own: the header offers its chooser also outside layout editing,
// while the rows' list menu stays a layout-editing one.
TEST_F(GridChooser, WithoutLayoutEditOnlyTheHeaderOffersItsChooser) {
  g_bLayoutEdit = FALSE;
  CMenu header;
  header.CreatePopupMenu();
  const CPoint p = Header(1);
  EXPECT_TRUE(grid.BuildContextMenu(&header, p.x, p.y));
  ASSERT_GT(header.GetMenuItemCount(), 3u);
  EXPECT_EQ(Texts(header).front(), "股票名称");
  CMenu rows;
  rows.CreatePopupMenu();
  EXPECT_TRUE(grid.BuildContextMenu(&rows, p.x, grid.m_rcHeader.bottom + 30));
  EXPECT_EQ(rows.GetMenuItemCount(), 0u);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// A column dragged to another place in the header keeps the list's sort on the column it was on:
// the sort mark stays over the field the rows are sorted by.
TEST_F(GridChooser, DraggingAColumnKeepsTheSortOnItsColumn) {
  struct Case {
    int sorted, from, to;
  };
  // The default columns 名称 开盘 最新价 涨跌额 总手 ...: a column from the right moved before the
  // sort column, one from the left moved past it, and the sort column itself.
  for (const Case& c : {Case{2, 4, 1}, Case{2, 1, 4}, Case{2, 2, 5}, Case{2, 6, 3}}) {
    grid.m_columns.clear();
    grid.AddDefaultColumns();
    grid.RecalcLayout();
    ASSERT_TRUE(grid.SortByColumn(c.sorted) || grid.m_nSortColumn == c.sorted);
    const std::int16_t field = grid.m_columns[static_cast<std::size_t>(c.sorted)]->m_nFieldId;
    const std::int16_t moved = grid.m_columns[static_cast<std::size_t>(c.from)]->m_nFieldId;
    const CPoint from = Header(c.from), to = Header(c.to);
    grid.OnLButtonDown(0, from.x, from.y);
    ASSERT_EQ(grid.m_nDragMode, 2);
    grid.OnLButtonUp(0, to.x, to.y);
    ASSERT_EQ(grid.m_columns[static_cast<std::size_t>(c.to)]->m_nFieldId, moved) << c.from << " to " << c.to;
    ASSERT_GE(grid.m_nSortColumn, 0);
    EXPECT_EQ(grid.m_columns[static_cast<std::size_t>(grid.m_nSortColumn)]->m_nFieldId, field)
        << c.from << " to " << c.to;
    EXPECT_EQ(grid.m_board.sortField, field);
  }
}

TEST_F(GridChooser, HeaderTipNamesTheColumnAndNothingDuringADrag) {
  std::vector<std::string> lines;
  const CPoint p = Header(2);
  EXPECT_EQ(grid.GetTipText(p.x, p.y, lines), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"鼠标点击进行拖拽、排序", "最新价"}));
  lines.clear();
  grid.m_nDragMode = 2;
  EXPECT_EQ(grid.GetTipText(p.x, p.y, lines), 0);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace quotarium::test

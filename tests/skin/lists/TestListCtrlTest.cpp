// The statistics list: header-click and Shift-click sorting by several keys, the comparisons of
// each sort type, cell colours, the header re-layout and "加入板块...".
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <set>

#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Wnd.h"
#include "skin/fonts/SharedFonts.h"
#include "skin/lists/TestListCtrl.h"

namespace {

// Runs the statistics list in a real window and checks its cells, colours, header and board
// command. The fixture gives the columns a format, which picks the comparison and allows sorting,
// and an attribute, which steers the colours. A header click updates the header's key list, after
// which the list reorders its rows and renumbers them; SetColumnFormat followed by SortItems does
// the sorting without a mouse. The board test supplies its own picker and code table through free
// functions, and TearDown takes both out again.
constexpr UINT kStatListId = 1201;
// The values serve as column indexes, so their order must match the captions inserted in SetUp.
enum StatColumn { kNo, kCode, kName, kChange, kShares };

class StatisticsListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "stats", WS_POPUP | WS_VISIBLE, CRect(0, 0, 520, 300), nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 520, 300), &parent, kStatListId));
    const char* captions[] = {"序号", "代码", "名称", "持股变化", "持股数"};
    for (int c = 0; c < 5; ++c) list.InsertColumn(c, captions[c], LVCFMT_LEFT, 100);
    list.m_nNumberColumn = kNo;
    // The second argument picks the comparison: 0 for text, 1 for whole numbers, 2 for decimals
    // with marks. The last one allows sorting, so the number column is not sortable.
    list.SetHeaderColumnFormat(kNo, 1, 0);
    list.SetHeaderColumnFormat(kCode, 1, 1);
    list.SetHeaderColumnFormat(kName, 0, 1);
    list.SetHeaderColumnFormat(kChange, 2, 1);
    list.SetHeaderColumnFormat(kShares, 1, 1);
    // The name column gets no attribute and so shows the default text colour, scheme[6].
    list.SetHeaderColumnAttr(kNo, 29);
    list.SetHeaderColumnAttr(kCode, 18);
    list.SetHeaderColumnAttr(kChange, 34);
    list.SetHeaderColumnAttr(kShares, 100);
  }
  void TearDown() override {
    // The picker and the code table used by the board test are locals of that test, so neither may
    // stay installed once it has ended.
    SetTestListBoardPicker(nullptr);
    SetHoldingsCodeTable(nullptr);
    parent.DestroyWindow();
  }
  // Rows of (code, name, change, shares); the number column reads the insertion order.
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    list.DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int item = list.InsertItem(static_cast<int>(i), std::to_string(i + 1));
      for (int c = 0; c < 4; ++c) list.SetItemText(item, c + 1, rows[i][static_cast<std::size_t>(c)]);
      list.SetItemData(item, i);
    }
  }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, column));
    return out;
  }
  // A real click on a header section, with Shift held when asked.
  void ClickHeader(int column, bool shift = false) {
    auto* view = static_cast<QTreeView*>(list.GetWidget());
    QHeaderView* header = view->header();
    // Aims at the middle of the section. Five columns of 100 pixels fit into the 520-pixel list,
    // so each centre is visible. The click goes to the viewport, which is the widget that receives
    // mouse events in a Qt item view.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, at);
  }

  CWnd parent;
  CTestListCtrl list;
};

TEST_F(StatisticsListTest, ClicksSortAndReverseShiftClickAddsASecondaryKeyAndRowsRenumber) {
  Fill({{"600003", "丙", "1", "300"},
        {"600001", "甲", "2", "100"},
        {"600002", "乙", "1", "100"},
        {"600004", "丁", "2", "100"}});
  ClickHeader(kShares);
  EXPECT_EQ(Column(kCode), (std::vector<std::string>{"600001", "600002", "600004", "600003"}))
      << "ascending; equal rows keep their order";
  EXPECT_EQ(Column(kNo), (std::vector<std::string>{"1", "2", "3", "4"}));
  // Item data is rewritten along with the numbers: 600001 was inserted with data 1, but now stands
  // in row 0 and reads 0.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(list.GetItemData(row), static_cast<UINT_PTR>(row));
  // Not a mirror image: 600003 moves to the front, while the three rows with 100 shares keep their
  // order.
  ClickHeader(kShares);
  EXPECT_EQ(Column(kCode), (std::vector<std::string>{"600003", "600001", "600002", "600004"})) << "reversed";

  // Until several keys are allowed, Shift makes no difference, and the name column replaces shares
  // as the only key.
  ClickHeader(kName, true);
  EXPECT_EQ(list.GetHeader().SortKeys().size(), 1u) << "Shift adds a key only when multi-key sorting is allowed";
  list.AllowMultiKeySort(TRUE);
  // Shares is no longer a key, so this click brings back its last direction, descending, instead
  // of flipping it.
  ClickHeader(kShares);
  ClickHeader(kName, true);
  ASSERT_EQ(list.GetHeader().SortKeys().size(), 2u);
  EXPECT_EQ(Column(kCode), (std::vector<std::string>{"600003", "600004", "600001", "600002"}))
      << "shares descending (the column's last direction), then names in GBK order 丁 甲 乙";
  EXPECT_EQ(Column(kNo), (std::vector<std::string>{"1", "2", "3", "4"}));
  // Flips only the name key. 600003 stays first with 300 shares, and the three rows tied at 100
  // turn round to 乙 甲 丁.
  ClickHeader(kName, true);
  EXPECT_EQ(Column(kCode), (std::vector<std::string>{"600003", "600002", "600001", "600004"})) << "secondary reversed";
}

TEST_F(StatisticsListTest, EachSortTypeComparesAsItsColumnReads) {
  Fill({{"1", "b", "3.5", "3000000000"},
        {"2", "a", "<新增>", "5"},
        {"3", "B", "<退出>", "-7"},
        {"4", "a", "-2", "2147483648"},
        {"5", "c", "100000000", "0"}});
  // 3000000000 and 2147483648 both exceed the signed 32-bit range, so the share cases need the
  // wider comparison.
  const struct {
    int column;
    BOOL ascending;
    std::vector<std::string> codes;
  } cases[] = {
      {kChange, TRUE, {"3", "4", "1", "2", "5"}},   // <退出> before every number, <新增> after (ties 1e8)
      {kChange, FALSE, {"2", "5", "1", "4", "3"}},  // descending reverses both; ties keep their order
      {kShares, TRUE, {"3", "5", "2", "4", "1"}},   // 64-bit whole numbers, no overflow
      {kShares, FALSE, {"1", "4", "2", "5", "3"}},
      {kName, TRUE, {"3", "2", "4", "1", "5"}},     // bytes: "B" < "a"; equal names keep their order
  };
  for (const auto& c : cases) {
    // Column -1 drops all keys, so each case sorts by a single column.
    list.SetColumnFormat(-1, TRUE, FALSE);
    list.SetColumnFormat(c.column, c.ascending, FALSE);
    // The rows are loaded afresh because ties keep the order they are found in, and the previous
    // case left them rearranged.
    Fill({{"1", "b", "3.5", "3000000000"},
          {"2", "a", "<新增>", "5"},
          {"3", "B", "<退出>", "-7"},
          {"4", "a", "-2", "2147483648"},
          {"5", "c", "100000000", "0"}});
    list.SortItems();
    EXPECT_EQ(Column(kCode), c.codes) << "column " << c.column << " ascending " << c.ascending;
  }
  list.SetColumnFormat(-1, TRUE, FALSE);
  EXPECT_EQ(list.SortItems(), -1) << "no key, no sort";
  EXPECT_EQ(list.CompareItems(0, 99), 0) << "out-of-range rows compare equal";
}

TEST_F(StatisticsListTest, TextColoursFollowTheColumnKindMarksAndSigns) {
  Fill({{"600001", "甲", "0", "1"}, {"600002", "乙", "<新增>", "2"}, {"600003", "丙", "-1.5", "3"}});
  const COLORREF* scheme = GetColorScheme();
  EXPECT_EQ(list.GetCellTextColor(0, kChange), scheme[kColorFlat]) << "0 is flat";
  EXPECT_EQ(list.GetCellTextColor(1, kChange), scheme[kColorRise]);
  EXPECT_EQ(list.GetCellTextColor(2, kChange), scheme[kColorFall]);
  EXPECT_EQ(list.GetCellTextColor(0, kCode), scheme[7]);
  EXPECT_EQ(list.GetCellTextColor(0, kNo), scheme[10]);
  EXPECT_EQ(list.GetCellTextColor(0, kShares), scheme[15]);
  EXPECT_EQ(list.GetCellTextColor(0, kName), scheme[6]);

  list.MarkRow(1, 1);
  EXPECT_EQ(list.GetCellTextColor(1, kChange), scheme[kColorFlat]) << "a marked row is drawn flat";
  list.MarkRow(2, 0);
  EXPECT_EQ(list.GetCellTextColor(2, kChange), scheme[kColorFall]) << "a mark without bit 0 colours by kind";
  // Row -1 clears the row marks; otherwise row 1 would still be drawn flat in the last check.
  list.MarkRow(-1, 0);

  // A date column 0 finds value marks by its digits.
  list.SetHeaderColumnAttr(kNo, 26);
  list.SetItemText(0, kNo, "2026.12.18");
  // The digits of "2026.12.18" read as 20261218 and match the mark. It colours the whole row,
  // which is why the name cell is the one checked.
  list.MarkValue(20261218, 1);
  EXPECT_EQ(list.GetCellTextColor(0, kName), scheme[kColorFlat]);
  EXPECT_EQ(list.GetCellTextColor(1, kName), scheme[6]);
}

TEST_F(StatisticsListTest, TopRecordsLightOnlyTheFirstTwentyCodes) {
  std::vector<std::vector<std::string>> rows;
  for (int code = 1; code <= 25; ++code) rows.push_back({std::to_string(code), "x", "0", "0"});
  Fill(rows);
  EXPECT_EQ(list.GetCellBkColor(20, kShares), RGB(12, 24, 143)) << "no top records: every row";
  // Record and row order agree: row 19 holds code 20, the last record read, and row 20 holds code
  // 21.
  for (int code = 1; code <= 25; ++code) list.m_topRecords.push_back({code, 100.0 - code});
  EXPECT_EQ(list.GetCellBkColor(0, kShares), RGB(12, 24, 143));
  EXPECT_EQ(list.GetCellBkColor(19, kShares), RGB(12, 24, 143));
  EXPECT_EQ(list.GetCellBkColor(20, kShares), GetColorScheme()[0]) << "the 21st record is not read";
  EXPECT_EQ(list.GetCellBkColor(0, kName), GetColorScheme()[0]) << "only attribute-100 columns";
}

TEST_F(StatisticsListTest, RelayoutMakesTheHeaderAsTallAsAWrappedCaption) {
  auto headerHeight = [&] {
    // The refresh is posted, so pending events have to run before the height is measured.
    QCoreApplication::processEvents();
    return static_cast<QTreeView*>(list.GetWidget())->header()->height();
  };
  list.PostRefresh();
  const int oneLine = headerHeight();
  HDITEM item;
  item.mask = HDI_TEXT;
  // pszText is a writable pointer, so the caption needs a named string that lives until SetItem
  // has returned.
  std::string twoLines = "持股\r\n变化";
  item.pszText = twoLines.data();
  list.GetHeader().SetItem(kChange, &item);
  list.PostRefresh();
  const int wrapped = headerHeight();
  const int lineHeight = SharedFonts().Font(CSharedFonts::kTextFont)->GetHeight();
  // The second caption line has to add a full line of text to the header, with one pixel of
  // tolerance.
  EXPECT_GE(wrapped - oneLine, lineHeight - 1) << oneLine << " -> " << wrapped;
  EXPECT_EQ(list.GetHeader().CaptionHeights().at(kChange), 2 * list.GetHeader().CaptionHeights().at(kName));
}

// An in-memory code table: the contents of ids decide which codes the list takes as known, and so
// where its walk over the selected rows ends.
class HoldingsCodes : public IHoldingsCodeTable {
 public:
  std::set<std::int32_t> ids;
  bool HasStock(std::int32_t id) const override { return ids.count(id) != 0; }
};

TEST_F(StatisticsListTest, AddToBoardStopsAtTheFirstZeroOrUnknownCodeAndStillSaves) {
  CreateBoardClass("自定义板块");
  CreateBoard("自定义板块", "持股");
  for (std::uint32_t id : {1600001u, 1600002u, 600005u}) GoodsFindOrAdd(id);
  HoldingsCodes codes;
  // Cell "600001" is known as 1600001 but "600005" as plain 600005. The walk accepts either form
  // and saves the one that matched.
  codes.ids = {1600001, 1600002, 600005, 600009};
  SetHoldingsCodeTable(&codes);
  int picks = 0;
  SetTestListBoardPicker([&](CWnd*, std::string& className, std::string& boardName) {
    // Counts the calls: the picker must be asked once per command, not once per selected row.
    ++picks;
    className = "自定义板块";
    boardName = "持股";
    return true;
  });
  list.m_bBoardMenu = TRUE;
  list.m_nCodeColumn = kCode;
  Fill({{"600001", "", "", ""},
        {"600009", "", "", ""},  // known to the table, no goods record: skipped
        {"600005", "", "", ""},
        {"600007", "", "", ""},  // unknown: the walk ends
        {"600002", "", "", ""}});
  for (int row = 0; row < 5; ++row) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  // SendMessage returns after the command has run, so the board file can be read at once. 600001
  // and 600005 are saved, 600009 is passed over, and 600007 ends the walk before the valid 600002
  // is reached.
  list.SendMessage(WM_COMMAND, ID_TESTLIST_ADD_TO_BOARD, 0);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "持股"), (std::vector<std::uint32_t>{1600001, 600005}));

  // The second command extends the board: 1600002 lands behind the two ids already saved.
  Fill({{"600002", "", "", ""}, {"0", "", "", ""}, {"600001", "", "", ""}});
  for (int row = 0; row < 3; ++row) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  list.SendMessage(WM_COMMAND, ID_TESTLIST_ADD_TO_BOARD, 0);
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "持股"), (std::vector<std::uint32_t>{1600001, 600005, 1600002}))
      << "code 0 ends the walk";
}

}  // namespace

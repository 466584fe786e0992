// The base list: header sorting (numbers, dates, text after the first record), renumbering,
// the sort arrows and their bitmap.
#include <gtest/gtest.h>

#include "platform/ui/Wnd.h"
#include "skin/lists/BaseListCtrl.h"

namespace {

// Sorts a real report list inside a popup parent and reads the outcome back through cell texts and
// header sort states. The fixture builds both windows, Fill loads rows, Click hands the list a
// column-click notification, and Column returns one column from top to bottom. A column must be
// made kSortable before a click sorts it. The remaining tests do without the fixture: they call
// the static comparison with pairs of texts, check the header's state bookkeeping and arrow
// pixels, and try a list that has no window.
constexpr UINT kListId = 1049;

class BaseListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    list.m_bHeaderSort = TRUE;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, kListId));
    EXPECT_EQ(list.InsertColumn(0, "序号", LVCFMT_LEFT, 40), 0);
    EXPECT_EQ(list.InsertColumn(1, "数值", LVCFMT_RIGHT, 80), 1);
    EXPECT_EQ(list.InsertColumn(2, "日期", LVCFMT_LEFT, 100), 2);
  }
  void TearDown() override { parent.DestroyWindow(); }
  // Column 0 gets the placeholder "x", so digits found there after a sort can only come from the
  // renumbering.
  void Fill(const std::vector<std::pair<std::string, std::string>>& rows) {
    list.DeleteAllItemsWithData();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int item = list.InsertItem(static_cast<int>(i), "x");
      list.SetItemText(item, 1, rows[i].first);
      list.SetItemText(item, 2, rows[i].second);
    }
  }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, column));
    return out;
  }
  // Calls OnChildNotify directly, so neither the mouse nor the parent's message routing takes
  // part; iSubItem carries the clicked column.
  void Click(int column) {
    NMLISTVIEW nm;
    nm.hdr.hwndFrom = list.GetSafeHwnd();
    nm.hdr.idFrom = kListId;
    nm.hdr.code = LVN_COLUMNCLICK;
    nm.iSubItem = column;
    LRESULT result = 0;
    list.OnChildNotify(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&nm), &result);
  }

  // Declared before the list, so the list object is destroyed first.
  CWnd parent;
  CBaseListCtrl list;
};

TEST_F(BaseListTest, HeaderClicksSortNumbersDescendingThenAscendingAndRenumber) {
  // The trailing blank of "100 " stays in the cell, yet the value still sorts as 100.
  Fill({{"12.5", ""}, {"9", ""}, {"100 ", ""}});
  Click(1);  // state 0: not sortable
  EXPECT_EQ(Column(1), (std::vector<std::string>{"12.5", "9", "100 "}));
  ASSERT_TRUE(list.GetBaseHeader().SetSortState(1, kSortable));
  // The first click sorts descending. The order 100, 12.5, 9 shows a numeric comparison, since as
  // text "9" would lead.
  Click(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"100 ", "12.5", "9"}));
  EXPECT_EQ(list.GetBaseHeader().GetSortState(1), kSortDescending);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
  Click(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"9", "12.5", "100 "}));
  EXPECT_EQ(list.GetBaseHeader().GetSortState(1), kSortAscending);
  // A second sortable column takes the arrow from the first.
  list.GetBaseHeader().SetSortState(2, kSortable);
  Click(2);
  // The column falls back to kSortable, not to state 0, so it can still be clicked.
  EXPECT_EQ(list.GetBaseHeader().GetSortState(1), kSortable);
  EXPECT_EQ(list.GetBaseHeader().GetSortState(2), kSortDescending);
  // Dates: the year first, then the month, then the day.
  Fill({{"", "31/01/2009"}, {"", "01/02/2008"}, {"", "15/01/2009"}});
  // The direction is passed in, so the descending state left by the last click does not matter.
  list.SortByColumn(2, kSortAscending);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"01/02/2008", "15/01/2009", "31/01/2009"}));
}

TEST(BaseListCompare, TheFirstRecordsTextDecidesTheComparison) {
  const struct {
    const char* a;
    const char* b;
    // The expected result with a as the first operand; the swapped descending call must give the
    // same.
    int ascending;
  } cases[] = {
      {"12.5", "9", 1},
      {"9", "100", -1},
      {"01/02/2008", "31/01/2009", -1},
      {"31/01/2009", "01/02/2009", -1},
      {"02/01/2009", "01/01/2009", 1},
      {"abc", "5", 1},                // text: lstrcmp
      {"5", "abc", 1},                // number: "abc" reads as 0
      {"", "3", -1},                  // an empty first text is the number 0
      {"1/2/2008", "01/02/2008", 1},  // not dd/mm/yyyy: compared as text
      {"same", "same", 0},
  };
  for (const auto& c : cases) {
    // An exact match, not a sign test: the comparison has to return -1, 0 or 1.
    EXPECT_EQ(CBaseListCtrl::CompareTexts(c.a, c.b, true), c.ascending) << c.a << " " << c.b;
    // Descending swaps the operands, so the other text decides.
    EXPECT_EQ(CBaseListCtrl::CompareTexts(c.b, c.a, false), c.ascending) << c.a << " " << c.b;
  }
}

TEST(BaseHeader, StatesMarksAndTheArrowBitmap) {
  CBaseHeaderCtrl header;
  EXPECT_EQ(header.GetSortState(0), kSortStatePastEnd);
  EXPECT_FALSE(header.SetSortState(0, kSortable));  // no header window, no items
  // Only the first insertion counts: -1 is negative and 5 lies beyond the single column recorded
  // so far, so the size stays 1.
  header.InsertColumnState(0);
  header.InsertColumnState(-1);
  header.InsertColumnState(5);
  EXPECT_EQ(header.m_columnStates.size(), 1u);
  header.SetColors(RGB(1, 2, 3), CLR_INVALID, RGB(4, 5, 6));
  EXPECT_EQ(header.m_text, RGB(1, 2, 3));
  EXPECT_EQ(header.m_highlight, RGB(4, 5, 6));
  // Gives just the background, which the bitmap pixels below must then show.
  header.SetColors(CLR_INVALID, RGB(200, 200, 200), CLR_INVALID);
  CDC* dc = header.ArrowDC();
  constexpr COLORREF grey = RGB(102, 102, 102), white = RGB(255, 255, 255), bk = RGB(200, 200, 200);
  // The samples trace two arrows side by side. The left one is widest at y 2, from x 1 to 7, and
  // ends in a tip at (4, 6). The right one starts at its tip (12, 2) and widens to a white base at
  // y 6, from x 9 to 15.
  const struct {
    int x, y;
    COLORREF color;
  } pixels[] = {
      {0, 0, bk},    {0, 2, bk},    {1, 2, grey},  {7, 2, grey},   {1, 3, white}, {4, 3, grey},
      {7, 3, white}, {2, 4, white}, {5, 4, grey},  {6, 4, white},  {4, 5, grey},  {5, 5, white},
      {4, 6, white}, {5, 6, bk},    {12, 2, grey}, {11, 2, bk},    {11, 3, grey}, {14, 4, grey},
      {9, 5, grey},  {15, 5, grey}, {9, 6, white}, {15, 6, white}, {8, 6, bk},    {12, 7, bk},
  };
  for (const auto& p : pixels) EXPECT_EQ(dc->GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(BaseListWithoutWindow, RefusesColumnsAndSorting) {
  CBaseListCtrl list;
  // Without a window the calls report failure through their results, -1 and FALSE.
  EXPECT_EQ(list.InsertColumn(0, "代码"), -1);
  EXPECT_FALSE(list.SortByColumn(0, kSortDescending));
}

}  // namespace

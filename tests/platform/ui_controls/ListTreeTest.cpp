/*
 * Exercises report lists, their header, trees and a list box, both through their Win32-style calls
 * and through mouse and key events on the Qt widgets inside. The fixture's parent window receives
 * the notifications in OnNotify: text and drawing requests are answered on the spot, the others
 * are logged in arrival order. A test steers the parent by setting its members, which supply row
 * data, replies and a drawing callback, and then compares the log. Set-up steps can be logged as
 * well, so some tests clear the log just before the step they judge.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <fmt/format.h>

#include <cstring>

#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

constexpr UINT kListId = 1058;
constexpr UINT kTreeId = 1009;

// A parent that notes the notifications it gets and answers the list's questions.
class TreeListParent : public CWnd {
 public:
  // The meaning of the fields depends on the code. For a column click item is the column, for list
  // changes and clicks the row, and for tree selection the old item's param, with the action in
  // newState. A mouse move from the tree item with param 1 to the one with param 3 gives param 3,
  // item 1 and newState TVC_BYMOUSE. What a notification does not fill stays at -1 or 0.
  struct Note {
    UINT_PTR id;
    UINT code;
    int item;
    UINT newState;
    UINT oldState;
    LPARAM param;
  };
  std::vector<Note> notes;
  // OnNotify indexes this without a bounds check, so it needs at least as many entries as the item
  // count given to the list.
  std::vector<int> rows;  // owner data: the row shown at each position
  int dispInfoCalls = 0;
  // Highest row whose text was requested. Tests set it back to -1 before a repaint, so that
  // earlier requests do not count.
  int maxRowAsked = -1;
  // Reply to TVN_SELCHANGING: nonzero keeps the old selection.
  LRESULT veto = 0;
  // Reply to TVN_ENDLABELEDIT: nonzero accepts the typed text, zero keeps the old one.
  LRESULT labelAnswer = 0;
  std::vector<std::string> labelEnds;  // typed texts, "<cancel>" for a cancelled edit
  std::string editorTextAtEnd;
  // May be empty, in which case OnNotify leaves the drawing result as it came in.
  std::function<LRESULT(NMLVCUSTOMDRAW*)> customDraw;

  // Keeps the order of arrival. The header's notifications are found under id 0, not under the
  // list's id.
  std::vector<UINT> Codes(UINT_PTR id) const {
    std::vector<UINT> out;
    for (const Note& n : notes)
      if (n.id == id) out.push_back(n.code);
    return out;
  }

  // Every notification structure begins with an NMHDR, so the code is read first and decides which
  // larger type lParam may be cast to. Text and drawing requests return before a note is made.
  // Otherwise each repaint would add entries and the exact comparisons in the tests would depend
  // on painting.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    EXPECT_EQ(hdr->idFrom, wParam);
    EXPECT_EQ(CWnd::FromHandle(hdr->hwndFrom)->GetDlgCtrlID(), static_cast<int>(wParam));
    if (hdr->code == LVN_GETDISPINFO) {
      auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
      ++dispInfoCalls;
      maxRowAsked = std::max(maxRowAsked, info->item.iItem);
      // Combines the row's value with the column, so value 99999 in column 1 reads "99999-1" and
      // shows which cell was asked for.
      const std::string text = fmt::format("{}-{}", rows[static_cast<std::size_t>(info->item.iItem)], info->item.iSubItem);
      // The buffer belongs to the caller. The size limit includes the terminator, so a longer text
      // is cut rather than written past the end.
      std::snprintf(info->item.pszText, static_cast<std::size_t>(info->item.cchTextMax), "%s", text.c_str());
      return TRUE;
    }
    if (hdr->code == NM_CUSTOMDRAW) {
      if (hdr->idFrom == kListId && customDraw) *result = customDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      return TRUE;
    }
    Note n{wParam, hdr->code, -1, 0, 0, 0};
    if (hdr->code == TVN_ENDLABELEDIT) {
      auto* di = reinterpret_cast<NMTVDISPINFO*>(lParam);
      // A null text pointer is how a cancelled edit is told apart from an empty text.
      labelEnds.push_back(di->item.pszText != nullptr ? std::string(di->item.pszText) : "<cancel>");
      auto* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(hdr->hwndFrom));
      // Looked up during the notification, to show whether the editor is still open at the moment
      // the parent is asked.
      editorTextAtEnd = tree->GetEditControl() != nullptr ? tree->GetEditControl()->GetWindowText() : "<none>";
      *result = labelAnswer;
    }
    if (hdr->idFrom == kListId && (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_COLUMNCLICK)) {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
      // A column click reports its column in iSubItem, so that is stored in the place of the row.
      n.item = hdr->code == LVN_COLUMNCLICK ? nm->iSubItem : nm->iItem;
      n.newState = nm->uNewState;
      n.oldState = nm->uOldState;
      n.param = nm->lParam;
    } else if (hdr->idFrom == kListId && (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK)) {
      n.item = reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem;
    } else if (hdr->idFrom == kTreeId && (hdr->code == TVN_SELCHANGING || hdr->code == TVN_SELCHANGED)) {
      auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
      n.param = nm->itemNew.lParam;
      // This is 0 when nothing was selected before, so the tests give their items params from 1
      // upwards.
      n.item = static_cast<int>(nm->itemOld.lParam);
      n.newState = nm->action;
      // Only the question before the change can be refused. By TVN_SELCHANGED the selection has
      // already moved.
      if (hdr->code == TVN_SELCHANGING) *result = veto;
    }
    notes.push_back(n);
    return TRUE;
  }
};

struct Lists : ::testing::Test {
  TreeListParent parent;
  // The window is made visible because the tests paint and click its child controls.
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
};

TEST_F(Lists, OwnerDataShowsAHundredThousandRowsAskingOnlyForVisibleCells) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 400, 300), &parent, kListId));
  list.InsertColumn(0, "代码", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "名称", LVCFMT_RIGHT, 80);
  parent.rows.resize(100000);
  for (int i = 0; i < 100000; ++i) parent.rows[static_cast<std::size_t>(i)] = i;
  // Given after rows is filled, because from here on the list may ask for any of these positions.
  list.SetItemCountEx(100000);
  EXPECT_EQ(list.GetItemCount(), 100000);
  // Painting is what triggers the text requests, so the counters are checked after it.
  uitest::Grab(parent);
  EXPECT_GT(parent.dispInfoCalls, 0);
  // The limits are loose on purpose: row height depends on the style, but a window 300 pixels high
  // shows far fewer than 100 rows.
  EXPECT_LT(parent.maxRowAsked, 100);  // only the rows on the screen were asked for
  EXPECT_LT(parent.dispInfoCalls, 1000);
  // This row is not on the screen, so its text has to come through a request made for this call.
  EXPECT_EQ(list.GetItemText(99999, 1), "99999-1");
  EXPECT_GT(list.GetCountPerPage(), 5);
  EXPECT_LT(list.GetCountPerPage(), 40);

  ASSERT_TRUE(list.EnsureVisible(99999, FALSE));
  parent.maxRowAsked = -1;
  uitest::Grab(parent);
  EXPECT_EQ(parent.maxRowAsked, 99999);
  EXPECT_GE(list.GetTopIndex(), 99999 - list.GetCountPerPage());

  // The owner sorts its rows on the column click; the list shows them through its callback.
  QHeaderView* header = static_cast<QTreeView*>(list.GetWidget())->header();
  list.GetHeaderCtrl();
  // The columns cover 0 to 80 and 80 to 160, so x = 120 falls into the second one and is reported
  // as column 1.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(120, header->height() / 2));
  ASSERT_EQ(parent.Codes(kListId).size(), 1u);
  EXPECT_EQ(parent.notes[0].code, LVN_COLUMNCLICK);
  EXPECT_EQ(parent.notes[0].item, 1);
  // The list keeps no text of its own, so reordering the owner's rows is the whole sort: position
  // 0 now holds 99999.
  std::reverse(parent.rows.begin(), parent.rows.end());
  list.Invalidate();
  EXPECT_EQ(list.GetItemText(0, 0), "99999-0");
  EXPECT_FALSE(list.SortItems([](LPARAM, LPARAM, LPARAM) { return 0; }, 0));  // owner data sorts in the owner
}

TEST_F(Lists, RowsTakeTheSetHeightAndTheStylesAgainAtZero) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER, CRect(0, 0, 400, 300),
                          &parent, kListId));
  list.InsertColumn(0, "代码", LVCFMT_LEFT, 80);
  parent.rows = {0, 1, 2, 3};
  list.SetItemCountEx(4);
  CRect styleRow;
  // Measured before any height is set, to have the style's own value for the last round.
  ASSERT_TRUE(list.GetItemRect(1, &styleRow, LVIR_BOUNDS));
  // Zero comes last, after two explicit heights, so it shows that the setting is really taken
  // back.
  for (int height : {20, 31, 0}) {
    SCOPED_TRACE(height);
    list.SetRowHeight(height);
    const int expected = height > 0 ? height : styleRow.Height();
    CRect row;
    ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_BOUNDS));
    EXPECT_EQ(row.Height(), expected);
    // Without a header the rows start at y = 0. At height 31 row 2 begins at 62, and the hit test
    // below at y = 94 lands in row 3, which begins at 93.
    EXPECT_EQ(row.top, 2 * expected);
    // The division drops a partly visible row, so just the rows that fit completely are counted.
    EXPECT_EQ(list.GetCountPerPage(), static_cast<QTreeView*>(list.GetWidget())->viewport()->height() / expected);
    EXPECT_EQ(list.HitTest(CPoint(5, 3 * expected + 1)), 3);
  }
}

TEST_F(Lists, SortItemsOrdersByTheCallbackAndSelectionMovesWithItsRow) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &parent, kListId));
  list.InsertColumn(0, "代码", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "现价", LVCFMT_RIGHT, 80);
  const int prices[] = {1230, 560, 4410, 90};
  for (int i = 0; i < 4; ++i) {
    list.InsertItem(i, fmt::format("60000{}", i));
    list.SetItemText(i, 1, fmt::format("{}", prices[i]));
    // The sort callback receives these item data values, not row numbers or texts, so the price
    // itself is stored.
    list.SetItemData(i, static_cast<UINT_PTR>(prices[i]));
  }
  list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Selecting row 2 above leaves a note. Clearing it makes sure that any note left at the end
  // comes from sorting.
  parent.notes.clear();
  int calls = 0;
  // The sort callback captures nothing, so it reaches the counter through a static pointer, which
  // needs no capture.
  static int* counter = nullptr;
  counter = &calls;
  ASSERT_TRUE(list.SortItems(
      [](LPARAM a, LPARAM b, LPARAM descending) {
        ++*counter;
        // The 1 passed as the last argument asks for descending order, so b - a puts 4410 first,
        // followed by 1230, 560 and 90.
        return static_cast<int>(descending ? b - a : a - b);
      },
      1));
  EXPECT_GT(calls, 0);
  std::vector<std::string> codes;
  for (int i = 0; i < 4; ++i) codes.push_back(list.GetItemText(i, 0));
  EXPECT_EQ(codes, (std::vector<std::string>{"600002", "600000", "600001", "600003"}));
  // The selected row was number 2 with price 4410. It is now row 0 and has brought its selection
  // and data along.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(list.GetItemData(0), 4410u);
  EXPECT_TRUE(parent.notes.empty());  // sorting changes no item state
}

TEST_F(Lists, ClicksAndSelectionArriveWithIdsCodesAndStates) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 400, 300), &parent, kListId));
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  list.InsertColumn(0, "名称", LVCFMT_LEFT, 120);
  for (int i = 0; i < 3; ++i) {
    list.InsertItem(i, fmt::format("行{}", i));
    list.SetItemData(i, static_cast<UINT_PTR>(10 * (i + 1)));
  }
  // Only the notes from the clicks below should remain.
  parent.notes.clear();
  QWidget* viewport = static_cast<QTreeView*>(list.GetWidget())->viewport();
  CRect r1;
  ASSERT_TRUE(list.GetItemRect(1, &r1, LVIR_BOUNDS));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(r1.left + 5, r1.top + 2));
  CRect r2;
  list.GetItemRect(2, &r2, LVIR_BOUNDS);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(r2.left + 5, r2.top + 2));
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(r2.left + 5, r2.top + 2));

  std::vector<std::tuple<UINT, int, UINT, UINT, LPARAM>> got;
  for (const auto& n : parent.notes) got.emplace_back(n.code, n.item, n.newState, n.oldState, n.param);
  // Five entries are compared exactly. The double click may add several more, so of those only the
  // last is checked.
  ASSERT_GE(got.size(), 5u);
  EXPECT_EQ(got[0], std::make_tuple(LVN_ITEMCHANGED, 1, LVIS_SELECTED | LVIS_FOCUSED, 0u, LPARAM{20}));
  // OnNotify fills just the item for clicks, which is why the states and the param are 0.
  EXPECT_EQ(got[1], std::make_tuple(NM_CLICK, 1, 0u, 0u, LPARAM{0}));
  // The second click first reports that row 1 lost its selection and then that row 2 gained it.
  // Swapping the two would break this check.
  EXPECT_EQ(got[2], std::make_tuple(LVN_ITEMCHANGED, 1, 0u, static_cast<UINT>(LVIS_SELECTED), LPARAM{20}));
  EXPECT_EQ(got[3], std::make_tuple(LVN_ITEMCHANGED, 2, LVIS_SELECTED | LVIS_FOCUSED, 0u, LPARAM{30}));
  EXPECT_EQ(got[4], std::make_tuple(NM_CLICK, 2, 0u, 0u, LPARAM{0}));
  EXPECT_EQ(std::get<0>(got.back()), NM_DBLCLK);
  EXPECT_EQ(std::get<1>(got.back()), 2);
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  POSITION pos = list.GetFirstSelectedItemPosition();
  // The position is passed by reference and moved on. It becomes null after the last selected row,
  // here after the first call.
  EXPECT_EQ(list.GetNextSelectedItem(pos), 2);
  EXPECT_EQ(pos, nullptr);
}

TEST_F(Lists, CustomDrawColoursCellsAndSkipsDefaultWhereTheOwnerDraws) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 400, 300), &parent, kListId));
  list.InsertColumn(0, "a", LVCFMT_LEFT, 100);
  list.InsertColumn(1, "b", LVCFMT_LEFT, 100);
  list.InsertItem(0, "涨");
  list.InsertItem(1, "跌");
  std::vector<DWORD> stages;
  // Custom draw is a chain of questions: the reply for the whole list asks for the rows, the reply
  // for a row asks for its cells. A cell's stage carries the CDDS_SUBITEM bit, so it equals
  // neither constant tested first and falls through to the column check. Leaving out either reply
  // would stop the chain before the cells.
  parent.customDraw = [&](NMLVCUSTOMDRAW* cd) -> LRESULT {
    stages.push_back(cd->nmcd.dwDrawStage);
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    if (cd->iSubItem == 1) {  // the owner paints the second column itself
      CDC::FromHandle(cd->nmcd.hdc)->FillSolidRect(&cd->nmcd.rc, RGB(0, 0, 200));
      // Tells the list not to paint over the fill with its own background and text.
      return CDRF_SKIPDEFAULT;
    }
    cd->clrTextBk = cd->nmcd.dwItemSpec == 0 ? RGB(200, 0, 0) : RGB(0, 160, 0);
    return CDRF_DODEFAULT;
  };
  // Grabbing paints at once, so afterwards both the picture and the recorded stages are ready.
  const QImage img = list.GetWidget()->grab().toImage();
  QWidget* viewport = static_cast<QTreeView*>(list.GetWidget())->viewport();
  // Item rectangles are relative to the viewport, the picture to the whole control. This offset,
  // for instance a frame's width, converts between them.
  const QPoint origin = viewport->mapTo(list.GetWidget(), QPoint(0, 0));
  CRect r0;
  CRect r1;
  list.GetSubItemRect(0, 1, LVIR_BOUNDS, r0);
  list.GetItemRect(1, &r1, LVIR_BOUNDS);
  // The sample points avoid the text: x = 95 is near the right end of the 100 pixel column, and
  // one pixel below the row's top lies above the letters.
  auto at = [&](int x, int y) { return uitest::PixelOf(img.convertToFormat(QImage::Format_RGB32), origin.x() + x, origin.y() + y); };
  EXPECT_EQ(at(95, r0.top + 1), RGB(200, 0, 0));
  EXPECT_EQ(at(95, r1.top + 1), RGB(0, 160, 0));
  EXPECT_EQ(at(r0.left + 50, r0.top + 1), RGB(0, 0, 200));
  ASSERT_FALSE(stages.empty());
  EXPECT_EQ(stages[0], CDDS_PREPAINT);
  EXPECT_NE(std::find(stages.begin(), stages.end(), CDDS_ITEMPREPAINT | CDDS_SUBITEM), stages.end());
}

// A row shows its small image before its first cell, drawn by the list or under custom draw.
TEST_F(Lists, ARowShowsItsSmallImageBeforeItsFirstCell) {
  for (const bool customDraw : {false, true}) {
    SCOPED_TRACE(customDraw);
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 300, 200), &parent, kListId));
    list.InsertColumn(0, "a", LVCFMT_LEFT, 200);
    std::vector<CImage> images(2);
    for (int i = 0; i < 2; ++i) {
      QImage square(16, 16, QImage::Format_ARGB32);
      // Image 0 is red and image 1 blue, so the colour found tells which image was drawn.
      square.fill(i == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
      images[static_cast<std::size_t>(i)].SetQImage(square);
    }
    list.SetSmallImages(images);
    list.InsertItem(LVIF_TEXT | LVIF_IMAGE, 0, "甲", 0, 0, 1, 0);
    list.InsertItem(LVIF_TEXT | LVIF_IMAGE, 1, "乙", 0, 0, 7, 0);  // outside the list: none
    EXPECT_EQ(list.GetItemImage(0), 1);
    // With the flag set, the first stage asks for row drawing, which sends the rows down the
    // custom draw path. The other stages stay with the default, so both rounds must look the same.
    parent.customDraw = [&](NMLVCUSTOMDRAW* cd) -> LRESULT {
      return customDraw && cd->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    };
    QWidget* viewport = static_cast<QTreeView*>(list.GetWidget())->viewport();
    const QPoint origin = viewport->mapTo(list.GetWidget(), QPoint(0, 0));
    // Takes a new picture on every call, so the image change further down is seen. Scanning 24
    // pixels leaves room for the 16 pixel image and a style margin. The result for "no image" has
    // its top byte set, which no RGB value has.
    auto pixel = [&](int row) {
      CRect r;
      list.GetItemRect(row, &r, LVIR_BOUNDS);
      const QImage img = list.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      // The middle of the image's place, whatever the style's margin before it.
      for (int x = r.left; x < r.left + 24; ++x)
        if (const COLORREF c = uitest::PixelOf(img, origin.x() + x, origin.y() + (r.top + r.bottom) / 2);
            c == RGB(0, 0, 255) || c == RGB(255, 0, 0))
          return c;
      return COLORREF(0xFFFFFFFF);
    };
    EXPECT_EQ(pixel(0), RGB(0, 0, 255));
    EXPECT_EQ(pixel(1), COLORREF(0xFFFFFFFF));
    list.SetItemImage(1, 0);
    EXPECT_EQ(pixel(1), RGB(255, 0, 0));
    // The lambda refers to variables of this round, so it is removed before they go.
    parent.customDraw = nullptr;
  }
}

TEST_F(Lists, HeaderTrackingReachesTheListAndThenItsParent) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &parent, kListId));
  list.InsertColumn(0, "a", LVCFMT_LEFT, 100);
  list.InsertColumn(1, "b", LVCFMT_LEFT, 100);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  HDHITTESTINFO hit;
  // Column 0 ends at x = 100, and a divider counts for the column on its left, hence 0. The point
  // at 150 is well inside column 1.
  hit.pt = CPoint(100, 5);
  EXPECT_EQ(header->HitTest(&hit), 0);
  EXPECT_EQ(hit.flags, HHT_ONDIVIDER);
  hit.pt = CPoint(150, 5);
  EXPECT_EQ(header->HitTest(&hit), 1);
  EXPECT_EQ(hit.flags, HHT_ONHEADER);
  QWidget* hv = static_cast<QTreeView*>(list.GetWidget())->header()->viewport();
  const int y = hv->height() / 2;
  // Dragging the divider from 100 to 130 widens column 0 by 30 pixels, from 100 to 130.
  QTest::mousePress(hv, Qt::LeftButton, {}, QPoint(100, y));
  QTest::mouseMove(hv, QPoint(130, y));
  QTest::mouseRelease(hv, Qt::LeftButton, {}, QPoint(130, y));
  const auto codes = parent.Codes(0);  // the header's own id
  ASSERT_FALSE(codes.empty());
  // Only the first and last codes are fixed, because the number of tracking notes in between may
  // vary.
  EXPECT_EQ(codes.front(), HDN_BEGINTRACK);
  EXPECT_EQ(codes.back(), HDN_ENDTRACK);
  EXPECT_EQ(list.GetColumnWidth(0), 130);
}

TEST_F(Lists, TreeSelectionNotificationsCarryOldAndNewItemsAndCanBeVetoed) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES, CRect(0, 0, 400, 300),
                          &parent, kTreeId));
  HTREEITEM root = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "技术指标", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
  HTREEITEM b = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "乙", 0, 0, 0, 0, 3, root, TVI_LAST);
  // Inserted last but placed with TVI_FIRST, so it comes before its sibling. The params 1, 3 and 2
  // identify root, b and a in the log.
  HTREEITEM a = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "甲", 0, 0, 0, 0, 2, root, TVI_FIRST);
  EXPECT_EQ(tree.GetChildItem(root), a);
  EXPECT_EQ(tree.GetNextSiblingItem(a), b);
  EXPECT_EQ(tree.GetParentItem(b), root);
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_TRUE(parent.notes.empty());  // inserting selects nothing

  ASSERT_TRUE(tree.SelectItem(root));
  // The children need to be showing before their rectangles can be used for clicks.
  tree.Expand(root, TVE_EXPAND);
  CRect rb;
  ASSERT_TRUE(tree.GetItemRect(b, &rb, TRUE));
  QWidget* viewport = static_cast<QTreeWidget*>(tree.GetWidget())->viewport();
  // 30 pixels to the right passes the check box, so the click selects the item instead of turning
  // the box.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(rb.left + 30, rb.top + 2));
  EXPECT_EQ(tree.GetSelectedItem(), b);
  // Set only now, so the earlier selections go through and just the coming click is refused.
  parent.veto = 1;
  CRect ra;
  tree.GetItemRect(a, &ra, TRUE);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(ra.left + 30, ra.top + 2));
  EXPECT_EQ(tree.GetSelectedItem(), b);  // the parent kept the selection

  std::vector<std::tuple<UINT, LPARAM, int, UINT>> got;
  for (const auto& n : parent.notes)
    if (n.code == TVN_SELCHANGING || n.code == TVN_SELCHANGED) got.emplace_back(n.code, n.param, n.item, n.newState);
  // Selection by code is reported as TVC_UNKNOWN, by mouse as TVC_BYMOUSE. The refused click has a
  // question but no TVN_SELCHANGED after it.
  const std::vector<std::tuple<UINT, LPARAM, int, UINT>> expected{
      {TVN_SELCHANGING, 1, 0, TVC_UNKNOWN}, {TVN_SELCHANGED, 1, 0, TVC_UNKNOWN}, {TVN_SELCHANGING, 3, 1, TVC_BYMOUSE},
      {TVN_SELCHANGED, 3, 1, TVC_BYMOUSE},  {TVN_SELCHANGING, 2, 3, TVC_BYMOUSE}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(parent.Codes(kTreeId).back(), NM_CLICK);

  tree.SetCheck(b, TRUE);
  EXPECT_TRUE(tree.GetCheck(b));
  // The check state is kept as a state image number in bits 12 to 15: checked is 2, and 2 << 12 is
  // 0x2000.
  EXPECT_EQ(tree.GetItemState(b, TVIS_STATEIMAGEMASK), 0x2000u);
  EXPECT_EQ(tree.GetItemData(b), 3u);
}

TEST_F(Lists, TreeExpandingByUserIsAskedAndDeletionAnnouncesEveryItem) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 400, 300), &parent, kTreeId));
  HTREEITEM root = tree.InsertItem("根");
  tree.InsertItem("子", root);
  tree.Expand(root, TVE_EXPAND);  // by code: no notification
  EXPECT_TRUE(parent.Codes(kTreeId).empty());
  tree.Expand(root, TVE_COLLAPSE);
  // Goes straight to the Qt widget, past the control's own Expand, and is therefore announced like
  // a user's action.
  static_cast<QTreeWidget*>(tree.GetWidget())->expandItem(tree.ItemOf(root));  // as the user's click does
  EXPECT_EQ(parent.Codes(kTreeId), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
  parent.notes.clear();
  tree.DeleteAllItems();
  // One notification for the root and one for its child, although a single call removed both.
  EXPECT_EQ(parent.Codes(kTreeId), (std::vector<UINT>{TVN_DELETEITEM, TVN_DELETEITEM}));
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(Lists, ATreeClickOnACheckBoxIsFoundAtTheMessagePosition) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 400, 300), &parent, kTreeId));
  tree.InsertItem("甲");
  const HTREEITEM second = tree.InsertItem("乙");
  CRect r;
  ASSERT_TRUE(tree.GetItemRect(second, &r, TRUE));
  QWidget* viewport = static_cast<QTreeWidget*>(tree.GetWidget())->viewport();
  // The box sits at the start of the item's rectangle, so 6 pixels in and half way down hits it.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(r.left + 6, r.top + r.Height() / 2));
  ASSERT_EQ(parent.Codes(kTreeId).back(), NM_CLICK);
  // The position is in screen coordinates, with x in the low and y in the high word. The macros
  // keep the sign, which matters on a screen left of or above the main one. HitTest needs client
  // coordinates, hence the conversion.
  const DWORD pos = GetMessagePos();
  CPoint at(GET_X_LPARAM(pos), GET_Y_LPARAM(pos));
  tree.ScreenToClient(&at);
  UINT flags = 0;
  EXPECT_EQ(tree.HitTest(at, &flags), second);
  EXPECT_EQ(flags, TVHT_ONITEMSTATEICON);
  EXPECT_TRUE(tree.GetCheck(second)) << "the box turned before the parent heard of the click";
}

TEST_F(Lists, TreeLabelEditorEndsOnEnterWithTheTextAndOnEscWithout) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS, CRect(0, 0, 400, 300), &parent, kTreeId));
  HTREEITEM item = tree.InsertItem("自选股");
  CEdit* edit = tree.EditLabel(item);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(parent.Codes(kTreeId), (std::vector<UINT>{TVN_BEGINLABELEDIT}));
  EXPECT_EQ(edit->GetWindowText(), "自选股");
  QTest::keyClicks(edit->GetWidget(), "x");  // the text starts selected: typing replaces it
  QTest::keyClick(edit->GetWidget(), Qt::Key_Return);
  // Runs whatever the key press left in the queue before the results are checked.
  QApplication::processEvents();
  EXPECT_EQ(parent.labelEnds, (std::vector<std::string>{"x"}));
  EXPECT_EQ(parent.editorTextAtEnd, "x");  // the editor was still open for the parent
  EXPECT_EQ(tree.GetEditControl(), nullptr);
  EXPECT_EQ(tree.GetItemText(item), "自选股");  // a zero answer keeps the old text

  parent.labelAnswer = 1;
  edit = tree.EditLabel(item);
  edit->SetWindowText("新名");
  // FALSE means finish without cancelling, so the text goes to the parent, whose answer of 1 lets
  // it replace the old one.
  EXPECT_TRUE(tree.EndEditLabelNow(FALSE));
  EXPECT_EQ(tree.GetItemText(item), "新名");
  edit = tree.EditLabel(item);
  edit->SetWindowText("别名");
  QTest::keyClick(edit->GetWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(parent.labelEnds.back(), "<cancel>");
  EXPECT_EQ(tree.GetItemText(item), "新名");
  EXPECT_FALSE(tree.EndEditLabelNow(FALSE));  // nothing open

  // An item deleted while its editor is open ends the edit without a word.
  tree.EditLabel(item);
  tree.DeleteItem(item);
  // Counted after the deletion, to judge the next call alone: it still finds an edit to end and
  // returns TRUE, but adds no entry.
  const std::size_t ends = parent.labelEnds.size();
  EXPECT_TRUE(tree.EndEditLabelNow(FALSE));
  EXPECT_EQ(parent.labelEnds.size(), ends);
}

TEST_F(Lists, MultiColumnListBoxRunsItsItemsDownAndIntoTheNextColumn) {
  CListBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_MULTICOLUMN, CRect(0, 0, 300, 60), &parent, 1001));
  // The remainder keeps the code at six digits, so all entries have nearly the same width: item 11
  // reads "(600001)股票11".
  for (int i = 0; i < 12; ++i) box.AddString(fmt::format("(60000{})股票{}", i % 10, i));
  auto* view = static_cast<QListWidget*>(box.GetWidget());
  const QRect first = view->visualItemRect(view->item(0));
  const QRect second = view->visualItemRect(view->item(1));
  const QRect last = view->visualItemRect(view->item(11));
  EXPECT_EQ(second.left(), first.left());
  EXPECT_GT(second.top(), first.top());
  // Twelve rows do not fit into a height of 60 pixels, so the last item has to stand in a column
  // further right.
  EXPECT_GT(last.left(), first.left());  // past the first column
}

}  // namespace

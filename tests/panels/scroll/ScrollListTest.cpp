// The scrolling list base: bar placement, the row arithmetic, wheel, keys and caption buttons;
// the scroll host and its viewport.
#include <gtest/gtest.h>

#include <vector>

#include "panels/scroll/BlockL2Scroll.h"
#include "panels/scroll/BlockScrollHost.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WndImpl.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

// Drives a scrolling list and a scrolling host through window messages and direct handler calls,
// then reads their public fields. The list scrolls in whole rows: the size gives the visible rows,
// UpdateScrollBar turns them and the row count into the largest first row, and wheel, keys and bar
// codes move the first row within that range. The host scrolls in pixels and moves its content
// window inside a viewport. Both fixtures create a top window and set it as the owner view before
// they create the window under test.
constexpr int kRow = 20;

class RowList : public CBlockL2Scroll {
 public:
  RowList() : CBlockL2Scroll(nullptr) {}
  int GetRowHeight() override { return kRow; }
  int GetRowCount() override { return rows; }
  void OnScrolled() override { ++scrolled; }
  // The comma expression records the id and then yields TRUE, so the command counts as handled.
  BOOL OnMenuCommand(UINT id, int) override { return commands.push_back(id), TRUE; }
  int rows = 0;
  int scrolled = 0;
  std::vector<UINT> commands;
};

struct ListWindow : ::testing::Test {
  // Declared before the list that points to it, so it is destroyed after the list.
  FakeOwnerView view;
  RowList list;
  void SetUp() override {
    ASSERT_TRUE(view.CreateTop());
    list.m_pOwnerView = &view;
    ASSERT_TRUE(list.Create(nullptr));
  }
  // Sizes the list so that exactly `fit` rows fit below the title strip.
  void SizeForRows(int width, int fit) {
    list.MoveWindow(0, 0, width, 10);  // learns the title height
    // The spare half row must not count: for five rows the body is 110 pixels high, and 110 / 20
    // gives 5. The title height comes from the call above, so the two moves cannot be swapped.
    list.MoveWindow(0, 0, width, list.m_nTitleHeight + fit * kRow + kRow / 2);
  }
};

TEST_F(ListWindow, OneMoreRowThanFitsShowsTheBarAndNarrowsTheRows) {
  SizeForRows(200, 5);
  list.rows = 5;
  list.UpdateScrollBar(TRUE);
  EXPECT_EQ(list.m_nVisibleRows, 5);
  EXPECT_FALSE(list.m_bBarShown);
  EXPECT_EQ(list.m_rcClient.right, 200);
  EXPECT_EQ(list.m_nMaxFirstRow, 0);

  list.rows = 6;
  list.UpdateScrollBar(TRUE);
  EXPECT_TRUE(list.m_bBarShown);
  // The bar takes 11 pixels and a gap of 2 lies beside it, which leaves 187 for the rows.
  EXPECT_EQ(list.m_rcClient.right, 200 - 11 - 2);
  EXPECT_EQ(list.m_rcClient.top, list.m_nTitleHeight);
  EXPECT_EQ(list.m_rcExtraCopy.bottom, list.m_nTitleHeight);
  // Six rows with five visible leave one position to scroll to. The bar gets the same numbers, a
  // maximum of 1 and a page of 5.
  EXPECT_EQ(list.m_nMaxFirstRow, 1);
  CRect bar;
  list.m_scrollBar.GetWindowRect(&bar);
  EXPECT_EQ(bar.Width(), 11);
  EXPECT_EQ(bar.Height(), list.m_rcDraw.Height() - list.m_nTitleHeight);
  EXPECT_EQ(list.m_scrollBar.GetInfo().nMax, 1);
  EXPECT_EQ(list.m_scrollBar.GetInfo().nPage, 5u);

  // Rows shrinking below the first row pull it back, and the bar goes.
  list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
  EXPECT_EQ(list.m_nFirstRow, 1);
  list.rows = 3;
  list.UpdateScrollBar(TRUE);
  // Three rows fit into five, so the largest first row is 0 and the old position 1 would leave an
  // empty line at the end.
  EXPECT_EQ(list.m_nFirstRow, 0);
  EXPECT_FALSE(list.m_bBarShown);
  list.m_scrollBar.GetWindowRect(&bar);
  EXPECT_TRUE(bar.IsRectEmpty());
}

TEST_F(ListWindow, ANarrowPanelNeverShowsTheBarAndALowBodyCountsOneRow) {
  list.rows = 1000;
  // The panel must be wider than the bar's 11 pixels: 11 still shows none, while 12 below does.
  for (const int width : {5, 11}) {
    SizeForRows(width, 3);
    list.UpdateScrollBar(TRUE);
    EXPECT_FALSE(list.m_bBarShown) << width;
  }
  SizeForRows(12, 3);
  list.UpdateScrollBar(TRUE);
  EXPECT_TRUE(list.m_bBarShown);

  list.MoveWindow(0, 0, 200, list.m_nTitleHeight + kRow / 2);
  // The body is 10 pixels high and holds no whole row, yet the count stays at 1, so a page is
  // never zero rows here.
  EXPECT_EQ(list.m_nVisibleRows, 1);
}

TEST_F(ListWindow, WheelAndScrollCodes) {
  SizeForRows(200, 4);
  list.rows = 4;
  list.UpdateScrollBar(TRUE);
  EXPECT_FALSE(list.OnMouseWheel(0, -120, 0, 0));  // no bar: not handled

  list.rows = 20;
  list.UpdateScrollBar(TRUE);
  ASSERT_EQ(list.m_nMaxFirstRow, 16);
  // The wheel is handled whenever the bar is shown, even if the list cannot move. At row 0 an
  // upward turn changes nothing, so OnScrolled is not called either.
  EXPECT_TRUE(list.OnMouseWheel(0, 60, 0, 0));
  EXPECT_EQ(list.m_nFirstRow, 0);
  EXPECT_EQ(list.scrolled, 0);
  // A notch is 120 and moves one row: -240 goes down two rows, in one move with a single
  // OnScrolled call.
  EXPECT_TRUE(list.OnMouseWheel(0, -240, 0, 0));
  EXPECT_EQ(list.m_nFirstRow, 2);
  EXPECT_EQ(list.scrolled, 1);
  EXPECT_EQ(list.m_scrollBar.GetScrollPos(), 2);
  EXPECT_TRUE(list.OnMouseWheel(0, 600, 0, 0));  // clamped at the top
  EXPECT_EQ(list.m_nFirstRow, 0);

  struct Step {
    UINT code;
    int pos;
    int want;
  };
  // The steps build on each other from row 0, with a page of 4 and a limit of 16: 0 + 1 is 1, + 4
  // is 5, - 1 is 4, - 4 is 0. SB_THUMBPOSITION with 3 leaves row 9 in place, because dragging is
  // followed through SB_THUMBTRACK alone.
  const Step steps[] = {{SB_LINEDOWN, 0, 1},   {SB_PAGEDOWN, 0, 5},  {SB_LINEUP, 0, 4},  {SB_PAGEUP, 0, 0},
                        {SB_LINEUP, 0, 0},     {SB_BOTTOM, 0, 16},   {SB_PAGEDOWN, 0, 16}, {SB_TOP, 0, 0},
                        {SB_THUMBTRACK, 9, 9}, {SB_THUMBPOSITION, 3, 9}, {SB_ENDSCROLL, 0, 9}};
  for (const Step& s : steps) {
    // Without a bar pointer the position argument is used.
    list.OnVScroll(s.code, static_cast<UINT>(s.pos), nullptr);
    EXPECT_EQ(list.m_nFirstRow, s.want) << s.code;
  }
  // The thumb track of a bar window reads the bar's own position.
  list.m_scrollBar.SetScrollPos(12, FALSE);
  // The argument says 3 but the bar stands at 12, and the bar wins.
  list.OnVScroll(SB_THUMBTRACK, 3, &list.m_scrollBar);
  EXPECT_EQ(list.m_nFirstRow, 12);
}

TEST_F(ListWindow, UpAndDownPageAndMoveOneRowWithCtrl) {
  SizeForRows(200, 4);
  list.rows = 20;
  list.UpdateScrollBar(TRUE);
  // The noted modifiers stay in force until the next call, so the state is cleared before the
  // plain keys and again after the Ctrl part.
  wndlayer::NoteModifiers({});
  EXPECT_TRUE(list.OnKeyDown(VK_DOWN));
  EXPECT_EQ(list.m_nFirstRow, 4);
  EXPECT_TRUE(list.OnKeyDown(VK_END));
  EXPECT_EQ(list.m_nFirstRow, 16);
  EXPECT_TRUE(list.OnKeyDown(VK_UP));
  EXPECT_EQ(list.m_nFirstRow, 12);
  wndlayer::NoteModifiers(Qt::ControlModifier);
  EXPECT_TRUE(list.OnKeyDown(VK_UP));
  EXPECT_EQ(list.m_nFirstRow, 11);
  EXPECT_TRUE(list.OnKeyDown(VK_DOWN));
  EXPECT_EQ(list.m_nFirstRow, 12);
  wndlayer::NoteModifiers({});
  EXPECT_TRUE(list.OnKeyDown(VK_HOME));
  EXPECT_EQ(list.m_nFirstRow, 0);
  EXPECT_FALSE(list.OnKeyDown(VK_F5));
}

TEST_F(ListWindow, OverlappingCaptionButtonsBothFireInOrder) {
  SizeForRows(200, 4);
  // The command is 56001 plus the button's index, so index 3 gives 56004 and index 9 gives 56010.
  // At x = 35 the click lies in both of the first two rectangles, and both commands are sent in
  // index order.
  list.m_rcCaptionButtons[0] = CRect(0, 0, 40, 16);
  list.m_rcCaptionButtons[3] = CRect(30, 0, 70, 16);
  list.m_rcCaptionButtons[9] = CRect(100, 0, 140, 16);
  list.OnLButtonUp(0, 35, 5);
  EXPECT_EQ(list.commands, (std::vector<UINT>{56001, 56004}));
  list.commands.clear();
  list.OnLButtonUp(0, 139, 15);
  list.OnLButtonUp(0, 140, 5);  // the right edge is outside
  EXPECT_EQ(list.commands, (std::vector<UINT>{56010}));
}

// Content of a given size that records what its host passes on.
class BigContent : public CBlockEx {
 public:
  BigContent() : CBlockEx(nullptr) {}
  int GetContentRows() override { return height; }
  int GetContentWidth() override { return width; }
  LRESULT OnHostMessage(WPARAM key, LPARAM value) override {
    got.push_back({static_cast<int>(key), value});
    // An arbitrary answer that lets a test see the content's result come back through the host.
    return 7;
  }
  int height = 600;
  int width = 500;
  std::vector<std::pair<int, LPARAM>> got;
};

struct HostWindow : ::testing::Test {
  FakeOwnerView view;
  // The host owns this object through its unique_ptr; the raw pointer is kept for inspection and
  // is valid as long as the host holds it. It must be declared before the host, whose initializer
  // uses it.
  BigContent* content = new BigContent;
  CBlockScrollHost host{nullptr, 0, std::unique_ptr<CBlockEx>(content)};
  void SetUp() override {
    ASSERT_TRUE(view.CreateTop());
    host.m_pOwnerView = &view;
    ASSERT_TRUE(host.Create(nullptr));
    host.MoveWindow(0, 0, 300, 200);
  }
  CRect ContentRect() {
    CRect rect;
    content->GetWindowRect(&rect);
    // In viewport coordinates the top left corner is the negated scroll position: scrolled by 201
    // pixels, the content's top is -201.
    host.GetViewport()->ScreenToClient(&rect);
    return rect;
  }
};

TEST_F(HostWindow, BarsPagesAndTypeByKind) {
  EXPECT_EQ(host.m_nType, 27);
  EXPECT_EQ(CBlockScrollHost(nullptr, 1, nullptr).m_nType, 28);
  EXPECT_EQ(CBlockScrollHost(nullptr, 5, nullptr).m_nType, 46);
  EXPECT_TRUE(host.m_vert.shown);
  EXPECT_TRUE(host.m_horz.shown);
  // The ranges come from the full host size of 300 by 200, giving 400 and 200, and not from the
  // client area of 289 by 189 that the bars leave.
  EXPECT_EQ(host.m_vert.maxPos, 600 - 200);
  EXPECT_EQ(host.m_horz.maxPos, 500 - 300);
  EXPECT_EQ(host.m_rcClient, CRect(0, 0, 300 - 11, 200 - 11));
  EXPECT_EQ(ContentRect(), CRect(0, 0, 500, 600));

  content->height = 100;
  content->width = 100;
  // The content's new size is taken up by this resize; both bars go and the client area regains
  // the full host.
  host.MoveWindow(0, 0, 300, 201);
  EXPECT_FALSE(host.m_vert.shown);
  EXPECT_FALSE(host.m_horz.shown);
  EXPECT_EQ(host.m_rcClient, CRect(0, 0, 300, 201));
  EXPECT_EQ(ContentRect(), CRect(0, 0, 300, 201));  // never smaller than the viewport
}

TEST_F(HostWindow, ScrollsByPixelsAndEveryResizeGoesBackToTheCorner) {
  host.OnVScroll(SB_LINEDOWN, 0, nullptr);
  host.OnVScroll(SB_PAGEDOWN, 0, nullptr);
  host.OnHScroll(SB_THUMBTRACK, 150, nullptr);
  // One pixel for the line and 200, the host's height, for the page give 201.
  EXPECT_EQ(host.m_vert.pos, 201);
  EXPECT_EQ(host.m_horz.pos, 150);
  EXPECT_EQ(host.m_vertBar.GetScrollPos(), 201);
  EXPECT_EQ(ContentRect().TopLeft(), CPoint(-150, -201));
  host.OnVScroll(SB_BOTTOM, 0, nullptr);
  EXPECT_EQ(ContentRect().top, -400);
  host.OnHScroll(SB_PAGEDOWN, 0, nullptr);
  // A page right from 150 would reach 450 and is held at the maximum of 200.
  EXPECT_EQ(host.m_horz.pos, 200);

  host.MoveWindow(0, 0, 310, 210);
  EXPECT_EQ(host.m_vert.pos, 0);
  EXPECT_EQ(host.m_horz.pos, 0);
  EXPECT_EQ(host.m_vertBar.GetScrollPos(), 0);
  EXPECT_EQ(ContentRect().TopLeft(), CPoint(0, 0));
  host.OnVScroll(SB_LINEDOWN, 0, nullptr);  // the old horizontal offset is gone too
  EXPECT_EQ(ContentRect().TopLeft(), CPoint(0, -1));
}

TEST_F(HostWindow, ParametersReachTheContentAndNoContentAnswersMinusOne) {
  int value = 3;
  EXPECT_EQ(host.SetContentParam(1, &value), 7);
  ASSERT_EQ(content->got.size(), 1u);
  EXPECT_EQ(content->got[0].first, 1);
  EXPECT_EQ(content->got[0].second, reinterpret_cast<LPARAM>(&value));
  CBlockScrollHost empty(nullptr, 0, nullptr);
  // Without content the answer is -1, which differs from the 7 the test content returns.
  EXPECT_EQ(empty.SetContentParam(0, nullptr), -1);
  EXPECT_EQ(empty.GetViewport()->GetContentHeight(), 0);
}

}  // namespace
}  // namespace quotarium::test

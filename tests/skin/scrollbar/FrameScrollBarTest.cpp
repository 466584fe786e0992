// The scroll-bar frame: its code-painted bars' geometry, arrow repeat, thumb drag, and the frame
// that takes a list's border and bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <vector>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/ScrollInfo.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/lists/TestListCtrl.h"
#include "skin/scrollbar/FrameScrollBar.h"
#include "skin/scrollbar/ScrollFrame.h"

namespace {

// Notes what its bar sends and, as an owner does, moves the bar's position by lines.
class BarOwner : public CWnd {
 public:
  struct Sent {
    UINT code;
    UINT pos;
  };
  std::vector<Sent> sent;
  CFrameScrollBar bar;
  // Reads the bar's whole state, shifts nPos by one for a line code and writes back only the
  // position, so range and page stay as the test set them. For any other code the nPos just read
  // goes back unchanged: a drag is noted here but not followed.
  void OnVScroll(UINT code, UINT pos, CWnd* from) override {
    if (from != &bar) return;
    sent.push_back({code, pos});
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (code == SB_LINEUP) info.nPos -= 1;
    if (code == SB_LINEDOWN) info.nPos += 1;
    info.fMask = SIF_POS;
    bar.SendMessage(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&info));
  }
};

class FrameBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "bars", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 300), nullptr, 0));
    // The height of 236 px is two arrows of 18 px and a track of 200 px; the y values used in the
    // tests rest on it.
    ASSERT_TRUE(owner.bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 19, 236), &owner, 101));
    // With 100 positions and a page of 10 the thumb's last position is 99 - 10 + 1 = 90, so 45
    // stands halfway.
    SetState(0, 99, 10, 45);
  }
  void TearDown() override { owner.DestroyWindow(); }
  // Sets range, page and position in one message, so the bar never sees a new range with an old
  // page. The message must answer 1 whatever position is set.
  void SetState(int min, int max, UINT page, int pos) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = min;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    EXPECT_EQ(owner.bar.SendMessage(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&info)), 1);
  }
  BarOwner owner;
};

TEST_F(FrameBarTest, ThumbLengthOffsetAndPartsFollowTheState) {
  // The page's share of the track: 200 * 10 / 100 = 20 px. That leaves 180 px of travel for 90
  // positions, 2 px each, hence the offset of 90 for position 45.
  EXPECT_EQ(owner.bar.ThumbLength(), 20);
  EXPECT_EQ(owner.bar.ThumbOffset(), 90) << "20-px thumb 90 px past the first arrow";
  // The thumb's first row is 18 + 90 = 108, yet its part rectangle starts at 109: it lies one
  // pixel inside the rows that HitTest gives to the thumb (108 to 127).
  EXPECT_EQ(owner.bar.GetPartRect(CFrameScrollBar::kThumb), CRect(0, 109, 18, 128));
  // Both sides of each border are probed: arrows at 0 to 17 and 218 to 235, the track before the
  // thumb up to 107 and after it from 128. A point outside the bar gives -1.
  const struct {
    int y, part;
  } hits[] = {{-1, -1}, {0, 0}, {17, 0}, {18, 2}, {107, 2}, {108, 5}, {127, 5}, {128, 3}, {217, 3}, {218, 1}, {235, 1}};
  for (const auto& h : hits) EXPECT_EQ(owner.bar.HitTest(5, h.y), h.part) << "y " << h.y;
  SetState(0, 9, 10, 0);
  EXPECT_EQ(owner.bar.ThumbLength(), 200) << "a page over the whole range fills the track";
  EXPECT_EQ(owner.bar.ThumbOffset(), 0);
  // 40 - 2 * 18 leaves a track of 4 px.
  owner.bar.MoveWindow(0, 0, 19, 40);
  EXPECT_EQ(owner.bar.ThumbLength(), 0) << "a track under 6 px has no thumb";
  // 30 px cannot hold two 18 px arrows, so each gets half and the border falls at 15.
  owner.bar.MoveWindow(0, 0, 19, 30);
  EXPECT_EQ(owner.bar.HitTest(5, 14), 0) << "without a track the arrows split the bar";
  EXPECT_EQ(owner.bar.HitTest(5, 15), 1);
}

TEST_F(FrameBarTest, AnArrowRepeatsOnlyWhenHeldAndStopsAtTheEnd) {
  // No WM_TIMER is sent between press and release, which stands for a release before the delay has
  // run out.
  owner.bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  owner.bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(owner.sent.empty()) << "released within 200 ms: nothing";

  // Two steps from the start: the delay timer's step takes the position from 2 to 1 and the first
  // repeat from 1 to 0. The other four ticks must send nothing. This works only because the owner
  // writes each new position back to the bar.
  SetState(0, 99, 10, 2);
  owner.bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(owner.sent.empty());
  // Timer messages are sent by hand, so the test doesn't wait for real time.
  owner.bar.SendMessage(WM_TIMER, CFrameScrollBar::kDelayTimer);  // 200 ms: the first step
  ASSERT_EQ(owner.sent.size(), 1u);
  EXPECT_EQ(owner.sent[0].code, SB_LINEUP);
  for (int tick = 0; tick < 5; ++tick) owner.bar.SendMessage(WM_TIMER, CFrameScrollBar::kRepeatTimer);
  EXPECT_EQ(owner.sent.size(), 2u) << "steps every 100 ms until the position reaches the start";
  EXPECT_EQ(owner.bar.GetState().nPos, 0);
  owner.bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));

  owner.sent.clear();
  SetState(0, 99, 10, 98);
  // y 230 lies in the second arrow, which covers 218 to 235.
  owner.bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 230));
  owner.bar.SendMessage(WM_TIMER, CFrameScrollBar::kDelayTimer);
  // x 60 is beyond the bar's 19 px. The button stays down, so the press isn't over: a tick sends
  // nothing here, and steps go on once the cursor is back.
  owner.bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 230));  // off the arrow: paused
  owner.bar.SendMessage(WM_TIMER, CFrameScrollBar::kRepeatTimer);
  EXPECT_EQ(owner.sent.size(), 1u);
  owner.bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 230));
  for (int tick = 0; tick < 5; ++tick) owner.bar.SendMessage(WM_TIMER, CFrameScrollBar::kRepeatTimer);
  EXPECT_EQ(owner.sent.size(), 2u) << "stops at nMax";
  owner.bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 230));
}

TEST_F(FrameBarTest, ADragTracksOnEveryMoveAndEndsOnceAtTheRelease) {
  // The press at 115 is 7 px into the thumb (108 to 127). Positions are reckoned from this point:
  // 20 px at 2 px per position give 45 + 10 = 55.
  owner.bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 115));  // on the thumb
  owner.bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 135));    // +20 px of 180: +10
  // The same point again still sends a message, and again with 55: the movement isn't added up
  // from one move to the next.
  owner.bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 135));
  owner.bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 400));    // clamped at 90
  // A double click in the middle of the drag is answered with 1 but neither ends the drag nor
  // sends anything; the count of four below would show it.
  EXPECT_EQ(owner.bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 400)), 1);
  owner.bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 400));
  ASSERT_EQ(owner.sent.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(owner.sent[static_cast<std::size_t>(i)].code, SB_THUMBTRACK);
  EXPECT_EQ(owner.sent[0].pos, 55u);
  EXPECT_EQ(owner.sent[1].pos, 55u);
  EXPECT_EQ(owner.sent[2].pos, 90u);
  EXPECT_EQ(owner.sent[3].code, SB_THUMBPOSITION);
  EXPECT_EQ(owner.sent[3].pos, 90u);
  // -1 marks that no drag is running.
  EXPECT_EQ(owner.bar.GetState().nTrackPos, -1);
  owner.bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(owner.sent.size(), 4u) << "a double click does nothing";
}

TEST(ScrollFrame, TakesTheListsBorderAndEdgeClipsItsBarsAndScrollsIt) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  CTestListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 400, 300), &parent, 1300));
  // The edge is added after creation, so the list has both a border and an edge for the frame to
  // take over.
  list.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  // Two columns of 300 px in a width of 400 and 200 rows in a height of 300 make both bars
  // necessary.
  list.InsertColumn(0, "代码", LVCFMT_LEFT, 300);
  list.InsertColumn(1, "名称", LVCFMT_LEFT, 300);
  for (int i = 0; i < 200; ++i) list.InsertItem(i, std::to_string(600000 + i));
  CScrollFrame frame;
  ASSERT_TRUE(SkinWndScroll(&frame, &list));
  frame.MoveWindow(0, 0, 400, 300);
  // Lets queued Qt events run before styles and sizes are read.
  QApplication::processEvents();
  EXPECT_EQ(list.GetStyle() & WS_BORDER, 0u);
  EXPECT_EQ(list.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_NE(frame.GetStyle() & WS_BORDER, 0u);
  EXPECT_NE(frame.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_EQ(frame.GetDlgCtrlID(), 1300);
  EXPECT_EQ(frame.GetWindowText(), "SkinScrollBarFrame");
  EXPECT_EQ(list.GetParent(), &frame.m_inner);

  ASSERT_TRUE(frame.ShowsVertical());
  ASSERT_TRUE(frame.ShowsHorizontal());
  CRect inner;
  frame.m_inner.GetClientRect(&inner);
  CRect control;
  list.GetClientRect(&control);
  const CRect content = frame.ContentRect();
  // 19 px on each side is the room the frame's own bars take.
  EXPECT_EQ(inner.Width(), content.Width() - 19);
  EXPECT_EQ(inner.Height(), content.Height() - 19);
  EXPECT_EQ(control.Width(), content.Width()) << "the list spans the frame, its own bars fall outside the inner window";
  EXPECT_TRUE(frame.m_vertical.IsWindowVisible());
  EXPECT_TRUE(frame.m_horizontal.IsWindowVisible());

  // The list's own scroll state is the reference: the frame's bar must show the same range and
  // page.
  SCROLLINFO own;
  ASSERT_TRUE(GetWindowScrollInfo(&list, SB_VERT, &own));
  EXPECT_EQ(frame.m_vertical.GetState().nMax, own.nMax) << "the bar follows the list";
  EXPECT_EQ(frame.m_vertical.GetState().nPage, own.nPage);

  // The messages name the frame's bar as their sender, as if it had been clicked. The list must
  // scroll, and the bar's position must then follow the list.
  frame.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(frame.m_vertical.m_hWnd));
  frame.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(frame.m_vertical.m_hWnd));
  EXPECT_EQ(list.GetTopIndex(), 2);
  EXPECT_EQ(frame.m_vertical.GetState().nPos, 2);
  frame.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 150), reinterpret_cast<LPARAM>(frame.m_vertical.m_hWnd));
  // Scrolling by pixels may end a row off, so one row of tolerance is allowed, but the bar must
  // agree exactly with the row the list really shows.
  EXPECT_NEAR(list.GetTopIndex(), 150, 1) << "the thumb scrolls the list by pixels";
  EXPECT_EQ(frame.m_vertical.GetState().nPos, list.GetTopIndex());
  parent.DestroyWindow();
}

}  // namespace

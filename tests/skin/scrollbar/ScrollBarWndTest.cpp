// The skinned scroll bar: thumb size and placement, position clamps, what it sends for presses,
// the arrow repeat and the 16-bit position cut, and a new skin's pictures.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sys/Folders.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Timers.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/core/SkinManager.h"
#include "skin/scrollbar/ScrollBarWnd.h"
#include "tests/support/TestEnvironment.h"

namespace {

struct Sent {
  UINT message;
  UINT code;
  UINT high;
};

class OwnerWnd : public CWnd {
 public:
  OwnerWnd() {
    // One handler for each direction, with m captured by value so that every entry tells which
    // message came. The position is the high word of wParam and so has 16 bits at most. Nothing is
    // sent back to the bar: a position that changes in these tests was changed by the bar itself
    // or by the test.
    for (UINT m : {WM_VSCROLL, WM_HSCROLL})
      OnMessage(m, [this, m](WPARAM w, LPARAM) -> LRESULT {
        sent.push_back({m, LOWORD(w), HIWORD(w)});
        return 0;
      });
  }
  std::vector<Sent> sent;
};

SCROLLINFO Info(int min, int max, int page, int pos) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = min;
  info.nMax = max;
  info.nPage = static_cast<UINT>(page);
  info.nPos = pos;
  return info;
}

struct ScrollBar : ::testing::Test {
  OwnerWnd owner;
  CScrollBarWnd bar;
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), &owner, 7));
    // The track is then the bar's full height, so thumb positions in the tests can be read as
    // plain y values.
    bar.m_pFirstArrow = bar.m_pSecondArrow = nullptr;  // no arrows: the whole height is the track
  }
  void Place(int height) { bar.MoveWindow(0, 0, 11, height); }
};

TEST_F(ScrollBar, ThumbLengthFollowsThePageAndKeepsItsMinimum) {
  Place(200);
  SCROLLINFO info = Info(0, 99, 10, 0);
  bar.SetScrollInfo(&info);
  // Not the 20 px that 200 * 10 / 100 would give: the page is weighed against more than the 100
  // positions of the range.
  EXPECT_EQ(bar.m_nThumbLength, 18);
  EXPECT_EQ(bar.m_rcThumb.top, 0);
  info = Info(0, 99, 1, 99);
  bar.SetScrollInfo(&info);
  EXPECT_EQ(bar.m_nThumbLength, 3);  // no arrows: half of 0 is below 3
  // Position 99 is nMax itself and puts the thumb at the very end, although the page is 1 here;
  // the minimum length must not push it past the bar.
  EXPECT_EQ(bar.m_rcThumb.bottom, 200);
  // A page covering the range: no thumb.
  info = Info(0, 0, 10, 0);
  bar.SetScrollInfo(&info);
  EXPECT_TRUE(bar.m_rcThumb.IsRectEmpty());
}

TEST_F(ScrollBar, PositionIsClampedAndThePreviousOneReturned) {
  Place(200);
  SCROLLINFO info = Info(0, 220, 30, 5);
  bar.SetScrollInfo(&info);
  // The limit is nMax and takes no account of the page: 500 becomes 220, not 220 - 30 + 1 = 191.
  // The value returned is the position before the call.
  EXPECT_EQ(bar.SetScrollPos(500), 5);
  EXPECT_EQ(bar.GetScrollPos(), 220);
  EXPECT_EQ(bar.SetScrollPos(-3), 220);
  EXPECT_EQ(bar.GetScrollPos(), 0);
  // The position is clamped after the range has been put right: 0 lies below the minimum of 10 and
  // is raised to it.
  info = Info(10, 4, 5, 0);  // max below min is raised to min
  bar.SetScrollInfo(&info);
  EXPECT_EQ(bar.GetInfo().nMax, 10);
  EXPECT_EQ(bar.GetScrollPos(), 10);
}

TEST_F(ScrollBar, TrackClickSendsOnePageStepAndDragSendsCutPositions) {
  Place(200);
  SCROLLINFO info = Info(0, 99, 10, 50);
  bar.SetScrollInfo(&info);
  // A copy, so both clicks are measured from the same thumb even if the bar moves its own.
  const CRect thumb = bar.m_rcThumb;
  bar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, thumb.bottom + 10));
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, thumb.bottom + 10));
  bar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, thumb.top - 10));
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, thumb.top - 10));
  // Two presses and two releases give two messages, so a release on the track sends nothing of its
  // own.
  ASSERT_EQ(owner.sent.size(), 2u);
  EXPECT_EQ(owner.sent[0].message, WM_VSCROLL);
  EXPECT_EQ(owner.sent[0].code, SB_PAGEDOWN);
  EXPECT_EQ(owner.sent[1].code, SB_PAGEUP);

  // A range past 16 bits: the dragged position arrives cut, the bar keeps the whole value.
  owner.sent.clear();
  // No entry from the clicks may remain, since the checks below look at the last one.
  info = Info(0, 100000, 10, 0);
  bar.SetScrollInfo(&info);
  bar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, bar.m_rcThumb.top));
  bar.SendMessage(WM_MOUSEMOVE, 1, MAKELPARAM(5, 199));
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 199));
  ASSERT_FALSE(owner.sent.empty());
  // The last message is still a tracking one: the release adds no SB_THUMBPOSITION.
  EXPECT_EQ(owner.sent.back().code, SB_THUMBTRACK);
  EXPECT_GT(bar.GetScrollPos(), 65535);
  // The low 16 bits are what reaches the owner: a position of 100000 would arrive as 100000 -
  // 65536 = 34464. An owner with such a range has to ask the bar for the position.
  EXPECT_EQ(owner.sent.back().high, static_cast<UINT>(bar.GetScrollPos() & 0xFFFF));
}

TEST_F(ScrollBar, HeldArrowRepeatsEvery150MsOnlyWhileTheCursorIsOnIt) {
  // The repeat timer fires as the test moves the clock on.
  struct ManualTimers {
    // Switched back in the destructor, so the real clock returns even when an ASSERT leaves the
    // test early.
    ManualTimers() { UseManualTimerClock(true); }
    ~ManualTimers() { UseManualTimerClock(false); }
  } manual;
  CImage arrow;
  arrow.Create(11, 33, 32);  // three states of 11 pixels
  bar.m_pFirstArrow = bar.m_pSecondArrow = &arrow;
  Place(200);
  SCROLLINFO info = Info(0, 99, 10, 0);
  bar.SetScrollInfo(&info);
  // An arrow is as long as one state of its picture, 33 / 3 = 11 px, so the second one covers 189
  // to 200.
  ASSERT_EQ(bar.m_rcSecondArrow, CRect(0, 189, 11, 200));
  bar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 195));
  // The first step comes with the press itself, before any timer.
  ASSERT_EQ(owner.sent.size(), 1u);
  EXPECT_EQ(owner.sent[0].code, SB_LINEDOWN);
  AdvanceTimerClock(149);
  EXPECT_EQ(owner.sent.size(), 1u);
  AdvanceTimerClock(1);
  EXPECT_EQ(owner.sent.size(), 2u);
  // 300 ms hold two more intervals of 150 ms: two messages become four.
  AdvanceTimerClock(300);
  const std::size_t held = owner.sent.size();
  EXPECT_EQ(held, 4u);
  // y 100 is on the track with the button still down. The 350 ms would be enough for two steps, so
  // silence shows that the repeat has stopped.
  bar.SendMessage(WM_MOUSEMOVE, 1, MAKELPARAM(5, 100));  // off the arrow
  AdvanceTimerClock(350);
  EXPECT_EQ(owner.sent.size(), held);
  bar.SendMessage(WM_MOUSEMOVE, 1, MAKELPARAM(5, 195));  // back on it: the repeat starts again
  // Coming back sends nothing at once; a full interval runs first, whatever had passed before the
  // cursor left.
  AdvanceTimerClock(149);
  EXPECT_EQ(owner.sent.size(), held);
  AdvanceTimerClock(1);
  EXPECT_EQ(owner.sent.size(), held + 1);
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 195));
  const std::size_t released = owner.sent.size();
  AdvanceTimerClock(350);
  EXPECT_EQ(owner.sent.size(), released);
  // Leaving the arrow and coming back must not have turned the press into a track click or a drag.
  for (const Sent& s : owner.sent) EXPECT_EQ(s.code, SB_LINEDOWN);
}

}  // namespace

namespace {

// Folder skins whose scroll bar pictures are one colour each, with arrows of three states.
void WriteScrollBarSkin(const std::filesystem::path& folder, QRgb track, int arrowLength) {
  std::filesystem::create_directories(folder);
  const struct {
    const char* file;
    int h;
    QRgb color;
  } images[] = {{"track.png", 8, track},
                {"up.png", 3 * arrowLength, qRgb(0, 200, 0)},
                {"down.png", 3 * arrowLength, qRgb(0, 200, 0)},
                {"thumb.png", 4, qRgb(200, 200, 0)}};
  for (const auto& i : images) {
    QImage image(11, i.h, QImage::Format_RGB32);
    image.fill(i.color);
    image.save(QString::fromStdString((folder / i.file).string()), "PNG");
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete when
  // the function returns.
  std::ofstream(folder / "ZtSkin.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zt_skin><ScrollBar><ScrollBK image=\"track.png\"/>"
         "<Scrollup image=\"up.png\"/><ScrollDown image=\"down.png\"/><ScrollThumbUp image=\"thumb.png\"/>"
         "<ScrollThumbDown image=\"thumb.png\"/><ScrollThumbM image=\"thumb.png\"/></ScrollBar></zt_skin>\n";
}

}  // namespace

// Another skin's pictures show at once, the arrows as long as the new ones.
TEST(ScrollBarSkin, ANewSkinShowsAtOnceWithItsArrows) {
  quotarium::test::TempDir dir;
  SetProgramFolder(dir.str() + "/prog/");
  SetSharedFolder(dir.str() + "/share/");
  // Drops a skin manager left by an earlier test, which may still hold that test's folders and
  // skin.
  FreeSkinManager();
  std::filesystem::create_directories(dir.path() / "share/Skin/A");
  WriteScrollBarSkin(dir.path() / "prog/Skin/A", qRgb(200, 0, 0), 10);
  WriteScrollBarSkin(dir.path() / "prog/Skin/B", qRgb(0, 0, 200), 20);
  GetSkinManager()->SetFolderMode(true);
  GetSkinManager()->SetCurrentSkinName("A");
  LoadStartupSkin();
  {
    OwnerWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    CScrollBarWnd bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), &owner, 7));
    bar.MoveWindow(0, 0, 11, 200);
    SCROLLINFO info = Info(0, 99, 10, 0);
    bar.SetScrollInfo(&info);
    EXPECT_EQ(bar.m_rcFirstArrow.bottom, 10);
    // y 150 is track: the thumb is short and stands at the top for position 0, and the second
    // arrow starts at 190. The mask drops the alpha byte, which doesn't matter for the comparison.
    EXPECT_EQ(GrabWindow(bar).pixel(5, 150) & 0xffffff, qRgb(200, 0, 0) & 0xffffff);

    // The order matters: the name is set first, then the XML is read from the skin folder, and
    // only then does the bar fetch its pictures anew.
    GetSkinManager()->SetCurrentSkinName("B");
    GetSkinManager()->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml");
    bar.LoadSkin(TRUE);
    EXPECT_EQ(bar.m_rcFirstArrow.bottom, 20);
    EXPECT_EQ(bar.m_rcSecondArrow.top, 180);
    const QImage shown = GrabWindow(bar);
    EXPECT_EQ(shown.pixel(5, 150) & 0xffffff, qRgb(0, 0, 200) & 0xffffff);
    // y 15 is below skin A's 10 px arrow but inside skin B's 20 px one, so green here proves that
    // the layout changed along with the pictures.
    EXPECT_EQ(shown.pixel(5, 15) & 0xffffff, qRgb(0, 200, 0) & 0xffffff) << "the new arrow's length";
  }
  // Called after the inner block, when the bar and its owner are already destroyed.
  FreeSkinManager();
}

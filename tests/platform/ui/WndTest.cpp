/*
 * Builds windows on real Qt widgets, feeds them synthetic Qt events or direct calls, and checks
 * the window messages, pixels and states that come out. A RecordingWnd keeps the messages it
 * receives in notes, in order, and counts its paints, so most tests act first and then search that
 * record. Painting, shape changes and posted messages arrive later, so those tests run
 * uitest::Pump until a condition holds. The timer tests switch a shared clock to manual, step it
 * by hand and switch it back at the end, or later tests would run on a stopped clock.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <atomic>
#include <thread>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timers.h"
#include "platform/ui/WinApp.h"
#include "tests/platform/ui/UiTestSupport.h"

using uitest::RecordingWnd;

namespace {

// A visible 300 x 200 popup at screen (10, 10) holding a 100 x 60 child with id 42 at (20, 30).
// The order of the members matters: child is declared last, so it is destructed before the window
// it lives in. A failed ASSERT here keeps the test body from running on half-built windows.
struct WindowTree : ::testing::Test {
  RecordingWnd top;
  RecordingWnd child;
  void SetUp() override {
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, CRect(10, 10, 310, 210), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 30, 120, 90), &top, 42));
  }
};

TEST_F(WindowTree, CreationSendsCreateThenSize) {
  ASSERT_GE(child.notes.size(), 2u);
  EXPECT_EQ(child.notes[0].message, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(child.notes[1].message, static_cast<UINT>(WM_SIZE));
  // The size is the client width and height, not the corners: 120 - 20 = 100 and 90 - 30 = 60.
  EXPECT_EQ(child.notes[1].b, MAKELPARAM(100, 60));
  EXPECT_EQ(top.GetDlgItem(42), &child);
  EXPECT_EQ(child.GetParent(), &top);
  EXPECT_EQ(child.GetDlgCtrlID(), 42);
  // The handle must lead back to the same C++ object, not to a temporary wrapper around the
  // handle.
  EXPECT_EQ(dynamic_cast<RecordingWnd*>(CWnd::FromHandle(child.m_hWnd)), &child);
}

TEST_F(WindowTree, MoveWindowSendsSizeAtOnce) {
  // MoveWindow takes a position and a size, while CRect takes two corners. They read alike here
  // only because the position is (0, 0).
  child.MoveWindow(0, 0, 50, 40);
  const auto* size = child.Last(WM_SIZE);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->b, MAKELPARAM(50, 40));
  CRect rc;
  child.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 50, 40));
  CRect wr;
  child.GetWindowRect(&wr);
  // The window rectangle is in screen coordinates. Mapped into the parent's client area it gives
  // the child's place there.
  top.ScreenToClient(&wr);
  EXPECT_EQ(wr, CRect(0, 0, 50, 40));
}

TEST_F(WindowTree, PaintFillsTheRetainedImageAndTheWindowShowsIt) {
  child.fill = RGB(200, 0, 0);
  const QImage img = uitest::Grab(top);
  EXPECT_GE(child.paints, 1);
  // The child covers (20, 30) to (120, 90) of the parent, so (25, 35) lies inside it, while (5, 5)
  // lies outside and shows the parent's own fill.
  EXPECT_EQ(uitest::PixelOf(img, 25, 35), RGB(200, 0, 0));
  EXPECT_EQ(uitest::PixelOf(img, 5, 5), RGB(10, 20, 30));
  // Showing again without invalidation does not ask the window to paint.
  const int paints = child.paints;
  uitest::Grab(top);
  EXPECT_EQ(child.paints, paints);
  child.Invalidate();
  uitest::Grab(top);
  // One invalidation gives exactly one more paint, however many grabs went before.
  EXPECT_EQ(child.paints, paints + 1);
}

// A colour-keyed child made at one size, then placed and sized, over a sibling or over a child of
// one: the windows under it show through the key and wherever the child's first size reached,
// whether the window showed before the child was placed (its first size was painted) or after.
TEST(LayeredChild, TheWindowUnderShowsThroughTheKeyAndWhereTheChildsFirstSizeReached) {
  // Fills itself with the key colour, then draws an opaque strip of 120 x 22 at its top left. Only
  // the strip should be visible; the rest of the window is see-through.
  struct Keyed : CWnd {
    void OnPaint() override {
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      dc.FillSolidRect(&rc, RGB(181, 203, 246));
      dc.FillSolidRect(0, 0, 120, 22, RGB(250, 250, 250));
      ++paints;
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    int paints = 0;
  };
  // Runs all four combinations, as the result must depend neither on when the window is first
  // shown nor on how deep the window underneath sits.
  for (const bool shownFirst : {false, true})
    for (const bool grandchild : {false, true}) {
      SCOPED_TRACE(testing::Message() << "shown first " << shownFirst << ", under a grandchild " << grandchild);
      RecordingWnd top;
      ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP, CRect(40, 40, 440, 240), nullptr, 0));
      RecordingWnd middle;
      if (grandchild) ASSERT_TRUE(middle.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 30, 400, 200), &top, 5));
      RecordingWnd under;
      under.fill = RGB(200, 40, 40);
      // Both branches put this window at the same place in the top window: with a middle window
      // the offset of 30 comes from middle, otherwise from its own rectangle. The pixel checks
      // therefore hold for both.
      ASSERT_TRUE(under.Create(nullptr, "", WS_CHILD | WS_VISIBLE,
                               grandchild ? CRect(0, 0, 400, 170) : CRect(0, 30, 400, 200),
                               grandchild ? &middle : &top, 6));
      Keyed keyed;
      ASSERT_TRUE(keyed.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 236, 54), &top, 7));
      SetLayeredWindowAttributes(keyed.m_hWnd, RGB(181, 203, 246), 0, LWA_COLORKEY);
      // Forces a paint at 236 x 54 before the move, so that an image of the larger first size
      // exists and could be left behind.
      if (shownFirst) {
        top.ShowWindow(SW_SHOW);
        EXPECT_TRUE(uitest::Pump([&] { return keyed.paints > 0; })) << "its first size painted";
      }
      // The child now covers x 120 to 287 and y 3 to 27. Its first size at this new position would
      // have reached to (356, 57), which takes in both (250, 40) and (300, 50), although the child
      // itself no longer covers either.
      keyed.MoveWindow(120, 3, 167, 24);
      top.ShowWindow(SW_SHOW);
      QImage screen;
      // Turns a point of the top window into a screen point by adding the window's origin of (40,
      // 40). It reads screen by reference, so it sees the latest grab.
      auto at = [&](int x, int y) { return uitest::PixelOf(screen, 40 + x, 40 + y); };
      // The result of the wait is dropped on purpose: if it times out, the checks below say which
      // pixel is wrong.
      uitest::Pump([&] {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return at(125, 10) == RGB(250, 250, 250) && at(250, 40) == RGB(200, 40, 40) && at(300, 50) == RGB(200, 40, 40);
      });
      EXPECT_EQ(at(125, 10), RGB(250, 250, 250));  // what the child paints
      EXPECT_EQ(at(250, 40), RGB(200, 40, 40));    // below it, where its first size reached
      EXPECT_EQ(at(300, 50), RGB(200, 40, 40));
      top.DestroyWindow();
    }
}

// A colour-keyed top-level window takes its shape from what it shows, its children included: a
// child's key-coloured pixels are see-through, the rest of the child is not, and the shape follows
// the child's next paint.
TEST(LayeredWindow, TheShapeCountsWhatTheChildrenPaint) {
  constexpr COLORREF key = RGB(90, 89, 103);
  // Paints an opaque face with a key-coloured square at its top left. The side of the square can
  // be changed between paints to move the edge of the shape.
  struct Corner : CWnd {
    void OnPaint() override {
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      dc.FillSolidRect(&rc, RGB(30, 30, 40));
      dc.FillSolidRect(0, 0, corner, corner, key);
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    int corner = 4;
  };
  RecordingWnd top;
  top.fill = key;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP, CRect(40, 40, 140, 100), nullptr, 0));
  // The window is created hidden, so the key is already set when it is first shown.
  SetLayeredWindowAttributes(top.m_hWnd, key, 255, LWA_COLORKEY);
  Corner child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 50), &top, 3));
  top.ShowWindow(SW_SHOW);
  // Until the shape follows the paint.
  uitest::Pump([&] {
    // Mask points are in the top window's coordinates and the child sits at (10, 10). So (11, 11)
    // is the child's (1, 1), inside its 4-pixel corner, and (30, 30) is its (20, 20), on the face.
    const QRegion shape = top.GetWidget()->mask();
    return !shape.contains(QPoint(2, 2)) && !shape.contains(QPoint(11, 11)) && shape.contains(QPoint(30, 30));
  });
  const QRegion mask = top.GetWidget()->mask();
  EXPECT_FALSE(mask.contains(QPoint(2, 2)));    // the window's own key colour
  EXPECT_FALSE(mask.contains(QPoint(11, 11)));  // the child's key-coloured corner
  EXPECT_TRUE(mask.contains(QPoint(30, 30)));   // the child's face
  // Point (25, 25) is the child's (15, 15): on the face while the corner is 4, inside it once the
  // corner is 20. The mask may change only after the child has painted again, hence the
  // invalidation and the wait.
  child.corner = 20;
  child.Invalidate();
  uitest::Pump([&] { return !top.GetWidget()->mask().contains(QPoint(25, 25)); });
  EXPECT_FALSE(top.GetWidget()->mask().contains(QPoint(25, 25)));
  top.DestroyWindow();
}

TEST_F(WindowTree, MouseMessagesCarryClientPointsAndFlags) {
  QWidget* w = child.GetWidget();
  QTest::mousePress(w, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
  QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, QPoint(9, 9));
  // Looks for the first press, not the last: the double click that follows can bring presses of
  // its own at (7, 8).
  const auto* down = child.notes.data();
  while (down->message != WM_LBUTTONDOWN) ++down;
  EXPECT_EQ(down->b, MAKELPARAM(5, 6));
  EXPECT_TRUE(down->a & MK_LBUTTON);
  EXPECT_TRUE(down->a & MK_CONTROL);
  ASSERT_NE(child.Last(WM_LBUTTONDBLCLK), nullptr);
  EXPECT_EQ(child.Last(WM_LBUTTONDBLCLK)->b, MAKELPARAM(7, 8));
  EXPECT_EQ(child.Count(WM_RBUTTONDOWN), 1);
  // Presses handled by the child do not travel on to its parent.
  EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 0);
  QTest::mouseMove(w, QPoint(11, 12));
  ASSERT_NE(child.Last(WM_MOUSEMOVE), nullptr);
  EXPECT_EQ(child.Last(WM_MOUSEMOVE)->b, MAKELPARAM(11, 12));
}

TEST_F(WindowTree, WheelGivesDeltaAndScreenPoint) {
  QWidget* w = child.GetWidget();
  const QPoint local(10, 10);
  QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
  const auto* wheel = child.Last(WM_MOUSEWHEEL);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel->a), -120);
  CPoint screen(10, 10);
  child.ClientToScreen(&screen);
  // Unlike the other mouse messages, the wheel carries a screen point, so the local point has to
  // be mapped before comparing.
  EXPECT_EQ(wheel->b, MAKELPARAM(screen.x, screen.y));
}

TEST_F(WindowTree, KeysArriveAsVirtualKeysAndCharacters) {
  QWidget* w = child.GetWidget();
  QTest::keyClick(w, Qt::Key_A);
  QTest::keyClick(w, Qt::Key_F5);
  QTest::keyClick(w, Qt::Key_PageDown);
  QTest::keyClick(w, Qt::Key_Return);
  QTest::keyClick(w, Qt::Key_X, Qt::AltModifier);
  std::vector<std::pair<UINT, WPARAM>> got;
  // Key releases and other messages are left out, so that the order of presses and characters can
  // be compared exactly.
  for (const auto& n : child.notes)
    if (n.message == WM_KEYDOWN || n.message == WM_CHAR || n.message == WM_SYSKEYDOWN) got.emplace_back(n.message, n.a);
  // A key-down carries the virtual key, 'A', while the character is the typed 'a'. F5 and Page
  // Down give no character and Return gives '\r'. With Alt held, the Alt key itself arrives first
  // as VK_MENU, then X, both as system keys.
  const std::vector<std::pair<UINT, WPARAM>> want = {
      {WM_KEYDOWN, 'A'},     {WM_CHAR, 'a'},        {WM_KEYDOWN, VK_F5}, {WM_KEYDOWN, VK_NEXT},
      {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'},     {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}};
  EXPECT_EQ(got, want);
  // At least the four keys clicked without Alt must be released as WM_KEYUP. How the Alt
  // combination is released is left open.
  EXPECT_GE(child.Count(WM_KEYUP), 4);
}

TEST_F(WindowTree, FocusCaptureEnableAndText) {
  RecordingWnd other;
  ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(150, 30, 200, 90), &top, 43));
  // Qt gives the keyboard focus only within an active window, so the top window is activated
  // before any SetFocus.
  top.GetWidget()->activateWindow();
  QApplication::setActiveWindow(top.GetWidget());
  child.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &child);
  EXPECT_EQ(child.Count(WM_SETFOCUS), 1);
  other.SetFocus();
  EXPECT_EQ(child.Count(WM_KILLFOCUS), 1);
  EXPECT_EQ(other.Count(WM_SETFOCUS), 1);
  EXPECT_EQ(CWnd::GetFocus(), &other);
  child.SetCapture();
  EXPECT_EQ(CWnd::GetCapture(), &child);
  ReleaseCapture();
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  child.EnableWindow(FALSE);
  EXPECT_FALSE(child.IsWindowEnabled());
  EXPECT_TRUE(child.GetStyle() & WS_DISABLED);
  child.EnableWindow(TRUE);
  child.SetWindowText("分时图");
  EXPECT_EQ(child.GetWindowText(), "分时图");
  EXPECT_EQ(top.ChildWindowFromPoint(CPoint(160, 40)), &other);
  // A point on the parent that no child covers gives the parent itself, not null.
  EXPECT_EQ(top.ChildWindowFromPoint(CPoint(5, 5)), &top);
  child.ShowWindow(SW_HIDE);
  EXPECT_FALSE(child.IsWindowVisible());
  EXPECT_FALSE(child.GetStyle() & WS_VISIBLE);
  CPoint p(0, 0);
  child.ClientToScreen(&p);
  EXPECT_EQ(p, CPoint(30, 40));  // the top window's origin plus the child's position
}

// A parent that takes F3 in its pre-translation.
struct F3Taker : RecordingWnd {
  // Returning TRUE marks the message as handled, so it is not dispatched to the window it was
  // meant for. Other messages give FALSE and go on.
  BOOL PreTranslateMessage(MSG* msg) override {
    return msg->message == WM_KEYDOWN && msg->wParam == VK_F3;
  }
};

TEST(PreTranslate, ParentSeesInputBeforeTheChild) {
  F3Taker top;
  RecordingWnd child;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
  QTest::keyClick(child.GetWidget(), Qt::Key_F3);
  QTest::keyClick(child.GetWidget(), Qt::Key_F4);
  // Both keys were sent to the child's widget. The parent took F3, so the single key-down that is
  // left must be F4.
  EXPECT_EQ(child.Count(WM_KEYDOWN), 1);
  EXPECT_EQ(child.Last(WM_KEYDOWN)->a, static_cast<WPARAM>(VK_F4));
}

TEST_F(WindowTree, TimersFireByIdOnTheTestClock) {
  UseManualTimerClock(true);
  child.SetTimer(7, 100);
  top.SetTimer(1, 1000);
  // In 250 ms the 100 ms timer fires at 100 and 200. The 1000 ms timer is not due yet.
  AdvanceTimerClock(250);
  EXPECT_EQ(child.Count(WM_TIMER), 2);
  EXPECT_EQ(child.Last(WM_TIMER)->a, 7u);
  EXPECT_EQ(top.Count(WM_TIMER), 0);
  // Setting the same id again starts the period anew from 250, so the next firing moves from 300
  // to 350 and the 50 ms step to 300 brings nothing.
  child.SetTimer(7, 100);  // restarts it
  AdvanceTimerClock(50);
  EXPECT_EQ(child.Count(WM_TIMER), 2);
  EXPECT_TRUE(child.KillTimer(7));
  // The clock goes from 300 to 1300: the top window's timer fires once, at 1000, and the killed
  // timer stays silent.
  AdvanceTimerClock(1000);
  EXPECT_EQ(child.Count(WM_TIMER), 2);
  EXPECT_EQ(top.Count(WM_TIMER), 1);
  top.DestroyWindow();  // its timers go with it
  AdvanceTimerClock(5000);
  UseManualTimerClock(false);
}

TEST_F(WindowTree, HoverAfterRestAndLeaveOnce) {
  UseManualTimerClock(true);
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_HOVER | TME_LEAVE;
  tme.hwndTrack = child.m_hWnd;
  tme.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&tme);
  // The default hover time is 400 ms here: nothing at 399, the message at 400.
  AdvanceTimerClock(399);
  EXPECT_EQ(child.Count(WM_MOUSEHOVER), 0);
  AdvanceTimerClock(1);
  EXPECT_EQ(child.Count(WM_MOUSEHOVER), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(child.GetWidget(), &leave);
  // The first leave ends the tracking, so a second one without a new TrackMouseEvent sends
  // nothing.
  QApplication::sendEvent(child.GetWidget(), &leave);
  EXPECT_EQ(child.Count(WM_MOUSELEAVE), 1);
  UseManualTimerClock(false);
}

TEST_F(WindowTree, DestroyingTheParentDestroysTheChildFirstParentFirst) {
  std::vector<std::string> order;
  // Writes its name into a shared list when it is destroyed, which shows the order across windows.
  struct Noter : CWnd {
    std::vector<std::string>* order;
    std::string name;
    void OnDestroy() override { order->push_back(name); }
  };
  Noter a;
  a.order = &order;
  a.name = "parent";
  Noter b;
  b.order = &order;
  b.name = "child";
  ASSERT_TRUE(a.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(b.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &a, 1));
  // The handle is copied first because destruction sets the object's m_hWnd to null.
  HWND hb = b.m_hWnd;
  a.DestroyWindow();
  EXPECT_EQ(order, (std::vector<std::string>{"parent", "child"}));
  EXPECT_FALSE(IsWindow(hb));
  EXPECT_EQ(b.m_hWnd, nullptr);
}

// Adds up the wParam of each message it handles and notes the thread that ran the handler. The sum
// is atomic, so a handler run on a wrong thread would show as a failed check and not as a race on
// got.
struct Receiver : CWnd {
  std::atomic<int> got{0};
  std::thread::id thread;
  Receiver() {
    OnMessage(WM_APP + 5, [this](WPARAM w, LPARAM) {
      thread = std::this_thread::get_id();
      got += static_cast<int>(w);
      return LRESULT{0};
    });
  }
};

TEST(Messages, PostedFromAWorkerArrivesOnTheUserInterfaceThread) {
  Receiver r;
  ASSERT_TRUE(r.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  HWND h = r.m_hWnd;
  // The worker holds only a copy of the handle and does not touch the window object.
  std::thread worker([h] {
    for (int i = 0; i < 10; ++i) PostMessage(h, WM_APP + 5, 1, 0);
  });
  worker.join();
  // The worker has been joined, so all ten messages are posted, yet none is handled until this
  // thread pumps.
  EXPECT_EQ(r.got, 0);  // nothing runs on the worker
  EXPECT_TRUE(uitest::Pump([&] { return r.got == 10; }));
  EXPECT_EQ(r.thread, std::this_thread::get_id());
}

// Counts its living instances through a pointer, so a test can see when the queue frees a payload.
struct CountedPayload : CMessagePayload {
  explicit CountedPayload(int* n) : live(n) { ++*live; }
  ~CountedPayload() override { --*live; }
  int* live;
};

TEST(Messages, ToAWindowThatIsGoneAreDroppedAndFreeWhatTheyCarry) {
  int live = 0;
  auto r = std::make_unique<Receiver>();
  ASSERT_TRUE(r->CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  HWND h = r->m_hWnd;
  EXPECT_TRUE(PostMessage(h, WM_APP + 5, 1, 0));
  EXPECT_TRUE(PostMessageOwned(h, WM_APP + 6, 0, std::make_unique<CountedPayload>(&live)));
  // The message has been posted but not delivered, so the queue still owns the payload.
  EXPECT_EQ(live, 1);
  r.reset();  // the window goes before the messages are delivered
  uitest::Pump();
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(PostMessage(h, WM_APP + 5, 1, 0));
  // Sending to a window that is gone returns 0 at once instead of waiting for an answer.
  EXPECT_EQ(SendMessage(h, WM_APP + 5, 1, 0), 0);
  std::thread worker([h] { EXPECT_FALSE(PostMessage(h, WM_APP + 5, 1, 0)); });
  worker.join();
}

TEST(Messages, SendFromAWorkerWaitsForTheAnswer) {
  struct Answerer : CWnd {
    Answerer() {
      OnMessage(WM_APP + 7, [](WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 2); });
    }
  } a;
  ASSERT_TRUE(a.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  HWND h = a.m_hWnd;
  std::atomic<LRESULT> answer{-1};
  std::thread worker([&] { answer = SendMessage(h, WM_APP + 7, 21, 0); });
  // The pump has to come before the join: the worker waits in SendMessage until this thread serves
  // it, so joining first would block both. The value -1 stands for no answer yet, and 21 * 2 gives
  // 42.
  EXPECT_TRUE(uitest::Pump([&] { return answer != -1; }));
  worker.join();
  EXPECT_EQ(answer, 42);
}

TEST(Screen, MetricsAndWorkArea) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  CRect work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  // The work area may be lower than the screen, for example by the height of a panel, but not
  // higher.
  EXPECT_LE(work.Height(), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(work.Width(), 0);
}

}  // namespace

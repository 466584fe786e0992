// The main window: its bars, its keys and the drag mend, the six timers, the watchdog, the
// trade-in notice, the tray and the shut-down.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "app/settings/AppSettings.h"
#include "app/shell/TaskbarNotifier.h"
#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/ProxySettings.h"
#include "panels/base/BlockWnd.h"
#include "panels/status/StatusNews.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Document.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/View.h"
#include "platform/ui/controls/SkinHook.h"
#include "skin/core/SkinManager.h"
#include "tests/app/frame/FrameFixture.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

TEST(MainFrameWindowTest, TitleBarStatusAreaAndFloatingBars) {
  FrameFixture f;
  CMainFrame& frame = *f.frame;
  EXPECT_NE(frame.GetMDIClient(), nullptr);
  CNewMenuBar& bar = frame.MenuBar();
  // These commands have a button from the start and it is enabled; forward and back stay disabled,
  // as no page has been opened in this frame.
  for (UINT command : {58000u, 58006u, SC_CLOSE, SC_MINIMIZE, 58007u}) {
    EXPECT_FALSE(bar.GetButtonRect(command).IsRectEmpty()) << command;
    EXPECT_EQ(bar.GetBtnStatus(command), MENUBAR_BTN_ENABLED) << command;
  }
  EXPECT_EQ(bar.GetBtnStatus(ID_TITLE_FORWARD), MENUBAR_BTN_DISABLED);
  EXPECT_EQ(bar.GetBtnStatus(ID_TITLE_BACK), MENUBAR_BTN_DISABLED);
  bar.SetActiveBarItem(7000);
  EXPECT_EQ(bar.GetActiveBarItem(), 7000);
  EXPECT_EQ(frame.StatusPaneText(), "未连接");
  EXPECT_EQ(frame.StatusBar().m_socket.State(), CBlockSocket::kOffline);
  // The ticker count commands: two tickers leave the hidden ones' indices out of the snapshots.
  std::vector<std::uint32_t> keys;
  frame.CollectSnapshotKeys(keys);
  EXPECT_NE(std::find(keys.begin(), keys.end(), 1399006u), keys.end());
  // The count is checked in three places: the bar itself, the profile, and the snapshot keys.
  // 1399006 belongs to a ticker that two tickers leave hidden, so its key must go from the list.
  // The vector is cleared before it is collected again, or the old key would still be found.
  frame.SendMessage(WM_COMMAND, 54000, 0);
  EXPECT_EQ(frame.StatusBar().TickerCount(), 2);
  EXPECT_EQ(GetProfileInt("IndexInStatus", "Num", 0), 2);
  keys.clear();
  frame.CollectSnapshotKeys(keys);
  EXPECT_EQ(std::find(keys.begin(), keys.end(), 1399006u), keys.end());
  frame.SendMessage(WM_COMMAND, 54002, 0);
  EXPECT_EQ(frame.StatusBar().TickerCount(), 4);
  CRect client, status;
  frame.GetClientRect(&client);
  frame.StatusBar().GetWindowRect(&status);
  // GetWindowRect gives screen coordinates, so the bar's rectangle is converted before its bottom
  // is compared with the client area's.
  frame.ScreenToClient(&status);
  EXPECT_EQ(status.bottom, client.bottom);
  EXPECT_FALSE(frame.ValueBar().IsWindowVisible());  // until a chart cursor shows it
  EXPECT_FALSE(frame.DrawToolBar().IsWindowVisible());
  EXPECT_TRUE(frame.TrayIconShown());
  EXPECT_FALSE(frame.FrameTrayIconShown());
}

// From the first paint the screen shows what the title bar and the keyboard box paint: the box,
// made at its template's size before it was placed, leaves nothing unpainted around it.
TEST(MainFrameWindowTest, TheScreenShowsTheTitleBarAroundTheKeyboardBoxFromTheStart) {
  ASSERT_TRUE(LoadStartupSkin());
  {
    // The inner block destroys the frame before FreeSkinManager runs, so no window is left that
    // could still paint with the skin.
    FrameFixture f;
    CRect box;
    f.frame->KeyboardBox().GetWindowRect(&box);
    CRect around(box.left, box.top, box.left + 240, box.top + 60);
    CRect shown;
    int differing = 0;
    // Until the screen has taken what was painted: what stays unpainted never comes.
    uitest::Pump([&] {
      // Two pictures are compared: what the screen really shows, and what the frame paints when it
      // is grabbed by itself. A region that was never painted differs between them.
      const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
      const QImage painted = uitest::Grab(*f.frame);
      const QPoint origin = f.frame->GetWidget()->mapToGlobal(QPoint(0, 0));
      // Pixels are walked in screen coordinates, clipped to the screen because nothing can be read
      // beyond it. The window's own picture starts at its top left corner, hence the subtraction
      // of origin below.
      shown.IntersectRect(around, CRect(0, 0, screen.width(), screen.height()));
      differing = 0;
      for (int y = shown.top; y < shown.bottom; ++y)
        for (int x = shown.left; x < shown.right; ++x)
          differing += uitest::PixelOf(screen, x, y) != uitest::PixelOf(painted, x - origin.x(), y - origin.y());
      return differing == 0;
    });
    EXPECT_EQ(differing, 0) << "of " << shown.Width() * shown.Height() << " pixels";
  }
  FreeSkinManager();
}

// The keyboard box's drop-down hangs under the box: it goes when the window moves or changes size.
TEST(MainFrameWindowTest, TheKeyboardDropDownGoesWhenTheWindowMovesOrChangesSize) {
  FrameFixture f;
  CDlgKeyboardNew& box = f.frame->KeyboardBox();
  CRect place;
  f.frame->GetWindowRect(&place);
  // The first rectangle shifts the window by 30 and 20 pixels at the same size, the second changes
  // its size. The drop-down is opened anew in each round, so the second round does not pass merely
  // because the first one closed it.
  for (const CRect& next : {CRect(place.left + 30, place.top + 20, place.right + 30, place.bottom + 20),
                            CRect(0, 0, 1200, 800)}) {
    box.HandleChar('Q');
    ASSERT_TRUE(box.GetDropDown().IsWindowVisible());
    f.frame->MoveWindow(next);
    EXPECT_FALSE(box.GetDropDown().IsWindowVisible()) << next.left << "," << next.top;
  }
}

// The frame is made before the skin is there (the bar's default 60 pixels); the skin's reload
// gives the bar the background's 48 pixels, the rest to the page area.
TEST(MainFrameWindowTest, TheStatusBarGetsTheHeightOfItsBackgroundAndTheTickersBothLines) {
  FrameFixture f;
  GetSkinManager()->SetFolderMode(false);
  GetSkinManager()->SetCurrentSkinName(kDefaultSkinName);
  ASSERT_TRUE(LoadStartupSkin());
  CMainFrame& frame = *f.frame;
  CBarStatus& bar = frame.StatusBar();
  frame.MoveWindow(0, 0, 960, 630);
  // The reload has to come after the skin is loaded, since the frame was built without one and its
  // bar still has the default height.
  frame.ReloadBarSkins();
  auto place = [&](const CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    frame.ScreenToClient(&r);
    return r;
  };
  CRect client;
  frame.GetClientRect(&client);
  // Both edges are checked against the same line, client.bottom - 48: the bar starts there and the
  // page area ends there, with no gap or overlap.
  EXPECT_EQ(place(bar), CRect(0, client.bottom - 48, client.right, client.bottom));
  EXPECT_EQ(place(*frame.GetMDIClient()).bottom, client.bottom - 48);
  for (const CBlockIndexBar& ticker : bar.m_tickers) {
    CRect r;
    ticker.GetClientRect(&r);
    EXPECT_EQ(r.Height(), 48);
    // With a bar 48 pixels high the fourth cell has to end at 38 or above and be at least 12
    // pixels high, so its text is neither cut off nor squeezed.
    EXPECT_LE(ticker.m_cells[3].rect.bottom, r.bottom - 10);
    EXPECT_GE(ticker.m_cells[3].rect.Height(), 12);
  }
  FreeSkinManager();
}

// Recording command-UI state.
struct RecordedCmdUI : CCmdUI {
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  // The starting values show whether a handler answered at all: enabled begins as FALSE, and -1 is
  // neither checked nor unchecked.
  BOOL enabled = FALSE;
  int checked = -1;
};

TEST(MainFrameWindowTest, TickerCommandsReachTheTickerWhoseMenuOpenedAndNewsReachesTheStrip) {
  FrameFixture f;
  CMainFrame& frame = *f.frame;
  CBarStatus& bar = frame.StatusBar();
  // Asks the frame for a command's state as a menu would before it opens, and returns the recorder
  // by value so that each check sees a fresh answer.
  auto update = [&](UINT id) {
    RecordedCmdUI ui;
    ui.m_nID = id;
    frame.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    return ui;
  };
  // Nothing registered yet: an index command changes no ticker.
  frame.SendMessage(WM_COMMAND, 54016, 0);
  EXPECT_EQ(bar.m_tickers[1].m_nStockId, 1399001);
  EXPECT_EQ(update(54002).checked, 1);
  EXPECT_EQ(update(54001).checked, 0);
  EXPECT_TRUE(update(54001).enabled);
  // The same count again writes nothing.
  frame.SendMessage(WM_COMMAND, 54002, 0);
  // 54002 is the count already in force, as the check mark above shows. The profile therefore
  // still lacks the entry, and reading it gives the default 0.
  EXPECT_EQ(GetProfileInt("IndexInStatus", "Num", 0), 0);

  g_bLayoutEdit = true;
  CMenu menu;
  menu.CreatePopupMenu();
  // Building the menu is what makes the second ticker the target of the index commands; the menu
  // never has to be shown. From here 54016 switches that ticker from 1399001 to 1399006 and the
  // check mark moves with it, while the first ticker keeps its index.
  bar.m_tickers[1].BuildContextMenu(&menu, 0, 0);
  menu.DestroyMenu();
  g_bLayoutEdit = false;
  EXPECT_EQ(update(54013).checked, 1);
  EXPECT_EQ(update(54016).checked, 0);
  frame.SendMessage(WM_COMMAND, 54016, 0);
  EXPECT_EQ(bar.m_tickers[1].m_nStockId, 1399006);
  EXPECT_EQ(bar.m_tickers[0].m_nStockId, 1);
  EXPECT_EQ(update(54016).checked, 1);
  EXPECT_EQ(update(54013).checked, 0);

  struct Source : IStatusNewsSource {
    void QueueRequest(const CBuffer&) override { ++requests; }
    CNewsList ReadNewsList(const std::string& text) override { return {{text}, {"http://news/1"}, {}}; }
    int requests = 0;
  } source;
  SetStatusNewsSource(&source);
  // The last parameter decides whether news is requested: 0 is answered without a request, 1
  // queues one.
  EXPECT_EQ(frame.SendMessage(UM_REFRESH_SCROLL, 0, 0), 1);
  EXPECT_EQ(source.requests, 0);
  frame.SendMessage(UM_REFRESH_SCROLL, 0, 1);
  EXPECT_EQ(source.requests, 1);
  // The message owns its reply once posted. Of the two replies only the one marked 704 reaches the
  // strip; the one marked 700 is dropped, which leaves one item.
  PostMessageOwned(frame.m_hWnd, UM_INFO_PUSH, 0, std::make_unique<CNewsReply>("沪指收涨", 0, 704));
  PostMessageOwned(frame.m_hWnd, UM_INFO_PUSH, 0, std::make_unique<CNewsReply>("其他", 0, 700));
  QCoreApplication::processEvents();
  ASSERT_EQ(bar.m_news.m_items.size(), 1u);
  EXPECT_EQ(bar.m_news.m_items[0].title, "沪指收涨");
  // The source is a local object and is destroyed before the fixture, so it must be unregistered
  // while it still exists.
  SetStatusNewsSource(nullptr);
}

TEST(MainFrameWindowTest, PostedMessagesAndTimersRunDuringAMouseDrag) {
  FrameFixture f;
  CGoods* goods = GoodsFind(1);
  ASSERT_NE(goods, nullptr);
  g_bMouseCapture = TRUE;
  // Input other than the drag's own is dropped; the drag's moves, releases and keys go on.
  EXPECT_TRUE(f.Pre(WM_LBUTTONDOWN, 0));
  EXPECT_TRUE(f.Pre(WM_MOUSEWHEEL, 0));
  EXPECT_FALSE(f.Pre(WM_MOUSEMOVE, 0));
  EXPECT_FALSE(f.Pre(WM_LBUTTONUP, 0));
  EXPECT_FALSE(f.Pre(UM_STOCKS_CHANGED, 0));
  // The record is put on the changed list before the notice is posted, because the handler takes
  // whatever the list holds when it runs. Seconds lets posted messages run, so two steps are
  // enough to deliver the notice and to count two seconds of running time.
  AppendChangedGoods(goods);
  f.frame->PostMessage(UM_STOCKS_CHANGED);
  const std::uint32_t before = f.frame->RunSeconds();
  f.Seconds(2);
  EXPECT_EQ(f.frame->RunSeconds(), before + 2);
  // The notice was handled: the changed records were taken.
  EXPECT_TRUE(TakeChangedGoods().empty());
  // The flag is global and outlives this frame; left set, it would make later tests drop their
  // input.
  g_bMouseCapture = FALSE;
}

TEST(MainFrameWindowTest, KeysGoToShortcutsAndTypedTextToTheWizard) {
  FrameFixture f;
  g_bMouseCapture = TRUE;
  EXPECT_FALSE(f.Pre(WM_KEYDOWN, VK_F3));  // the drag keeps its keys, the shortcut still runs
  g_bMouseCapture = FALSE;
  EXPECT_TRUE(f.Pre(WM_KEYDOWN, VK_F4));
  EXPECT_TRUE(f.Pre(WM_KEYDOWN, VK_F6));
  using Shortcut = std::pair<int, std::string>;
  // F3 and F4 each leave one entry here. F6 is consumed as well but adds none, so the list holds
  // exactly two.
  EXPECT_EQ(f.services->shortcuts, (std::vector<Shortcut>{{4, "000001"}, {4, "1399001"}}));

  for (UINT ch : {UINT{'6'}, UINT{'p'}, UINT{'.'}, UINT{'/'}}) EXPECT_TRUE(f.Pre(WM_CHAR, ch));
  EXPECT_FALSE(f.Pre(WM_CHAR, '-'));
  EXPECT_FALSE(f.Pre(WM_CHAR, ' '));
  // The wizard receives letters in upper case, so the typed 'p' arrives as 'P'. The minus sign and
  // the space are passed on and leave no trace.
  EXPECT_EQ(f.services->typed, "6P./");
  // An embedded web page keeps its typing.
  CWnd web;
  ASSERT_TRUE(web.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), f.frame, 1234));
  // The window is an ordinary child; announcing it under this class name is what makes the frame
  // treat it as a web page.
  NotifyWindowCreated(web, "Internet Explorer_Server");
  EXPECT_FALSE(f.Pre(WM_CHAR, '7', &web));
  EXPECT_EQ(f.services->typed, "6P./");

  // The messages below carry only the letter, so the Ctrl state has to come from a real key press
  // on the widget. After the release the same 'A' is no longer taken.
  QTest::keyPress(f.frame->GetWidget(), Qt::Key_Control, Qt::ControlModifier);
  for (UINT key : {UINT{'A'}, UINT{'B'}, UINT{'D'}, UINT{'G'}, UINT{'J'}, UINT{'R'}, UINT{'W'}}) EXPECT_TRUE(f.Pre(WM_KEYDOWN, key)) << key;
  for (UINT key : {UINT{'C'}, UINT{'V'}, UINT{'H'}}) EXPECT_FALSE(f.Pre(WM_KEYDOWN, key)) << key;
  QTest::keyRelease(f.frame->GetWidget(), Qt::Key_Control);
  EXPECT_FALSE(f.Pre(WM_KEYDOWN, 'A'));
}

TEST(MainFrameTimersTest, SixTimersOnTheManualClock) {
  FrameFixture f;
  // The wall clock stands still at 15:21:00, already later than 15:20, so the closing job's time
  // condition holds throughout. Only the running time moves, and it alone decides when the date
  // changes.
  f.services->now = {20101220, 152100, 15 * 3600 + 21 * 60};
  CAppSettings& settings = GetAppSettings();
  settings.sysAutoSave = 1;
  settings.sysSave = 20;
  settings.autoSaveDate = settings.saveDate = 20101217;
  f.Seconds(1);
  EXPECT_EQ(GlobalClock().date.load(), 20101220u);
  EXPECT_EQ(GlobalClock().time.load(), 152100u);
  EXPECT_EQ(GetMarketClock().marketDate.load(), 20101220u);  // no session: the local date
  EXPECT_EQ(GetMarketClock().marketTime.load(), 152100u);
  // The closing job's date waits for the first minute of the run.
  f.Seconds(59);
  EXPECT_EQ(settings.autoSaveDate, 20101217);
  f.Seconds(5);
  EXPECT_EQ(settings.autoSaveDate, 20101220);
  // 65 seconds have passed by now (1 + 59 + 5), so this loop ends at exactly 3600. In that hour
  // the scores restart 12 times, once in 300 seconds, and the cache is flushed once.
  for (int i = 65; i < 3600; ++i) AdvanceTimerClock(1000);
  EXPECT_EQ(f.frame->RunSeconds(), 3600u);
  EXPECT_EQ(f.services->scoreRestarts, 12);
  EXPECT_EQ(f.services->flushes, 1);
  // 3600 + 6500 would be 10100, but the running time stops at 10000. The second flush falls within
  // this stretch, in keeping with one per 3600 seconds.
  for (int i = 0; i < 6500; ++i) AdvanceTimerClock(1000);
  EXPECT_EQ(f.frame->RunSeconds(), 10000u);
  EXPECT_EQ(f.services->flushes, 2);
}

// A page view that counts what the frame sends it.
class CountingView : public CView {
 public:
  CountingView() {
    OnMessage(UM_CLOCK_TICK, [this](WPARAM w, LPARAM) -> LRESULT {
      // The comparison adds 1 only when the first parameter is 1; a tick with another value is not
      // counted.
      ticks += w == 1;
      return 0;
    });
    OnMessage(UM_STOCKS_CHANGED, [this](WPARAM, LPARAM) -> LRESULT {
      ++changes;
      return 0;
    });
  }
  void OnDraw(CDC*) override {}
  int ticks = 0;
  int changes = 0;
};

TEST(MainFrameTimersTest, TheActivePageViewGetsTheClockTickAndTheStocksChanged) {
  FrameFixture f;
  // A second without an active page must pass quietly. It also leaves the count untouched, so
  // three more seconds give exactly three ticks.
  f.Seconds(1);  // no page yet: nothing to tell
  CountingView* view = f.OpenActiveView<CountingView>();
  ASSERT_NE(view, nullptr);
  f.Seconds(3);
  EXPECT_EQ(view->ticks, 3);
  f.frame->SendMessage(UM_STOCKS_CHANGED);
  EXPECT_EQ(view->changes, 1);
}

TEST(MainFrameTimersTest, WatchdogRetriesAtFiveTenFifteenAndAsksTheBalancerAtSixteen) {
  FrameFixture f;
  CShellStatusList list;
  SetInfoStatusList(&list);
  WriteProfileString("L2DS", "Address", "127.0.0.1");
  WriteProfileInt("L2DS", "Port", 1);  // nothing listens there
  WriteProfileInt("L2DS", "Protocol", 0);
  f.frame->OnConnectionState(2, 0);
  CDataSocket& socket = f.frame->DataSocket();
  auto settle = [&] { ShellFixture::WaitFor([&] { return !socket.connecting; }); };
  // Attempts are counted by the line that each one writes to the status list, so the test needs no
  // hook in the socket.
  auto attempts = [&] {
    int n = 0;
    for (const std::string& line : list.Lines()) n += line.find("连接数据服务器") != std::string::npos;
    return n;
  };
  // The first attempt, started by state 2, has to end before counting begins, or its outcome would
  // mix with the retries. For the same reason each second is settled before the next one.
  settle();
  std::vector<int> retries;
  for (int second = 1; second <= 15; ++second) {
    const int before = attempts();
    f.Seconds(1);
    settle();
    if (attempts() > before) retries.push_back(second);
    EXPECT_TRUE(f.frame->Reconnecting()) << second;
  }
  EXPECT_EQ(retries, (std::vector<int>{5, 10, 15}));
  f.Seconds(1);
  EXPECT_FALSE(f.frame->Reconnecting());  // UM_CONNECTION 1 went to the balancer
  // The list is a local object that goes before the fixture does, so it is taken out of use first.
  SetInfoStatusList(nullptr);
}

TEST(MainFrameConnectionTest, AFailedSocketThreadBringsUpTheLoginDialogAfterDroppingTheConnection) {
  FrameFixture f;
  WriteProfileString("L2DS", "Address", "127.0.0.1");
  WriteProfileInt("L2DS", "Port", 1);
  f.frame->OnConnectionState(2, 0);
  ASSERT_TRUE(f.frame->Reconnecting());
  CScriptedUiRunner runner;
  bool droppedFirst = false;
  // The callback runs while the dialog is up, so it records the state at that very moment.
  // Checking after the dialog has closed could not tell whether the connection was dropped before
  // or after it opened.
  runner.OnNextModal([&](CWnd&) -> INT_PTR {
    droppedFirst = !f.frame->Reconnecting() && !f.frame->DataSocket().connecting;
    return IDCANCEL;
  });
  f.frame->PostMessage(UM_SOCKET_STATUS, 11, 0);
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return runner.ModalCount() == 1; }));
  EXPECT_TRUE(droppedFirst);
  EXPECT_TRUE(runner.Failures().empty());
}

// A connection lost for longer than the data server's retries: the balancer asked again fails
// without a login dialog and the data server is tried again; a login dialog the user opens and
// cancels leaves the program trying, one dialog at a time; after a drop it stays dropped.
TEST(MainFrameConnectionTest, ALostConnectionIsTriedAgainWithoutTheLoginDialogAndAfterItsCancel) {
  FrameFixture f;
  WriteProfileString("L2DS", "Address", "127.0.0.1");
  WriteProfileInt("L2DS", "Port", 1);  // nothing listens there
  // The balancer points at a port without a listener too, so both ways of connecting fail and only
  // the retry rules are at work.
  WriteProfileString("L2LB", "Address", "127.0.0.1");
  WriteProfileInt("L2LB", "Port", 1);
  f.frame->OnConnectionState(2, 0);
  CScriptedUiRunner runner;
  CDataSocket& socket = f.frame->DataSocket();
  auto settle = [&] { ShellFixture::WaitFor([&] { return !socket.connecting; }, 5000); };
  settle();
  for (int second = 1; second <= 16; ++second) {
    f.Seconds(1);
    settle();
  }
  EXPECT_FALSE(f.frame->Reconnecting());          // the balancer is asked
  // Status 11 is the same failure as in the test before, but with 2 as its last parameter. With 0
  // it brings up the login dialog; here it must not.
  f.frame->PostMessage(UM_SOCKET_STATUS, 11, 2);  // and fails
  ASSERT_TRUE(
      ShellFixture::WaitFor([&] { return f.frame->DataSocket().idleSeconds == 0 && !socket.connecting; }, 5000));
  f.Seconds(1);
  EXPECT_EQ(runner.ModalCount(), 0);
  // The timer clock moves only when told to, so the condition itself advances it by one second at
  // each poll. Without that the wait would run out with no retry.
  EXPECT_TRUE(ShellFixture::WaitFor(
      [&] {
        f.Seconds(1);
        return f.frame->Reconnecting();
      },
      30000));

  int nested = 0;
  runner.OnNextModal([&](CWnd&) -> INT_PTR {
    // The second request arrives while the first dialog is still open. Messages are processed
    // inside the callback so that the request is really handled there, and the dialog count has to
    // stay at 1.
    f.frame->PostMessage(UM_SHOW_LOGIN);  // a failure while the dialog is open
    QCoreApplication::processEvents();
    nested = runner.ModalCount();
    return IDCANCEL;
  });
  f.frame->SendMessage(UM_SHOW_LOGIN);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(runner.ModalCount(), 1);
  EXPECT_FALSE(f.frame->Reconnecting());
  EXPECT_TRUE(ShellFixture::WaitFor(
      [&] {
        f.Seconds(1);
        return f.frame->Reconnecting();
      },
      30000));

  // State 0 is a deliberate drop, unlike the lost connection above. Six seconds go past the first
  // retry, due at five, so a watchdog still at work would show up as reconnecting.
  f.frame->OnConnectionState(0, 0);
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDCANCEL; });
  f.frame->SendMessage(UM_SHOW_LOGIN);
  f.Seconds(6);
  EXPECT_FALSE(f.frame->Reconnecting());
  EXPECT_TRUE(runner.Failures().empty());
}

TEST(MainFrameConnectionTest, AskingTheBalancerOrConnectingReadsTheProxySettingsAgain) {
  FrameFixture f;
  WriteProfileString("L2DS", "Address", "127.0.0.1");
  WriteProfileInt("L2DS", "Port", 1);
  for (WPARAM state : {WPARAM{1}, WPARAM{2}}) {
    // The settings in memory are reset and the profile is written afterwards, so the expected
    // values can only come from a new read. Each round does this again, for state 1 (the balancer)
    // and state 2 (the data server).
    ProxySettings() = CProxySettings{};
    WriteProfileInt("Socket", "UseProxy", 1);
    WriteProfileString("Socket", "ProxyAddress", "127.0.0.9");
    WriteProfileInt("Socket", "ProxyPort", 3128);
    f.frame->OnConnectionState(state, 0);
    EXPECT_TRUE(ProxySettings().useProxy) << state;
    EXPECT_EQ(ProxySettings().address, "127.0.0.9") << state;
    EXPECT_EQ(ProxySettings().port, 3128) << state;
    f.frame->OnConnectionState(0, 0);
  }
  // The proxy settings are global, so they go back to their defaults for the tests that follow.
  ProxySettings() = CProxySettings{};
}

TEST(MainFrameConnectionTest, SessionNoticesDropTheConnectionAndElsewhereSaysSoOnce) {
  FrameFixture f;
  WriteProfileString("L2DS", "Address", "127.0.0.1");
  WriteProfileInt("L2DS", "Port", 1);
  CScriptedUiRunner runner;
  for (WPARAM notice : {WPARAM{101}, WPARAM{102}}) {
    f.frame->OnConnectionState(2, 0);
    ASSERT_TRUE(f.frame->Reconnecting());
    // Only 102 gets a scripted answer. If 101 opened a dialog too, the count at the end would be 2
    // instead of 1.
    if (notice == 102) runner.OnNextModal([](CWnd&) -> INT_PTR { return IDOK; });
    f.frame->OnConnectionState(notice, 0);
    EXPECT_FALSE(f.frame->Reconnecting()) << notice;
    EXPECT_FALSE(f.frame->DataSocket().connecting) << notice;
  }
  EXPECT_EQ(runner.ModalCount(), 1);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST(MainFrameTimersTest, TradeInNoticeAtMiddayThenAfternoonThenThePageGoes) {
  FrameFixture f;
  const std::filesystem::path page = f.Program("wvrtn/index.html");
  std::filesystem::create_directories(page.parent_path());
  // The page has to exist on disk at the start, or its absence at the end would prove nothing.
  std::ofstream(page) << "<html></html>";
  WriteProfileInt("System", "ShowAgree", 3);
  CMarketClock& market = GetMarketClock();
  market.marketDate = 20100717;  // before the first day of "abc0"
  market.marketTime = 120000;
  EXPECT_EQ(f.frame->CheckTradeInNotice(), 1);
  EXPECT_EQ(f.services->notices, 0);
  market.marketDate = 20101220;
  struct Step {
    int time, result, notices, showAgree;
  };
  // The steps build on each other through the stored ShowAgree value, so their order matters.
  // 12:40 shows nothing and leaves it at 3; 12:00 shows the first notice and lowers it to 1, which
  // keeps 12:10 and 12:50 quiet; 13:00 shows the second, stores 0 and returns 0.
  const Step steps[] = {
      {124000, 1, 0, 3}, {120000, 1, 1, 1}, {121000, 1, 1, 1}, {125000, 1, 1, 1}, {130000, 0, 2, 0},
  };
  for (const Step& s : steps) {
    market.marketTime = static_cast<std::uint32_t>(s.time);
    EXPECT_EQ(f.frame->CheckTradeInNotice(), s.result) << s.time;
    EXPECT_EQ(f.services->notices, s.notices) << s.time;
    EXPECT_EQ(GetProfileInt("System", "ShowAgree", -1), s.showAgree) << s.time;
  }
  EXPECT_FALSE(std::filesystem::exists(page));
  EXPECT_EQ(f.frame->CheckTradeInNotice(), 0);
}

TEST(MainFrameTrayTest, CloseHotKeyAndTrayClicksFollowTheStateTable) {
  FrameFixture f;
  CMainFrame& frame = *f.frame;
  // With close type 0 the close command only hides the window; type 1, used in the shut-down test
  // below, ends the program.
  GetAppSettings().closeType = 0;
  frame.SendMessage(WM_CLOSE);
  EXPECT_FALSE(frame.IsWindowVisible());  // hidden by close: only the lasting icon
  EXPECT_TRUE(frame.TrayIconShown());
  EXPECT_FALSE(frame.FrameTrayIconShown());
  frame.SendMessage(frame.TrayMessage(), 2, WM_LBUTTONDBLCLK);  // another icon: ignored
  EXPECT_FALSE(frame.IsWindowVisible());
  frame.SendMessage(frame.TrayMessage(), 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(frame.IsWindowVisible());

  // Hiding by the hot key adds a second tray icon, which closing does not. A single click on that
  // icon, or the hot key again, shows the window and removes the icon.
  frame.SendMessage(WM_HOTKEY, kBossKeyId);
  EXPECT_FALSE(frame.IsWindowVisible());
  EXPECT_TRUE(frame.FrameTrayIconShown());
  frame.SendMessage(UM_TRAY_NOTIFY, kFrameTrayId, WM_LBUTTONUP);
  EXPECT_TRUE(frame.IsWindowVisible());
  EXPECT_FALSE(frame.FrameTrayIconShown());
  frame.SendMessage(WM_HOTKEY, kBossKeyId);
  frame.SendMessage(WM_HOTKEY, kBossKeyId);
  EXPECT_TRUE(frame.IsWindowVisible());
  EXPECT_FALSE(frame.FrameTrayIconShown());
  // A double click shows a window the hot key hid; its extra icon stays until the next hot key.
  frame.SendMessage(WM_HOTKEY, kBossKeyId);
  frame.SendMessage(frame.TrayMessage(), 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(frame.IsWindowVisible());
  EXPECT_TRUE(frame.FrameTrayIconShown());

  // The tray menu opens 40 pixels above the cursor and quits.
  CScriptedUiRunner runner;
  // The choice is scripted before the click, because the menu opens and waits for its answer
  // inside SendMessage.
  runner.ChooseFromNextMenu(ID_APP_QUIT);
  frame.SendMessage(frame.TrayMessage(), 1, WM_RBUTTONUP);
  QCoreApplication::processEvents();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(runner.Failures().empty()) << runner.Failures().front();
  EXPECT_EQ(f.app->m_pMainWnd, nullptr);
  EXPECT_TRUE(f.app->IsClosing());
}

TEST(MainFrameTrayTest, CtrlShiftXHidesAndShowsTheFrame) {
  FrameFixture f;
  // The key goes through the widget rather than as a WM_HOTKEY message, so the shortcut's
  // registration is tested as well. The extra tray icon shows that it ends in the same hiding as
  // the hot key.
  QTest::keyClick(f.frame->GetWidget(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return !f.frame->IsWindowVisible(); }));
  EXPECT_TRUE(f.frame->FrameTrayIconShown());
}

TEST(MainFrameTrayTest, AClickOnTheNotifierBringsAHiddenOrMinimisedFrameBack) {
  FrameFixture f;
  f.frame->ShowWindow(SW_HIDE);
  f.frame->SendMessage(UM_NOTIFIER_CLICKED, 0, 0);
  EXPECT_TRUE(f.frame->IsWindowVisible());
  f.frame->ShowWindow(SW_MINIMIZE);
  f.frame->SendMessage(UM_NOTIFIER_CLICKED, 0, 0);
  // Restoring from the minimised state can take the window system a moment, so the test waits
  // here, while the hidden window above is checked at once.
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return !f.frame->IsIconic(); }));
}

TEST(MainFrameTrayTest, ShutDownStoresTheFloatingBarsAndClosesTheFrame) {
  FrameFixture f;
  GetAppSettings().closeType = 1;
  f.frame->ValueBarFrame().MoveWindow(500, 400, 120, 48);
  f.frame->DrawToolFrame().MoveWindow(300, 200, 120, 48);
  // The caption height depends on the system, so it is read instead of fixed, and the expected
  // tops are worked out from it.
  const int caption = GetSystemMetrics(SM_CYSMCAPTION);
  f.frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(f.app->m_pMainWnd, nullptr);
  EXPECT_TRUE(f.app->IsClosing());
  // The two bars have frames of different widths: 3 pixels for the value bar, 500 - 3 = 497, and 2
  // for the drawing bar, 300 - 2 = 298. After the close the checks read only the application and
  // the profile, not the frame.
  EXPECT_EQ(GetProfileInt("ValueBar", "Left", 0), 497);
  EXPECT_EQ(GetProfileInt("ValueBar", "Top", 0), 400 - caption - 3);
  EXPECT_EQ(GetProfileInt("DrawToolBar", "Left", 0), 298);
  EXPECT_EQ(GetProfileInt("DrawToolBar", "Top", 0), 200 - caption - 2);
}

}  // namespace

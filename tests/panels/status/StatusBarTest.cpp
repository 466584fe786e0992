// The status bar: its layout, the tickers' texts and cells, the connection indicator, the news
// strip's cycle and requests, and the ticker indices written back to the profile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "net/dialogs/DlgSocketTip.h"
#include "net/protocol/ProxySocket.h"
#include "panels/status/BarStatus.h"
#include "panels/status/StatusBarHost.h"
#include "panels/status/StatusNews.h"
#include "platform/base/Clock.h"
#include "platform/base/Encoding.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

// The length is passed explicitly because the requests contain zero bytes; a string built from the
// pointer alone would end at the first one.
std::string Bytes(const CBuffer& b) { return std::string(reinterpret_cast<const char*>(b.GetData()), b.GetLength()); }

// A bar on a top-level window of the given width.
class BarFixture {
 public:
  // The height isn't a parameter: the bar is asked for it after Create and then sized to it, so
  // the fixture suits a skin with a background image as well as none. Tests that want a skin must
  // therefore set it up before the fixture.
  explicit BarFixture(int width, int count = 4, std::array<int, 4> ids = {1, 1399001, 1399005, 1399006}) {
    bar.SetTickers(count, ids);
    top.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, 60), nullptr, 0);
    app.m_pMainWnd = &top;
    bar.Create(&top);
    const int h = bar.CalcFixedLayout(TRUE, TRUE).cy;
    bar.SetWindowPos(nullptr, 0, 0, width, h, SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  ~BarFixture() {
    // A bar that no longer has a window is left alone. The bar goes before its parent, and the
    // application's main window pointer is cleared before that window is destroyed, so it doesn't
    // point at a dead one.
    if (bar.GetSafeHwnd() != nullptr) bar.DestroyWindow();
    app.m_pMainWnd = nullptr;
    top.DestroyWindow();
  }
  // Gives a child's rectangle in the bar's client coordinates, going through the screen, so the
  // expected numbers don't depend on where the top window stands.
  CRect Place(const CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    bar.ScreenToClient(&r);
    return r;
  }

  // Members are destroyed in reverse order: the bar first, then its parent window, then the
  // application.
  CWinApp app;
  CWnd top;
  CBarStatus bar;
};

TEST(StatusBarLayout, SixHundredPixelsWithoutTheBackgroundImage) {
  // Without a skin there is no background image to take the height from, and the bar reports 60.
  FreeSkinManager();
  BarFixture f(600);
  EXPECT_EQ(f.bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, 60));
  // Each ticker is 131 wide and starts 132 after the one before: 11, 143, 275, 407. The pixel
  // between goes with the separator flag, which the last ticker doesn't have.
  const int xs[] = {11, 143, 275, 407};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.Place(f.bar.m_tickers[i]), CRect(xs[i], 0, xs[i] + 131, 60)) << i;
    EXPECT_EQ(f.bar.m_tickers[i].m_nBarX, xs[i]);
    EXPECT_EQ(f.bar.m_tickers[i].m_bSeparator, i < 3 ? 1 : 0);
  }
  // The news strip leaves the clock its place before the alarm icon.
  EXPECT_EQ(f.Place(f.bar.m_news), CRect(540, 10, 540, 38));
  // The clock keeps its 56 pixels (540 to 596), as it does at a width of 1600; it is the news
  // strip that shrinks, down to a width of zero.
  EXPECT_EQ(f.Place(f.bar.m_clock), CRect(540, 10, 596, 38));
  EXPECT_EQ(f.Place(f.bar.m_socket), CRect(555, 50, 577, 55));
  EXPECT_EQ(f.Place(f.bar.m_icon), CRect(525, 43, 545, 57));
  // At this width the title and the first gauge are left with no width. A gauge's index is set all
  // the same, as the second one shows.
  EXPECT_EQ(f.Place(f.bar.m_title).Width(), 0);
  EXPECT_EQ(f.Place(f.bar.m_gauges[0]).Width(), 0);
  EXPECT_EQ(f.bar.m_gauges[1].m_nStockId, 1399001);
  // Without the image a child's background request copies nothing.
  CImage target;
  target.Create(10, 10, 32);
  EXPECT_EQ(f.bar.SendMessage(UM_PAINT_PARENT_BK, 0, 0), 0);
}

// At the width of a maximised window the clock sits between the news strip and the alarm icon and
// shows the market's time, minute by minute.
TEST(StatusBarClock, ShowsTheMarketTimeBetweenTheNewsAndTheAlarmIcon) {
  // Declared before the fixture, so the skin is there when the bar is created and outlives it.
  PopupSkin skin;
  BarFixture f(1600);
  const CRect clock = f.Place(f.bar.m_clock);
  EXPECT_EQ(clock, CRect(1464, 10, 1520, 38));
  EXPECT_TRUE(f.bar.m_clock.IsWindowVisible());
  EXPECT_LE(f.Place(f.bar.m_news).right, clock.left);
  EXPECT_LE(clock.right, f.Place(f.bar.m_icon).left);
  CMarketClock& market = GetMarketClock();
  // The market clock is shared by the whole process, which is why date and time are put back to 0
  // at the end.
  market.marketDate = 20261216;
  // Times are written as HHMMSS. The seconds are cut, not rounded: 100559 still shows 10:05, and
  // 10:06 comes only with 100600.
  for (const auto& [time, text] : {std::pair{100559u, "10:05"}, std::pair{100600u, "10:06"}}) {
    market.marketTime = time;
    // A new recorder for each round, so a text that is found was drawn in that round. The timer
    // message is sent by hand instead of waiting for it, and processEvents delivers the repaint it
    // causes.
    CTextDrawRecorder drawn;
    f.bar.m_clock.SendMessage(WM_TIMER, 1, 0);
    QApplication::processEvents();
    const CTextDrawRecord* shown = drawn.Find(text);
    ASSERT_NE(shown, nullptr) << text;
    EXPECT_EQ(shown->window, &f.bar.m_clock);
  }
  // Around the time the bar's own face shows, as it does in the gap before the clock.
  const QImage face = GrabWindow(f.bar), shown = GrabWindow(f.bar.m_clock);
  // The clock is 28 high, so these rows are near its top, middle and bottom. Column 1 of the clock
  // is compared with the bar two pixels to the left of it, at the same height.
  for (const int y : {1, 14, 26})
    EXPECT_EQ(shown.pixel(1, y), face.pixel(clock.left - 2, clock.top + y)) << y;
  market.marketDate = 0;
  market.marketTime = 0;
}

TEST(StatusBarLayout, BarTakesTheHeightOfItsBackgroundImage) {
  PopupSkin skin;
  BarFixture f(800);
  // Fatal on purpose: the next line reads the image's height.
  ASSERT_FALSE(f.bar.m_pBackground->IsNull());
  EXPECT_EQ(f.bar.CalcFixedLayout(TRUE, TRUE).cy, f.bar.m_pBackground->GetHeight());
}

TEST(IndexTicker, ChangePercentTexts) {
  // Values are hundredths of a percent. Below 10000 two decimals are shown, from 10000 on only
  // one, whatever the sign: 9999 gives +99.99%, -10000 gives -100.0%. 12346 (123.46) goes up to
  // 123.5, but the exact half 12345 gives 123.4, so rounding halves up would fail here.
  const struct {
    int value;
    const char* text;
  } cases[] = {{12346, "+123.5%"}, {1234, "+12.34%"},   {-5, "-0.05%"},
               {12345, "+123.4%"}, {-10000, "-100.0%"}, {9999, "+99.99%"}};
  for (const auto& c : cases) EXPECT_EQ(TickerPercentText(c.value), c.text) << c.value;
}

TEST(IndexTicker, CellsOfATickerOf131By40AndClicksBetweenThem) {
  struct Host : IStatusBarHost {
    void RunShortcut(int kind, const std::string& text) override { runs.push_back(std::to_string(kind) + ":" + text); }
    std::vector<std::string> runs;
  } host;
  CBlockIndexBar ticker;
  ticker.SetHost(&host);
  // The ticker has no window in this test, so its drawing area is set by hand and RecalcLayout
  // works from that.
  ticker.m_rcDraw = CRect(0, 0, 131, 40);
  ticker.RecalcLayout();
  // Two rows of two cells, each 60 x 10, cover x 5 to 125 and y 10 to 30. The odd pixel of 131
  // stays on the right: 5 free on the left, 6 on the right.
  EXPECT_EQ(ticker.m_cells[0].rect, CRect(5, 10, 65, 20));
  EXPECT_EQ(ticker.m_cells[1].rect, CRect(65, 10, 125, 20));
  EXPECT_EQ(ticker.m_cells[2].rect, CRect(5, 20, 65, 30));
  EXPECT_EQ(ticker.m_cells[3].rect, CRect(65, 20, 125, 30));
  ticker.SetStock(1399001, nullptr);
  EXPECT_EQ(ticker.m_cells[3].id, 1399001u);
  ticker.OnLButtonUp(0, 2, 35);  // below the cells
  EXPECT_TRUE(host.runs.empty());
  // (70, 25) lies in the fourth cell, x 65 to 125 and y 20 to 30. The host gets shortcut kind 4
  // with the index id as text.
  ticker.OnLButtonUp(0, 70, 25);
  EXPECT_EQ(host.runs, std::vector<std::string>{"4:1399001"});
}

TEST(IndexTicker, MenuChoiceChangesTheIndexOnceAndIsEmptyOutsideLayoutEdit) {
  struct Host : IStatusBarHost {
    void OnTickerIndexChanged() override { ++changes; }
    int changes = 0;
  } host;
  CBlockIndexBar ticker;
  ticker.SetHost(&host);
  ticker.SetStock(1, nullptr);
  EXPECT_TRUE(ticker.OnMenuCommand(54010, 0));  // already 上证指数
  EXPECT_EQ(host.changes, 0);
  // 54017 stands for index 300. The host is told only when the index really differs, so the count
  // goes to 1 here and stayed 0 for the choice before.
  EXPECT_TRUE(ticker.OnMenuCommand(54017, 0));
  EXPECT_EQ(ticker.m_nStockId, 300);
  EXPECT_EQ(host.changes, 1);
  EXPECT_TRUE(ticker.OnMenuCommand(54050, 0));  // no choice: the index stays
  EXPECT_EQ(ticker.m_nStockId, 300);
  CMenu menu;
  menu.CreatePopupMenu();
  // The menu's content depends on this global flag. With it off the call still returns TRUE but
  // adds nothing, so the return value doesn't tell whether there is a menu to show.
  g_bLayoutEdit = FALSE;
  EXPECT_TRUE(ticker.BuildContextMenu(&menu, 0, 0));
  EXPECT_EQ(menu.GetMenuItemCount(), 0);
}

TEST(IndexTicker, RiseIsRedFallIsGreenAndASuspendedIndexShowsDashes) {
  PopupSkin skin;
  // The goods are filled before the bar exists: index 1 is up 1%, 1399001 down 1%, and 1399006
  // stands at its last close. They are the bar's tickers 0, 1 and 3.
  CGoods* up = GoodsFindOrAdd(1);
  up->lastClose = 3000000;
  up->last = 3030000;
  CGoods* down = GoodsFindOrAdd(1399001);
  down->lastClose = 10000000;
  down->last = 9900000;
  CGoods* flat = GoodsFindOrAdd(1399006);
  flat->lastClose = 2000000;
  flat->last = 2000000;
  // Each name has four characters of two bytes in GBK, so exactly 8 bytes are copied, without a
  // terminator.
  for (auto [goods, name] : {std::pair{up, "上证指数"}, std::pair{down, "深证成指"}, std::pair{flat, "创业板指"}})
    std::memcpy(goods->name, Utf8ToGbk(name).data(), 8);
  BarFixture f(800);
  const QImage shot = SaveGrab(f.top, "status_bar");
  // Looks through the lower half of a ticker for one pixel of exactly this colour; blended edge
  // pixels of the text don't count.
  auto hasColour = [&](int ticker, COLORREF colour) {
    const CRect r = f.Place(f.bar.m_tickers[ticker]);
    const QColor want(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    for (int y = r.top + r.Height() / 2; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (QColor(shot.pixel(x, y)) == want) return true;
    return false;
  };
  const COLORREF* scheme = GetColorScheme();
  // Entry 11 of the scheme is the rise colour and 13 the fall colour. Checking that the other one
  // is absent catches a ticker that paints both.
  EXPECT_TRUE(hasColour(0, scheme[11]));
  EXPECT_FALSE(hasColour(0, scheme[13]));
  EXPECT_TRUE(hasColour(1, scheme[13]));
  EXPECT_FALSE(hasColour(1, scheme[11]));
  EXPECT_FALSE(hasColour(3, scheme[11]));
  EXPECT_FALSE(hasColour(3, scheme[13]));
}

// A new colour scheme shows once the bar repaints all its parts, as the main frame asks after
// a skin or colour change.
TEST(StatusBarRepaint, InvalidateAllShowsANewRiseColourInTheTickers) {
  PopupSkin skin;
  CGoods* up = GoodsFindOrAdd(1);
  up->lastClose = 3000000;
  up->last = 3030000;
  BarFixture f(600);
  COLORREF* scheme = GetColorScheme();
  // The scheme is one shared array that the test writes into, so the old colour is kept and put
  // back at the end.
  const COLORREF rise = scheme[11];
  auto shows = [&](COLORREF colour) {
    const QImage shot = GrabWindow(f.bar.m_tickers[0]);
    const QColor want(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    for (int y = shot.height() / 2; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (QColor(shot.pixel(x, y)) == want) return true;
    return false;
  };
  ASSERT_TRUE(shows(rise));
  // The new colour must be one the ticker doesn't show yet, or the next check would find it before
  // any repaint.
  scheme[11] = RGB(250, 120, 10);
  // Changing the scheme alone leaves the painted pixels as they were; the grab shows what was last
  // drawn.
  EXPECT_FALSE(shows(scheme[11]));
  f.bar.InvalidateAll();
  // InvalidateAll only marks the parts; the painting happens when the events are processed.
  QApplication::processEvents();
  EXPECT_TRUE(shows(scheme[11]));
  EXPECT_FALSE(shows(rise));
  scheme[11] = rise;
}

// A quote of a ticker's index that came in redraws that ticker at once; records that did not
// change leave it alone.
TEST(StatusBarRepaint, ATickerRedrawsWhenItsIndexChanged) {
  PopupSkin skin;
  CGoods* index = GoodsFindOrAdd(1);
  index->lastClose = 3000000;
  index->last = 3030000;
  // The flag is cleared before the bar is made, so later it alone decides whether the ticker
  // redraws.
  index->changedFlag = 0;
  BarFixture f(1600);
  // Lets the first paint pass before the recorder starts, so that what it records comes from
  // OnQuotesChanged.
  QApplication::processEvents();
  // The price has changed but the flag is still 0: nothing may be drawn. Prices are in
  // thousandths, so 3012340 reads 3012.34.
  index->last = 3012340;
  CTextDrawRecorder drawn;
  f.bar.OnQuotesChanged();
  QApplication::processEvents();
  EXPECT_EQ(drawn.Find("3012.34"), nullptr);
  index->changedFlag = 1;
  f.bar.OnQuotesChanged();
  QApplication::processEvents();
  const CTextDrawRecord* shown = drawn.Find("3012.34");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->window, &f.bar.m_tickers[0]);
  // The goods table outlives the test, so the flag is put back.
  index->changedFlag = 0;
}

TEST(BreadthGauge, ShareOfRisingAndFallingAroundTheMiddle) {
  int riseLeft = 0;
  int fallRight = 0;
  // With the middle at 50 and the right end at 100, each side has 50 pixels for its share of 60:
  // rising 50 - 50 * 30 / 60 = 25, falling 50 + 50 * 10 / 60 = 58.
  CBlockMiniQuote::BarEnds(50, 100, 30, 10, 60, &riseLeft, &fallRight);
  EXPECT_EQ(riseLeft, 25);
  EXPECT_EQ(fallRight, 58);  // 8.33 truncated
  // The extremes: when all rise the bar reaches the left end, and with none falling the other side
  // stays at the middle.
  CBlockMiniQuote::BarEnds(50, 100, 60, 0, 60, &riseLeft, &fallRight);
  EXPECT_EQ(riseLeft, 0);
  EXPECT_EQ(fallRight, 50);

  PopupSkin skin;
  CGoods* index = GoodsFindOrAdd(1399001);
  index->detail = std::make_unique<CGoodsL2Detail>();
  // The same shares as above: 30 rising and 10 falling out of a sum of 60.
  index->detail->breadth[0] = 30;
  index->detail->breadth[1] = 10;
  index->detail->breadth[2] = 20;
  index->detail->valueCount = 3;
  index->detail->values[0] = 5;
  // The cast keeps the bit pattern of -4, 0xFFFFFFFC.
  index->detail->values[1] = static_cast<std::uint32_t>(-4);
  index->detail->values[2] = 7;
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "gauge", WS_POPUP | WS_VISIBLE, CRect(0, 0, 108, 42), nullptr, 0));
  CBlockMiniQuote gauge;
  ASSERT_TRUE(gauge.Create(&top));
  gauge.SetStock(1399001, nullptr);
  gauge.SetWindowPos(nullptr, 0, 0, 108, 42, SWP_NOZORDER | SWP_SHOWWINDOW);
  const QImage shot = SaveGrab(gauge, "gauge");
  const COLORREF* scheme = GetColorScheme();
  // The gauge is 108 wide with its middle at 54. x 40 lies well inside the rising half, while the
  // falling share is only a sixth, so its probe sits close to the middle at 56.
  EXPECT_EQ(QColor(shot.pixel(40, 10)), QColor(GetRValue(scheme[11]), GetGValue(scheme[11]), GetBValue(scheme[11])));
  EXPECT_EQ(QColor(shot.pixel(56, 10)), QColor(GetRValue(scheme[13]), GetGValue(scheme[13]), GetBValue(scheme[13])));
  gauge.DestroyWindow();
  top.DestroyWindow();
  // The goods entry stays in the table for later tests, so its detail is removed, after the gauge
  // that shows it has gone.
  index->detail.reset();
}

TEST(ConnectionIndicator, StatesOfTheDataSocket) {
  // Connecting wins over everything (1), then not connected (0). Otherwise the seconds since the
  // last receipt decide: below 100 gives 4, from 100 on 2. The difference is unsigned and survives
  // a wrap of the counter: from 0xFFFFFFF0 to 5 is 21 seconds, to 90 it is 106.
  const struct {
    bool connecting, connected;
    std::uint32_t now, last;
    int state;
  } cases[] = {{true, false, 10, 0, 1},    {false, false, 10, 0, 0},         {false, true, 199, 100, 4},
               {false, true, 200, 100, 2}, {false, true, 5, 0xFFFFFFF0u, 4}, {false, true, 90, 0xFFFFFFF0u, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(CBlockSocket::EvaluateState(c.connecting, c.connected, c.now, c.last), c.state) << c.now;
}

// The connection indicator of a bar over a socket of the test's, receiving.
struct IndicatorFixture {
  IndicatorFixture() {
    f.bar.SetSocket(&socket);
    Receive();
  }
  // The socket is the last member and is destroyed first, while the bar still lives, so the bar
  // has to let go of it here.
  ~IndicatorFixture() { f.bar.SetSocket(nullptr); }
  // Takes the time of receipt from the global clock as it stands, so seconds added by an earlier
  // test don't matter. SetState(0) makes the indicator work out its state from the socket.
  void Receive() {
    socket.connected = true;
    socket.lastReceiveTime = GlobalClock().seconds.load();
    indicator.SetState(0);
  }
  // The order matters: the indicator is a reference into the bar, so the bar must come before it,
  // and the skin before the bar.
  PopupSkin skin;
  BarFixture f{600};
  CBlockSocket& indicator = f.bar.m_socket;
  CProxySocket socket;
};

TEST(ConnectionIndicator, FollowsTheSocketAndShowsTheProblemTipOnceAfterFiveSeconds) {
  IndicatorFixture x;
  CBlockSocket& indicator = x.indicator;
  EXPECT_EQ(indicator.State(), 4);
  EXPECT_EQ(indicator.m_bError, 0);
  // 99 seconds without data still count as receiving; the one added below makes 100, which turns
  // the state to 2 and sets the error flag.
  GlobalClock().seconds += 99;
  indicator.SetState(0);
  EXPECT_EQ(indicator.State(), 4);
  GlobalClock().seconds += 1;
  indicator.SetState(0);
  EXPECT_EQ(indicator.State(), 2);
  EXPECT_EQ(indicator.m_bError, 1);

  CDlgSocketTip* tip = indicator.ConnectionTip();
  ASSERT_NE(tip, nullptr);
  // Armed by hand, because here the socket was never lost; the next test shows the indicator
  // arming the tip itself.
  tip->m_armed = 1;
  // An attempt that ends within five seconds shows nothing.
  indicator.SetState(1);
  // Leaving the connecting state ends the attempt, so the timer finds nothing to wait for.
  indicator.SetState(2);
  indicator.OnTimer(1);
  EXPECT_FALSE(tip->IsWindowVisible());
  // One that lasts longer shows it once.
  indicator.SetState(1);
  // The start is moved 5000 ms back instead of waiting for five seconds.
  indicator.m_nConnectingSince = GetTickCount() - 5000;
  indicator.OnTimer(1);
  EXPECT_TRUE(tip->IsWindowVisible());
  // Showing the tip clears the start time, and 0 means nothing is pending. That is why the tip,
  // once hidden, stays hidden at the next timer tick.
  EXPECT_EQ(indicator.m_nConnectingSince, 0u);
  tip->ShowWindow(SW_HIDE);
  indicator.OnTimer(1);
  EXPECT_FALSE(tip->IsWindowVisible());
}

// While the connection is lost the tip is armed and, told of the reconnecting, shows five
// seconds on and stays; the connection back hides it.
TEST(ConnectionIndicator, TheTipSaysTheConnectionIsLostWhileItIs) {
  IndicatorFixture x;
  CBlockSocket& indicator = x.indicator;
  CDlgSocketTip* tip = indicator.ConnectionTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->m_armed, 0);
  x.socket.connected = false;
  // With the socket down, working out the state gives offline, and that arms the tip.
  indicator.SetState(0);
  EXPECT_EQ(indicator.State(), CBlockSocket::kOffline);
  EXPECT_EQ(tip->m_armed, 1);
  indicator.NoteReconnecting();
  const std::uint32_t noted = indicator.m_nConnectingSince;
  EXPECT_NE(noted, 0u);
  indicator.NoteReconnecting();  // a second later: the first note stands
  EXPECT_EQ(indicator.m_nConnectingSince, noted);
  // The same step back in time as above; had a second note restarted the count, a tip told every
  // second would not come up.
  indicator.m_nConnectingSince = GetTickCount() - 5000;
  indicator.OnTimer(1);
  EXPECT_TRUE(tip->IsWindowVisible());
  indicator.NoteReconnecting();  // shown: nothing more to note
  EXPECT_EQ(indicator.m_nConnectingSince, 0u);
  indicator.OnTimer(1);
  EXPECT_TRUE(tip->IsWindowVisible());

  // Receiving again both hides the tip and disarms it, so a later attempt doesn't show it until
  // the connection is lost anew.
  x.Receive();
  EXPECT_EQ(indicator.State(), CBlockSocket::kReceiving);
  EXPECT_FALSE(tip->IsWindowVisible());
  EXPECT_EQ(tip->m_armed, 0);
}

TEST(NewsStrip, CycleOfOneAndTwoTitlesStepsAndPauses) {
  CBlockStatusScroll strip;
  // One item for each width handed to LayoutWidths, as in the other layouts here.
  strip.m_items.resize(1);
  strip.LayoutWidths({200}, 500);
  EXPECT_EQ(strip.m_nOffset, 0);  // the first layout brings the offset back
  EXPECT_EQ(strip.m_starts, std::vector<std::uint16_t>{250});
  EXPECT_EQ(strip.m_ends, std::vector<std::uint16_t>{450});
  // The title starts at half the strip's width, 250, and ends at 450. The cycle is never shorter
  // than the strip: 450 and a gap of 40 would be 490, so it is 500.
  EXPECT_EQ(strip.m_nCycle, 500);
  // A step is 3 pixels: 166 steps make 498, and the next one makes 501, which wraps to 1.
  for (int i = 0; i < 166; ++i) strip.Step();
  EXPECT_EQ(strip.m_nOffset, 498);
  strip.Step();
  EXPECT_EQ(strip.m_nOffset, 1);  // the picture repeats every 500 pixels
  strip.Pause();
  strip.Step();
  EXPECT_EQ(strip.m_nOffset, 1);
  strip.Resume();
  strip.Step();
  EXPECT_EQ(strip.m_nOffset, 4);

  strip.m_items.resize(2);
  // Set to 0 so that the positions given to HitItem below are the same as those in the layout.
  strip.m_nOffset = 0;
  strip.LayoutWidths({300, 300}, 500);
  // The second title follows the first after a gap of 40: 550 + 40 = 590. The cycle is the last
  // end and one more gap: 890 + 40 = 930.
  EXPECT_EQ(strip.m_starts, (std::vector<std::uint16_t>{250, 590}));
  EXPECT_EQ(strip.m_ends, (std::vector<std::uint16_t>{550, 890}));
  EXPECT_EQ(strip.m_nCycle, 930);
  EXPECT_EQ(strip.HitItem(249), -1);
  EXPECT_EQ(strip.HitItem(250), 0);
  EXPECT_EQ(strip.HitItem(549), 0);
  EXPECT_EQ(strip.HitItem(550), -1);  // the end itself is the gap
  EXPECT_EQ(strip.HitItem(600), 1);
  strip.m_nOffset = 900;
  EXPECT_EQ(strip.HitItem(280), 0);  // 1180 wraps to 250
}

TEST(NewsStrip, RequestBytesForFocusNewsAndNewsByAddress) {
  CBuffer focus;
  CBlockStatusScroll::WriteFocusRequest(focus, 0);
  // The first four bytes are the length, low byte first, of what follows them: 14 - 4 = 10. Bytes
  // 8 and 9 hold 0x02C0, which is 704, the type the answer comes back with. The size is given
  // because the literal contains zero bytes.
  EXPECT_EQ(Bytes(focus), std::string("\x0a\0\0\0"
                                      "\0\0\0\0"
                                      "\xc0\x02"
                                      "\x05\0"
                                      "\0\0",
                                      14));
  CBuffer address;
  // A space becomes a plus sign, other special characters a percent sign with lower-case hex
  // digits, and the part from # on is dropped.
  CBlockStatusScroll::WriteAddressRequest(address, "a b/c?d=1#top");
  const std::string link = "a+b%2fc%3fd%3d1";
  ASSERT_EQ(link.size(), 15u);
  // 12 bytes of head and 15 of link make 27, so the length is 23 (0x17). The type is 0x02C1, or
  // 705, and the last two bytes of the head hold the link's length.
  EXPECT_EQ(Bytes(address), std::string("\x17\0\0\0"
                                        "\0\0\0\0"
                                        "\xc1\x02"
                                        "\x0f\0",
                                        12) +
                                link);
}

TEST(NewsStrip, AnswersFillTheItemsFromCompletePairsAndTheClickAsksForTheText) {
  struct Source : IStatusNewsSource {
    void QueueRequest(const CBuffer& request) override { sent.push_back(Bytes(request)); }
    // Three titles but only two links and two texts: the third title has no partner and must not
    // become an item.
    CNewsList ReadNewsList(const std::string&) override {
      return {{"甲", "乙", "丙"}, {"http://x/1", "http://x/2"}, {"一", "二"}};
    }
    void ShowText(const std::string& title, const std::string& content) override { shown = title + "|" + content; }
    std::vector<std::string> sent;
    std::string shown;
  } source;
  SetStatusNewsSource(&source);
  CBlockStatusScroll strip;
  strip.RequestText();
  ASSERT_EQ(source.sent.size(), 1u);
  strip.OnInfoPush("<xml/>", 0, 704);
  ASSERT_EQ(strip.m_items.size(), 2u);
  EXPECT_EQ(strip.m_items[1].link, "http://x/2");
  // An answer of another type leaves the items alone.
  strip.OnInfoPush("<xml/>", 0, 999);
  EXPECT_EQ(strip.m_items.size(), 2u);
  // In a strip of 400 the titles lie at 200 to 300 and 340 to 440, so a click at 190 falls before
  // the first and one at 250 hits it.
  strip.LayoutWidths({100, 100}, 400);
  strip.OnLButtonUp(0, 190, 5);  // a gap
  EXPECT_EQ(source.sent.size(), 1u);
  strip.OnLButtonUp(0, 250, 5);
  ASSERT_EQ(source.sent.size(), 2u);
  EXPECT_NE(source.sent[1].find("http%3a%2f%2fx%2f1"), std::string::npos);
  strip.OnInfoPush("<xml/>", 0, 705);
  // What is shown comes from the answer's own lists, not from the clicked item: the click was on
  // 甲, but the last title that has a text is 乙.
  EXPECT_EQ(source.shown, "乙|二");
  // The source is a local object, so it is unregistered before it goes.
  SetStatusNewsSource(nullptr);
}

TEST(AlarmIcon, AChangeAlarmOfOneStockAndTimePopsUpOnceFromTheWorkersMessage) {
  struct Host : IStatusBarHost {
    CWnd* AlarmPopup() override { return &popup; }
    CWnd popup;
  } host;
  BarFixture f(600);
  ASSERT_TRUE(host.popup.CreateEx(0, nullptr, "alarms", WS_POPUP, CRect(0, 0, 120, 80), nullptr, 0));
  f.bar.SetHost(&host);
  CBlockStatusIcon& icon = f.bar.m_icon;
  const CStatusAlarmHit change{600000, 100000, 1};
  const CStatusAlarmHit other{600001, 100000, 1};
  // The hits are posted from a second thread, as the title says. The thread is joined before the
  // events are processed, so the message is in the queue and is handled here, on the window's own
  // thread.
  auto scan = [&](std::vector<CStatusAlarmHit> hits) {
    std::thread worker([&] { icon.PostState(!hits.empty(), hits); });
    worker.join();
    QApplication::processEvents();
  };
  scan({change});
  EXPECT_EQ(icon.m_bOn, 1);
  ASSERT_TRUE(host.popup.IsWindowVisible());
  CRect at, own;
  host.popup.GetWindowRect(&at);
  icon.GetWindowRect(&own);
  // The popup sits up and to the left of the icon, its bottom right corner touching the icon's top
  // left.
  EXPECT_EQ(at.BottomRight(), own.TopLeft());
  host.popup.ShowWindow(SW_HIDE);
  // Only the last hit of a scan counts. The other one in front neither pops up nor is remembered,
  // which is why it still pops up in the next scan.
  scan({other, change});  // the same latest hit again
  EXPECT_FALSE(host.popup.IsWindowVisible());
  scan({other});
  EXPECT_TRUE(host.popup.IsWindowVisible());
  host.popup.ShowWindow(SW_HIDE);
  // Another hit has popped up in between, so remembering just the latest one would not be enough.
  scan({change});  // popped before: once only
  EXPECT_FALSE(host.popup.IsWindowVisible());
  scan({});
  EXPECT_EQ(icon.m_bOn, 0);
  // Host and popup are locals of the test; the bar is detached before the popup's window is
  // destroyed.
  f.bar.SetHost(nullptr);
  host.popup.DestroyWindow();
}

TEST(StatusBarProfile, CountOfTwoWritesItAndKeepsTheHiddenTickersIndices) {
  // Selects the profile key before a bar is made, as the bar writes its settings there.
  SetProfileKey("status_bar_test");
  {
    BarFixture f(600, 4, {1, 1399001, 16, 300});
    f.bar.SetTickerCount(2);
    // A hidden ticker holds index 0, yet the profile below still gets 16 and 300: the chosen
    // indices are kept apart from the tickers.
    EXPECT_EQ(f.bar.m_tickers[2].m_nStockId, 0);
    EXPECT_EQ(f.bar.ShownIndexIds(), (std::vector<int>{1, 1399001}));
  }
  EXPECT_EQ(GetProfileInt("IndexInStatus", "Num", 0), 2);
  EXPECT_EQ(GetProfileInt("IndexInStatus", "Index1", 0), 1);
  EXPECT_EQ(GetProfileInt("IndexInStatus", "Index3", 0), 16);
  EXPECT_EQ(GetProfileInt("IndexInStatus", "Index4", 0), 300);
  {
    // This bar starts with two tickers but is given all four indices, so raising the count to
    // three brings 16 back to the third.
    BarFixture f(600, 2, {1, 1399001, 16, 300});
    EXPECT_EQ(f.bar.m_tickers[2].m_nStockId, 0);
    f.bar.SetTickerCount(3);
    EXPECT_EQ(f.bar.m_tickers[2].m_nStockId, 16);
  }
  EXPECT_EQ(GetProfileInt("IndexInStatus", "Num", 0), 3);
}

}  // namespace
}  // namespace quotarium::test

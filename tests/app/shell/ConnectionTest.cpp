// The main window's connection control: the host choice, the watchdog, the snapshot keys, the
// status texts and the start-of-day clearing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/frame/ProbeChoice.h"
#include "app/frame/ReconnectWatchdog.h"
#include "app/stores/IndexGoods.h"
#include "core/goods/BarRecords.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/TickRecords.h"
#include "net/hosts/HostList.h"
#include "net/protocol/DataSocketHost.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

// The result is an index into the probes. Times 40, 12 and 30 give 1, and a tie at 20 gives 0
// because a later host must be strictly faster to win. An empty list also gives 0, so the result
// alone does not prove that a host exists.
TEST(ProbeChoiceTest, FastestAnsweredHostEarlierOnATieFirstWhenNoneAnswered) {
  struct Case {
    std::vector<CProbeResult> results;
    std::size_t chosen;
  };
  const Case cases[] = {
      {{{true, 40}, {true, 12}, {true, 30}}, 1},
      {{{true, 20}, {true, 20}}, 0},
      {{{false, 0}, {true, 25}, {true, 25}}, 1},
      {{{false, 0}, {false, 0}}, 0},
      {{}, 0},
      // An unanswered probe's time does not count, however small.
      {{{true, 90}, {false, 1}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseProbeHost(c.results), c.chosen);
}

TEST(ReconnectWatchdogTest, RetriesAtFiveTenFifteenThenAsksTheBalancer) {
  for (bool answered : {true, false}) {
    CWatchdogInput in;
    in.reconnect = true;
    in.balancerAnswered = answered;
    // The caller owns the idle count and the tick updates it by reference, so one variable has to
    // live through the whole loop. It starts at zero again for each balancer answer.
    std::uint32_t idle = 0;
    std::vector<int> retries;
    WatchdogAction last = WatchdogAction::kNone;
    for (int second = 1; second <= 16; ++second) {
      last = ReconnectWatchdogTick(in, idle);
      if (last == WatchdogAction::kRetry) retries.push_back(second);
    }
    // The balancer's answer makes no difference to the retries; it only decides what the sixteenth
    // tick returns.
    EXPECT_EQ(retries, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(last, answered ? WatchdogAction::kAskBalancer : WatchdogAction::kDrop);
  }
}

// A lost connection is tried again by the same schedule over and over: the balancer's failure
// neither drops it nor stops the count.
TEST(ReconnectWatchdogTest, WhileRegainingTheScheduleRepeatsUntilTheConnectionIsBack) {
  CWatchdogInput in;
  in.regaining = true;  // the reconnect flag went with the first ask; the balancer never answered
  std::uint32_t idle = 0;
  std::vector<int> retries, asks;
  for (int second = 1; second <= 48; ++second) {
    const WatchdogAction action = ReconnectWatchdogTick(in, idle);
    EXPECT_NE(action, WatchdogAction::kDrop) << second;
    if (action == WatchdogAction::kRetry) retries.push_back(second);
    if (action == WatchdogAction::kAskBalancer) asks.push_back(second);
  }
  // The period is 16 ticks: retries at 5, 10 and 15, the ask at 16, then 16+5=21, 26, 31 and the
  // next ask at 32. Three full periods make 48 ticks.
  EXPECT_EQ(retries, (std::vector<int>{5, 10, 15, 21, 26, 31, 37, 42, 47}));
  EXPECT_EQ(asks, (std::vector<int>{16, 32, 48}));
}

TEST(ReconnectWatchdogTest, IdleWhileConnectedConnectingOrNotReconnecting) {
  std::uint32_t idle = 0;
  CWatchdogInput connected;
  connected.reconnect = connected.socketConnected = true;
  CWatchdogInput balancerBusy;
  balancerBusy.reconnect = balancerBusy.balancerConnecting = true;
  // Neither flag is set here, so a missing connection alone does not start the count.
  CWatchdogInput dropped;
  for (const CWatchdogInput& in : {connected, balancerBusy, dropped})
    EXPECT_EQ(ReconnectWatchdogTick(in, idle), WatchdogAction::kNone);
  EXPECT_EQ(idle, 0u);
}

TEST(MainFrameTest, SnapshotKeysStartWithTheMainIndices) {
  ShellFixture f;
  CMainFrame frame;
  std::vector<std::uint32_t> keys;
  frame.CollectSnapshotKeys(keys);
  // Stops the test before begin() + 3 could run past the end of a shorter list. Only the first
  // three keys are fixed; others may follow.
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(std::vector<std::uint32_t>(keys.begin(), keys.begin() + 3), (std::vector<std::uint32_t>{1, 300, 1399001}));
}

TEST(MainFrameTest, TheLastNonZeroKindOfABatchDecidesTheList) {
  ShellFixture f;
  CMainFrame frame;
  CShellStatusList list;
  SetInfoStatusList(&list);
  struct Case {
    std::vector<std::pair<const char*, std::uint8_t>> batch;
    bool shown;
  };
  // Both batches end in kind 0, which must not decide: 1, 255, 0 hides the list because of the
  // 255, and 255, 1, 0 shows it because of the 1.
  const Case cases[] = {
      {{{"连接中", 1}, {"已连接", 255}, {"等待", 0}}, false},
      {{{"成功", 255}, {"失败", 1}, {"重试", 0}}, true},
  };
  for (const Case& c : cases) {
    // Starts from the opposite state, so a frame that left the list alone would fail.
    list.ShowList(!c.shown);
    for (const auto& [text, kind] : c.batch) AppStatusTexts().PushStatusText(text, kind);
    // One call handles the whole batch pushed above, and the text of kind 0 is still listed as the
    // last line.
    frame.OnSocketStatus(0, 0);
    EXPECT_EQ(list.Shown(), c.shown);
    EXPECT_EQ(list.Lines().back(), c.batch.back().first);
  }
  // The list is a local, so its registration has to end before it goes out of scope.
  SetInfoStatusList(nullptr);
}

TEST(MainFrameTest, WithoutAnAnsweringProbeTheFirstHostBecomesTheBalancer) {
  ShellFixture f;
  CHostEntry first, second;
  first.address = "127.0.0.2";
  first.port = 1;
  second.address = "127.0.0.3";
  second.port = 1;
  AppHostList().Replace({first, second});
  CMainFrame frame;
  frame.OnStartProbes();
  frame.OnConnectionState(1, 0);
  EXPECT_EQ(GetProfileString("L2LB", "Address", ""), "127.0.0.2");
  EXPECT_EQ(GetProfileInt("L2LB", "Port", 0), 1);
  // Empties the application's host list again so that these two entries do not outlast the test.
  AppHostList().Replace({});
}

TEST(ClearPreviousDayTest, EmptyTableResetsNoCacheButClearsBulletinsWritesDatesAndReconnects) {
  ShellFixture f;
  ClearGoodsTable();
  f.app->Bulletins().Shanghai().Append({{7, "上交所", "公告", "正文"}});
  // Saved as well as held, so that the reload further down can tell a cleared store from one
  // emptied only in memory.
  f.app->Bulletins().SaveBulletins();
  f.app->QuoteCaches().SetFolder();
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
  std::vector<WPARAM> posts;
  main.OnMessage(UM_CONNECTION, [&posts](WPARAM w, LPARAM) -> LRESULT {
    posts.push_back(w);
    return 0;
  });
  f.app->m_pMainWnd = &main;

  f.app->ClearPreviousDay(20101221);
  // The request arrives as a message, not within the call, so the test waits for it before
  // comparing.
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return !posts.empty(); }));
  EXPECT_EQ(posts, std::vector<WPARAM>{2});
  EXPECT_EQ(GetProfileInt("SystemL2", "InitDate", 0), 20101221);
  EXPECT_EQ(GetProfileInt("SystemL2", "ValueDate", 0), 20101221);
  EXPECT_EQ(GetProfileInt("SystemL2", "ValueTime", 0), 92500);
  EXPECT_EQ(GetMarketClock().tradingDate.load(), 20101221u);
  // Reads the bulletins back from storage; a saved copy that survived the clearing would reappear
  // here.
  f.app->Bulletins().LoadBulletins();
  EXPECT_EQ(f.app->Bulletins().Shanghai().GetHeldCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(f.Shared("L2Data/Order.dat")));
  // The application outlives this local window, so its pointer is taken back first.
  f.app->m_pMainWnd = nullptr;
  main.DestroyWindow();
}

TEST(ClearPreviousDayTest, IntradayCachesGoBarsStayAndRecordsMoveToTheNewDay) {
  ShellFixture f;
  CQuoteCaches& caches = f.app->QuoteCaches();
  caches.SetFolder();
  caches.OpenAll();
  CGoods* goods = GoodsFind(1);
  ASSERT_NE(goods, nullptr);
  goods->quoteDate = 20101220;
  goods->quoteTime = 150000;
  CBarRecord bar;
  // The leading 101220 is the same day as quoteDate, while the trend's 931 below carries no day at
  // all.
  bar.time = 1012201000;
  bar.open = bar.high = bar.low = bar.close = 2900;
  CTrendRecord trend;
  trend.time = 931;
  trend.price = 2900;
  ASSERT_EQ(caches.min1.WriteRun(1, &bar, 1, 0, false), 0);
  ASSERT_EQ(caches.minute3.WriteRun(1, &trend, 1, 0, false), 0);

  f.app->ClearPreviousDay(20101221);
  std::uint32_t user = 0;
  std::vector<CBarRecord> bars;
  std::vector<CTrendRecord> trends;
  // Load gives 0 for the bars that stay and -1 for the trend whose records are gone.
  EXPECT_EQ(caches.min1.Load(1, bars, user), 0);
  EXPECT_EQ(bars.size(), 1u);
  EXPECT_EQ(caches.minute3.Load(1, trends, user), -1);
  EXPECT_EQ(goods->quoteDate, 20101221u);
  EXPECT_EQ(goods->quoteTime, 0u);
}

}  // namespace

// The load balancer and the host probes against the quotesim program on loopback: the balancer's
// answer, its refusal, and three hosts with held-back answers timed in parallel.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "net/balancer/BalancerThread.h"
#include "net/balancer/ProbeThread.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/ProxySettings.h"
#include "net/protocol/ServerKey.h"
#include "platform/sys/Profile.h"
#include "tests/net/socket/WorkerTestSupport.h"
#include "tests/support/ProxyFixture.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace quotarium::test {
namespace {

// A small market is enough for the balancer and the probes.
class QuoteSimHosts : public QuoteSimProcess {
 public:
  QuoteSimHosts(const QStringList& options, int hosts) : QuoteSimProcess(3, 200, 20101220, 100000, options, hosts) {}
};

class BalancerQuoteSimTest : public ::testing::TestWithParam<int> {
 protected:
  // The server's public key is read once, before any test of the suite opens a connection.
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }
  void SetUp() override {
    // The connection host is a process-wide pointer, here to a member of the fixture. TearDown
    // sets it back to null before that member is destroyed.
    SetConnectionHost(&host);
    ProxySettings() = CProxySettings{};
    // An empty address, port 0 and protocol -1 cannot come from a good answer, so a test can tell
    // a profile written by the thread from one left alone.
    WriteProfileString("L2DS", "Address", "");
    WriteProfileInt("L2DS", "Port", 0);
    WriteProfileInt("L2DS", "Protocol", -1);
  }
  void TearDown() override { SetConnectionHost(nullptr); }
  // Asks one question and waits up to 60 seconds for the thread to go idle; the results are read
  // only after that. A failed ASSERT leaves this helper but not the calling test, which goes on to
  // its own checks.
  void Ask(CBalancerThread& thread, std::uint16_t port) {
    thread.Balancer().host = "127.0.0.1";
    thread.Balancer().port = port;
    thread.Balancer().protocol = static_cast<std::uint8_t>(GetParam());
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return thread.IsIdle(); }, 60000)) << host.Texts();
  }

  WorkerRecordingHost host;
};

TEST_P(BalancerQuoteSimTest, AnswerWithAnAddressWritesTheDataServer) {
  QuoteSimHosts sim({}, 1);
  ASSERT_EQ(sim.Count(), 1u);
  CBalancerThread thread;
  Ask(thread, sim.Port(0));
  EXPECT_TRUE(thread.Balancer().answered);
  EXPECT_EQ(GetProfileString("L2DS", "Address", ""), "127.0.0.1");
  // The simulator names itself as the data server, so the port written is the one that was asked.
  EXPECT_EQ(GetProfileInt("L2DS", "Port", 0), sim.Port(0));
  EXPECT_EQ(GetProfileInt("L2DS", "Protocol", -1), GetParam());
  EXPECT_EQ(host.CountPosts(0, UM_CONNECTION, 2, 0), 1);
}

TEST_P(BalancerQuoteSimTest, AnswerWithoutServerSaysSoAndPostsNothing) {
  QuoteSimHosts sim({"--balancer", "none"}, 1);
  ASSERT_EQ(sim.Count(), 1u);
  CBalancerThread thread;
  Ask(thread, sim.Port(0));
  EXPECT_TRUE(host.SawText("负载均衡: 无可用服务器!", kStatusError)) << host.Texts();
  EXPECT_EQ(host.CountMessages(UM_CONNECTION), 0);
  EXPECT_EQ(GetProfileString("L2DS", "Address", ""), "");
  EXPECT_FALSE(thread.Balancer().answered);
}

TEST_P(BalancerQuoteSimTest, ProbeOfAHostWithoutFixedFiguresCountsItsConnections) {
  QuoteSimHosts sim({}, 1);
  ASSERT_EQ(sim.Count(), 1u);
  CProbeThread probe(CHostEntry{"", "127.0.0.1", sim.Port(0), GetParam(), 1});
  ASSERT_TRUE(probe.Start());
  ASSERT_TRUE(WaitUntil([&] { return probe.IsIdle(); }, 60000));
  EXPECT_EQ(probe.answered.load(), 1) << probe.Probe().statusText;
  EXPECT_EQ(probe.load.load(), 100);  // one connection of 100 against the reference 10,000
}

TEST_P(BalancerQuoteSimTest, ProbesTimeThreeHostsInParallel) {
  // Half a second apart: a busy machine's lateness in starting or waking a probe does not reorder them.
  const int delays[] = {0, 500, 1000};
  // The leading options describe the first host and each --host one more. A load is given as
  // reference/current and reported in ten-thousandths: 4000/1000 gives 2500, 3/1 gives 3333 and
  // 0/5 gives 0.
  QuoteSimHosts sim(
      {"--delay", "0", "--load", "4000/1000", "--host", "delay=500,load=3/1", "--host", "delay=1000,load=0/5"}, 3);
  ASSERT_EQ(sim.Count(), 3u);
  std::vector<std::unique_ptr<CProbeThread>> probes;
  for (std::size_t i = 0; i < 3; ++i)
    probes.push_back(std::make_unique<CProbeThread>(CHostEntry{"", "127.0.0.1", sim.Port(i), GetParam(), 1}));
  // One more listed host that nobody serves.
  probes.push_back(std::make_unique<CProbeThread>(CHostEntry{"", "127.0.0.1", FreeLoopbackPort(), GetParam(), 1}));
  const WindowId owner = 0x1234;
  for (auto& p : probes) {
    p->ownerWindow = owner;
    ASSERT_TRUE(p->Start());
  }
  // Four posts for three served hosts: a probe that finds nobody still reports that it is done.
  ASSERT_TRUE(WaitUntil([&] { return host.CountPosts(owner, UM_PROBE_DONE, 0, 0) == 4; }, 60000));
  for (auto& p : probes) p->Stop();
  const int loads[] = {2500, 3333, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(probes[i]->answered.load(), 1) << i << " " << probes[i]->Probe().statusText;
    // Only a lower bound, because a busy machine may add any amount of time to a held-back answer.
    EXPECT_GE(probes[i]->elapsedMs.load(), delays[i]) << i;
    EXPECT_EQ(probes[i]->load.load(), loads[i]) << i;
  }
  EXPECT_LT(probes[0]->elapsedMs.load(), probes[1]->elapsedMs.load());
  EXPECT_LT(probes[1]->elapsedMs.load(), probes[2]->elapsedMs.load());
  // The unserved host is known by its load of -1; a load of 0 is a real result, as the third host
  // shows.
  EXPECT_EQ(probes[3]->answered.load(), 0);
  EXPECT_EQ(probes[3]->load.load(), -1);
  EXPECT_GE(probes[3]->elapsedMs.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Protocols, BalancerQuoteSimTest, ::testing::Values(0, 1),
                         [](const auto& p) { return p.param == 0 ? "Raw" : "Tunnel"; });

// The worker connection's proxy handshake with real proxies on loopback, in front of quotesim.
TEST(BalancerThroughProxyTest, RealProxiesCarryTheQuestion) {
  // There is no fixture here, so the test reads the key and sets and resets the shared state
  // itself.
  ASSERT_TRUE(ReadServerPublicKey());
  QuoteSimHosts sim({}, 1);
  ASSERT_EQ(sim.Count(), 1u);
  const struct {
    const char* name;
    std::function<bool(ProxyProcess&)> start;
    int type;
    const char* user;
  } cases[] = {
      {"tinyproxy", [](ProxyProcess& p) { return p.StartTinyproxy("alice", "s3cret"); }, kProxyTypeHttp, "alice"},
      {"microsocks", [](ProxyProcess& p) { return p.StartMicrosocks("alice", "s3cret"); }, kProxyTypeSocks5, "alice"},
      {"dante", [](ProxyProcess& p) { return p.StartDante(); }, kProxyTypeSocks4, ""},
  };
  for (const auto& c : cases) {
    // A fresh host for each proxy, so that the single post expected below is counted from zero.
    WorkerRecordingHost host;
    SetConnectionHost(&host);
    ProxyProcess proxy;
    ASSERT_TRUE(c.start(proxy)) << c.name << proxy.Log();
    CProxySettings& s = ProxySettings();
    // The settings are shared by the whole process; the reset drops what the case before left in
    // them.
    s = CProxySettings{};
    s.useProxy = true;
    s.address = "127.0.0.1";
    s.port = proxy.Port();
    s.type = c.type;
    s.name = c.user;
    // SOCKS4 has no password, so the case without a user name leaves both empty.
    s.password = s.name.empty() ? "" : "s3cret";
    CBalancerThread thread;
    thread.Balancer().host = "127.0.0.1";
    thread.Balancer().port = sim.Port(0);
    thread.Balancer().protocol = 1;
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return thread.IsIdle(); }, 60000)) << c.name;
    EXPECT_TRUE(thread.Balancer().answered) << c.name << "\n" << host.Texts();
    // An answer could also come over a direct connection; this text shows that the proxy was used.
    EXPECT_TRUE(host.SawText("负载均衡: 连接代理服务器成功!", kStatusProgress)) << c.name << "\n" << host.Texts();
    EXPECT_EQ(host.CountPosts(0, UM_CONNECTION, 2, 0), 1) << c.name;
    SetConnectionHost(nullptr);
  }
  ProxySettings() = CProxySettings{};
}

// The arguments are the reference, the current figure and the load held so far. The result is
// current * 10000 / reference, so 2 of 3 is 6666.7 and gives 6667. A reference of 0 gives 0
// without a division, and 0x80000000 is negative as a signed number.
TEST(ProbeLoadTest, LoadFromReferenceAndCurrent) {
  EXPECT_EQ(ProbeLoad(4000, 1000, -1), 2500);
  EXPECT_EQ(ProbeLoad(3, 1, -1), 3333);
  EXPECT_EQ(ProbeLoad(3, 2, -1), 6667);  // rounded
  EXPECT_EQ(ProbeLoad(0, 5, -1), 0);
  EXPECT_EQ(ProbeLoad(0x80000000u, 5, 1200), 1200);  // a negative reference keeps the load
}

}  // namespace
}  // namespace quotarium::test

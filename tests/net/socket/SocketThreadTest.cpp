// The worker-thread connection against the loopback server of our own: refused and stopped
// connections, host names, a scripted balancer answer, illegal packets and tunnel responses
// without a packet.
#include <gtest/gtest.h>

#include "net/balancer/BalancerThread.h"
#include "net/balancer/ProbeThread.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/ProxySettings.h"
#include "net/protocol/RequestTypes.h"
#include "platform/sys/Profile.h"
#include "tests/net/socket/SocketTestSupport.h"
#include "tests/net/socket/WorkerTestSupport.h"

namespace quotarium::test {
namespace {

std::string BalancerBody(const std::string& address, std::uint16_t port) {
  std::string body = "\x01";
  body.push_back(static_cast<char>(address.size()));
  body.push_back('\0');
  body += address;
  body.push_back(static_cast<char>(port & 0xFF));
  body.push_back(static_cast<char>(port >> 8));
  return body;
}

// Runs the balancer's worker thread straight against the scripted server, once with raw packets
// (0) and once through the HTTP tunnel (1).
class SocketThreadTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    SetConnectionHost(&host);
    ProxySettings() = CProxySettings{};
    connection().host = "127.0.0.1";
    connection().port = origin.Port();
    connection().protocol = static_cast<std::uint8_t>(GetParam());
  }
  void TearDown() override {
    // The worker reports to the host, so it must have ended before the host is taken away.
    thread.Stop();
    SetConnectionHost(nullptr);
  }
  CBalancerConnection& connection() { return thread.Balancer(); }
  bool Tunnel() const { return GetParam() != 0; }
  std::string Framed(const std::string& packet) const { return Tunnel() ? HttpResponse(packet) : packet; }
  // The request the balancer sent, once it is there.
  WirePacket SentRequest() {
    std::vector<WirePacket> sent;
    // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT. After a
    // timeout the caller gets an empty packet, and its own checks fail.
    EXPECT_TRUE(WaitUntil([&] { return !(sent = SentPackets(origin.Received(), Tunnel())).empty(); }));
    return sent.empty() ? WirePacket{} : sent.front();
  }

  WorkerRecordingHost host;
  OriginServer origin;
  // Declared last, so it is destroyed before the host and the server that it uses.
  CBalancerThread thread;
};

TEST_P(SocketThreadTest, BalancerAnswerInPiecesWritesTheDataServerAndPosts) {
  // Clears what an earlier run stored, so the address found below must come from this answer.
  WriteProfileString("L2DS", "Address", "");
  ASSERT_TRUE(thread.Start());
  const WirePacket request = SentRequest();
  EXPECT_EQ(request.header.type, kTypeBalancer);
  EXPECT_EQ(request.header.bodyLength, 0u);
  const std::string reply = Framed(ServerPacket(request.header.requestId, BalancerBody("10.1.2.3", 16802), kTypeBalancer));
  // Pieces of 7 bytes cut even the 16-byte header apart. The raw reply of 29 bytes goes out as
  // four pieces of 7 and one of 1.
  for (std::size_t i = 0; i < reply.size(); i += 7) {
    origin.Send(reply.substr(i, 7));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(WaitUntil([&] { return thread.IsIdle(); }));
  EXPECT_TRUE(connection().answered);
  EXPECT_EQ(GetProfileString("L2DS", "Address", ""), "10.1.2.3");
  EXPECT_EQ(GetProfileInt("L2DS", "Port", 0), 16802);
  // The default of -1 tells a missing entry from the stored protocol 0 of the raw run.
  EXPECT_EQ(GetProfileInt("L2DS", "Protocol", -1), GetParam());
  EXPECT_EQ(host.CountPosts(0, UM_CONNECTION, 2, 0), 1);
  EXPECT_TRUE(host.SawText("负载均衡: 连接成功", kStatusSuccess)) << host.Texts();
}

TEST_P(SocketThreadTest, IllegalPacketEndsTheConnectionWithItsText) {
  ASSERT_TRUE(thread.Start());
  SentRequest();
  // In the raw run 20 bytes are more than a packet header, so the worker can judge them at once.
  origin.Send(Tunnel() ? HttpResponse("x") + std::string(20, 'y') : std::string(20, 'y'));
  if (Tunnel()) {
    // A response without a packet: said once, the connection goes on.
    origin.Send(HttpResponse("no packet"));
    ASSERT_TRUE(WaitUntil([&] { return host.SawText("负载均衡: 应答中没有数据包", kStatusProgress); }));
    // The line above is progress and not an error, so the worker must still be running.
    EXPECT_FALSE(thread.IsIdle());
    // No blank line ever ends this head, so only the size limit can stop the worker from
    // collecting it.
    origin.Send("HTTP/1.1 200 OK\r\n" + std::string(2 * 1024 * 1024, 'z'));  // a head past the limit
  }
  ASSERT_TRUE(WaitUntil([&] { return thread.IsIdle(); })) << host.Texts();
  EXPECT_TRUE(host.SawText("负载均衡: 非法数据包", kStatusError)) << host.Texts();
  EXPECT_EQ(host.CountMessages(UM_CONNECTION), 0);
}

TEST_P(SocketThreadTest, StopEventEndsTheWorkerAsInterrupted) {
  ASSERT_TRUE(thread.Start());
  // Waits until the request has arrived, so the stop meets an open connection and not one still
  // being made.
  SentRequest();
  thread.Stop();
  // Checked without a wait: Stop() must not return before the worker has ended.
  EXPECT_TRUE(thread.IsIdle());
  EXPECT_TRUE(host.SawText("负载均衡: 连接中断", kStatusError)) << host.Texts();
  EXPECT_FALSE(connection().connected);
}

TEST_P(SocketThreadTest, RefusedBalancerQueuesConnectionFailure) {
  connection().port = FreeLoopbackPort();
  ASSERT_TRUE(thread.Start());
  ASSERT_TRUE(WaitUntil([&] { return thread.IsIdle(); }));
  EXPECT_TRUE(host.SawText("负载均衡: 连接失败", kStatusError)) << host.Texts();
  // This post is the request for the login dialog, made exactly once for a failed balancer
  // connection.
  EXPECT_EQ(host.CountPosts(0, UM_SOCKET_STATUS, 11, 2), 1);
}

// A probe that cannot connect has its result; it does not ask for the login dialog.
TEST_P(SocketThreadTest, RefusedOrUnknownProbeHostsAskForNoLoginDialog) {
  // The first host refuses the connection on a free port, the second cannot be resolved; both must
  // end with answered at 0.
  for (const char* address : {"127.0.0.1", "no-such-host.invalid"}) {
    CProbeThread probe(CHostEntry{"", address, FreeLoopbackPort(), GetParam(), 0});
    probe.ResetResult();
    ASSERT_TRUE(probe.Start());
    ASSERT_TRUE(WaitUntil([&] { return probe.IsIdle(); })) << address;
    EXPECT_EQ(probe.answered.load(), 0) << address;
  }
  // Counted after both probes, where the balancer's connection would have posted once for each
  // failure.
  EXPECT_EQ(host.CountPosts(0, UM_SOCKET_STATUS, 11, 2), 0);
}

TEST_P(SocketThreadTest, HostNamesResolveAndAnUnknownNameFailsAtOnce) {
  connection().host = "localhost";
  ASSERT_TRUE(thread.Start());
  EXPECT_EQ(SentRequest().header.type, kTypeBalancer);
  // The worker must have ended before the host name is changed and the same thread object is
  // started again.
  thread.Stop();

  connection().host = "no-such-host.invalid";
  ASSERT_TRUE(thread.Start());
  ASSERT_TRUE(WaitUntil([&] { return thread.IsIdle(); }));
  EXPECT_TRUE(host.SawText("负载均衡: 无法解析主机地址: no-such-host.invalid", kStatusError)) << host.Texts();
  // The count covers both runs, so the stopped first connection must not have posted a failure of
  // its own.
  EXPECT_EQ(host.CountPosts(0, UM_SOCKET_STATUS, 11, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(Protocols, SocketThreadTest, ::testing::Values(0, 1),
                         [](const auto& p) { return p.param == 0 ? "Raw" : "Tunnel"; });

}  // namespace
}  // namespace quotarium::test

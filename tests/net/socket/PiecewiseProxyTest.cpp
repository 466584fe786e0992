// Proxy replies that arrive in pieces, as ordinary networks deliver them: both the data socket
// and the worker-thread connection keep the handshake bytes until the reply is whole, and what
// follows the reply in the same receive is the server's.
#include <gtest/gtest.h>

#include "net/balancer/BalancerThread.h"
#include "net/protocol/RequestTypes.h"
#include "tests/net/socket/PiecewiseProxyPeer.h"
#include "tests/net/socket/SocketTestSupport.h"
#include "tests/net/socket/WorkerTestSupport.h"

namespace quotarium::test {
namespace {

using Step = PiecewiseProxyPeer::Step;

// One proxy type and user with the reply script for them. The SOCKS steps wait for a fixed number
// of request bytes, so a change to the user, the password or the target address changes the sizes
// they need.
struct PieceCase {
  const char* name;
  int type;
  const char* user;
  std::vector<Step> steps;  // the last reply's last piece is followed by a server packet
};

std::vector<PieceCase> Cases() {
  // The explicit length keeps the zero bytes; from the bare literal the string would be empty.
  // With four zeros and the byte from LastByte() this makes the 8 bytes of a SOCKS4 reply.
  const std::string ok4 = std::string("\x00\x5a\x00", 3);
  // SOCKS5 sizes: a greeting is 3 bytes with one method and 4 with two, the login is 14 with
  // "alice" and a password of 6, the connect request is 10 with an IPv4 target. A SOCKS4 request
  // with an empty user is 9.
  return {
      {"Http", kProxyTypeHttp, "",
       {{0, {"HTTP/1.1 200 Connection established\r\n", "Proxy-agent: piecewise\r\n", "\r"}}}},
      {"HttpSplitStatusLine", kProxyTypeHttp, "", {{0, {"HTTP/1.1 200 Conn", "ection established\r\n\r"}}}},
      {"Socks5", kProxyTypeSocks5, "",
       {{3, {"\x05", std::string(1, '\0')}},
        {10, {std::string("\x05\x00", 2), std::string("\x00\x01\x7f\x00", 4), std::string("\x00\x01\x12", 3)}}}},
      {"Socks5User", kProxyTypeSocks5, "alice",
       {{4, {std::string("\x05", 1), "\x02"}},
        {1 + 1 + 5 + 1 + 6, {"\x01", std::string(1, '\0')}},
        {10, {std::string("\x05\x00\x00\x01", 4), std::string("\x7f\x00\x00\x01\x12", 5)}}}},
      {"Socks4", kProxyTypeSocks4, "", {{9, {ok4, std::string(4, '\0')}}}},
  };
}

// The packet that follows the reply at once; the final byte of each reply goes with it.
std::string LastByte(const PieceCase& c) {
  const PieceCase& last = c;
  // HTTP lacks the "\n" of its blank line, SOCKS4 its eighth byte, and SOCKS5 the low byte of the
  // port 0x1234.
  if (last.type == kProxyTypeHttp) return "\n";
  return std::string(1, last.type == kProxyTypeSocks4 ? '\0' : '\x34');
}

class PiecewiseProxyTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  // Returned by value, because the vector from Cases() is gone at the end of the statement.
  PieceCase Case() const { return Cases()[GetParam()]; }
  void Configure(const PiecewiseProxyPeer& peer) {
    CProxySettings& s = ProxySettings();
    // The settings outlive a test, so values of an earlier case are wiped first.
    s = CProxySettings{};
    s.useProxy = true;
    s.address = "127.0.0.1";
    s.port = peer.Port();
    s.type = Case().type;
    s.name = Case().user;
    s.password = s.name.empty() ? "" : "s3cret";
  }
  std::vector<Step> Script(const std::string& early) const {
    std::vector<Step> steps = Case().steps;
    // The reply becomes whole in the same send that carries the server packet, so one receive can
    // hold the end of the handshake and the start of the session.
    steps.back().pieces.push_back(LastByte(Case()) + early);
    return steps;
  }
  void TearDown() override { SetConnectionHost(nullptr); }
};

TEST_P(PiecewiseProxyTest, DataSocketStartsItsSessionAndKeepsTheServersBytes) {
  RecordingHost host;
  SetConnectionHost(&host);
  PiecewiseProxyPeer peer(Script(ServerPacket(77, "early")));
  Configure(peer);
  TestSocket socket;
  socket.serverAddress = "127.0.0.1";
  socket.serverPort = 16801;
  socket.protocol = 0;
  socket.Connect();
  // Both are awaited: the session shows that the reply was understood, the packet that the bytes
  // behind it were kept.
  ASSERT_TRUE(WaitFor([&] { return socket.sessions == 1 && !socket.dispatched.empty(); })) << host.All();
  EXPECT_EQ(socket.dispatched.front(), (std::pair<std::uint32_t, std::string>{77, "early"}));
  EXPECT_FALSE(host.Saw("非法数据包", kStatusError)) << host.All();
  EXPECT_TRUE(socket.connected);
  socket.Disconnect();
}

TEST_P(PiecewiseProxyTest, WorkerConnectionAsksTheBalancerThroughTheProxy) {
  WorkerRecordingHost host;
  SetConnectionHost(&host);
  // No request has this id, so the packet must be passed over without ending the connection.
  PiecewiseProxyPeer peer(Script(ServerPacket(0x7FFFFFF0, "unasked")));
  Configure(peer);
  CBalancerThread thread;
  thread.Balancer().host = "127.0.0.1";
  thread.Balancer().port = 16801;
  thread.Balancer().protocol = 0;
  ASSERT_TRUE(thread.Start());
  std::vector<WirePacket> sent;
  ASSERT_TRUE(WaitUntil([&] { return !(sent = SentPackets(peer.Received(), false)).empty(); })) << host.Texts();
  EXPECT_EQ(sent.front().header.type, kTypeBalancer);
  // The answer takes its id from the request on the wire. Its body is a single zero byte, which
  // the worker reports as no server available.
  peer.Send(ServerPacket(sent.front().header.requestId, std::string(1, '\0'), kTypeBalancer));
  ASSERT_TRUE(WaitUntil([&] { return thread.IsIdle(); }));
  EXPECT_TRUE(host.SawText("负载均衡: 无可用服务器!", kStatusError)) << host.Texts();
  EXPECT_FALSE(host.SawText("负载均衡: 非法数据包", kStatusError)) << host.Texts();
}

// The range must cover the entries of Cases(): indexes 0 to 4 for five cases.
INSTANTIATE_TEST_SUITE_P(Replies, PiecewiseProxyTest, ::testing::Range<std::size_t>(0, 5),
                         [](const auto& p) { return std::string(Cases()[p.param].name); });

}  // namespace
}  // namespace quotarium::test

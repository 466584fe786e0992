// The proxy socket through real proxy programs on loopback, to a server of our own behind them.
#include <gtest/gtest.h>

#include "tests/net/socket/SocketTestSupport.h"

namespace quotarium::test {
namespace {

// The proxy setups under test. Those with Auth in the name are started with kUser and kPassword
// and refuse a client without them.
enum class Proxy { kTinyproxy, kTinyproxyAuth, kSquidAuth, kMicrosocks, kMicrosocksAuth, kDante, kSsh };

// Given to the proxy at its start and to the client in its settings, so both sides agree unless a
// case passes another password on purpose.
constexpr char kUser[] = "alice";
constexpr char kPassword[] = "s3cret";

bool StartProxy(ProxyProcess& process, Proxy proxy) {
  switch (proxy) {
    case Proxy::kTinyproxy: return process.StartTinyproxy();
    case Proxy::kTinyproxyAuth: return process.StartTinyproxy(kUser, kPassword);
    case Proxy::kSquidAuth: return process.StartSquid(kUser, kPassword);
    case Proxy::kMicrosocks: return process.StartMicrosocks();
    case Proxy::kMicrosocksAuth: return process.StartMicrosocks(kUser, kPassword);
    case Proxy::kDante: return process.StartDante();
    case Proxy::kSsh: return process.StartSshSocks();
  }
  // Each enumerator returns inside the switch. A new one without a case would end here and fail
  // the assertion in SetUp().
  return false;
}

// A proxy setup with the client settings that it should accept. One setup can serve several types,
// as kDante does for SOCKS5 and SOCKS4.
struct ProxyCase {
  const char* name;
  Proxy proxy;
  int type;
  const char* user;
  const char* password;
  const char* granted;  // the status text of the proxy's consent
};

// The expected text depends on the type: HTTP has its own line of consent, and the SOCKS types
// share another.
const ProxyCase kProxyCases[] = {
    {"HttpTinyproxy", Proxy::kTinyproxy, kProxyTypeHttp, "", "", "代理连接成功，正在等待数据..."},
    {"HttpBasicTinyproxy", Proxy::kTinyproxyAuth, kProxyTypeHttp, kUser, kPassword, "代理连接成功，正在等待数据..."},
    {"HttpBasicSquid", Proxy::kSquidAuth, kProxyTypeHttp, kUser, kPassword, "代理连接成功，正在等待数据..."},
    {"Socks5Microsocks", Proxy::kMicrosocks, kProxyTypeSocks5, "", "", "代理连接目标服务器成功."},
    {"Socks5UserMicrosocks", Proxy::kMicrosocksAuth, kProxyTypeSocks5, kUser, kPassword, "代理连接目标服务器成功."},
    {"Socks5Dante", Proxy::kDante, kProxyTypeSocks5, "", "", "代理连接目标服务器成功."},
    {"Socks4Dante", Proxy::kDante, kProxyTypeSocks4, "", "", "代理连接目标服务器成功."},
    {"Socks4aSsh", Proxy::kSsh, kProxyTypeSocks4a, "", "", "代理连接目标服务器成功."},
};

// What the accepting and the refusing tests have in common: a server, a proxy process in front of
// it, and a client socket with its host. It is mixed in beside TestWithParam, so each fixture
// keeps its own parameter type.
class ProxyFixtureBase {
 protected:
  // Points the shared proxy settings at the proxy and the socket at the server behind it. The
  // proxy's port is read here, so SetUp() starts the process first.
  void Configure(const ProxyProcess& proxy, int type, const std::string& user, const std::string& password,
                 std::uint8_t protocol, std::uint16_t serverPort) {
    SetConnectionHost(&host);
    CProxySettings& s = ProxySettings();
    // Starts from defaults, so no field from an earlier test is carried over.
    s = CProxySettings{};
    s.useProxy = true;
    s.address = "127.0.0.1";
    s.port = proxy.Port();
    s.type = type;
    s.name = user;
    s.password = password;
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = serverPort;
    socket.protocol = protocol;
  }
  // The host pointer and the settings outlive the fixture. Without this a later test would find a
  // pointer to a destroyed host and a proxy that has ended.
  void Reset() {
    SetConnectionHost(nullptr);
    ProxySettings() = CProxySettings{};
  }

  // Members are destroyed in reverse order: the socket goes first, while its host, the proxy and
  // the server still exist.
  OriginServer origin;
  ProxyProcess process;
  RecordingHost host;
  TestSocket socket;
};

// The second part of the parameter is the protocol: 0 sends raw packets, 1 wraps them in HTTP.
// Eight proxy cases with two protocols give 16 tests.
class ProxyConnectTest : public ::testing::TestWithParam<std::tuple<ProxyCase, int>>, protected ProxyFixtureBase {
 protected:
  void SetUp() override {
    const ProxyCase& c = std::get<0>(GetParam());
    // A proxy that does not start ends the test here with its log; the body is skipped, but
    // TearDown() still runs.
    ASSERT_TRUE(StartProxy(process, c.proxy)) << process.Log();
    Configure(process, c.type, c.user, c.password, static_cast<std::uint8_t>(std::get<1>(GetParam())), origin.Port());
  }
  void TearDown() override { Reset(); }
};

TEST_P(ProxyConnectTest, ConnectsThroughTheProxyAndExchangesPackets) {
  const ProxyCase& c = std::get<0>(GetParam());
  const bool tunnel = std::get<1>(GetParam()) != 0;
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return socket.sessions == 1; }, 60000)) << host.All() << process.Log();
  EXPECT_TRUE(host.Saw("连接代理服务器成功!", kStatusProgress)) << host.All();
  EXPECT_TRUE(host.Saw(c.granted, kStatusProgress)) << host.All();
  // A finished handshake leaves the stage at 0.
  EXPECT_EQ(socket.handshakeStage, 0);
  // Awaited and not just checked, because the client can learn of the proxy's consent before the
  // server has accepted the connection.
  ASSERT_TRUE(WaitFor([&] { return origin.Accepted() == 1; }));

  auto* r = new EchoRequest("through the proxy");
  socket.QueueRequest(r);
  // SentPackets() parses all bytes since the connection began, so a size of 1 also shows that
  // nothing else was sent before the request.
  ASSERT_TRUE(WaitFor([&] { return SentPackets(origin.Received(), tunnel).size() == 1; })) << origin.Received();
  const WirePacket sent = SentPackets(origin.Received(), tunnel)[0];
  EXPECT_EQ(sent.body, "through the proxy");
  // The id ties an answer to its request, so the reply below has to repeat it.
  EXPECT_EQ(sent.header.requestId, r->header.requestId);
  const std::string reply = ServerPacket(r->header.requestId, "answer");
  // In tunnel mode the client expects the packet as the content of an HTTP response; raw mode
  // takes the bare packet.
  origin.Send(tunnel ? HttpResponse(reply) : reply);
  ASSERT_TRUE(WaitFor([&] { return r->replies.size() == 1; }));
  EXPECT_EQ(r->replies[0], "answer");
}

INSTANTIATE_TEST_SUITE_P(Proxies, ProxyConnectTest,
                         ::testing::Combine(::testing::ValuesIn(kProxyCases), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<ProxyCase, int>>& p) {
                           // The suffix keeps the names unique, as each proxy case occurs once per
                           // protocol: HttpTinyproxyRaw and HttpTinyproxyTunnel.
                           return std::string(std::get<0>(p.param).name) +
                                  (std::get<1>(p.param) == 0 ? "Raw" : "Tunnel");
                         });

// A setup in which the proxy itself, or the target behind it, turns the client down, with the
// error line that the user must see.
struct RefusalCase {
  const char* name;
  Proxy proxy;
  int type;
  const char* user;
  const char* password;
  bool closedTarget;  // the server behind the proxy does not listen
  const char* text;
};

// Some texts carry the proxy's own code: 255 is the SOCKS5 answer when no offered login method is
// acceptable, 5 a refused connection, and 91 the SOCKS4 rejection.
const RefusalCase kRefusalCases[] = {
    {"HttpWrongPasswordTinyproxy", Proxy::kTinyproxyAuth, kProxyTypeHttp, kUser, "wrong", false,
     "代理服务器要求用户认证!"},
    {"HttpNoCredentialsTinyproxy", Proxy::kTinyproxyAuth, kProxyTypeHttp, "", "", false, "代理服务器要求用户认证!"},
    {"HttpWrongPasswordSquid", Proxy::kSquidAuth, kProxyTypeHttp, kUser, "wrong", false, "代理服务器要求用户认证!"},
    {"HttpClosedTargetTinyproxy", Proxy::kTinyproxy, kProxyTypeHttp, "", "", true, "代理连接目标服务器失败!"},
    {"Socks5WrongPasswordMicrosocks", Proxy::kMicrosocksAuth, kProxyTypeSocks5, kUser, "wrong", false,
     "代理服务器用户认证失败"},
    {"Socks5NoCredentialsMicrosocks", Proxy::kMicrosocksAuth, kProxyTypeSocks5, "", "", false,
     "代理服务器返回错误码(255)"},
    {"Socks5ClosedTargetMicrosocks", Proxy::kMicrosocks, kProxyTypeSocks5, "", "", true, "代理服务器返回错误码(5)"},
    {"Socks4ClosedTargetDante", Proxy::kDante, kProxyTypeSocks4, "", "", true, "SOCKS4代理:请求被拒绝或失败!(91)"},
};

class ProxyRefusalTest : public ::testing::TestWithParam<RefusalCase>, protected ProxyFixtureBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartProxy(process, GetParam().proxy)) << process.Log();
    // The protocol stays 0, since the refusal comes before any packet. For a closed target the
    // socket gets a free port where nothing listens, and the origin server is left unused.
    Configure(process, GetParam().type, GetParam().user, GetParam().password, 0,
              GetParam().closedTarget ? FreeLoopbackPort() : origin.Port());
  }
  void TearDown() override { Reset(); }
};

TEST_P(ProxyRefusalTest, RefusalIsReportedAndEndsTheWishToConnect) {
  socket.Connect();
  // Only the error line is awaited. The checks below follow without a wait, so the socket must
  // already be closed and its flags cleared when the line is seen.
  ASSERT_TRUE(WaitFor([&] { return host.Saw(GetParam().text, kStatusError); }, 60000)) << host.All();
  EXPECT_FALSE(socket.dataServerMode);
  EXPECT_FALSE(socket.connected);
  EXPECT_EQ(socket.m_hSocket, INVALID_SOCKET);
  // OnConnected() may run during the handshake, but it must not count a session for a refused one.
  EXPECT_EQ(socket.sessions, 0);
}

INSTANTIATE_TEST_SUITE_P(Proxies, ProxyRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

TEST(ScriptedProxyTest, ServerBytesInTheSameReceiveAsTheProxyReplyAreKept) {
  RecordingHost host;
  SetConnectionHost(&host);
  OriginServer proxy;  // answers CONNECT itself, then speaks as the server
  CProxySettings& s = ProxySettings();
  s = CProxySettings{};
  s.useProxy = true;
  s.address = "127.0.0.1";
  s.port = proxy.Port();
  s.type = kProxyTypeHttp;
  TestSocket socket;
  // Nothing connects to this address; it only has to appear in the CONNECT request.
  socket.serverAddress = "10.9.8.7";
  socket.serverPort = 16801;
  socket.protocol = 0;
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return proxy.Received().find("\r\n\r\n") != std::string::npos; }));
  // The whole request is compared, so with no user set an extra header such as one for credentials
  // would fail here.
  EXPECT_EQ(proxy.Received(), "CONNECT 10.9.8.7:16801 HTTP/1.1\r\nHost: 10.9.8.7:16801\r\n\r\n");
  // Reply and packet go out in one send, so the client can find the packet's bytes behind the
  // blank line in the receive that ends its handshake.
  proxy.Send("HTTP/1.1 200 Connection established\r\n\r\n" + ServerPacket(42, "first words"));
  ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 1; })) << host.All();
  EXPECT_EQ(socket.dispatched[0].second, "first words");
  EXPECT_EQ(socket.sessions, 1);
  SetConnectionHost(nullptr);
  ProxySettings() = CProxySettings{};
}

TEST(Socks4aNameTest, NameTheClientCannotResolveGoesToTheProxy) {
  RecordingHost host;
  SetConnectionHost(&host);
  OriginServer origin;
  // Names under .invalid never resolve, so a connection can come about only if the proxy is given
  // the name and reaches the origin's port itself.
  Socks4aNamePeer peer("quotes.quotarium.invalid", origin.Port());
  CProxySettings& s = ProxySettings();
  s = CProxySettings{};
  s.useProxy = true;
  s.address = "127.0.0.1";
  s.port = peer.Port();
  s.type = kProxyTypeSocks4a;
  TestSocket socket;
  socket.serverAddress = "quotes.quotarium.invalid";
  socket.serverPort = 16801;
  socket.protocol = 0;
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return socket.sessions == 1; })) << host.All();
  EXPECT_EQ(peer.RequestedName(), "quotes.quotarium.invalid");
  // An address of 0 marks the target as unresolved on the client's side.
  EXPECT_EQ(socket.proxyTarget.address, 0u);
  auto* r = new EchoRequest("named");
  socket.QueueRequest(r);
  ASSERT_TRUE(WaitFor([&] { return SentPackets(origin.Received(), false).size() == 1; }));
  origin.Send(ServerPacket(r->header.requestId, "ok"));
  ASSERT_TRUE(WaitFor([&] { return r->replies.size() == 1; }));
  SetConnectionHost(nullptr);
  ProxySettings() = CProxySettings{};
}

}  // namespace
}  // namespace quotarium::test

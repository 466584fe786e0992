// The proxy socket against a loopback server of our own, without a proxy.
#include <gtest/gtest.h>

#include "net/protocol/RequestTypes.h"
#include "tests/net/socket/SocketTestSupport.h"

namespace quotarium::test {
namespace {

class DirectSocketTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    SetConnectionHost(&host);
    ProxySettings() = CProxySettings{};
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = origin.Port();
    socket.protocol = static_cast<std::uint8_t>(GetParam());
  }
  void TearDown() override { SetConnectionHost(nullptr); }

  bool Tunnel() const { return GetParam() != 0; }
  std::string Wrap(const std::string& packet) const { return Tunnel() ? HttpResponse(packet) : packet; }

  void StartSession() {
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return socket.sessions == 1; })) << host.All();
    ASSERT_TRUE(WaitFor([&] { return origin.Accepted() == 1; }));
  }
  // Queues a request and waits until the server has it.
  EchoRequest* Ask(const std::string& body) {
    auto* r = new EchoRequest(body);
    socket.QueueRequest(r);
    const std::size_t before = sent;
    EXPECT_TRUE(WaitFor([&] { return SentPackets(origin.Received(), Tunnel()).size() > before; }));
    ++sent;
    return r;
  }
  std::vector<WirePacket> Sent() const { return SentPackets(origin.Received(), Tunnel()); }
  bool Dropped() const { return socket.m_hSocket == INVALID_SOCKET && !socket.connected; }

  OriginServer origin;
  RecordingHost host;
  TestSocket socket;
  std::size_t sent = 0;
};

TEST_P(DirectSocketTest, RequestAndReplyRoundTrip) {
  StartSession();
  EXPECT_EQ(host.posts.front(), (std::pair<WPARAM, LPARAM>{1, 0}));
  EchoRequest* r = Ask("hello");
  const std::vector<WirePacket> packets = Sent();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].header.type, 30777);
  EXPECT_EQ(packets[0].header.requestId, r->header.requestId);
  EXPECT_EQ(packets[0].body, "hello");
  EXPECT_EQ(packets[0].header.Checksum(), BodyChecksum(reinterpret_cast<const std::uint8_t*>("hello"), 5));
  if (Tunnel()) {
    EXPECT_EQ(origin.Received().rfind("POST / HTTP/1.1 \r\nHost: 127.0.0.1:", 0), 0u);
  }
  EXPECT_EQ(r->state, kRequestSent);

  // Two replies under the same id both reach it.
  origin.Send(Wrap(ServerPacket(r->header.requestId, "one")) + Wrap(ServerPacket(r->header.requestId, "two")));
  ASSERT_TRUE(WaitFor([&] { return r->replies.size() == 2; }));
  EXPECT_EQ(r->replies, (std::vector<std::string>{"one", "two"}));
  // A reply that matches no request is dropped.
  origin.Send(Wrap(ServerPacket(r->header.requestId + 1000, "stray")));
  ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 3; }));
  EXPECT_EQ(r->replies.size(), 2u);
  EXPECT_TRUE(socket.connected);
}

TEST_P(DirectSocketTest, PacketSplitOverThreeReceivesIsDispatchedOnceAfterTheLast) {
  StartSession();
  const std::string reply = Wrap(ServerPacket(77, std::string(300, 'z')));
  const std::size_t cut1 = 7;
  const std::size_t cut2 = reply.size() / 2;
  // Each part is taken in before the next is sent.
  origin.Send(reply.substr(0, cut1));
  ASSERT_TRUE(WaitFor([&] { return socket.receiveBuffer.GetSize() == cut1; }));
  origin.Send(reply.substr(cut1, cut2 - cut1));
  ASSERT_TRUE(WaitFor([&] { return socket.receiveBuffer.GetSize() == cut2; }));
  EXPECT_TRUE(socket.dispatched.empty());
  origin.Send(reply.substr(cut2));
  ASSERT_TRUE(WaitFor([&] { return !socket.dispatched.empty(); }));
  QTest::qWait(30);
  ASSERT_EQ(socket.dispatched.size(), 1u);
  EXPECT_EQ(socket.dispatched[0].first, 77u);
  EXPECT_EQ(socket.dispatched[0].second, std::string(300, 'z'));
}

TEST_P(DirectSocketTest, TwoPacketsInOneReceiveAreBothDispatchedInOrder) {
  StartSession();
  origin.Send(Wrap(ServerPacket(1, "a")) + Wrap(ServerPacket(2, "bb")));
  ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 2; }));
  EXPECT_EQ(socket.dispatched[0].first, 1u);
  EXPECT_EQ(socket.dispatched[1].second, "bb");
}

TEST_P(DirectSocketTest, BodyThatFailsItsChecksumIsIllegal) {
  StartSession();
  std::string bad = ServerPacket(3, "abc");
  bad[16] = 'x';
  origin.Send(Wrap(bad));
  ASSERT_TRUE(WaitFor([&] { return Dropped(); }));
  EXPECT_TRUE(host.Saw("非法数据包", kStatusError)) << host.All();
  EXPECT_EQ(host.posts.back(), (std::pair<WPARAM, LPARAM>{1, 0}));
}

TEST_P(DirectSocketTest, CancelOfSentRequestSendsCancelNoticeAndDeletesIt) {
  StartSession();
  EchoRequest* r = Ask("sub");
  const std::uint32_t id = r->header.requestId;
  socket.CancelRequest(id);
  ASSERT_TRUE(WaitFor([&] { return Sent().size() == 2; }));
  const WirePacket notice = Sent()[1];
  EXPECT_EQ(notice.header.type, kTypeCancelNotice);
  EXPECT_EQ(notice.header.bodyLength, 0u);
  EXPECT_EQ(notice.header.requestId, id);
  EXPECT_EQ(socket.pending.Size(), 1u);  // finished, purged before the next pass
  // A late reply to the cancelled and purged request has no effect.
  socket.RequestAsyncSelect();
  ASSERT_TRUE(WaitFor([&] { return socket.pending.Size() == 0; }));
  origin.Send(Wrap(ServerPacket(id, "late")));
  ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 1; }));
  EXPECT_TRUE(socket.connected);
}

TEST_P(DirectSocketTest, CancelBeforeTheFirstBuildSendsNothing) {
  StartSession();
  auto* r = new EchoRequest("never");
  socket.QueueRequest(r);
  socket.QueueRequest(r);  // queued twice: one entry
  EXPECT_EQ(socket.pending.Size(), 1u);
  const std::uint32_t id = r->header.requestId;
  socket.CancelRequest(id);
  EchoRequest* later = Ask("later");
  const std::vector<WirePacket> packets = Sent();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].header.requestId, later->header.requestId);
  socket.RequestAsyncSelect();
  EXPECT_TRUE(WaitFor([&] { return socket.pending.FindById(id) == nullptr; }));
  QTest::qWait(30);
  EXPECT_EQ(Sent().size(), 1u);
}

// A panel that asks through its own request and detaches it when it goes away.
class Panel : public CRequestClient {
 public:
  ~Panel() override {
    if (request != nullptr) request->Detach();
  }
  std::uint16_t GetRequestType() const override { return 30500; }
  void WriteRequest(CBuffer& body) override { body.WriteInt(600000); }
  void OnRequestReply(const CPacketHeader&, CBuffer&) override { ++replies; }
  void OnRequestDeleted(CRequest*) override { request = nullptr; }
  CPanelRequest* request = nullptr;
  int replies = 0;
};

TEST_P(DirectSocketTest, PanelDestroyedWhilePendingTurnsIntoCancelNotice) {
  StartSession();
  auto panel = std::make_unique<Panel>();
  panel->request = new CPanelRequest(panel.get());
  socket.QueueRequest(panel->request);
  ASSERT_TRUE(WaitFor([&] { return Sent().size() == 1; }));
  const std::uint32_t id = Sent()[0].header.requestId;
  EXPECT_EQ(Sent()[0].header.type, 30500);
  origin.Send(Wrap(ServerPacket(id, "quote")));
  ASSERT_TRUE(WaitFor([&] { return panel->replies == 1; }));

  CRequest* request = panel->request;
  panel.reset();
  EXPECT_EQ(request->state, kRequestCancel);
  socket.RequestAsyncSelect();
  ASSERT_TRUE(WaitFor([&] { return Sent().size() == 2; }));
  EXPECT_EQ(Sent()[1].header.type, kTypeCancelNotice);
  EXPECT_EQ(Sent()[1].header.requestId, id);
  socket.RequestAsyncSelect();
  ASSERT_TRUE(WaitFor([&] { return socket.pending.Size() == 0; }));
}

TEST_P(DirectSocketTest, PeerCloseEndsTheSession) {
  StartSession();
  socket.QueueRequest(new EchoRequest("x"));
  ASSERT_TRUE(WaitFor([&] { return Sent().size() == 1; }));
  origin.CloseClient();
  ASSERT_TRUE(WaitFor([&] { return Dropped(); }));
  EXPECT_TRUE(host.Saw("服务器断开连接!", kStatusError));
  EXPECT_FALSE(socket.loggedIn);
  EXPECT_EQ(socket.pending.Size(), 0u);
  // The watchdog's next attempt connects again.
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return socket.sessions == 2; }));
}

TEST_P(DirectSocketTest, ResetByPeerIsNoticedByTheNextSend) {
  StartSession();
  origin.CloseClient(true);
  QTest::qWait(50);
  EXPECT_TRUE(socket.connected);  // a close with an error changes nothing by itself
  socket.QueueRequest(new EchoRequest("keep-alive"));
  ASSERT_TRUE(WaitFor([&] { return Dropped(); }));
  EXPECT_TRUE(host.Saw("发送错,连接断开!", kStatusError)) << host.All();
}

INSTANTIATE_TEST_SUITE_P(Protocols, DirectSocketTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 0 ? "Raw" : "Tunnel"; });

class RawStreamTest : public DirectSocketTest {};

TEST_P(RawStreamTest, BadMagicIsIllegalAndDropsTheConnection) {
  StartSession();
  std::string bad = ServerPacket(1, "abc");
  bad[0] = 0x34;
  bad[1] = 0x12;
  origin.Send(bad);
  ASSERT_TRUE(WaitFor([&] { return Dropped(); }));
  EXPECT_TRUE(host.Saw("非法数据包 4660", kStatusError)) << host.All();
  EXPECT_FALSE(socket.connecting);
}

TEST_P(RawStreamTest, HeaderAnnouncingMoreThanTheLimitIsIllegal) {
  StartSession();
  std::string huge = ServerPacket(1, "");
  huge[8] = huge[9] = huge[10] = huge[11] = '\x7F';
  origin.Send(huge);
  ASSERT_TRUE(WaitFor([&] { return Dropped(); }));
  EXPECT_TRUE(host.Saw("非法数据包", kStatusError)) << host.All();
}

INSTANTIATE_TEST_SUITE_P(Raw, RawStreamTest, ::testing::Values(0));

class TunnelTest : public DirectSocketTest {};

TEST_P(TunnelTest, LowerCaseContentLengthAndBytesBeforeHttpAreAccepted) {
  StartSession();
  origin.Send(HttpResponse(ServerPacket(1, "lc"), "content-length"));
  ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 1; }));
  origin.Send("\r\nxx" + HttpResponse(ServerPacket(2, "after noise")));
  ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 2; }));
  EXPECT_EQ(socket.dispatched[1].second, "after noise");
  EXPECT_TRUE(socket.connected);
}

TEST_P(TunnelTest, ResponseWithoutContentLengthIsIllegal) {
  StartSession();
  origin.Send("HTTP/1.1 200 OK\r\nServer: q\r\n\r\n" + ServerPacket(1, "x"));
  ASSERT_TRUE(WaitFor([&] { return Dropped(); }));
  EXPECT_TRUE(host.Saw("非法数据包", kStatusError));
}

TEST_P(TunnelTest, ResponseWithoutPacketIsDroppedAndLaterRepliesFlow) {
  StartSession();
  origin.Send(HttpResponse("<html>busy</html>") + HttpResponse(ServerPacket(4, "next")));
  ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 1; }));
  EXPECT_EQ(socket.dispatched[0].second, "next");
  // Its own text, once per connection, without showing the status list.
  origin.Send(HttpResponse("<html>busy</html>") + HttpResponse(ServerPacket(5, "last")));
  ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 2; }));
  int said = 0;
  for (const auto& line : host.lines) said += line.first == "应答中没有数据包" && line.second == kStatusProgress;
  EXPECT_EQ(said, 1) << host.All();
  EXPECT_FALSE(host.Saw("非法数据包", kStatusError));
  EXPECT_TRUE(socket.connected);
}

INSTANTIATE_TEST_SUITE_P(Tunnel, TunnelTest, ::testing::Values(1));

class ConnectFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetConnectionHost(&host);
    ProxySettings() = CProxySettings{};
  }
  void TearDown() override {
    SetConnectionHost(nullptr);
    ProxySettings() = CProxySettings{};
  }
  RecordingHost host;
  TestSocket socket;
};

TEST_F(ConnectFailureTest, NameThatDoesNotResolveClearsConnectingAtOnce) {
  socket.serverAddress = "no-such-host.invalid";
  socket.serverPort = 1;
  socket.Connect();
  EXPECT_FALSE(socket.connecting);
  EXPECT_EQ(socket.failures, 1);
  EXPECT_TRUE(socket.dataServerMode);
  socket.Connect();  // the watchdog's retry is not blocked
  EXPECT_EQ(socket.failures, 2);
}

TEST_F(ConnectFailureTest, RefusedConnectionIsReportedByTheNotification) {
  socket.serverAddress = "127.0.0.1";
  socket.serverPort = FreeLoopbackPort();
  socket.Connect();
  EXPECT_TRUE(socket.connecting);
  ASSERT_TRUE(WaitFor([&] { return socket.failures == 1; }));
  EXPECT_FALSE(socket.connecting);
  EXPECT_FALSE(socket.connected);
  // A second attempt on the same socket works once a server listens.
  OriginServer origin;
  socket.serverPort = origin.Port();
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return socket.sessions == 1; }));
}

TEST_F(ConnectFailureTest, ProxyThatCannotBeReachedReportsAndClearsConnecting) {
  ProxySettings().useProxy = true;
  ProxySettings().address = "no-such-proxy.invalid";
  socket.serverAddress = "127.0.0.1";
  socket.serverPort = 16801;
  socket.Connect();
  EXPECT_FALSE(socket.connecting);
  EXPECT_TRUE(host.Saw("连接代理服务器失败!", kStatusError)) << host.All();
}

TEST_F(ConnectFailureTest, Socks4WithServerNameThatDoesNotResolveMakesNoAttempt) {
  OriginServer fakeProxy;
  ProxySettings().useProxy = true;
  ProxySettings().address = "127.0.0.1";
  ProxySettings().port = fakeProxy.Port();
  ProxySettings().type = kProxyTypeSocks4;
  socket.serverAddress = "quotes.invalid";
  socket.serverPort = 16801;
  socket.Connect();
  EXPECT_TRUE(host.Saw("SOCK4代理不支持域名!", kStatusError)) << host.All();
  EXPECT_FALSE(socket.connecting);
  QTest::qWait(50);
  EXPECT_EQ(fakeProxy.Accepted(), 0);
}

TEST_F(ConnectFailureTest, NothingHappensWhileTheProgramCloses) {
  host.closing = true;
  socket.serverAddress = "127.0.0.1";
  socket.serverPort = 1;
  socket.Connect();
  EXPECT_FALSE(socket.connecting);
  EXPECT_EQ(socket.m_hSocket, INVALID_SOCKET);
}

}  // namespace
}  // namespace quotarium::test

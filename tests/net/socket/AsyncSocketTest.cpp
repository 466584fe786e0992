// The notification contract of the asynchronous socket, on the event loop.
#include "platform/net/AsyncSocket.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/net/socket/SocketTestSupport.h"

namespace quotarium::test {
namespace {

class CountingSocket : public CAsyncSocket {
 public:
  void OnConnect(int error) override {
    ++connects;
    connectError = error;
    insideConnectCall = inConnect;
  }
  void OnReceive(int) override {
    ++receives;
    if (readOnReceive) {
      char chunk[4];
      const int n = Receive(chunk, sizeof chunk);
      if (n > 0) data.append(chunk, static_cast<std::size_t>(n));
    }
  }
  void OnSend(int) override { ++sends; }
  void OnClose(int error) override {
    ++closes;
    closeError = error;
  }
  bool Start(std::uint16_t port) {
    inConnect = true;
    const bool r = Create() && (Connect("127.0.0.1", port) || GetLastError() == WSAEWOULDBLOCK);
    inConnect = false;
    return r;
  }

  int connects = 0, receives = 0, sends = 0, closes = 0;
  int connectError = -1, closeError = -1;
  bool inConnect = false, insideConnectCall = false, readOnReceive = true;
  std::string data;
};

TEST(AsyncSocketTest, ConnectThenOneSendUntilReArmed) {
  OriginServer origin;
  CountingSocket s;
  ASSERT_TRUE(s.Start(origin.Port()));
  ASSERT_TRUE(WaitFor([&] { return s.sends == 1; }));
  EXPECT_EQ(s.connects, 1);
  EXPECT_EQ(s.connectError, 0);
  QTest::qWait(30);
  EXPECT_EQ(s.sends, 1);  // not repeated while nothing re-arms it
  s.AsyncSelect();
  ASSERT_TRUE(WaitFor([&] { return s.sends == 2; }));
  QTest::qWait(30);
  EXPECT_EQ(s.sends, 2);
}

TEST(AsyncSocketTest, ReceiveIsNotRepeatedUntilReadAndCloseFollowsTheData) {
  OriginServer origin;
  CountingSocket s;
  s.readOnReceive = false;
  ASSERT_TRUE(s.Start(origin.Port()));
  ASSERT_TRUE(WaitFor([&] { return origin.Accepted() == 1 && s.connects == 1; }));
  origin.Send("0123456789");
  ASSERT_TRUE(WaitFor([&] { return s.receives == 1; }));
  QTest::qWait(30);
  EXPECT_EQ(s.receives, 1);
  s.readOnReceive = true;
  char first[2];
  EXPECT_EQ(s.Receive(first, 2), 2);
  ASSERT_TRUE(WaitFor([&] { return s.data == "23456789"; }));
  origin.CloseClient();
  ASSERT_TRUE(WaitFor([&] { return s.closes == 1; }));
  EXPECT_EQ(s.closeError, 0);
  QTest::qWait(30);
  EXPECT_EQ(s.closes, 1);
}

TEST(AsyncSocketTest, RefusedConnectIsReportedFromTheEventLoop) {
  CountingSocket s;
  ASSERT_TRUE(s.Start(FreeLoopbackPort()));
  EXPECT_EQ(s.connects, 0);
  ASSERT_TRUE(WaitFor([&] { return s.connects == 1; }));
  EXPECT_FALSE(s.insideConnectCall);
  EXPECT_EQ(s.connectError, WSAECONNREFUSED);
  EXPECT_EQ(s.sends, 0);
}

TEST(AsyncSocketTest, SendThatWouldBlockBringsOnSendWhenWritableAgain) {
  // A peer that accepts but does not read until told to.
  std::uint16_t port = 0;
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(listener, 1);
  socklen_t len = sizeof a;
  getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);

  CountingSocket s;
  ASSERT_TRUE(s.Start(port));
  ASSERT_TRUE(WaitFor([&] { return s.sends == 1; }));
  const int peer = accept(listener, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  std::string block(64 * 1024, 'x');
  int blocked = 0;
  for (int i = 0; i < 1000 && blocked == 0; ++i)
    if (s.Send(block.data(), static_cast<int>(block.size())) == SOCKET_ERROR) blocked = s.GetLastError();
  EXPECT_EQ(blocked, WSAEWOULDBLOCK);
  QTest::qWait(30);
  EXPECT_EQ(s.sends, 1);
  char sink[65536];
  ASSERT_TRUE(WaitFor([&] {
    while (recv(peer, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
    return s.sends == 2;
  }));
  close(peer);
  close(listener);
}

TEST(AsyncSocketTest, CallsWithoutASocketFailWithNotSocket) {
  CountingSocket s;
  EXPECT_FALSE(s.Connect("127.0.0.1", 1));
  EXPECT_EQ(s.GetLastError(), WSAENOTSOCK);
  EXPECT_EQ(s.Send("x", 1), SOCKET_ERROR);
  EXPECT_FALSE(s.AsyncSelect());
  ASSERT_TRUE(s.Create());
  EXPECT_FALSE(s.Connect("no-such-host.invalid", 1));
  EXPECT_EQ(s.GetLastError(), WSAHOST_NOT_FOUND);
  s.Close();
  EXPECT_EQ(s.m_hSocket, INVALID_SOCKET);
}

}  // namespace
}  // namespace quotarium::test

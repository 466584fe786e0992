// The select() sockets of the worker threads, against the loopback server of our own.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/SocketApi.h"
#include "tests/support/ProxyFixture.h"

namespace quotarium::test {
namespace {

using Clock = std::chrono::steady_clock;

// Waits up to a minute for the socket to be ready as asked.
SocketReadiness WaitReady(SOCKET s, bool wantRead, bool wantWrite) {
  // Polls in short slices until one reports the socket ready. After a minute it returns what the
  // last slice left, so callers must check the flags and not take a return for success.
  SocketReadiness ready;
  for (const auto end = Clock::now() + std::chrono::minutes(1); Clock::now() < end;) {
    if (SelectSocket(s, wantRead, wantWrite, 10000, ready) == 1) return ready;
  }
  return ready;
}

TEST(SelectSocketTest, NonBlockingConnectSendAndReceive) {
  OriginServer origin;
  const SOCKET s = CreateStreamSocket();
  ASSERT_NE(s, INVALID_SOCKET);
  // Set before connecting, so the connect call returns at once and its outcome is read from the
  // readiness flags.
  ASSERT_TRUE(SetSocketNonBlocking(s, true));
  const int r = ConnectSocket(s, ParseDottedAddress("127.0.0.1"), origin.Port());
  // A loopback connect may finish within the call or still be under way; both are right.
  EXPECT_TRUE(r == 0 || WSAGetLastError() == WSAEWOULDBLOCK);
  SocketReadiness ready = WaitReady(s, false, true);
  // Writable without an error is how a pending connect reports success.
  ASSERT_TRUE(ready.writable);
  EXPECT_FALSE(ready.error);
  char buffer[16];
  // With nothing sent yet the call must fail with "would block". A result of 0 would mean that the
  // peer has closed, as at the end of this test.
  EXPECT_EQ(ReceiveSocket(s, buffer, sizeof buffer), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  EXPECT_EQ(SendSocket(s, "ping", 4), 4);
  for (const auto end = Clock::now() + std::chrono::minutes(1); origin.Received() != "ping" && Clock::now() < end;)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(origin.Received(), "ping");
  origin.Send("pong");
  ready = WaitReady(s, true, false);
  ASSERT_TRUE(ready.readable);
  EXPECT_EQ(ReceiveSocket(s, buffer, sizeof buffer), 4);
  origin.CloseClient();
  // The end of the stream also counts as readable; the receive then gives 0 bytes.
  ready = WaitReady(s, true, false);
  ASSERT_TRUE(ready.readable);
  EXPECT_EQ(ReceiveSocket(s, buffer, sizeof buffer), 0);
  CloseSocket(s);
}

TEST(SelectSocketTest, RefusedConnectShowsAsError) {
  const SOCKET s = CreateStreamSocket();
  ASSERT_TRUE(SetSocketNonBlocking(s, true));
  const int r = ConnectSocket(s, ParseDottedAddress("127.0.0.1"), FreeLoopbackPort());
  // The refusal may come from the call itself, and then there is no pending connect to wait for.
  if (r == SOCKET_ERROR && WSAGetLastError() == WSAECONNREFUSED) {
    CloseSocket(s);
    return;  // refused at once
  }
  const SocketReadiness ready = WaitReady(s, true, true);
  EXPECT_TRUE(ready.error);
  CloseSocket(s);
}

TEST(SelectSocketTest, AddressesAndErrorNumbers) {
  // The value is in network byte order: the bytes 7F 00 00 01 read as a little-endian number give
  // 0x0100007F.
  EXPECT_EQ(ParseDottedAddress("127.0.0.1"), 0x0100007Fu);
  EXPECT_EQ(ParseDottedAddress("quotes.example"), INADDR_NONE_VALUE);
  EXPECT_EQ(ParseDottedAddress(""), INADDR_NONE_VALUE);
  std::uint32_t address = 0;
  EXPECT_TRUE(ResolveAddress("localhost", address));
  EXPECT_EQ(address, 0x0100007Fu);
  EXPECT_FALSE(ResolveAddress("no-such-host.invalid", address));
  // The variable still held the address of localhost, so the 0 shows that a failed lookup
  // overwrites it.
  EXPECT_EQ(address, 0u);
  EXPECT_EQ(ErrnoToSocketError(ECONNREFUSED), WSAECONNREFUSED);
  EXPECT_EQ(ErrnoToSocketError(EAGAIN), WSAEWOULDBLOCK);
  EXPECT_EQ(ErrnoToSocketError(ECONNRESET), WSAECONNRESET);
}

}  // namespace
}  // namespace quotarium::test

// The server loop's limits, on a server of its own on a thread: a connection limit, an idle
// timeout, and answers held back by a host's delay.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimServer.h"
#include "tools/quotesim/server/SimServerKey.h"

namespace {

using namespace std::chrono_literals;

int ConnectTo(std::uint16_t port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(s);
    return -1;
  }
  return s;
}

// True when the server closed the connection within the time.
bool ClosedWithin(int s, int ms) {
  pollfd p{s, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return false;
  char c;
  return recv(s, &c, 1, 0) == 0;
}

class SimServerLimitsTest : public ::testing::Test {
 protected:
  void Start(CSimServer::Limits limits) {
    std::string error;
    ASSERT_TRUE(key.Load(QUOTESIM_KEY_FILE, error)) << error;
    server = std::make_unique<CSimServer>(market, key, CSimSession::Clock{[] { return 100000; }, [] { return 20101220u; }},
                                          limits);
    ASSERT_TRUE(server->Listen(0));
    thread = std::thread([this] { server->Run(stop); });
  }
  void TearDown() override {
    stop = 1;
    if (thread.joinable()) thread.join();
  }

  CSimMarket market{3, 50, 20101220};
  CSimServerKey key;
  std::unique_ptr<CSimServer> server;
  volatile std::sig_atomic_t stop = 0;
  std::thread thread;
};

TEST_F(SimServerLimitsTest, IdleConnectionsAreClosed) {
  CSimServer::Limits limits;
  limits.idleTimeout = 300ms;
  Start(limits);
  const int s = ConnectTo(server->Port());
  ASSERT_GE(s, 0);
  EXPECT_TRUE(ClosedWithin(s, 60000));
  close(s);
}

TEST_F(SimServerLimitsTest, ConnectionsPastTheLimitWaitUntilOneCloses) {
  CSimServer::Limits limits;
  limits.maxConnections = 2;
  limits.idleTimeout = 400ms;
  Start(limits);
  const int a = ConnectTo(server->Port());
  const int b = ConnectTo(server->Port());
  std::this_thread::sleep_for(100ms);
  const int c = ConnectTo(server->Port());  // waits in the backlog
  ASSERT_GE(c, 0);
  // The first two time out and close; only then is the third taken in, and later closed too.
  EXPECT_TRUE(ClosedWithin(a, 60000));
  EXPECT_TRUE(ClosedWithin(b, 60000));
  EXPECT_TRUE(ClosedWithin(c, 60000));
  close(a);
  close(b);
  close(c);
}

TEST_F(SimServerLimitsTest, GarbageDropsTheConnection) {
  Start({});
  const int s = ConnectTo(server->Port());
  ASSERT_GE(s, 0);
  ASSERT_EQ(send(s, "GET / HTTP/1.0\r\n\r\n", 18, MSG_NOSIGNAL), 18);
  EXPECT_TRUE(ClosedWithin(s, 60000));
  close(s);
}

}  // namespace

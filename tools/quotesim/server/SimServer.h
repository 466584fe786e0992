#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/net/SocketApi.h"
#include "tools/quotesim/server/SimHostProfile.h"
#include "tools/quotesim/server/SimSession.h"

// The server's loop: listening sockets on 127.0.0.1, one per host it stands for, and their
// connections, all non-blocking, served from one poll() loop on one thread.
class CSimServer {
 public:
  using Clock = std::chrono::steady_clock;

  // Bytes a connection may have waiting to go out before it is dropped as not reading.
  static constexpr std::uint32_t kMaxPendingOutput = 32u << 20;

  struct Limits {
    std::size_t maxConnections = 256;
    // A connection that sends nothing for this long is closed.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(120);
    // After accept fails for lack of resources the listeners rest until a connection closes, or
    // at most this long.
    std::chrono::milliseconds acceptRest = std::chrono::seconds(1);
  };

  CSimServer(const CSimMarket& market, CSimServerKey& key, CSimSession::Clock clock, Limits limits);
  CSimServer(const CSimMarket& market, CSimServerKey& key, CSimSession::Clock clock)
      : CSimServer(market, key, std::move(clock), Limits{}) {}
  ~CSimServer();
  CSimServer(const CSimServer&) = delete;
  CSimServer& operator=(const CSimServer&) = delete;

  // Binds and listens for one more host (port 0: any free port); false with errno set. The first
  // host's port is Port().
  bool Listen(std::uint16_t port, CSimHostProfile profile = {});
  std::uint16_t Port() const { return m_hosts.empty() ? 0 : m_hosts.front().port; }
  std::uint16_t Port(std::size_t host) const { return m_hosts[host].port; }
  CSimHostProfile& Profile(std::size_t host) { return *m_hosts[host].profile; }
  std::size_t HostCount() const { return m_hosts.size(); }
  // Serves until the flag turns non-zero.
  void Run(const volatile std::sig_atomic_t& stop);
  // While serving, a non-zero value of the flag is sent as a session notice to every
  // connection and the flag is cleared.
  void SetNoticeFlag(volatile std::sig_atomic_t* code) { m_notice = code; }
  void SendSessionNotice(std::uint8_t code);

 private:
  struct Host {
    SOCKET listener = INVALID_SOCKET;
    std::uint16_t port = 0;
    std::unique_ptr<CSimHostProfile> profile;
  };
  struct Connection {
    SOCKET socket = INVALID_SOCKET;
    std::unique_ptr<CSimSession> session;
    const CSimHostProfile* profile = nullptr;
    Clock::time_point lastReceive;
    // Answers wait until then (the host's delay).
    Clock::time_point holdUntil;
  };

  // false when accepting has to rest.
  bool Accept(Host& host, Clock::time_point now);
  // false when the connection is done.
  bool Read(Connection& c, Clock::time_point now);
  bool Write(Connection& c, Clock::time_point now);
  bool Listening(Clock::time_point now) const;
  int PollTimeout(Clock::time_point now) const;

  const CSimMarket& m_market;
  CSimServerKey& m_key;
  CSimSession::Clock m_clock;
  Limits m_limits;
  std::vector<Host> m_hosts;
  std::vector<Connection> m_connections;
  std::size_t m_openConnections = 0;
  // Accepting rests until a connection closes or the time passes.
  bool m_acceptResting = false;
  Clock::time_point m_restUntil;
  volatile std::sig_atomic_t* m_notice = nullptr;
};

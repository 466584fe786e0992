#pragma once

#include <csignal>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/net/SocketApi.h"
#include "tools/quotesim/server/SimSession.h"

// The server's loop: one listening socket on 127.0.0.1 and its connections, all non-blocking,
// served from one poll() loop on one thread.
class CSimServer {
 public:
  // Bytes a connection may have waiting to go out before it is dropped as not reading.
  static constexpr std::uint32_t kMaxPendingOutput = 32u << 20;

  CSimServer(const CSimMarket& market, CSimServerKey& key, CSimSession::Clock clock);
  ~CSimServer();
  CSimServer(const CSimServer&) = delete;
  CSimServer& operator=(const CSimServer&) = delete;

  // Binds and listens (port 0: any free port); false with errno set.
  bool Listen(std::uint16_t port);
  std::uint16_t Port() const { return port_; }
  // Serves until the flag turns non-zero.
  void Run(const volatile std::sig_atomic_t& stop);

 private:
  struct Connection {
    SOCKET socket = INVALID_SOCKET;
    std::unique_ptr<CSimSession> session;
  };

  void Accept();
  // false when the connection is done.
  bool Read(Connection& c);
  bool Write(Connection& c);

  const CSimMarket& market_;
  CSimServerKey& key_;
  CSimSession::Clock clock_;
  SOCKET listener_ = INVALID_SOCKET;
  std::uint16_t port_ = 0;
  std::vector<Connection> connections_;
};

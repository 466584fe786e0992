#include "tools/quotesim/server/SimServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace {

constexpr int kPollMilliseconds = 200;
constexpr int kReceiveChunk = 64 * 1024;

}  // namespace

CSimServer::CSimServer(const CSimMarket& market, CSimServerKey& key, CSimSession::Clock clock)
    : market_(market), key_(key), clock_(std::move(clock)) {}

CSimServer::~CSimServer() {
  for (Connection& c : connections_) CloseSocket(c.socket);
  if (listener_ != INVALID_SOCKET) CloseSocket(listener_);
}

bool CSimServer::Listen(std::uint16_t port) {
  listener_ = CreateStreamSocket();
  if (listener_ == INVALID_SOCKET) return false;
  const int on = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 64) != 0 ||
      !SetSocketNonBlocking(listener_, true))
    return false;
  socklen_t length = sizeof address;
  if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  port_ = ntohs(address.sin_port);
  return true;
}

void CSimServer::Run(const volatile std::sig_atomic_t& stop) {
  std::vector<pollfd> fds;
  while (stop == 0) {
    fds.clear();
    fds.push_back({listener_, POLLIN, 0});
    for (const Connection& c : connections_) {
      const bool pending = c.session->Output().GetSize() > 0;
      fds.push_back({c.socket, static_cast<short>(pending ? POLLOUT : POLLIN), 0});
    }
    const int ready = poll(fds.data(), fds.size(), kPollMilliseconds);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (ready == 0) continue;
    std::vector<Connection> kept;
    kept.reserve(connections_.size());
    for (std::size_t i = 0; i < connections_.size(); ++i) {
      Connection& c = connections_[i];
      const short events = fds[i + 1].revents;
      bool open = true;
      if (events & (POLLIN | POLLHUP | POLLERR)) open = Read(c);
      if (open && (events & POLLOUT)) open = Write(c);
      if (open) {
        kept.push_back(std::move(c));
      } else {
        CloseSocket(c.socket);
      }
    }
    connections_ = std::move(kept);
    if (fds[0].revents & POLLIN) Accept();
  }
}

void CSimServer::Accept() {
  for (;;) {
    const SOCKET s = accept(listener_, nullptr, nullptr);
    if (s < 0) return;
    if (!SetSocketNonBlocking(s, true)) {
      CloseSocket(s);
      continue;
    }
    connections_.push_back({s, std::make_unique<CSimSession>(market_, key_, clock_)});
  }
}

bool CSimServer::Read(Connection& c) {
  std::uint8_t chunk[kReceiveChunk];
  // Waiting replies go out first: a terminal that only sends is not read from without bound.
  if (c.session->Output().GetSize() > 0) return Write(c);
  const int n = ReceiveSocket(c.socket, chunk, sizeof chunk);
  if (n == 0) return false;
  if (n < 0) return WSAGetLastError() == WSAEWOULDBLOCK;
  if (!c.session->Receive(chunk, static_cast<std::size_t>(n))) return false;
  if (c.session->Output().GetSize() > kMaxPendingOutput) return false;
  return Write(c);
}

bool CSimServer::Write(Connection& c) {
  CBuffer& out = c.session->Output();
  while (out.GetSize() > 0) {
    const int n = SendSocket(c.socket, out.GetData(), static_cast<int>(out.GetSize()));
    if (n < 0) return WSAGetLastError() == WSAEWOULDBLOCK;
    out.RemoveHead(static_cast<std::uint32_t>(n));
  }
  return true;
}

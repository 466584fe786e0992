#include "tools/quotesim/server/SimServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kPollMilliseconds = 200;
constexpr int kReceiveChunk = 64 * 1024;

// Accept failures that more attempts cannot mend while every handle is taken.
bool OutOfResources(int err) { return err == EMFILE || err == ENFILE || err == ENOBUFS || err == ENOMEM; }

}  // namespace

CSimServer::CSimServer(const CSimMarket& market, CSimServerKey& key, CSimSession::Clock clock, Limits limits)
    : m_market(market), m_key(key), m_clock(std::move(clock)), m_limits(limits) {}

CSimServer::~CSimServer() {
  for (Connection& c : m_connections) CloseSocket(c.socket);
  for (Host& h : m_hosts)
    if (h.listener != INVALID_SOCKET) CloseSocket(h.listener);
}

bool CSimServer::Listen(std::uint16_t port, CSimHostProfile profile) {
  Host host;
  host.profile = std::make_unique<CSimHostProfile>(std::move(profile));
  host.listener = CreateStreamSocket();
  if (host.listener == INVALID_SOCKET) return false;
  const SOCKET listener = host.listener;
  m_hosts.push_back(std::move(host));
  const int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener, 64) != 0 ||
      !SetSocketNonBlocking(listener, true))
    return false;
  socklen_t length = sizeof address;
  if (getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  m_hosts.back().port = ntohs(address.sin_port);
  return true;
}

bool CSimServer::Listening(Clock::time_point now) const {
  if (m_connections.size() >= m_limits.maxConnections) return false;
  return !m_acceptResting || now >= m_restUntil;
}

int CSimServer::PollTimeout(Clock::time_point now) const {
  auto timeout = std::chrono::milliseconds(kPollMilliseconds);
  const auto until = [&](Clock::time_point t) {
    timeout = std::min(timeout, std::chrono::ceil<std::chrono::milliseconds>(std::max(t - now, Clock::duration::zero())));
  };
  for (const Connection& c : m_connections) {
    if (c.session->Output().GetSize() > 0 && c.holdUntil > now) until(c.holdUntil);
    until(c.lastReceive + m_limits.idleTimeout);
  }
  if (m_acceptResting) until(m_restUntil);
  return static_cast<int>(timeout.count());
}

void CSimServer::Run(const volatile std::sig_atomic_t& stop) {
  std::vector<pollfd> fds;
  while (stop == 0) {
    if (m_notice != nullptr && *m_notice != 0) {
      const auto code = static_cast<std::uint8_t>(*m_notice);
      *m_notice = 0;
      SendSessionNotice(code);
    }
    Clock::time_point now = Clock::now();
    for (Connection& c : m_connections)
      if (!c.session->PushUpdates()) c.lastReceive = now - m_limits.idleTimeout;  // closed below
    const bool listening = Listening(now);
    fds.clear();
    for (const Connection& c : m_connections) {
      // A held answer waits: only a hang-up is of interest until its time comes.
      const bool pending = c.session->Output().GetSize() > 0;
      const short events = pending && c.holdUntil > now ? 0 : pending ? POLLOUT : POLLIN;
      fds.push_back({c.socket, events, 0});
    }
    if (listening)
      for (const Host& h : m_hosts) fds.push_back({h.listener, POLLIN, 0});
    const int ready = poll(fds.data(), fds.size(), PollTimeout(now));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    now = Clock::now();
    const std::size_t polled = m_connections.size();
    std::vector<Connection> kept;
    kept.reserve(m_connections.size());
    for (std::size_t i = 0; i < m_connections.size(); ++i) {
      Connection& c = m_connections[i];
      const short events = fds[i].revents;
      bool open = now - c.lastReceive < m_limits.idleTimeout;
      if (fds[i].events == 0) {
        if (events & (POLLHUP | POLLERR)) open = false;
        if (open) open = Write(c, now);
      } else {
        if (open && (events & (POLLIN | POLLHUP | POLLERR))) open = Read(c, now);
        if (open && (events & POLLOUT)) open = Write(c, now);
      }
      if (open) {
        kept.push_back(std::move(c));
      } else {
        CloseSocket(c.socket);
        m_acceptResting = false;
      }
    }
    m_connections = std::move(kept);
    m_openConnections = m_connections.size();
    if (!listening) continue;
    for (std::size_t h = 0; h < m_hosts.size(); ++h) {
      if (!(fds[polled + h].revents & POLLIN)) continue;
      if (!Accept(m_hosts[h], now)) break;
    }
  }
}

void CSimServer::SendSessionNotice(std::uint8_t code) {
  std::vector<Connection> kept;
  for (Connection& c : m_connections) {
    if (c.session->SendSessionNotice(code)) {
      kept.push_back(std::move(c));
    } else {
      CloseSocket(c.socket);
    }
  }
  m_connections = std::move(kept);
  m_openConnections = m_connections.size();
}

bool CSimServer::Accept(Host& host, Clock::time_point now) {
  while (m_connections.size() < m_limits.maxConnections) {
    const SOCKET s = accept(host.listener, nullptr, nullptr);
    if (s < 0) {
      if (!OutOfResources(errno)) return true;
      // Polling the listener again would only spin: rest until a connection closes.
      m_acceptResting = true;
      m_restUntil = now + m_limits.acceptRest;
      return false;
    }
    if (!SetSocketNonBlocking(s, true)) {
      CloseSocket(s);
      continue;
    }
    Connection c;
    c.socket = s;
    c.session = std::make_unique<CSimSession>(m_market, m_key, m_clock);
    c.session->SetHost(host.profile.get(), &m_openConnections);
    c.profile = host.profile.get();
    c.lastReceive = now;
    m_connections.push_back(std::move(c));
    m_openConnections = m_connections.size();
  }
  return true;
}

bool CSimServer::Read(Connection& c, Clock::time_point now) {
  std::uint8_t chunk[kReceiveChunk];
  // Waiting replies go out first: a terminal that only sends is not read from without bound.
  if (c.session->Output().GetSize() > 0) return c.holdUntil > now || Write(c, now);
  const int n = ReceiveSocket(c.socket, chunk, sizeof chunk);
  if (n == 0) return false;
  if (n < 0) return WSAGetLastError() == WSAEWOULDBLOCK;
  c.lastReceive = now;
  if (!c.session->Receive(chunk, static_cast<std::size_t>(n))) return false;
  if (c.session->Output().GetSize() > kMaxPendingOutput) return false;
  if (c.session->Output().GetSize() > 0 && c.profile->delayMs > 0) {
    c.holdUntil = now + std::chrono::milliseconds(c.profile->delayMs);
    return true;
  }
  return Write(c, now);
}

bool CSimServer::Write(Connection& c, Clock::time_point now) {
  if (c.holdUntil > now) return true;
  CBuffer& out = c.session->Output();
  while (out.GetSize() > 0) {
    const int n = SendSocket(c.socket, out.GetData(), static_cast<int>(out.GetSize()));
    if (n < 0) return WSAGetLastError() == WSAEWOULDBLOCK;
    out.RemoveHead(static_cast<std::uint32_t>(n));
  }
  return true;
}

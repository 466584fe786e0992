#include "platform/net/LocalServer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

struct CLocalServer::Connection {
  int fd = -1;
  std::unique_ptr<CSession> session;
  std::string out;
  std::int64_t lastActivity = 0;
  // The notifiers live in a context of their own, deleted later: a connection may be dropped
  // from inside its own notifier's call.
  QObject* context = nullptr;
  QSocketNotifier* reader = nullptr;
  QSocketNotifier* writer = nullptr;
  bool dropped = false;
};

CLocalServer::CLocalServer() : m_context(std::make_unique<QObject>()) {}

CLocalServer::~CLocalServer() { Close(); }

bool CLocalServer::Listen(const std::string& path, SessionFactory factory, Limits limits) {
  Close();
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) return false;
    ::unlink(path.c_str());
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  // The socket file is the user's alone from its first moment.
  const mode_t mask = ::umask(0177);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::umask(mask);
  if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    if (bound) ::unlink(path.c_str());
    return false;
  }
  m_listen = fd;
  m_path = path;
  m_factory = std::move(factory);
  m_limits = limits;
  auto* acceptor = new QSocketNotifier(fd, QSocketNotifier::Read, m_context.get());
  QObject::connect(acceptor, &QSocketNotifier::activated, m_context.get(), [this] { Accept(); });
  m_idleTimer = new QTimer(m_context.get());
  QObject::connect(m_idleTimer, &QTimer::timeout, m_context.get(), [this] { CheckIdle(); });
  m_idleTimer->start(std::clamp(m_limits.idleMs / 4, 10, 1000));
  return true;
}

void CLocalServer::Close() {
  for (auto& c : m_connections) Drop(*c);
  m_connections.clear();
  // Notifiers and the timer go with the context.
  m_context = std::make_unique<QObject>();
  m_idleTimer = nullptr;
  if (m_listen >= 0) {
    ::close(m_listen);
    ::unlink(m_path.c_str());
  }
  m_listen = -1;
  m_path.clear();
}

std::size_t CLocalServer::ConnectionCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_connections.begin(), m_connections.end(), [](const auto& c) { return !c->dropped; }));
}

void CLocalServer::Accept() {
  for (;;) {
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (!SameUser(fd) || ConnectionCount() >= m_limits.connections || !m_factory) {
      ::close(fd);
      continue;
    }
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->session = m_factory();
    c->lastActivity = NowMs();
    c->context = new QObject(m_context.get());
    c->reader = new QSocketNotifier(fd, QSocketNotifier::Read, c->context);
    c->writer = new QSocketNotifier(fd, QSocketNotifier::Write, c->context);
    c->writer->setEnabled(false);
    Connection* raw = c.get();
    QObject::connect(c->reader, &QSocketNotifier::activated, c->context, [this, raw] { Read(*raw); });
    QObject::connect(c->writer, &QSocketNotifier::activated, c->context, [this, raw] { Write(*raw); });
    m_connections.push_back(std::move(c));
  }
}

void CLocalServer::Read(Connection& c) {
  if (c.dropped) return;
  std::vector<std::uint8_t> buffer(m_limits.readChunk);
  const ssize_t n = ::recv(c.fd, buffer.data(), buffer.size(), 0);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    Drop(c);
    return;
  }
  if (n < 0) return;
  c.lastActivity = NowMs();
  if (!c.session->OnBytes(buffer.data(), static_cast<std::size_t>(n), c.out)) {
    Drop(c);
    return;
  }
  if (c.out.size() > m_limits.pendingOut) {
    Drop(c);
    return;
  }
  if (!c.out.empty()) Write(c);
}

void CLocalServer::Write(Connection& c) {
  if (c.dropped) return;
  while (!c.out.empty()) {
    const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
      Drop(c);
      return;
    }
    c.out.erase(0, static_cast<std::size_t>(n));
    c.lastActivity = NowMs();
  }
  c.writer->setEnabled(!c.out.empty());
}

void CLocalServer::Drop(Connection& c) {
  if (c.dropped) return;
  c.dropped = true;
  c.reader->setEnabled(false);
  c.writer->setEnabled(false);
  c.context->deleteLater();
  ::close(c.fd);
  c.fd = -1;
}

void CLocalServer::CheckIdle() {
  const std::int64_t now = NowMs();
  for (auto& c : m_connections)
    if (!c->dropped && now - c->lastActivity > m_limits.idleMs) Drop(*c);
  // Connections dropped before this turn have no calls waiting any more.
  m_connections.remove_if([](const auto& c) { return c->dropped; });
}

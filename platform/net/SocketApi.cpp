#include "platform/net/SocketApi.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

thread_local int lastSocketError = 0;

int Fail(int err) {
  lastSocketError = ErrnoToSocketError(err);
  return SOCKET_ERROR;
}

}  // namespace

int WSAGetLastError() { return lastSocketError; }

void WSASetLastError(int error) { lastSocketError = error; }

int ErrnoToSocketError(int err) {
  switch (err) {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAEBADF;
    case EACCES: case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: case ENFILE: return WSAEMFILE;
#if EAGAIN != EWOULDBLOCK
    case EAGAIN:
#endif
    case EWOULDBLOCK: case EINPROGRESS: return WSAEWOULDBLOCK;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: case EPIPE: return WSAECONNRESET;
    case ENOBUFS: case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH: case EHOSTDOWN: return WSAEHOSTUNREACH;
    default: return 10000 + err;
  }
}

std::uint32_t ParseDottedAddress(const std::string& text) {
  in_addr a{};
  if (text.empty() || inet_pton(AF_INET, text.c_str(), &a) != 1) return INADDR_NONE_VALUE;
  return a.s_addr;
}

bool ResolveAddress(const std::string& host, std::uint32_t& address) {
  address = ParseDottedAddress(host);
  if (address != INADDR_NONE_VALUE) return true;
  address = 0;
  if (host.empty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return false;
  address = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(list);
  return true;
}

SOCKET CreateStreamSocket() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (s < 0) return Fail(errno);
  const int one = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return s;
}

bool SetSocketNonBlocking(SOCKET s, bool nonBlocking) {
  const int flags = fcntl(s, F_GETFL, 0);
  if (flags < 0) return Fail(errno), false;
  const int wanted = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  if (fcntl(s, F_SETFL, wanted) < 0) return Fail(errno), false;
  return true;
}

int ConnectSocket(SOCKET s, std::uint32_t address, std::uint16_t port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = address;
  if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return 0;
  return Fail(errno);
}

int SendSocket(SOCKET s, const void* data, int length) {
  const ssize_t n = send(s, data, static_cast<size_t>(length), MSG_NOSIGNAL);
  if (n < 0) return Fail(errno);
  return static_cast<int>(n);
}

int ReceiveSocket(SOCKET s, void* data, int length) {
  const ssize_t n = recv(s, data, static_cast<size_t>(length), 0);
  if (n < 0) return Fail(errno);
  return static_cast<int>(n);
}

int SocketPendingError(SOCKET s) {
  int err = 0;
  socklen_t len = sizeof err;
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return ErrnoToSocketError(errno);
  return ErrnoToSocketError(err);
}

void CloseSocket(SOCKET s) {
  if (s != INVALID_SOCKET) close(s);
}

int SelectSocket(SOCKET s, bool wantRead, bool wantWrite, long timeoutMicroseconds, SocketReadiness& ready) {
  ready = {};
  if (s < 0 || s >= FD_SETSIZE) {
    lastSocketError = WSAENOTSOCK;
    return SOCKET_ERROR;
  }
  fd_set readSet, writeSet, errorSet;
  FD_ZERO(&readSet);
  FD_ZERO(&writeSet);
  FD_ZERO(&errorSet);
  if (wantRead) FD_SET(s, &readSet);
  if (wantWrite) FD_SET(s, &writeSet);
  FD_SET(s, &errorSet);
  timeval tv{timeoutMicroseconds / 1000000, timeoutMicroseconds % 1000000};
  const int n = select(s + 1, &readSet, &writeSet, &errorSet, &tv);
  if (n < 0) return Fail(errno);
  if (n == 0) return 0;
  ready.readable = FD_ISSET(s, &readSet);
  ready.writable = FD_ISSET(s, &writeSet);
  ready.error = FD_ISSET(s, &errorSet);
  // A failed non-blocking connect shows as writable with a pending error, as on the other system
  // it shows in the error set.
  if (ready.writable && SocketPendingError(s) != 0) ready.error = true;
  return 1;
}

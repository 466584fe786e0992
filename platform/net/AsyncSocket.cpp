/*
 * Turns socket readiness from two Qt notifiers into the virtual OnConnect, OnReceive, OnSend and
 * OnClose calls. The state flags decide which notifier runs, and UpdateNotifiers applies them, so
 * a change of flags on an open socket takes effect once it is called. Create comes first, then
 * Connect; FinishConnect settles each attempt, and reading and writing are watched after it
 * succeeds. Each callback is the last step of its handler, after the state has been updated, so it
 * may call Close or Send.
 */
#include "platform/net/AsyncSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

// Parent of the notifiers and receiver of their signals and of the timer in Connect, so these end
// together with this object.
CAsyncSocket::CAsyncSocket() : m_context(std::make_unique<QObject>()) {}

CAsyncSocket::~CAsyncSocket() { CloseHandle(); }

bool CAsyncSocket::Create(long events) {
  if (m_hSocket != INVALID_SOCKET) CloseHandle();
  const SOCKET s = CreateStreamSocket();
  if (s == INVALID_SOCKET) return false;
  if (!SetSocketNonBlocking(s, true)) {
    CloseSocket(s);
    return false;
  }
  m_hSocket = s;
  // Marks a new socket, so that a timer still queued for an earlier one finds a different number
  // and does nothing.
  ++m_generation;
  m_events = events;
  m_connecting = m_connected = m_writeArmed = m_peerClosed = m_connectAttempted = false;
  m_readArmed = true;
  // The notifiers are made once and pointed at each later socket.
  if (m_readNotifier == nullptr) {
    m_readNotifier = new QSocketNotifier(QSocketNotifier::Read, m_context.get());
    m_writeNotifier = new QSocketNotifier(QSocketNotifier::Write, m_context.get());
    QObject::connect(m_readNotifier, &QSocketNotifier::activated, m_context.get(), [this] { ReadReady(); });
    QObject::connect(m_writeNotifier, &QSocketNotifier::activated, m_context.get(), [this] { WriteReady(); });
  }
  m_readNotifier->setEnabled(false);
  m_writeNotifier->setEnabled(false);
  m_readNotifier->setSocket(s);
  m_writeNotifier->setSocket(s);
  UpdateNotifiers();
  return true;
}

bool CAsyncSocket::AsyncSelect(long events) {
  if (m_hSocket == INVALID_SOCKET) {
    WSASetLastError(WSAENOTSOCK);
    return false;
  }
  m_events = events;
  // Arming both directions again is what makes OnSend come once more on a connected socket that is
  // already writable.
  m_writeArmed = true;
  m_readArmed = true;
  UpdateNotifiers();
  return true;
}

bool CAsyncSocket::Connect(const std::string& host, std::uint16_t port) {
  if (m_hSocket == INVALID_SOCKET) {
    WSASetLastError(WSAENOTSOCK);
    return false;
  }
  std::uint32_t address = 0;
  if (!ResolveAddress(host, address)) {
    WSASetLastError(WSAHOST_NOT_FOUND);
    return false;
  }
  // The previous attempt ended in failure, so the socket behind the handle has to be replaced
  // before another connect.
  if (m_connectAttempted && !m_connected && !m_connecting && !RenewHandle()) return false;
  m_connectAttempted = true;
  const int result = ConnectSocket(m_hSocket, address, port);
  const int error = result == 0 ? 0 : WSAGetLastError();
  if (result != 0 && error != WSAEWOULDBLOCK) {
    // These errors say that no new attempt was started, so no OnConnect may be scheduled for this
    // call.
    if (error == WSAEISCONN || error == WSAEALREADY || error == WSAEINVAL) return false;
    // Refused at once (loopback does that): the outcome still comes as a notification.
    m_connecting = true;
    const unsigned generation = m_generation;
    QTimer::singleShot(0, m_context.get(), [this, generation, error] {
      if (generation == m_generation && m_connecting) FinishConnect(error);
    });
    WSASetLastError(WSAEWOULDBLOCK);
    return false;
  }
  // Set even when the connection stands at once, so OnConnect still comes from the event loop
  // through WriteReady and not from inside this call.
  m_connecting = true;
  UpdateNotifiers();
  if (result == 0) return true;
  WSASetLastError(WSAEWOULDBLOCK);
  return false;
}

bool CAsyncSocket::RenewHandle() {
  // A socket whose connect failed cannot connect again here; the same handle gets a fresh one.
  const SOCKET fresh = CreateStreamSocket();
  if (fresh == INVALID_SOCKET) return false;
  m_readNotifier->setEnabled(false);
  m_writeNotifier->setEnabled(false);
  // dup2 puts the new socket under the old descriptor number, so m_hSocket and both notifiers keep
  // their value. The extra descriptor is closed below either way.
  const bool ok = SetSocketNonBlocking(fresh, true) && dup2(fresh, m_hSocket) == m_hSocket;
  const int error = ok ? 0 : (WSAGetLastError() != 0 ? WSAGetLastError() : ErrnoToSocketError(errno));
  CloseSocket(fresh);
  ++m_generation;
  m_peerClosed = false;
  if (!ok) WSASetLastError(error);
  return ok;
}

int CAsyncSocket::Send(const void* data, int length) {
  if (m_hSocket == INVALID_SOCKET) {
    WSASetLastError(WSAENOTSOCK);
    return SOCKET_ERROR;
  }
  const int n = SendSocket(m_hSocket, data, length);
  if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
    // A full buffer alone arms OnSend; a short count does not, so the caller has to go on sending
    // the rest itself.
    m_writeArmed = true;
    UpdateNotifiers();
    WSASetLastError(WSAEWOULDBLOCK);
  }
  return n;
}

int CAsyncSocket::Receive(void* data, int length) {
  if (m_hSocket == INVALID_SOCKET) {
    WSASetLastError(WSAENOTSOCK);
    return SOCKET_ERROR;
  }
  const int n = ReceiveSocket(m_hSocket, data, length);
  const int error = n == SOCKET_ERROR ? WSAGetLastError() : 0;
  m_readArmed = true;
  UpdateNotifiers();
  // Put back last, so the caller reads the error of the receive whatever UpdateNotifiers did in
  // between; 0 after a success.
  WSASetLastError(error);
  return n;
}

void CAsyncSocket::Close() { CloseHandle(); }

void CAsyncSocket::CloseHandle() {
  if (m_hSocket == INVALID_SOCKET) return;
  if (m_readNotifier != nullptr) {
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
  }
  CloseSocket(m_hSocket);
  m_hSocket = INVALID_SOCKET;
  ++m_generation;
  m_connecting = m_connected = m_writeArmed = m_readArmed = m_peerClosed = m_connectAttempted = false;
}

void CAsyncSocket::UpdateNotifiers() {
  if (m_hSocket == INVALID_SOCKET || m_readNotifier == nullptr) return;
  // The end of the stream shows up as readability, so FD_CLOSE alone also needs the read notifier.
  const bool wantRead = m_connected && !m_peerClosed && m_readArmed && (m_events & (FD_READ | FD_CLOSE)) != 0;
  // While connecting, writability brings the outcome of the attempt.
  const bool wantWrite = m_connecting || (m_connected && m_writeArmed && (m_events & FD_WRITE) != 0);
  if (m_readNotifier->isEnabled() != wantRead) m_readNotifier->setEnabled(wantRead);
  if (m_writeNotifier->isEnabled() != wantWrite) m_writeNotifier->setEnabled(wantWrite);
}

void CAsyncSocket::ReadReady() {
  if (m_hSocket == INVALID_SOCKET || !m_connected) return;
  char probe;
  // Looks at one byte without taking it: a positive count means data for Receive, 0 the peer's
  // orderly close, a negative one an error.
  const ssize_t n = recv(m_hSocket, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (n > 0) {
    if ((m_events & FD_READ) == 0) return;
    // Not repeated until the handler (or a later one) calls Receive.
    m_readArmed = false;
    UpdateNotifiers();
    OnReceive(0);
    return;
  }
  const int error = n == 0 ? 0 : ErrnoToSocketError(errno);
  // A closed socket stays readable forever; this flag turns the read notifier off, so OnClose
  // comes once.
  m_peerClosed = true;
  UpdateNotifiers();
  if ((m_events & FD_CLOSE) != 0) OnClose(error);
}

void CAsyncSocket::WriteReady() {
  if (m_hSocket == INVALID_SOCKET) return;
  if (m_connecting) {
    FinishConnect(SocketPendingError(m_hSocket));
    return;
  }
  // An idle socket is nearly always writable, so the notifier must go off after one call or it
  // would fire without pause.
  m_writeArmed = false;
  UpdateNotifiers();
  if (m_connected && (m_events & FD_WRITE) != 0) OnSend(0);
}

void CAsyncSocket::FinishConnect(int error) {
  m_connecting = false;
  // After a failure both flags are false and neither notifier runs; m_connectAttempted stays set,
  // which makes the next Connect renew the handle.
  m_connected = error == 0;
  // After a connect the socket can send: one OnSend follows a successful OnConnect.
  m_writeArmed = m_connected;
  m_readArmed = true;
  UpdateNotifiers();
  if ((m_events & FD_CONNECT) != 0) OnConnect(error);
}

void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnClose(int) {}

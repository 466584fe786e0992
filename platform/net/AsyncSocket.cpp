#include "platform/net/AsyncSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

CAsyncSocket::CAsyncSocket() : context_(std::make_unique<QObject>()) {}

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
  ++generation_;
  events_ = events;
  connecting_ = connected_ = writeArmed_ = peerClosed_ = connectAttempted_ = false;
  readArmed_ = true;
  if (readNotifier_ == nullptr) {
    readNotifier_ = new QSocketNotifier(QSocketNotifier::Read, context_.get());
    writeNotifier_ = new QSocketNotifier(QSocketNotifier::Write, context_.get());
    QObject::connect(readNotifier_, &QSocketNotifier::activated, context_.get(), [this] { ReadReady(); });
    QObject::connect(writeNotifier_, &QSocketNotifier::activated, context_.get(), [this] { WriteReady(); });
  }
  readNotifier_->setEnabled(false);
  writeNotifier_->setEnabled(false);
  readNotifier_->setSocket(s);
  writeNotifier_->setSocket(s);
  UpdateNotifiers();
  return true;
}

bool CAsyncSocket::AsyncSelect(long events) {
  if (m_hSocket == INVALID_SOCKET) {
    WSASetLastError(WSAENOTSOCK);
    return false;
  }
  events_ = events;
  writeArmed_ = true;
  readArmed_ = true;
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
  if (connectAttempted_ && !connected_ && !connecting_ && !RenewHandle()) return false;
  connectAttempted_ = true;
  const int result = ConnectSocket(m_hSocket, address, port);
  const int error = result == 0 ? 0 : WSAGetLastError();
  if (result != 0 && error != WSAEWOULDBLOCK) {
    if (error == WSAEISCONN || error == WSAEALREADY || error == WSAEINVAL) return false;
    // Refused at once (loopback does that): the outcome still comes as a notification.
    connecting_ = true;
    const unsigned generation = generation_;
    QTimer::singleShot(0, context_.get(), [this, generation, error] {
      if (generation == generation_ && connecting_) FinishConnect(error);
    });
    WSASetLastError(WSAEWOULDBLOCK);
    return false;
  }
  connecting_ = true;
  UpdateNotifiers();
  if (result == 0) return true;
  WSASetLastError(WSAEWOULDBLOCK);
  return false;
}

bool CAsyncSocket::RenewHandle() {
  // A socket whose connect failed cannot connect again here; the same handle gets a fresh one.
  const SOCKET fresh = CreateStreamSocket();
  if (fresh == INVALID_SOCKET) return false;
  readNotifier_->setEnabled(false);
  writeNotifier_->setEnabled(false);
  const bool ok = SetSocketNonBlocking(fresh, true) && dup2(fresh, m_hSocket) == m_hSocket;
  const int error = ok ? 0 : (WSAGetLastError() != 0 ? WSAGetLastError() : ErrnoToSocketError(errno));
  CloseSocket(fresh);
  ++generation_;
  peerClosed_ = false;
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
    writeArmed_ = true;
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
  readArmed_ = true;
  UpdateNotifiers();
  WSASetLastError(error);
  return n;
}

void CAsyncSocket::Close() { CloseHandle(); }

void CAsyncSocket::CloseHandle() {
  if (m_hSocket == INVALID_SOCKET) return;
  if (readNotifier_ != nullptr) {
    readNotifier_->setEnabled(false);
    writeNotifier_->setEnabled(false);
  }
  CloseSocket(m_hSocket);
  m_hSocket = INVALID_SOCKET;
  ++generation_;
  connecting_ = connected_ = writeArmed_ = readArmed_ = peerClosed_ = connectAttempted_ = false;
}

void CAsyncSocket::UpdateNotifiers() {
  if (m_hSocket == INVALID_SOCKET || readNotifier_ == nullptr) return;
  const bool wantRead = connected_ && !peerClosed_ && readArmed_ && (events_ & (FD_READ | FD_CLOSE)) != 0;
  // While connecting, writability brings the outcome of the attempt.
  const bool wantWrite = connecting_ || (connected_ && writeArmed_ && (events_ & FD_WRITE) != 0);
  if (readNotifier_->isEnabled() != wantRead) readNotifier_->setEnabled(wantRead);
  if (writeNotifier_->isEnabled() != wantWrite) writeNotifier_->setEnabled(wantWrite);
}

void CAsyncSocket::ReadReady() {
  if (m_hSocket == INVALID_SOCKET || !connected_) return;
  char probe;
  const ssize_t n = recv(m_hSocket, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (n > 0) {
    if ((events_ & FD_READ) == 0) return;
    // Not repeated until the handler (or a later one) calls Receive.
    readArmed_ = false;
    UpdateNotifiers();
    OnReceive(0);
    return;
  }
  const int error = n == 0 ? 0 : ErrnoToSocketError(errno);
  peerClosed_ = true;
  UpdateNotifiers();
  if ((events_ & FD_CLOSE) != 0) OnClose(error);
}

void CAsyncSocket::WriteReady() {
  if (m_hSocket == INVALID_SOCKET) return;
  if (connecting_) {
    FinishConnect(SocketPendingError(m_hSocket));
    return;
  }
  writeArmed_ = false;
  UpdateNotifiers();
  if (connected_ && (events_ & FD_WRITE) != 0) OnSend(0);
}

void CAsyncSocket::FinishConnect(int error) {
  connecting_ = false;
  connected_ = error == 0;
  // After a connect the socket can send: one OnSend follows a successful OnConnect.
  writeArmed_ = connected_;
  readArmed_ = true;
  UpdateNotifiers();
  if ((events_ & FD_CONNECT) != 0) OnConnect(error);
}

void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnClose(int) {}

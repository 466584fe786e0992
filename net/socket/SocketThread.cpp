#include "net/socket/SocketThread.h"

#include "net/protocol/ConnectionHost.h"

namespace {

constexpr DWORD kPaceMs = 1;
constexpr long kSelectMicroseconds = 5;
constexpr DWORD kReconnectWaitMs = 5000;

bool Serving(std::uint16_t state) {
  return state == kConnectionSendOnly || state == kConnectionReceiveOnly || state == kConnectionOpen;
}

}  // namespace

CSocketThread::CSocketThread(std::unique_ptr<CSocketConnection> connection) : connection_(std::move(connection)) {}

CSocketThread::~CSocketThread() { Stop(); }

int CSocketThread::Run() {
  stopFlag_ = 0;
  if (!connection_) return 0;
  for (;;) {
    RunOnce();
    if (stopFlag_ != 0 || !connection_->reconnect) return 0;
    if (stopEvent_.Wait(kReconnectWaitMs) == WAIT_OBJECT_0) return 0;
  }
}

void CSocketThread::RunOnce() {
  CSocketConnection& c = *connection_;
  c.state = kConnectionNew;
  c.socket = CreateStreamSocket();
  if (c.socket == INVALID_SOCKET) {
    c.statusText = "socket() failed" + SocketErrorText(WSAGetLastError());
    stopFlag_ = 1;
    return;
  }
  if (!SetSocketNonBlocking(c.socket, true)) {
    CloseSocket(c.socket);
    c.socket = INVALID_SOCKET;
    stopEvent_.SetEvent();
    stopFlag_ = 1;
    return;
  }
  c.Connect();
  bool sawWritable = false;
  while (c.socket != INVALID_SOCKET) {
    if (stopFlag_ == 0 && stopEvent_.Wait(kPaceMs) == WAIT_OBJECT_0) {
      stopFlag_ = 1;
      c.OnStop();
    }
    if (Serving(c.state)) {
      SocketReadiness ready;
      const int n = SelectSocket(c.socket, true, true, kSelectMicroseconds, ready);
      if (n == SOCKET_ERROR) {
        c.statusText = "SOCKET_ERROR";
        break;
      }
      if (n > 0) {
        if (ready.error) {
          c.FailConnection();
          break;
        }
        if (ready.writable) {
          if (!sawWritable) {
            sawWritable = true;
            c.OnConnected();
          }
          if (c.state == kConnectionSendOnly || c.state == kConnectionOpen) c.Send();
        }
        if (ready.readable) c.Receive();
      }
    }
    if (stopFlag_ != 0) {
      c.state = kConnectionClosing;
      c.ReportStatus("连接中断", kStatusError);
      break;
    }
    if (c.state == kConnectionClosing) {
      c.statusText = "WantDelete";
      break;
    }
  }
  if (c.socket != INVALID_SOCKET) CloseSocket(c.socket);
  c.socket = INVALID_SOCKET;
  c.OnClosed();
}

/*
 * Turns select() results on one connection's socket into calls of OnConnected, Send and Receive,
 * with the connection's state deciding which calls apply. Run repeats RunOnce while reconnect is
 * set and no stop was noted. Once the polling loop has been entered, RunOnce closes a socket that
 * is still open and then calls OnClosed.
 */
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

CSocketThread::CSocketThread(std::unique_ptr<CSocketConnection> connection) : m_connection(std::move(connection)) {}

// Stop runs here while m_connection still exists; members are destroyed after this body.
CSocketThread::~CSocketThread() { Stop(); }

int CSocketThread::Run() {
  m_stopFlag = 0;
  if (!m_connection) return 0;
  for (;;) {
    RunOnce();
    if (m_stopFlag != 0 || !m_connection->reconnect) return 0;
    // The pause before a reconnect waits on the stop event, so a stop request cuts the five
    // seconds short.
    if (m_stopEvent.Wait(kReconnectWaitMs) == WAIT_OBJECT_0) return 0;
  }
}

void CSocketThread::RunOnce() {
  CSocketConnection& c = *m_connection;
  c.state = kConnectionNew;
  c.socket = CreateStreamSocket();
  if (c.socket == INVALID_SOCKET) {
    c.statusText = "socket() failed" + SocketErrorText(WSAGetLastError());
    m_stopFlag = 1;
    return;
  }
  if (!SetSocketNonBlocking(c.socket, true)) {
    CloseSocket(c.socket);
    c.socket = INVALID_SOCKET;
    m_stopEvent.SetEvent();
    m_stopFlag = 1;
    return;
  }
  c.Connect();
  bool sawWritable = false;
  while (c.socket != INVALID_SOCKET) {
    // The wait also paces the loop. A stop is just noted here; the socket is served once more
    // before the loop ends below.
    if (m_stopFlag == 0 && m_stopEvent.Wait(kPaceMs) == WAIT_OBJECT_0) {
      m_stopFlag = 1;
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
          // The first writable result means the non-blocking connect has completed.
          if (!sawWritable) {
            sawWritable = true;
            c.OnConnected();
          }
          if (c.state == kConnectionSendOnly || c.state == kConnectionOpen) c.Send();
        }
        if (ready.readable) c.Receive();
      }
    }
    if (m_stopFlag != 0) {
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

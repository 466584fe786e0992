#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/SocketApi.h"

class QObject;
class QSocketNotifier;

// Notification kinds of CAsyncSocket::Create and AsyncSelect.
inline constexpr long FD_READ = 0x01;
inline constexpr long FD_WRITE = 0x02;
inline constexpr long FD_OOB = 0x04;
inline constexpr long FD_ACCEPT = 0x08;
inline constexpr long FD_CONNECT = 0x10;
inline constexpr long FD_CLOSE = 0x20;
inline constexpr long FD_ALL_EVENTS = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

// A non-blocking TCP client socket whose readiness arrives as OnConnect, OnReceive, OnSend and
// OnClose calls from the event loop of the thread that created it (the user-interface thread).
//
// The notifications behave as the connection code expects of them:
// - OnConnect(error) once per Connect, with 0 or the error of the attempt; a connect that fails at
//   once on a valid address still reports through OnConnect, from the event loop.
// - OnSend once after the connection is made, once after every AsyncSelect while the socket can
//   send, and once when it can send again after a Send that failed with WSAEWOULDBLOCK.
// - OnReceive while data waits; it is not repeated until Receive has been called.
// - OnClose(0) when the peer has closed and all its data has been read, OnClose(error) on a reset.
class CAsyncSocket {
 public:
  CAsyncSocket();
  virtual ~CAsyncSocket();
  CAsyncSocket(const CAsyncSocket&) = delete;
  CAsyncSocket& operator=(const CAsyncSocket&) = delete;

  // A new non-blocking stream socket asking for the given notifications; false (error set) when
  // the system has no socket to give.
  bool Create(long events = FD_ALL_EVENTS);
  // Replaces the notifications asked for and re-arms them.
  bool AsyncSelect(long events = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE);
  // Starts a connection to a dotted address or host name (resolved here, blocking). True when it
  // stands at once; false with GetLastError() == WSAEWOULDBLOCK while under way (OnConnect
  // follows), or with another error when no attempt was started (no OnConnect follows).
  bool Connect(const std::string& host, std::uint16_t port);
  // The count, or SOCKET_ERROR with the error in GetLastError().
  int Send(const void* data, int length);
  int Receive(void* data, int length);
  virtual void Close();

  static int GetLastError() { return WSAGetLastError(); }

  SOCKET m_hSocket = INVALID_SOCKET;

 protected:
  virtual void OnConnect(int error);
  virtual void OnReceive(int error);
  virtual void OnSend(int error);
  virtual void OnClose(int error);

 private:
  void CloseHandle();
  void UpdateNotifiers();
  void ReadReady();
  void WriteReady();
  void FinishConnect(int error);
  bool RenewHandle();

  std::unique_ptr<QObject> m_context;
  QSocketNotifier* m_readNotifier = nullptr;
  QSocketNotifier* m_writeNotifier = nullptr;
  long m_events = 0;
  bool m_connecting = false;
  bool m_connected = false;
  bool m_writeArmed = false;
  bool m_readArmed = false;
  bool m_peerClosed = false;
  bool m_connectAttempted = false;
  unsigned m_generation = 0;
};

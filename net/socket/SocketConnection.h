#pragma once

#include <cstdint>
#include <string>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketCodec.h"
#include "net/protocol/ProxyHandshake.h"
#include "net/protocol/ProxySettings.h"
#include "net/protocol/Request.h"
#include "net/protocol/RequestList.h"
#include "platform/net/SocketApi.h"

// Connection states of a worker-thread connection.
enum SocketConnectionState : std::uint16_t {
  kConnectionNew = 0,
  kConnectionSendOnly = 1,
  kConnectionReceiveOnly = 2,
  kConnectionOpen = 3,     // from the connect call on: receives and sends
  kConnectionClosing = 4,  // the thread closes the socket and ends
};

// The worker-thread counterpart of the data socket: one short exchange with a load balancer or a
// probed host over a non-blocking socket that its CSocketThread polls. The same proxy handshake,
// HTTP tunnel, packet cutting and codec as the data socket; failures end in state 4 with a status
// text instead of a disconnect. Used only by its own thread; it reaches the user-interface thread
// by posted messages and the application's status-text queue.
class CSocketConnection : public CRequestOwner {
 public:
  CSocketConnection();
  ~CSocketConnection() override;
  CSocketConnection(const CSocketConnection&) = delete;
  CSocketConnection& operator=(const CSocketConnection&) = delete;

  virtual void Connect();
  virtual void Receive();
  virtual void Send();
  virtual void BuildPackets();
  virtual void ShowConnecting();
  virtual void OnConnected();
  virtual void OnStop();
  virtual void OnClosed();
  // The packet's body lies in the body buffer.
  virtual void DispatchPacket(const CPacketHeader& header);
  virtual void PurgeFinished();
  virtual std::uint16_t PendingCount() const;
  // A null request asks the connection to close (state 4).
  virtual void AppendRequest(CRequest* request);
  virtual void InsertRequest(CRequest* request);
  virtual void RemoveRequest(std::uint32_t requestId);
  // No receive or send for more than 60 seconds of the global clock.
  virtual bool IsIdle() const;
  // With the report flag and while the program is not closing: the text (after the name and
  // ": ") goes onto the application's status-text queue and UM_SOCKET_STATUS (0, 0) is posted.
  virtual void ReportStatus(const std::string& text, int kind);
  virtual void AfterConnect();

  // A refused or failed connection: "连接失败", UM_SOCKET_STATUS (11, 2), state 4.
  void FailConnection();
  // Queues the one question of a short exchange (state 1); null, for want of memory, gives the
  // status text "内存错." and state 4.
  void QueueQuestion(CRequest* request);
  bool UsesProxy() const;

  SOCKET socket = INVALID_SOCKET;
  std::string host;  // a dotted IPv4 address or a host name
  std::uint16_t port = 0;
  std::uint8_t protocol = 1;  // 0 raw packets, otherwise HTTP POST tunnel
  std::uint16_t state = kConnectionNew;
  std::string statusText;  // the last progress or error message, for diagnostics
  std::uint32_t lastActivityTime = 0;
  std::uint32_t createdTime = 0;
  bool answered = false;
  bool connected = false;
  bool connecting = false;
  bool reconnect = false;
  std::string name;
  bool report = false;
  std::uint16_t handshakeStage = 0;
  std::uint16_t stageSent = 0;
  CBuffer receiveBuffer;
  CBuffer sendBuffer;
  CBuffer bodyBuffer;
  CRequestList pending;
  CPacketCodec codec;
  CProxyTarget proxyTarget;

 private:
  // A non-blocking connect to the address (a name resolves to its first IPv4 address).
  void ConnectTo(const std::string& address, std::uint16_t toPort);
  void HandleHandshakeReplies();
  void ExtractPackets();
  void FlushSendBuffer();
  void Touch();

  bool m_reportedNoPacket = false;
  // The proxy settings of the current attempt.
  CProxySettings m_proxy;
};

// A question that is its bare header of one type.
class CQuestionRequest : public CRequest {
 public:
  explicit CQuestionRequest(std::uint16_t type) : m_type(type) {}
  void Build(CBuffer& packet) override;

 private:
  std::uint16_t m_type;
};

// The socket error as a status text: empty for 0, else a word for the common errors and the
// number in parentheses.
std::string SocketErrorText(int error);

#pragma once

#include <cstdint>
#include <string>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketCodec.h"
#include "net/protocol/ProxyHandshake.h"
#include "net/protocol/Request.h"
#include "net/protocol/RequestList.h"
#include "platform/net/AsyncSocket.h"

// The asynchronous client of the data server on the user-interface thread: connects directly or
// through an HTTP, SOCKS4, SOCKS4A or SOCKS5 proxy, carries packets raw or inside HTTP POST
// requests, builds and encodes the pending requests when it can send, cuts and decodes what it
// receives and hands each reply to its request, and reports its progress as status texts.
class CProxySocket : public CAsyncSocket, public CRequestOwner {
 public:
  CProxySocket();
  ~CProxySocket() override;

  // Starts a connection attempt to serverAddress:serverPort (through the proxy of the settings).
  void Connect();
  // Closes the socket and clears the connection state.
  void Disconnect();
  // Takes the request into the pending list (once), makes this its owner, state 1, re-arms.
  int QueueRequest(CRequest* request);
  // The first pending request with the id is to be cancelled.
  void CancelRequest(std::uint32_t requestId);
  // Re-arms read, write and close notifications when a socket exists.
  void RequestAsyncSelect();

  virtual void ClearRequests();
  virtual void ReportStatus(const std::string& text, int kind);
  virtual void ShowConnecting();
  virtual void OnConnected(bool success);
  virtual void ResetSession();
  // The packet's body lies in the body buffer.
  virtual void DispatchPacket(const CPacketHeader& header);

  bool UsesProxy() const;

  std::string serverAddress;
  std::uint16_t serverPort = 0;
  std::uint8_t protocol = 0;  // 0 raw packets, otherwise HTTP POST tunnel
  bool connected = false;
  bool connecting = false;
  bool dataServerMode = false;
  std::uint32_t idleSeconds = 0;
  bool loggedIn = false;
  std::uint32_t lastReceiveTime = 0;
  std::uint32_t lastSendTime = 0;
  std::uint16_t handshakeStage = 0;
  std::uint16_t stageSent = 0;
  CBuffer receiveBuffer;
  CBuffer sendBuffer;
  CBuffer bodyBuffer;
  CRequestList pending;
  CPacketCodec codec;
  CProxyTarget proxyTarget;

 protected:
  void OnConnect(int error) override;
  void OnReceive(int error) override;
  void OnSend(int error) override;
  void OnClose(int error) override;

  // Drives the proxy part of a connection that stands: at stage 0 (the TCP connection to the
  // proxy) starts the handshake; at stage 4 ends it. True when the session may start (no proxy,
  // or the proxy connected us).
  bool AdvanceProxyHandshake();

 private:
  int Kind() const;
  // Judges every whole proxy reply in the receive buffer; what follows the last one is packets.
  void HandleHandshakeReplies();
  void SendHandshakeRequest();
  void BuildPackets();
  void FlushSendBuffer();
  void ExtractPackets();
  bool Closing() const;

  // A response without a packet is reported once per connection.
  bool m_reportedNoPacket = false;
};

#pragma once

#include <cstdint>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"

// Request states, as the owning connection treats them.
enum RequestState : std::uint16_t {
  kRequestCreated = 0,   // not queued
  kRequestQueued = 1,    // built and sent on the next send pass
  kRequestSent = 2,      // awaiting replies under its id
  kRequestResend = 3,    // built and sent again on the next send pass
  kRequestCancel = 4,    // the connection sends the cancel notice on the next send pass
  kRequestFinished = 5,  // deleted by the connection's purge
};

// A connection that holds pending requests (the data socket or a worker-thread connection).
class CRequestOwner {
 public:
  virtual ~CRequestOwner() = default;
};

// The client-side object of one exchange with a server: it writes its packet when the connection
// can send and receives the reply packets that carry its id.
class CRequest {
 public:
  CRequest() = default;
  virtual ~CRequest() = default;
  CRequest(const CRequest&) = delete;
  CRequest& operator=(const CRequest&) = delete;

  // The base copies the reply's header over the request's own (same id).
  virtual void OnReply(const CPacketHeader& reply, CBuffer& body);
  // Writes header and body into the empty packet buffer; the base writes nothing.
  virtual void Build(CBuffer& packet);
  // Once sent, appends a cancel notice (the bare header, type 0, length 0); then finished.
  virtual void Cancel(CBuffer& packet);
  // Overwrites the packet's first 16 bytes with the request's header, with the given type and the
  // body length that follows.
  virtual void FinishHeader(CBuffer& packet, std::uint16_t type);

  CPacketHeader header;
  std::uint16_t state = kRequestCreated;
  CRequestOwner* owner = nullptr;
  std::uint8_t encoding = 0;
  bool notYetSent = true;

 protected:
  // The pattern of every build: the header, then the body the caller appends, then EndPacket.
  void BeginPacket(CBuffer& packet);
  void EndPacket(CBuffer& packet, std::uint16_t type);
};

// What a forwarding request needs of the object it serves (a data series or a panel).
class CRequestClient {
 public:
  virtual ~CRequestClient() = default;
  // The request type of the packet; 0 means there is nothing to ask.
  virtual std::uint16_t GetRequestType() const = 0;
  virtual void WriteRequest(CBuffer& body) = 0;
  virtual void OnRequestReply(const CPacketHeader& reply, CBuffer& body) = 0;
  // The request is being deleted: the client forgets its pointer to it.
  virtual void OnRequestDeleted(CRequest* request) = 0;
};

// A request that forwards build and replies to its client; without a client (it went away) the
// request turns into a cancellation.
class CClientRequest : public CRequest {
 public:
  explicit CClientRequest(CRequestClient* client) : m_client(client) {}
  ~CClientRequest() override;

  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;

  CRequestClient* GetClient() const { return m_client; }
  // The client goes away: its pointer becomes null and the request is to be cancelled.
  void Detach();

 private:
  CRequestClient* m_client;
};

// The request of a per-stock data series.
class COwnerRequest : public CClientRequest {
 public:
  using CClientRequest::CClientRequest;
};

// The request of a panel.
class CPanelRequest : public CClientRequest {
 public:
  using CClientRequest::CClientRequest;
};

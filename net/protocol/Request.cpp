#include "net/protocol/Request.h"

void CRequest::OnReply(const CPacketHeader& reply, CBuffer&) { header = reply; }

void CRequest::Build(CBuffer&) {}

void CRequest::Cancel(CBuffer& packet) {
  if (!notYetSent) {
    BeginPacket(packet);
    FinishHeader(packet, 0);
  }
  state = kRequestFinished;
}

void CRequest::FinishHeader(CBuffer& packet, std::uint16_t type) {
  if (packet.GetSize() < CPacketHeader::kSize) return;
  CPacketHeader h = header;
  h.type = type;
  h.bodyLength = packet.GetSize() - CPacketHeader::kSize;
  h.ToBytes(packet.GetData());
}

void CRequest::BeginPacket(CBuffer& packet) {
  std::uint8_t bytes[CPacketHeader::kSize];
  header.ToBytes(bytes);
  packet.Write(bytes, CPacketHeader::kSize);
}

void CRequest::EndPacket(CBuffer& packet, std::uint16_t type) {
  FinishHeader(packet, type);
  state = kRequestSent;
  notYetSent = false;
}

CClientRequest::~CClientRequest() {
  if (m_client != nullptr) m_client->OnRequestDeleted(this);
}

void CClientRequest::Build(CBuffer& packet) {
  const std::uint16_t type = m_client != nullptr ? m_client->GetRequestType() : 0;
  if (type == 0) {
    state = kRequestCancel;
    return;
  }
  BeginPacket(packet);
  m_client->WriteRequest(packet);
  EndPacket(packet, type);
}

void CClientRequest::OnReply(const CPacketHeader& reply, CBuffer& body) {
  if (m_client == nullptr) {
    state = kRequestCancel;
    return;
  }
  m_client->OnRequestReply(reply, body);
}

void CClientRequest::Detach() {
  m_client = nullptr;
  state = kRequestCancel;
}

#pragma once

#include <cstdint>

#include "net/protocol/Request.h"

// The key-list exchange: tells the server the navigation context (board, sort, current stock) and
// takes back the board's members in the server's ranking as the context's navigation list.
class CKeyListRequest : public CRequest {
 public:
  // Writes nothing while the context has not changed since the last request.
  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;

 private:
  std::int32_t m_sentCounter = 0;
};

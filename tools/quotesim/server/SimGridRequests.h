#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"
#include "tools/quotesim/server/SimGridAnswers.h"

class CSimMarket;

// The quote-grid requests of one connection by request id: each stays registered after its
// answer and gets the updates of its page as the quotes move, until the terminal cancels it.
class CSimGridRequests {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;

  explicit CSimGridRequests(const CSimMarket& market) : m_market(market) {}

  // The replies to a request body (throws the buffer's short-read error on a short body).
  std::vector<CBuffer> Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Empty() const { return m_requests.empty(); }
  // Sends the updates of every request once a second of the clock has passed since the last
  // pass; false when a send failed.
  bool Push(int hhmmss, const Send& send);

 private:
  struct Entry {
    CPacketHeader header = CPacketHeader::Unnumbered();
    std::unique_ptr<CSimGridAnswers> answers;
  };
  const CSimMarket& m_market;
  std::map<std::uint32_t, Entry> m_requests;
  int m_lastPush = -1;
};

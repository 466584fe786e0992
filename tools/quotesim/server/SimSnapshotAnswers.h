#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/goods/QuoteSnapshot.h"
#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"
#include "tools/quotesim/market/SimDay.h"
#include "tools/quotesim/server/SimSnapshotParts.h"

class CSimMarket;

// The quote-snapshot requests of one connection by request id. A request is answered with a
// record of every key it names (the quote in full), then stays open: after each step of the clock
// it gets the records of its keys whose quote or status changed, each quote coded as the change
// against the one it was sent last (its snapshot cache on the terminal's side holds the same),
// until the terminal cancels it or sends it again, which answers it afresh. A key's daily data goes
// with its first record of the connection.
class CSimSnapshotAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;

  explicit CSimSnapshotAnswers(const CSimMarket& market) : m_market(market) {}

  // The reply to a request body (throws the buffer's short-read error on a short body).
  CBuffer Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Empty() const { return m_requests.empty(); }
  // Sends every open request the changes of its keys up to hhmmss; false when a send failed.
  bool Push(int hhmmss, const Send& send);

 private:
  struct Key {
    std::uint32_t id = 0;
    bool sent = false;
    CQuoteSnapshot quote;  // as last sent
    CSimDay::MinuteCache minutes;
  };
  struct Request {
    CPacketHeader header = CPacketHeader::Unnumbered();
    std::vector<Key> keys;
  };
  // Appends the key's record: everything that changed since it was last sent, or all of it; false
  // (and nothing appended) when nothing changed.
  bool AppendRecord(Key& key, int hhmmss, CBuffer& out);

  const CSimMarket& m_market;
  std::map<std::uint32_t, Request> m_requests;
  // The keys whose daily data went out, with the status they were last sent.
  std::map<std::uint32_t, CSimStatus> m_described;
  int m_lastPush = -1;
};

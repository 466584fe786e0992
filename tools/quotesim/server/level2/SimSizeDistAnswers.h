#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "core/goods/TickSizeStat.h"
#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"

class CSimLevel2Tapes;
class CSimTape;

// Request 22901: a stock's orders and trades by size class, counted from its tape. The first reply
// carries both records in full, then every few seconds the records that changed, coded against
// the ones sent: u32 stock id, then a bit stream of, for the order record and then the trade
// record, a presence bit, a change-form bit and the record.
class CSimSizeDistAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;
  static constexpr int kPushSeconds = 3;

  explicit CSimSizeDistAnswers(CSimLevel2Tapes& tapes) : m_tapes(tapes) {}

  // The full reply; none (empty) for a stock the market does not have.
  CBuffer Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Push(int hhmmss, const Send& send);

  // The two records of a tape: half 1 the buy orders or buyer-initiated trades, half 2 the sell
  // side; the totals the largest single order or trade of each half.
  static CSizeDistRecord OrderRecord(const CSimTape& tape);
  static CSizeDistRecord TradeRecord(const CSimTape& tape);

 private:
  struct Request {
    CPacketHeader header = CPacketHeader::Unnumbered();
    std::uint32_t id = 0;
    CSizeDistRecord sent[2];  // order, trade
    int lastSent = -1;
  };

  CSimLevel2Tapes& m_tapes;
  std::map<std::uint32_t, Request> m_requests;
};

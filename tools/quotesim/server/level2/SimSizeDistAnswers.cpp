#include "tools/quotesim/server/level2/SimSizeDistAnswers.h"

#include <algorithm>
#include <cstring>

#include "core/streams/BitStream.h"
#include "core/streams/CompactNumber.h"
#include "tools/quotesim/codec/SizeDistEncoder.h"
#include "tools/quotesim/server/level2/SimLevel2Tapes.h"

namespace {

// The record's halves summed in whole numbers, packed at the end.
struct SizeDistSums {
  std::int64_t volumes[2][25] = {};
  CSizeDistRecord record;

  void Add(bool first, std::uint32_t volume) {
    const auto c = static_cast<std::size_t>(SimSizeClass(volume));
    ++(first ? record.tradeCounts : record.orderCounts)[c];
    volumes[first ? 0 : 1][c] += volume;
    std::uint32_t& largest = record.totals[first ? 0 : 1];
    largest = std::max(largest, volume);
  }
  CSizeDistRecord Packed() {
    for (std::size_t c = 0; c < 25; ++c) {
      record.tradeVolumes[c] = CompactNumber(volumes[0][c]).GetWord();
      record.orderVolumes[c] = CompactNumber(volumes[1][c]).GetWord();
    }
    return record;
  }
};

bool SameRecord(const CSizeDistRecord& a, const CSizeDistRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The reply: the records in full (held null) or those that changed against held.
CBuffer SizeDistReply(std::uint32_t id, const CSizeDistRecord (&now)[2], const CSizeDistRecord* held) {
  CBuffer out;
  out.WriteInt(id);
  CBitStream bits(&out, false);
  for (int k = 0; k < 2; ++k) {
    const bool send = held == nullptr || !SameRecord(now[k], held[k]);
    bits.WriteBit(send);
    if (!send) continue;
    bits.WriteBit(held != nullptr);
    if (held != nullptr)
      EncodeSizeDistributionDelta(bits, now[k], held[k]);
    else
      EncodeSizeDistribution(bits, now[k]);
  }
  return out;
}

}  // namespace

CSizeDistRecord CSimSizeDistAnswers::OrderRecord(const CSimTape& tape) {
  SizeDistSums sums;
  for (const COrderRecord o : tape.orders) {
    const int side = o.kind & 3;  // 0 buy, 1 sell, 2 and 3 cancellations
    if (side < 2) sums.Add(side == 0, o.volume);
  }
  return sums.Packed();
}

CSizeDistRecord CSimSizeDistAnswers::TradeRecord(const CSimTape& tape) {
  SizeDistSums sums;
  for (const CTradeRecord t : tape.trades)
    if (t.side != 0) sums.Add(t.side > 0, t.volume);
  return sums.Packed();
}

CBuffer CSimSizeDistAnswers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  const std::uint32_t id = body.ReadInt();
  const CSimTape* tape = m_tapes.Of(id, hhmmss);
  if (tape == nullptr) return {};
  Request r;
  r.header = request;
  r.id = id;
  r.sent[0] = OrderRecord(*tape);
  r.sent[1] = TradeRecord(*tape);
  r.lastSent = hhmmss;
  CBuffer reply = SizeDistReply(id, r.sent, nullptr);
  m_requests[request.requestId] = r;
  return reply;
}

bool CSimSizeDistAnswers::Push(int hhmmss, const Send& send) {
  for (auto& [requestId, r] : m_requests) {
    if (hhmmss >= r.lastSent && hhmmss - r.lastSent < kPushSeconds) continue;
    r.lastSent = hhmmss;
    const CSimTape* tape = m_tapes.Of(r.id, hhmmss);
    if (tape == nullptr) continue;
    const CSizeDistRecord now[2] = {OrderRecord(*tape), TradeRecord(*tape)};
    if (SameRecord(now[0], r.sent[0]) && SameRecord(now[1], r.sent[1])) continue;
    if (!send(r.header, SizeDistReply(r.id, now, r.sent))) return false;
    r.sent[0] = now[0];
    r.sent[1] = now[1];
  }
  return true;
}

#include "tools/quotesim/server/level2/SimBigTradeAnswers.h"

#include <algorithm>
#include <tuple>

#include "core/streams/BinaryUtil.h"
#include "net/protocol/RequestTypes.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/level2/SimLevel2Tapes.h"

namespace {

struct SimBigTrade {
  std::uint32_t id = 0;
  CTradeRecord trade{};
};

template <typename T>
void PutBigEndianTo(CBuffer& out, T value) {
  std::uint8_t bytes[sizeof(T)];
  HostToNetOrder(bytes, &value, sizeof value);
  out.Write(bytes, sizeof bytes);
}

template <typename T>
T TakeBigEndian(CBuffer& body) {
  std::uint8_t bytes[sizeof(T)];
  body.Read(bytes, sizeof bytes);
  T value{};
  NetToHostOrder(&value, bytes, sizeof value);
  return value;
}

// The stock's big trades, oldest first.
void CollectBigTrades(std::uint32_t id, const CSimTape& tape, std::vector<SimBigTrade>& out) {
  for (const CTradeRecord t : tape.trades)
    if (SimTradeYuan(t.price, t.volume) >= CSimBigTradeAnswers::kBigTradeYuan) out.push_back({id, t});
}

}  // namespace

CBuffer CSimBigTradeAnswers::Reply(const Request& r, int hhmmss) {
  std::vector<SimBigTrade> trades;
  if (r.market) {
    for (const SecurityId id : m_tapes.Active('A'))
      if (const CSimTape* tape = m_tapes.Of(id, hhmmss)) CollectBigTrades(id, *tape, trades);
    std::stable_sort(trades.begin(), trades.end(), [](const SimBigTrade& a, const SimBigTrade& b) {
      return std::make_tuple(a.trade.time, a.id) < std::make_tuple(b.trade.time, b.id);
    });
  } else if (const CSimTape* tape = m_tapes.Of(r.id, hhmmss)) {
    CollectBigTrades(r.id, *tape, trades);
  }
  const std::size_t n = std::min<std::size_t>(trades.size(), static_cast<std::size_t>(std::clamp(r.rows, 0, kMaxRows)));
  CBuffer out;
  if (!r.market) {
    PutBigEndianTo<std::uint32_t>(out, r.id);
    PutBigEndianTo<std::uint32_t>(out, r.date);
  }
  PutBigEndianTo<std::int16_t>(out, static_cast<std::int16_t>(n));
  for (std::size_t i = trades.size() - n; i < trades.size(); ++i) {
    const SimBigTrade& b = trades[i];
    const CSimSecurity* s = m_tapes.Market().Find(b.id);
    PutBigEndianTo<std::uint32_t>(out, r.market ? b.id : b.trade.time);
    PutBigEndianTo<std::uint32_t>(out, s != nullptr ? s->prevClose : 0);
    PutBigEndianTo<std::uint32_t>(out, b.trade.price);
    PutBigEndianTo<std::uint32_t>(out, b.trade.volume);
    out.WriteByte(static_cast<std::uint8_t>(b.trade.side));
  }
  return out;
}

CBuffer CSimBigTradeAnswers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  if (body.GetSize() == 0) return {};
  Request r;
  r.header = request;
  r.market = request.type == kTypeBigTrades;
  if (!r.market) {
    r.id = TakeBigEndian<std::uint32_t>(body);
    r.date = TakeBigEndian<std::uint32_t>(body);
  }
  r.rows = TakeBigEndian<std::int16_t>(body);
  r.lastSent = hhmmss;
  CBuffer reply = Reply(r, hhmmss);
  r.sent.assign(reply.GetData(), reply.GetData() + reply.GetLength());
  m_requests[request.requestId] = std::move(r);
  return reply;
}

bool CSimBigTradeAnswers::Push(int hhmmss, const Send& send) {
  for (auto& [requestId, r] : m_requests) {
    if (hhmmss >= r.lastSent && hhmmss - r.lastSent < kPushSeconds) continue;
    r.lastSent = hhmmss;
    CBuffer reply = Reply(r, hhmmss);
    std::vector<std::uint8_t> bytes(reply.GetData(), reply.GetData() + reply.GetLength());
    if (bytes == r.sent) continue;
    r.sent = std::move(bytes);
    if (!send(r.header, reply)) return false;
  }
  return true;
}

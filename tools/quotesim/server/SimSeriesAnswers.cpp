#include "tools/quotesim/server/SimSeriesAnswers.h"

#include <algorithm>
#include <stdexcept>

#include "core/streams/BitStream.h"
#include "net/series/TickSeries.h"
#include "tools/quotesim/codec/SeriesEncoder.h"
#include "tools/quotesim/market/SimClock.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"

namespace {

// The records from the first wanted one (negative: counted from the end) to the last, as a full
// window reply: the server's total and a range that begins where the records begin.
template <typename R, typename Encode>
void AnswerWindow(CBuffer& reply, std::uint32_t id, const std::vector<R>& records, std::int32_t firstWanted,
                  bool partOrders, Encode encode) {
  const auto total = static_cast<std::int64_t>(records.size());
  std::int64_t from = firstWanted < 0 ? total + firstWanted : firstWanted;
  from = std::clamp<std::int64_t>(from, 0, total);
  reply.WriteInt(id);
  CBitStream bits(&reply, false);
  SeriesEncode::Window w;
  w.total = static_cast<std::uint32_t>(total);
  w.hasRange = true;
  w.start = w.end = static_cast<std::uint32_t>(from);
  w.count = static_cast<std::uint32_t>(total - from);
  SeriesEncode::WindowHead(bits, w, partOrders);
  if (w.count > 0) encode(bits, std::vector<R>(records.begin() + from, records.end()));
}

}  // namespace

bool IsSeriesRequest(std::uint16_t type) {
  switch (type) {
    case kTypeTrend: case kTypeDayMinutes: case kTypeTrades: case kTypePartOrders:
    case kTypeSnapshotTicks: case kTypeOrders: case kTypePriceLevels: case kTypeOrderQueues:
      return true;
    default:
      return false;
  }
}

namespace {

std::vector<CBuffer> Answer(const CSimMarket& market, std::uint16_t type, CBuffer& body, int hhmmss) {
  std::vector<CBuffer> replies;
  const std::uint32_t id = body.ReadInt();
  const CSimSecurity* s = market.Find(id);
  if (s == nullptr) return replies;
  const std::uint32_t scale = s->priceScale;
  const bool futures = s->simClass == SimClass::kFutures;
  CBuffer& reply = replies.emplace_back();
  switch (type) {
    case kTypeTrades: case kTypePartOrders: case kTypeSnapshotTicks: case kTypeOrders: {
      const auto firstWanted = static_cast<std::int32_t>(body.ReadInt());
      const CSimTape tape(market, id, hhmmss);
      if (type == kTypeTrades) {
        AnswerWindow(reply, id, tape.trades, firstWanted, false,
                     [&](CBitStream& b, const auto& r) { SeriesEncode::Trades(b, r, scale); });
      } else if (type == kTypePartOrders) {
        AnswerWindow(reply, id, tape.partOrders, firstWanted, true,
                     [&](CBitStream& b, const auto& r) { SeriesEncode::PartOrders(b, r); });
      } else if (type == kTypeSnapshotTicks) {
        AnswerWindow(reply, id, tape.ticks, firstWanted, false,
                     [&](CBitStream& b, const auto& r) { SeriesEncode::SnapshotTicks(b, r, scale, futures); });
      } else {
        AnswerWindow(reply, id, tape.orders, firstWanted, false,
                     [&](CBitStream& b, const auto& r) { SeriesEncode::Orders(b, r, scale); });
      }
      break;
    }
    case kTypePriceLevels: {
      const CSimTape tape(market, id, hhmmss);
      reply.WriteInt(id);
      CBitStream bits(&reply, false);
      SeriesEncode::RecordCount(bits, static_cast<std::uint32_t>(tape.levels.size()));
      if (!tape.levels.empty()) SeriesEncode::PriceLevels(bits, tape.levels, scale);
      break;
    }
    case kTypeTrend: {
      const CSimTape tape(market, id, hhmmss);
      reply.WriteInt(id);
      reply.WriteInt(market.TradingDate());
      CBitStream bits(&reply, false);
      SeriesEncode::TrendOptions o;
      o.futures = futures;
      SeriesEncode::Trend(bits, tape.trend, scale, o);
      break;
    }
    case kTypeDayMinutes: {
      const std::uint32_t date = body.ReadInt();
      const CSimPastDay past = SimPastDayMinutes(market, id, date);
      reply.WriteInt(id);
      reply.WriteInt(date);
      CBitStream bits(&reply, false);
      CDayMinutes day;
      std::copy(std::begin(past.prices), std::end(past.prices), day.prices);
      day.records = past.records;
      SeriesEncode::DayMinutes(bits, day, scale);
      break;
    }
    case kTypeOrderQueues: {
      // A full update three seconds back, then the change to now against it.
      const int earlier = SecondsToHhmmss(std::max(0, HhmmssToSeconds(hhmmss) - CSimClock::kStepSeconds));
      const COrderQueueBook before = SimOrderQueues(market, id, earlier);
      const COrderQueueBook now = SimOrderQueues(market, id, hhmmss);
      reply.WriteInt(id);
      {
        CBitStream bits(&reply, false);
        SeriesEncode::OrderQueueUpdate(bits, COrderQueueBook{}, before, false, scale);
      }
      if (now.bidTime != before.bidTime || now.askTime != before.askTime) {
        CBuffer& change = replies.emplace_back();
        change.WriteInt(id);
        CBitStream bits(&change, false);
        SeriesEncode::OrderQueueUpdate(bits, before, now, true, scale);
      }
      break;
    }
    default:
      replies.clear();
      break;
  }
  return replies;
}

}  // namespace

std::vector<CBuffer> AnswerSeriesRequest(const CSimMarket& market, std::uint16_t type, CBuffer& body, int hhmmss) {
  try {
    return Answer(market, type, body, hhmmss);
  } catch (const std::out_of_range&) {
    // Data the codes cannot carry: no answer rather than a wrong one.
    return {};
  }
}

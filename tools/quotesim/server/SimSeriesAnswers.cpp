#include "tools/quotesim/server/SimSeriesAnswers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "core/streams/BitStream.h"
#include "net/series/TickSeries.h"
#include "tools/quotesim/codec/SeriesEncoder.h"
#include "tools/quotesim/market/SimClock.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"

namespace {

const CSimSecurity& SecurityOf(const CSimMarket& market, std::uint32_t id) { return *market.Find(id); }

// The tape's records of a windowed kind, and how the kind codes them.
template <typename Fn>
void WithRecords(const CSimTape& tape, std::uint16_t type, const CSimSecurity& s, Fn fn) {
  const std::uint32_t scale = s.priceScale;
  const bool futures = s.simClass == SimClass::kFutures;
  switch (type) {
    case kTypeTrades:
      fn(tape.trades, [&](CBitStream& b, const auto& r) { SeriesEncode::Trades(b, r, scale); });
      break;
    case kTypePartOrders:
      fn(tape.partOrders, [&](CBitStream& b, const auto& r) { SeriesEncode::PartOrders(b, r); });
      break;
    case kTypeSnapshotTicks:
      fn(tape.ticks, [&](CBitStream& b, const auto& r) { SeriesEncode::SnapshotTicks(b, r, scale, futures); });
      break;
    default:
      fn(tape.orders, [&](CBitStream& b, const auto& r) { SeriesEncode::Orders(b, r, scale); });
      break;
  }
}

bool IsWindowed(std::uint16_t type) {
  return type == kTypeTrades || type == kTypePartOrders || type == kTypeSnapshotTicks || type == kTypeOrders;
}

// Records from..end of a windowed kind: the whole window (the server's total and a range that
// begins where the records begin), or, for a stream, records appended to what the terminal holds.
template <typename R, typename Encode>
void WriteWindow(CBuffer& reply, std::uint32_t id, const std::vector<R>& records, std::size_t from, bool whole,
                 bool partOrders, Encode encode) {
  reply.WriteInt(id);
  CBitStream bits(&reply, false);
  SeriesEncode::Window w;
  w.full = whole;
  w.total = static_cast<std::uint32_t>(records.size());
  w.hasRange = whole;
  w.start = w.end = static_cast<std::uint32_t>(from);
  w.count = static_cast<std::uint32_t>(records.size() - from);
  SeriesEncode::WindowHead(bits, w, partOrders);
  if (w.count > 0) encode(bits, std::vector<R>(records.begin() + static_cast<std::ptrdiff_t>(from), records.end()));
}

void WriteTrend(CBuffer& reply, std::uint32_t id, std::uint32_t date, const CSimSecurity& s,
                const std::vector<CTrendRecord>& records, bool clear) {
  reply.WriteInt(id);
  reply.WriteInt(date);
  CBitStream bits(&reply, false);
  SeriesEncode::TrendOptions o;
  o.clear = clear;
  o.futures = s.simClass == SimClass::kFutures;
  SeriesEncode::Trend(bits, records, s.priceScale, o);
}

void WriteLevels(CBuffer& reply, std::uint32_t id, const CSimSecurity& s, const std::vector<CPriceLevelRecord>& levels) {
  reply.WriteInt(id);
  CBitStream bits(&reply, false);
  SeriesEncode::RecordCount(bits, static_cast<std::uint32_t>(levels.size()));
  if (!levels.empty()) SeriesEncode::PriceLevels(bits, levels, s.priceScale);
}

void WriteQueues(CBuffer& reply, std::uint32_t id, const CSimSecurity& s, const COrderQueueBook& from,
                 const COrderQueueBook& to, bool delta) {
  reply.WriteInt(id);
  CBitStream bits(&reply, false);
  SeriesEncode::OrderQueueUpdate(bits, from, to, delta, s.priceScale);
}

bool SameMinute(const CTrendRecord& a, const CTrendRecord& b) {
  std::uint8_t x[CTrendRecord::kStoredSize], y[CTrendRecord::kStoredSize];
  a.Store(x);
  b.Store(y);
  return std::memcmp(x, y, sizeof x) == 0;
}

bool SameLevel(const CPriceLevelRecord& a, const CPriceLevelRecord& b) {
  return a.price == b.price && a.firstVolume == b.firstVolume && a.firstCount == b.firstCount &&
         a.secondVolume == b.secondVolume && a.secondCount == b.secondCount;
}

// The levels of now that are new or differ from before (both in descending price order).
std::vector<CPriceLevelRecord> ChangedLevels(const std::vector<CPriceLevelRecord>& before,
                                             const std::vector<CPriceLevelRecord>& now) {
  std::vector<CPriceLevelRecord> changed;
  auto b = before.begin();
  for (const CPriceLevelRecord& level : now) {
    while (b != before.end() && b->price > level.price) ++b;
    if (b == before.end() || b->price != level.price || !SameLevel(*b, level)) changed.push_back(level);
  }
  return changed;
}

}  // namespace

CSimSeriesAnswers::CSimSeriesAnswers(const CSimMarket& market) : m_market(market) {}

CSimSeriesAnswers::~CSimSeriesAnswers() = default;

bool CSimSeriesAnswers::IsSeriesRequest(std::uint16_t type) {
  switch (type) {
    case kTypeTrend: case kTypeDayMinutes: case kTypeTrades: case kTypePartOrders:
    case kTypeSnapshotTicks: case kTypeOrders: case kTypePriceLevels: case kTypeOrderQueues:
      return true;
    default:
      return false;
  }
}

CSimTape& CSimSeriesAnswers::TapeOf(std::uint32_t id, int hhmmss) {
  std::unique_ptr<CSimTape>& tape = m_tapes[id];
  if (tape == nullptr) {
    tape = std::make_unique<CSimTape>(m_market, id, hhmmss);
  } else {
    tape->AdvanceTo(hhmmss);
  }
  return *tape;
}

std::vector<CBuffer> CSimSeriesAnswers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  // A request sent again replaces its stream.
  m_streams.erase(request.requestId);
  const std::uint32_t id = body.ReadInt();
  if (m_market.Find(id) == nullptr) return {};
  Stream stream;
  stream.header = request;
  stream.id = id;
  std::vector<CBuffer> replies;
  try {
    replies = FirstAnswer(stream, request.type, body, hhmmss);
  } catch (const std::out_of_range&) {
    // Data the codes cannot carry: no answer rather than a wrong one.
    replies.clear();
  }
  // A past day's minutes stay as they are: nothing to stream.
  if (!replies.empty() && request.type != kTypeDayMinutes) m_streams.emplace(request.requestId, std::move(stream));
  DropUnreadTapes();
  if (m_lastPush < 0) m_lastPush = hhmmss;
  return replies;
}

std::vector<CBuffer> CSimSeriesAnswers::FirstAnswer(Stream& stream, std::uint16_t type, CBuffer& body, int hhmmss) {
  const CSimSecurity& s = SecurityOf(m_market, stream.id);
  std::vector<CBuffer> replies;
  CBuffer& reply = replies.emplace_back();
  if (IsWindowed(type)) {
    const auto firstWanted = static_cast<std::int32_t>(body.ReadInt());
    const CSimTape& tape = TapeOf(stream.id, hhmmss);
    WithRecords(tape, type, s, [&](const auto& records, auto encode) {
      const auto total = static_cast<std::int64_t>(records.size());
      const std::int64_t from = std::clamp<std::int64_t>(firstWanted < 0 ? total + firstWanted : firstWanted, 0, total);
      WriteWindow(reply, stream.id, records, static_cast<std::size_t>(from), true, type == kTypePartOrders, encode);
      stream.sent = records.size();
    });
    return replies;
  }
  switch (type) {
    case kTypePriceLevels: {
      const CSimTape& tape = TapeOf(stream.id, hhmmss);
      WriteLevels(reply, stream.id, s, tape.levels);
      stream.levels = tape.levels;
      break;
    }
    case kTypeTrend: {
      const CSimTape& tape = TapeOf(stream.id, hhmmss);
      WriteTrend(reply, stream.id, m_market.TradingDate(), s, tape.trend, true);
      stream.endedSent = tape.EndedMinutes();
      stream.forming.assign(tape.trend.begin() + static_cast<std::ptrdiff_t>(stream.endedSent), tape.trend.end());
      break;
    }
    case kTypeDayMinutes: {
      const std::uint32_t date = body.ReadInt();
      const CSimPastDay past = SimPastDayMinutes(m_market, stream.id, date);
      reply.WriteInt(stream.id);
      reply.WriteInt(date);
      CBitStream bits(&reply, false);
      CDayMinutes day;
      std::copy(std::begin(past.prices), std::end(past.prices), day.prices);
      day.records = past.records;
      SeriesEncode::DayMinutes(bits, day, s.priceScale);
      break;
    }
    case kTypeOrderQueues: {
      // A full update one step back, then the change to now against it, as a busy stock sends
      // them.
      // The body's byte: 1 short queues, 0 while the terminal shows the full depth.
      stream.fullDepth = body.ReadByte() == 0;
      const int earlier = SecondsToHhmmss(std::max(0, HhmmssToSeconds(hhmmss) - CSimClock::kStepSeconds));
      const COrderQueueBook before = SimOrderQueues(m_market, stream.id, earlier, stream.fullDepth);
      stream.book = SimOrderQueues(m_market, stream.id, hhmmss, stream.fullDepth);
      WriteQueues(reply, stream.id, s, COrderQueueBook{}, before, false);
      if (stream.book.bidTime != before.bidTime || stream.book.askTime != before.askTime)
        WriteQueues(replies.emplace_back(), stream.id, s, before, stream.book, true);
      break;
    }
    default:
      replies.clear();
      break;
  }
  return replies;
}

bool CSimSeriesAnswers::Change(Stream& stream, int hhmmss, CBuffer& reply) {
  const CSimSecurity& s = SecurityOf(m_market, stream.id);
  const std::uint16_t type = stream.header.type;
  if (IsWindowed(type)) {
    bool appended = false;
    WithRecords(TapeOf(stream.id, hhmmss), type, s, [&](const auto& records, auto encode) {
      if (records.size() <= stream.sent) return;
      WriteWindow(reply, stream.id, records, stream.sent, false, type == kTypePartOrders, encode);
      stream.sent = records.size();
      appended = true;
    });
    return appended;
  }
  switch (type) {
    case kTypePriceLevels: {
      const CSimTape& tape = TapeOf(stream.id, hhmmss);
      const std::vector<CPriceLevelRecord> changed = ChangedLevels(stream.levels, tape.levels);
      if (changed.empty()) return false;
      WriteLevels(reply, stream.id, s, changed);
      stream.levels = tape.levels;
      return true;
    }
    case kTypeTrend: {
      const CSimTape& tape = TapeOf(stream.id, hhmmss);
      // From the first minute not yet sent as ended: the minute that was in progress, the ones
      // ended since and the one in progress now.
      const std::vector<CTrendRecord> tail(tape.trend.begin() + static_cast<std::ptrdiff_t>(std::min(stream.endedSent, tape.trend.size())),
                                           tape.trend.end());
      const bool same = tail.size() == stream.forming.size() &&
                        std::equal(tail.begin(), tail.end(), stream.forming.begin(), SameMinute);
      if (same) return false;
      WriteTrend(reply, stream.id, m_market.TradingDate(), s, tail, false);
      stream.endedSent = tape.EndedMinutes();
      stream.forming.assign(tape.trend.begin() + static_cast<std::ptrdiff_t>(stream.endedSent), tape.trend.end());
      return true;
    }
    case kTypeOrderQueues: {
      const COrderQueueBook now = SimOrderQueues(m_market, stream.id, hhmmss, stream.fullDepth);
      if (now.bidTime == stream.book.bidTime && now.askTime == stream.book.askTime) return false;
      WriteQueues(reply, stream.id, s, stream.book, now, true);
      stream.book = now;
      return true;
    }
    default:
      return false;
  }
}

void CSimSeriesAnswers::Cancel(std::uint32_t requestId) {
  if (m_streams.erase(requestId) != 0) DropUnreadTapes();
}

void CSimSeriesAnswers::DropUnreadTapes() {
  std::erase_if(m_tapes, [&](const auto& tape) {
    return std::none_of(m_streams.begin(), m_streams.end(), [&](const auto& e) { return e.second.id == tape.first; });
  });
}

bool CSimSeriesAnswers::Push(int hhmmss, const Send& send) {
  if (m_streams.empty() || hhmmss == m_lastPush) return true;
  m_lastPush = hhmmss;
  for (auto it = m_streams.begin(); it != m_streams.end();) {
    Stream& stream = it->second;
    CBuffer reply;
    bool changed = false;
    try {
      changed = Change(stream, hhmmss, reply);
    } catch (const std::out_of_range&) {
      // What the codes cannot carry ends the stream: the terminal would go wrong from here on.
      std::fprintf(stderr, "quotesim: the series %u of %u cannot be coded on\n", stream.header.type, stream.id);
      it = m_streams.erase(it);
      continue;
    }
    if (changed && !send(stream.header, reply)) return false;
    ++it;
  }
  return true;
}

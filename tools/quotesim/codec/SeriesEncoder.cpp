#include "tools/quotesim/codec/SeriesEncoder.h"

#include <algorithm>
#include <stdexcept>

#include "core/streams/BitStream.h"
#include "net/series/OrderQueueDecoder.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/RecordSums.h"
#include "net/series/SeriesCodeTables.h"
#include "tools/quotesim/codec/CodeWriter.h"

namespace SeriesEncode {

namespace {

using namespace SeriesCode;
using RecordSums::Sum;

void Raw(CBitStream& bits, std::uint32_t v, int n) { bits.WriteBits(v, n); }
void Check(CBitStream& bits, std::uint32_t sum) { bits.WriteBits(sum & 0xFFu, 8); }

std::uint32_t SeriesWire(std::uint32_t price, std::uint32_t scale) {
  if (scale == 0 || price % scale != 0) throw std::out_of_range("price off the scale");
  return price / scale;
}

int SeriesSeconds(std::uint32_t hhmmss) {
  return static_cast<int>(hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100);
}

int SecondsBetween(std::uint32_t from, std::uint32_t to) { return SeriesSeconds(to) - SeriesSeconds(from); }

int SeriesMinutesBetween(std::uint32_t from, std::uint32_t to) {
  return static_cast<int>(to / 100 * 60 + to % 100) - static_cast<int>(from / 100 * 60 + from % 100);
}

}  // namespace

void RecordCount(CBitStream& bits, std::uint32_t n) {
  if (n >= 1 && n <= 69761) {
    CodeWriter::Int(bits, QuoteCode::SmallCount, static_cast<std::int32_t>(n));
  } else {
    CodeWriter::Verbatim(bits, QuoteCode::SmallCount, n);
  }
}

void Trades(CBitStream& bits, const std::vector<CTradeRecord>& records, std::uint32_t scale) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const CTradeRecord& r = records[i];
    const std::uint32_t wire = SeriesWire(r.price, scale);
    if (i == 0) {
      Raw(bits, r.time, 18);
      CodeWriter::Int(bits, SeqFirst, r.sequence);
      CodeWriter::Int(bits, PriceFirst, static_cast<std::int32_t>(wire));
      CodeWriter::Int(bits, Count32, static_cast<std::int32_t>(r.tradeNumber));
    } else {
      const CTradeRecord& p = records[i - 1];
      const int d = SecondsBetween(p.time, r.time);
      if (d < 0 || r.sequence != (d == 0 ? p.sequence + 1 : 1)) throw std::out_of_range("trade out of sequence");
      CodeWriter::Int(bits, TimeDelta, d);
      CodeWriter::IntOn(bits, PriceDelta, wire, SeriesWire(p.price, scale));
      CodeWriter::IntOn(bits, TradeNoDelta, r.tradeNumber, p.tradeNumber);
    }
    CodeWriter::Int(bits, TickVolume, static_cast<std::int32_t>(r.volume));
    Raw(bits, static_cast<std::uint32_t>(r.side + 1), 2);
    sum += Sum(r.price) + Sum(r.volume) + static_cast<std::uint8_t>(r.side);
  }
  Check(bits, sum);
}

void Orders(CBitStream& bits, const std::vector<COrderRecord>& records, std::uint32_t scale) {
  std::uint32_t sum = 0, wire = 0, prevTime = 0;
  std::uint16_t prevSeq = 0;
  bool priced = false;
  for (const COrderRecord& r : records) {
    if (prevTime == 0) {
      Raw(bits, r.time, 18);
      CodeWriter::Int(bits, SeqFirst, r.sequence);
    } else {
      const int d = SecondsBetween(prevTime, r.time);
      if (d < 0 || r.sequence != (d == 0 ? prevSeq + 1 : 1)) throw std::out_of_range("order out of sequence");
      CodeWriter::Int(bits, TimeDelta, d);
    }
    prevTime = r.time;
    prevSeq = r.sequence;
    Raw(bits, r.kind, 5);
    if (r.kind <= 1) {
      const std::uint32_t w = SeriesWire(r.price, scale);
      if (!priced || wire == 0) {
        CodeWriter::Int(bits, PriceFirst, static_cast<std::int32_t>(w));
      } else {
        CodeWriter::IntOn(bits, PriceDelta, w, wire);
      }
      wire = w;
      priced = true;
    }
    CodeWriter::Int(bits, TickVolume, static_cast<std::int32_t>(r.volume));
    sum += Sum(r.time) + Sum(r.volume) + r.kind;
    if (r.kind <= 1) sum += Sum(r.price);
  }
  Check(bits, sum);
}

void SnapshotTicks(CBitStream& bits, const std::vector<CSnapshotTickRecord>& records, std::uint32_t scale, bool futures) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const CSnapshotTickRecord& r = records[i];
    const std::uint32_t wire = SeriesWire(r.price, scale);
    if (i == 0) {
      Raw(bits, r.time, 18);
      CodeWriter::Int(bits, PriceFirst, static_cast<std::int32_t>(wire));
    } else {
      const CSnapshotTickRecord& p = records[i - 1];
      CodeWriter::Int(bits, TickTimeDelta, SecondsBetween(p.time, r.time));
      CodeWriter::IntOn(bits, PriceDelta, wire, SeriesWire(p.price, scale));
    }
    if (!futures) {
      if (i == 0) {
        CodeWriter::Int(bits, Count32, static_cast<std::int32_t>(r.trades));
      } else {
        CodeWriter::IntOn(bits, TradesDelta, r.trades, records[i - 1].trades);
      }
      CodeWriter::Compact(bits, TickVolumePacked, r.volume);
      Raw(bits, static_cast<std::uint32_t>(r.side + 1), 2);
    } else {
      CodeWriter::Compact(bits, FutVolumePacked, r.volume);
      Raw(bits, static_cast<std::uint32_t>(r.side + 1), 2);
      if (i == 0) {
        CodeWriter::Compact(bits, FutInterest, r.trades);
      } else {
        CodeWriter::CompactOn(bits, FutInterest, r.trades, QuoteBits::Value(records[i - 1].trades));
      }
    }
    sum += Sum(r.price) + Sum(r.volume) + Sum(r.trades) + static_cast<std::uint8_t>(r.side);
  }
  Check(bits, sum);
}

void PartOrders(CBitStream& bits, const std::vector<CPartOrderRecord>& records) {
  std::uint32_t sum = 0, reference = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const CPartOrderRecord& r = records[i];
    if (i % 128 == 0) {
      // The reference of the next 128 records: the least first value among them.
      std::uint32_t least = r.first;
      for (std::size_t k = i; k < std::min(records.size(), i + 128); ++k) least = std::min(least, records[k].first);
      CodeWriter::IntOn(bits, PartValue, least, reference);
      reference = least;
    }
    CodeWriter::IntOn(bits, PartValue, r.first, reference);
    CodeWriter::IntOn(bits, PartValue, r.second, r.first);
    CodeWriter::Int(bits, PartVolume, static_cast<std::int32_t>(r.volume));
    Raw(bits, r.flags & 0xFu, 4);
    sum += Sum(r.first) + Sum(r.second) + Sum(r.volume) + (r.flags & 0xFu);
  }
  Check(bits, sum);
}

void PriceLevels(CBitStream& bits, std::vector<CPriceLevelRecord> levels, std::uint32_t scale) {
  std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.price < b.price; });
  std::uint32_t sum = 0, wire = 0;
  for (const CPriceLevelRecord& r : levels) {
    const std::uint32_t w = SeriesWire(r.price, scale);
    CodeWriter::IntOn(bits, LevelPriceStep, w, wire);
    wire = w;
    CodeWriter::Compact(bits, LevelVolume, r.firstVolume);
    CodeWriter::Int(bits, LevelTradeCount, static_cast<std::int32_t>(r.firstCount));
    CodeWriter::Compact(bits, LevelVolume, r.secondVolume);
    CodeWriter::Int(bits, LevelTradeCount, static_cast<std::int32_t>(r.secondCount));
    sum += (Sum(r.price) + Sum(r.firstVolume) + Sum(r.firstCount) + Sum(r.secondVolume) + Sum(r.secondCount)) & 0xFFu;
  }
  Check(bits, sum);
}

void WindowHead(CBitStream& bits, const Window& w, bool partOrders) {
  if (partOrders) bits.WriteBit(w.lastMissing);
  bits.WriteBit(w.full);
  if (w.full) {
    RecordCount(bits, w.total);
    bits.WriteBit(w.hasRange);
    if (w.hasRange) {
      RecordCount(bits, w.start);
      RecordCount(bits, w.end);
    }
  }
  bits.WriteBit(w.append);
  RecordCount(bits, w.count);
}

void Trend(CBitStream& bits, const std::vector<CTrendRecord>& records, std::uint32_t s, const TrendOptions& o) {
  bits.WriteBit(o.clear);
  CodeWriter::Int(bits, MinuteCount, static_cast<std::int32_t>(records.size()));
  if (!o.futures) {
    bits.WriteBit(o.noAmountBase);
    bits.WriteBit(o.hasExtra);
    bits.WriteBit(false);
  }
  std::uint32_t sum = 0, prevTime = 0;
  std::int64_t interest = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const CTrendRecord& r = records[i];
    const CTrendRecord* p = i > 0 ? &records[i - 1] : nullptr;
    CodeWriter::Int(bits, MinuteStep, SeriesMinutesBetween(prevTime, r.time));
    prevTime = r.time;
    const std::uint32_t wire = SeriesWire(r.price, s);
    if (p == nullptr) {
      CodeWriter::Int(bits, PriceFirst, static_cast<std::int32_t>(wire));
    } else {
      CodeWriter::IntOn(bits, QuoteCode::PriceDiff, wire, SeriesWire(p->price, s));
    }
    CodeWriter::IntOn(bits, QuoteCode::PriceDiff, r.averagePrice, r.price);
    CodeWriter::Compact(bits, MinuteVolume, r.volume);
    sum += Sum(r.time) + Sum(r.price) + Sum(r.volume) + Sum(r.amount) + Sum(r.trades) + Sum(r.averagePrice);
    if (o.futures) {
      CodeWriter::Compact(bits, QuoteCode::AmountDiff, r.amount);
      if (p == nullptr) {
        CodeWriter::Compact(bits, QuoteCode::InterestDiff, r.trades);
      } else {
        CodeWriter::CompactOn(bits, QuoteCode::InterestDiff, r.trades, interest);
      }
      interest = QuoteBits::Value(r.trades);
      continue;
    }
    const auto prediction = static_cast<std::int64_t>(std::uint64_t{r.averagePrice} * s *
                                                      static_cast<std::uint64_t>(QuoteBits::Value(r.volume)));
    if (o.noAmountBase) {
      CodeWriter::Compact(bits, QuoteCode::AmountDiff, r.amount);
    } else {
      CodeWriter::CompactOn(bits, QuoteCode::AmountDiff, r.amount, prediction);
    }
    CodeWriter::Int(bits, MinuteTrades, static_cast<std::int32_t>(r.trades));
    CodeWriter::IntOn(bits, QuoteCode::PriceDiff, r.secondPrice, p == nullptr ? r.price : p->secondPrice);
    CodeWriter::IntOn(bits, QuoteCode::PriceDiff, r.thirdPrice, p == nullptr ? r.price : p->thirdPrice);
    CodeWriter::Compact(bits, MinuteQuantity, r.packed1[0]);
    CodeWriter::Compact(bits, MinuteQuantity, r.packed1[1]);
    sum += Sum(r.secondPrice) + Sum(r.thirdPrice) + Sum(r.packed1[0]) + Sum(r.packed1[1]);
    if (o.hasExtra) {
      if (p == nullptr) {
        CodeWriter::Int(bits, QuoteCode::StrengthAbs, r.value);
      } else {
        CodeWriter::IntOn(bits, QuoteCode::StrengthDiff, static_cast<std::uint32_t>(r.value),
                          static_cast<std::uint32_t>(p->value));
      }
      CodeWriter::Int(bits, Count16, r.counts[0]);
      CodeWriter::Int(bits, Count16, r.counts[1]);
      sum += Sum(r.value) + Sum(r.counts[0]) + Sum(r.counts[1]);
    }
  }
  Check(bits, sum);
}

void DayMinutes(CBitStream& bits, const CDayMinutes& day, std::uint32_t m) {
  bits.WriteBit(m == 10);
  const std::uint32_t r = SeriesWire(day.prices[0], m);
  CodeWriter::Int(bits, PriceFirst, static_cast<std::int32_t>(r));
  CodeWriter::IntOn(bits, QuoteCode::PriceDiff, SeriesWire(day.prices[1], m), r);
  CodeWriter::IntOn(bits, QuoteCode::PriceDiff, SeriesWire(day.prices[2], m), r);
  CodeWriter::Int(bits, MinuteCount, static_cast<std::int32_t>(day.records.size()));
  std::uint32_t time = 0, price = r, second = r * m, sum = 0;
  for (const CDayMinuteRecord& rec : day.records) {
    CodeWriter::Int(bits, MinuteStep, SeriesMinutesBetween(time, rec.time));
    time = rec.time;
    const std::uint32_t w = SeriesWire(rec.price, m);
    CodeWriter::IntOn(bits, QuoteCode::PriceDiff, w, price);
    price = w;
    CodeWriter::IntOn(bits, QuoteCode::PriceDiff, rec.secondPrice, second);
    second = rec.secondPrice;
    CodeWriter::Compact(bits, MinuteVolume, rec.volume);
    const std::int64_t amount = QuoteBits::Value(rec.amount);
    bits.WriteBit(amount >= 0);
    CodeWriter::Compact(bits, QuoteCode::AmountDiff, QuoteBits::Pack(amount >= 0 ? amount : -amount));
    sum += Sum(rec.time) + Sum(rec.price) + Sum(rec.secondPrice) + Sum(rec.volume) + Sum(rec.amount);
  }
  Check(bits, sum);
}

namespace {

void Hundredths(CBitStream& bits, std::uint32_t h) { CodeWriter::Int(bits, SeriesCode::Hundredths, static_cast<std::int32_t>(h)); }

// A time (HHMMSS × 100 + hundredths) as the decoder reads it against a base: the seconds after
// the base when they are 15 or fewer, else the time itself.
void QueueTime(CBitStream& bits, std::uint32_t time, std::uint32_t base) {
  const int d = SecondsBetween(base / 100, time / 100);
  if (base != 0 && d >= 0 && d <= 15) {
    CodeWriter::Int(bits, QueueTimeStep, d);
  } else {
    CodeWriter::Verbatim(bits, QueueTimeStep, time / 100);
  }
  Hundredths(bits, time % 100);
}

void Detail(CBitStream& bits, const COrderQueue& q) {
  CodeWriter::Int(bits, OrderVolume, q.detailA);
  CodeWriter::Int(bits, OrderVolume, q.detailB);
  CodeWriter::Int(bits, OrderVolume, q.detailC);
  bits.WriteBits(static_cast<std::uint32_t>(q.extraCount), 4);
  for (int i = 0; i < q.extraCount; ++i) CodeWriter::Int(bits, OrderVolume, q.extra[i]);
  CodeWriter::Int(bits, OrderCount, static_cast<std::int32_t>(q.marks.size()));
  for (const COrderQueue::Mark& mk : q.marks) {
    CodeWriter::Int(bits, OrderVolume, mk.volume);
    bits.WriteBits(mk.code & 7u, 3);
  }
}

bool SameQueue(const COrderQueue& a, const COrderQueue& b) {
  return a.price == b.price && a.time == b.time && a.orderCount == b.orderCount && a.orders == b.orders;
}

void Side(CBitStream& bits, bool bid, const std::vector<COrderQueue>& from, std::uint32_t fromTime,
          const std::vector<COrderQueue>& to, std::uint32_t toTime, bool delta, std::uint32_t m) {
  const std::uint32_t base = delta ? fromTime : 0;
  bits.WriteBits(base / 100, 18);
  Hundredths(bits, base % 100);
  QueueTime(bits, toTime, base);
  CodeWriter::Int(bits, LevelCount, static_cast<std::int32_t>(to.size()));
  std::uint32_t previous = 0;
  for (std::size_t e = 0; e < to.size(); ++e) {
    const COrderQueue& q = to[e];
    bits.WriteBit(q.hasDetail != 0);
    const std::uint32_t price = SeriesWire(q.price, m);
    const std::uint32_t step = e == 0 ? price : bid ? previous - price : price - previous;
    CodeWriter::Int(bits, LevelStep, static_cast<std::int32_t>(step));
    previous = price;
    const bool held = delta && std::any_of(from.begin(), from.end(), [&](const COrderQueue& f) { return SameQueue(f, q); });
    if (held && e != 0) {
      bits.WriteBit(false);
      continue;
    }
    bits.WriteBit(true);
    QueueTime(bits, q.time, base);
    CodeWriter::Int(bits, OrderCount, q.orderCount);
    CodeWriter::Int(bits, OrderCount, static_cast<std::int32_t>(q.orders.size()));
    for (std::uint32_t v : q.orders) CodeWriter::Int(bits, OrderVolume, static_cast<std::int32_t>(v));
    bits.WriteBit(e == 0);
    if (e == 0) Detail(bits, q);
  }
  bits.WriteBits(OrderQueueSideChecksum(toTime, to, false, nullptr), 8);
}

}  // namespace

void OrderQueueUpdate(CBitStream& bits, const COrderQueueBook& from, const COrderQueueBook& to, bool delta,
                      std::uint32_t m) {
  bits.WriteBit(m == 10);
  bits.WriteBit(false);  // no detail cut-off
  const bool bids = !delta || from.bidTime != to.bidTime;
  bits.WriteBit(bids);
  if (bids) Side(bits, true, from.bids, from.bidTime, to.bids, to.bidTime, delta, m);
  const bool asks = !delta || from.askTime != to.askTime;
  bits.WriteBit(asks);
  if (asks) Side(bits, false, from.asks, from.askTime, to.asks, to.askTime, delta, m);
}

}  // namespace SeriesEncode

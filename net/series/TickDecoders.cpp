/*
 * Unpacks runs of records from a bit stream and stores them in the series, while a running sum is
 * built to compare with the byte that closes the stream. Most fields are coded as a step from the
 * record before, so the decoders carry the last values in local variables and must read the fields
 * in exact stream order. Tick records go to the store's writePos, which the caller sets along with
 * the room for them; price levels go to a sorted vector instead. One wrapper turns a short stream
 * into a result code for all the decoders.
 */
#include "net/series/TickDecoders.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/streams/BinaryUtil.h"
#include "core/streams/StreamError.h"
#include "core/util/Date.h"
#include "net/series/QuoteBits.h"
#include "net/series/SeriesCodeTables.h"
#include "net/series/TickSeries.h"

using namespace SeriesCode;
using QuoteBits::Bit;
using QuoteBits::Int;
using QuoteBits::IntOn;
using QuoteBits::Raw;

namespace {

std::uint32_t Sum(std::uint32_t v) { return ByteSum(&v, sizeof v); }

// The closing check byte against the records' sum.
int Check(CBitStream& bits, std::uint32_t sum) { return Raw(bits, 8) == (sum & 0xFFu) ? 0 : -5; }

// Runs a decoder body; a short stream gives −2, other stream failures pass on.
template <typename Body>
int Guarded(Body body) {
  try {
    return body();
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -2;
  }
}

// The two bits hold 0 to 3 and become −1 to 2. The check sums add the side as an unsigned byte, so
// −1 counts as 255.
std::int8_t Side(CBitStream& bits) { return static_cast<std::int8_t>(static_cast<int>(Raw(bits, 2)) - 1); }

}  // namespace

int DecodeTrades(CBitStream& bits, CTradeSeries* series, int n) {
  if (series == nullptr || series->owner == nullptr || n < 1) return -1;
  const std::uint32_t scale = series->owner->GetPriceScale();
  return Guarded([&] {
    // One record object serves the whole loop: the fields of the last record are the base for the
    // next one's steps.
    CTradeRecord r{};
    std::uint32_t wire = 0;
    std::uint32_t sum = 0;
    for (int i = 0; i < n; ++i) {
      if (i == 0) {
        r.time = Raw(bits, 18);
        r.sequence = static_cast<std::uint16_t>(Int(bits, SeqFirst));
        wire = static_cast<std::uint32_t>(Int(bits, PriceFirst));
        r.tradeNumber = static_cast<std::uint32_t>(Int(bits, Count32));
      } else {
        const int d = Int(bits, TimeDelta);
        r.time = AddSecondsToTime(r.time, d);
        // The sequence numbers the trades within one second: it goes up while the time stands
        // still and restarts at 1 when it moves. After a first sequence of 5, time steps of 0, 0
        // and 3 give 6, 7 and 1.
        r.sequence = d == 0 ? static_cast<std::uint16_t>(r.sequence + 1) : 1;
        wire = IntOn(bits, PriceDelta, wire);
        r.tradeNumber = IntOn(bits, TradeNoDelta, r.tradeNumber);
      }
      // Price steps are in unscaled units, so wire keeps the unscaled price and only the stored
      // one is multiplied. With a scale of 10, a wire price of 1234 is stored as 12340.
      r.price = wire * scale;
      r.volume = static_cast<std::uint32_t>(Int(bits, TickVolume));
      r.side = Side(bits);
      series->store.Append(&r);
      sum += Sum(r.price) + Sum(r.volume) + static_cast<std::uint8_t>(r.side);
    }
    return Check(bits, sum);
  });
}

int DecodeOrders(CBitStream& bits, COrderSeries* series, int n) {
  if (series == nullptr || series->owner == nullptr || n < 1) return -1;
  const std::uint32_t scale = series->owner->GetPriceScale();
  return Guarded([&] {
    COrderRecord r{};
    std::uint32_t wire = 0;
    bool priced = false;
    std::uint32_t sum = 0;
    for (int i = 0; i < n; ++i) {
      // The absolute form is chosen by the time still being 0, not by the index. If the first
      // record's time is 0, the second is read in absolute form too.
      if (r.time == 0) {
        r.time = Raw(bits, 18);
        r.sequence = static_cast<std::uint16_t>(Int(bits, SeqFirst));
      } else {
        const int d = Int(bits, TimeDelta);
        r.time = AddSecondsToTime(r.time, d);
        r.sequence = d == 0 ? static_cast<std::uint16_t>(r.sequence + 1) : 1;
      }
      r.kind = static_cast<std::uint8_t>(Raw(bits, 5));
      r.price = 0;
      // Kinds 0 and 1 carry a price. The others store 0 and leave wire alone, so the next priced
      // order still steps from the last priced one.
      if (r.kind <= 1) {
        // The first priced order has no base and is read whole, as is one that follows a wire
        // price of 0.
        wire = !priced || wire == 0 ? static_cast<std::uint32_t>(Int(bits, PriceFirst)) : IntOn(bits, PriceDelta, wire);
        priced = true;
        r.price = wire * scale;
      }
      r.volume = static_cast<std::uint32_t>(Int(bits, TickVolume));
      series->store.Append(&r);
      sum += Sum(r.time) + Sum(r.volume) + r.kind;
      if (r.kind <= 1) sum += Sum(r.price);
    }
    return Check(bits, sum);
  });
}

int DecodeSnapshotTicks(CBitStream& bits, CSnapshotTickSeries* series, int n) {
  if (series == nullptr || series->owner == nullptr || n < 1) return -1;
  const std::uint32_t scale = series->owner->GetPriceScale();
  const bool futures = series->owner->IsFutures();
  return Guarded([&] {
    CSnapshotTickRecord r{};
    std::uint32_t wire = 0;
    std::uint32_t sum = 0;
    for (int i = 0; i < n; ++i) {
      if (i == 0) {
        r.time = Raw(bits, 18);
        wire = static_cast<std::uint32_t>(Int(bits, PriceFirst));
      } else {
        r.time = AddSecondsToTime(r.time, Int(bits, TickTimeDelta));
        wire = IntOn(bits, PriceDelta, wire);
      }
      r.price = wire * scale;
      // The two layouts differ in order as well as in coding: trades, volume, side for the first,
      // and volume, side, trades for futures. Swapping two reads would shift every later field.
      if (!futures) {
        r.trades = i == 0 ? static_cast<std::uint32_t>(Int(bits, Count32)) : IntOn(bits, TradesDelta, r.trades);
        r.volume = QuoteBits::Compact(bits, TickVolumePacked);
        r.side = Side(bits);
      } else {
        r.volume = QuoteBits::Compact(bits, FutVolumePacked);
        r.side = Side(bits);
        r.trades = i == 0 ? QuoteBits::Compact(bits, FutInterest)
                          : QuoteBits::CompactOn(bits, FutInterest, QuoteBits::Value(r.trades));
      }
      series->store.Append(&r);
      sum += Sum(r.price) + Sum(r.volume) + Sum(r.trades) + static_cast<std::uint8_t>(r.side);
    }
    return Check(bits, sum);
  });
}

int DecodeSeries12Records(CBitStream& bits, CGoodsSeries22703* series, int n) {
  if (series == nullptr || series->owner == nullptr || n < 1) return -1;
  CTickStore& merged = series->store;
  CTickStore& received = series->received;
  return Guarded([&] {
    std::uint32_t reference = 0;
    std::uint32_t sum = 0;
    for (int i = 0; i < n; ++i) {
      // Records 0, 128, 256 and so on are preceded by a new reference, itself a step from the last
      // one. Each first value is coded against this reference, not against the record before.
      if (i % 128 == 0) reference = IntOn(bits, PartValue, reference);
      CPartOrderRecord r{};
      r.first = IntOn(bits, PartValue, reference);
      r.second = IntOn(bits, PartValue, r.first);
      r.volume = static_cast<std::uint32_t>(Int(bits, PartVolume));
      r.flags = static_cast<std::uint8_t>(Raw(bits, 4));
      sum += Sum(r.first) + Sum(r.second) + Sum(r.volume) + r.flags;

      // Taken before Append, which advances writePos: p must be this record's own position for the
      // search below.
      const std::int64_t p = received.writePos;
      received.Append(&r);
      // The merged list: replace the same order near its position, else add it at the end.
      const std::int64_t count = merged.end;
      // With p = 1000 and 1100 merged records, positions 800 to 1099 are searched; the upper end
      // is cut at the count.
      const std::int64_t from = std::max<std::int64_t>(0, p - kPartOrderMergeReach);
      const std::int64_t to = std::min<std::int64_t>(count, p + kPartOrderMergeReach);
      bool replaced = false;
      for (std::int64_t k = from; k < to && !replaced; ++k) {
        auto* e = reinterpret_cast<CPartOrderRecord*>(merged.At(k));
        // Two records are the same order when their first values and bit 4 of their flags agree.
        // The lowest matching position is overwritten and ends the search.
        if (e != nullptr && e->first == r.first && ((e->flags ^ r.flags) & 4u) == 0) {
          *e = r;
          replaced = true;
        }
      }
      // The new slot is reserved before writePos is moved to it, and end and total grow only
      // afterwards. If the room is refused, the record stays in the received store alone.
      if (!replaced && merged.Reserve(count + 1)) {
        merged.writePos = static_cast<std::int32_t>(count);
        merged.Append(&r);
        merged.end = merged.total = static_cast<std::int32_t>(count + 1);
      }
    }
    return Check(bits, sum);
  });
}

int DecodePriceLevels(CBitStream& bits, CPriceLevelSeries* series, int n) {
  if (series == nullptr || series->owner == nullptr || n < 1) return -1;
  const std::uint32_t scale = series->owner->GetPriceScale();
  return Guarded([&] {
    std::uint32_t wire = 0;
    std::uint32_t sum = 0;
    std::vector<CPriceLevelRecord>& levels = series->levels;
    for (int i = 0; i < n; ++i) {
      // The base starts at 0, so the first step is the first price itself.
      wire = IntOn(bits, LevelPriceStep, wire);
      CPriceLevelRecord r;
      r.price = wire * scale;
      r.firstVolume = QuoteBits::Compact(bits, LevelVolume);
      r.firstCount = static_cast<std::uint32_t>(Int(bits, LevelTradeCount));
      r.secondVolume = QuoteBits::Compact(bits, LevelVolume);
      r.secondCount = static_cast<std::uint32_t>(Int(bits, LevelTradeCount));
      // The comparison is reversed to suit the descending order and finds the first level not
      // above the price. Among 105, 103 and 100, a price of 103 overwrites its level, while 102 is
      // inserted before 100.
      auto it = std::lower_bound(levels.begin(), levels.end(), r.price,
                                 [](const CPriceLevelRecord& l, std::uint32_t price) { return l.price > price; });
      if (it != levels.end() && it->price == r.price) {
        *it = r;
      } else {
        levels.insert(it, r);
      }
      sum += (Sum(r.price) + Sum(r.firstVolume) + Sum(r.firstCount) + Sum(r.secondVolume) + Sum(r.secondCount)) & 0xFFu;
    }
    return Check(bits, sum);
  });
}

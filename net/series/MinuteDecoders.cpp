/*
 * Decodes trend minutes, history minutes, single days of minutes and downloaded bars. Each decoder
 * reads a record count, then codes each record against the one before it, so a record cannot be
 * decoded alone or out of order. Prices are usually tracked in message units and scaled when
 * stored. Finished records are merged into the caller's vector by time while a byte sum runs
 * along, and that sum is compared with the stream at the end. A result of −5 or −2 therefore
 * leaves the records decoded so far in the vector.
 */
#include "net/series/MinuteDecoders.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/streams/BinaryUtil.h"
#include "core/streams/StreamError.h"
#include "core/util/Date.h"
#include "net/series/DailyDataDecoder.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/SeriesCodeTables.h"
#include "net/series/SizeStatDecoder.h"

using QuoteBits::Bit;
using QuoteBits::Compact;
using QuoteBits::CompactOn;
using QuoteBits::Int;
using QuoteBits::IntBelow;
using QuoteBits::IntOn;
using QuoteBits::Raw;
using QuoteBits::Value;

namespace {

// The check sums add single bytes, not words: the 16-bit value 0x0102 contributes 3.
std::uint32_t Sum(std::uint32_t v) { return ByteSum(&v, sizeof v); }
std::uint32_t Sum(std::int32_t v) { return Sum(static_cast<std::uint32_t>(v)); }
std::uint32_t Sum(std::uint16_t v) { return (v & 0xFFu) + (v >> 8); }

// Only running out of data becomes −2; other stream errors travel on to the caller.
template <typename Body>
int Guarded(Body body) {
  try {
    return body();
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -2;
  }
}

// Replaces the record of equal time or inserts it in time order.
template <typename R>
void Store(std::vector<R>& records, const R& r) {
  // The vector must already be in ascending time order, or the search may miss an equal record and
  // insert a duplicate.
  auto it = std::lower_bound(records.begin(), records.end(), r.time,
                             [](const R& a, auto time) { return a.time < time; });
  if (it != records.end() && it->time == r.time) {
    *it = r;
  } else {
    records.insert(it, r);
  }
}

// The order-size statistics of a minute: the quote's full form with the minute tables, the
// class-0 values derived from the minute's volume, amount and trades.
void DecodeMinuteSizeStats(CBitStream& bits, CTickSizeStat& stat, bool first, std::uint32_t volume,
                           std::uint32_t amount, std::uint32_t trades) {
  using namespace SizeStatWord;
  // The first 8 words are the plain counts and the other 16 the class values; values not sent
  // start at 0.
  std::uint32_t w[24] = {};
  ForEachSent(first, [&](Field field, int k) {
    switch (field) {
      case Field::kCount: w[k] = static_cast<std::uint32_t>(Int(bits, SeriesCode::MinuteTrades)); break;
      case Field::kVolume: w[k] = Compact(bits, SeriesCode::MinuteVolume); break;
      case Field::kAmount: w[k] = Compact(bits, QuoteCode::AmountDiff); break;
    }
  });
  // The derivation takes its totals from a snapshot, so the minute's own totals are put into a
  // temporary one.
  CQuoteSnapshot q;
  q[CQuoteSnapshot::kVolume] = volume;
  q[CQuoteSnapshot::kAmount] = amount;
  q[CQuoteSnapshot::kTrades] = trades;
  DeriveSizeStats(w, first, q);
  std::copy(w, w + 8, stat.plain.begin());
  std::copy(w + 8, w + 24, stat.classes.begin());
}

// Rebuilds the 24-word layout used when decoding, so that the shared block checksum can be applied
// to it.
std::uint8_t StatChecksum(const CTickSizeStat& stat, bool first) {
  std::uint32_t w[24];
  std::copy(stat.plain.begin(), stat.plain.end(), w);
  std::copy(stat.classes.begin(), stat.classes.end(), w + 8);
  return LevelBlockChecksum(w, first);
}

// These flags are read once per message and hold for all its records.
struct MinuteOptions {
  bool futures = false;
  bool noAmountBase = false;
  bool hasExtra = false;
  bool hasStats = false;
};

// The fields after the price (or the four prices) of a trend or history minute, against the
// previous record; `price` is the scaled price the average and the later prices start from.
template <typename R>
std::uint32_t DecodeMinuteTail(CBitStream& bits, R& r, const R& prev, bool firstRecord, std::uint32_t price,
                               std::uint32_t s, const MinuteOptions& o, std::int64_t& interest) {
  r.averagePrice = IntOn(bits, QuoteCode::PriceDiff, price);
  r.volume = Compact(bits, SeriesCode::MinuteVolume);
  if (o.futures) {
    r.amount = Compact(bits, QuoteCode::AmountDiff);
    // The first record sends open interest as a full value, later ones as a difference from the
    // caller's running value. For futures it is stored in the trades field.
    const std::uint32_t oi = firstRecord ? Compact(bits, QuoteCode::InterestDiff)
                                         : CompactOn(bits, QuoteCode::InterestDiff, interest);
    interest = Value(oi);
    r.trades = oi;
    return Sum(r.volume) + Sum(r.amount) + Sum(r.trades) + Sum(r.averagePrice);
  }
  // The expected amount is average price × scale × volume: 1000 × 10 × 20 predicts 200000. The
  // product is formed unsigned, so an overflow wraps instead of being undefined.
  const auto prediction = static_cast<std::int64_t>(std::uint64_t{r.averagePrice} * s *
                                                    static_cast<std::uint64_t>(Value(r.volume)));
  r.amount = o.noAmountBase ? Compact(bits, QuoteCode::AmountDiff) : CompactOn(bits, QuoteCode::AmountDiff, prediction);
  r.trades = static_cast<std::uint32_t>(Int(bits, SeriesCode::MinuteTrades));
  // The first record has no predecessor, so its second and third price start from its own price.
  r.secondPrice = IntOn(bits, QuoteCode::PriceDiff, firstRecord ? price : prev.secondPrice);
  r.thirdPrice = IntOn(bits, QuoteCode::PriceDiff, firstRecord ? price : prev.thirdPrice);
  r.packed1[0] = Compact(bits, SeriesCode::MinuteQuantity);
  r.packed1[1] = Compact(bits, SeriesCode::MinuteQuantity);
  std::uint32_t sum = Sum(r.volume) + Sum(r.amount) + Sum(r.trades) + Sum(r.averagePrice) + Sum(r.secondPrice) +
                      Sum(r.thirdPrice) + Sum(r.packed1[0]) + Sum(r.packed1[1]);
  // Optional fields enter the sum only when the message carries them.
  if (o.hasExtra) {
    r.value = firstRecord ? Int(bits, QuoteCode::StrengthAbs)
                          : static_cast<std::int32_t>(IntOn(bits, QuoteCode::StrengthDiff, static_cast<std::uint32_t>(prev.value)));
    r.counts[0] = static_cast<std::uint16_t>(Int(bits, SeriesCode::Count16));
    r.counts[1] = static_cast<std::uint16_t>(Int(bits, SeriesCode::Count16));
    sum += Sum(r.value) + Sum(r.counts[0]) + Sum(r.counts[1]);
  }
  if (o.hasStats) {
    DecodeMinuteSizeStats(bits, r.sizeStats[0], true, r.volume, r.amount, r.trades);
    DecodeMinuteSizeStats(bits, r.sizeStats[1], false, r.volume, r.amount, r.trades);
    // The stream order is 0, 2, 1, 3; reading by rising index would swap the two middle values.
    for (int k : {0, 2, 1, 3}) r.packed2[k] = Compact(bits, SeriesCode::MinuteVolume);
    sum += StatChecksum(r.sizeStats[0], true) + StatChecksum(r.sizeStats[1], false);
    for (std::uint32_t v : r.packed2) sum += Sum(v);
  }
  return sum;
}

MinuteOptions ReadOptions(CBitStream& bits, const CGoods& goods) {
  MinuteOptions o;
  o.futures = goods.IsFutures();
  // Futures messages do not contain these three bits, so reading them there would shift everything
  // after them.
  if (!o.futures) {
    o.noAmountBase = Bit(bits);
    o.hasExtra = Bit(bits);
    o.hasStats = Bit(bits);
  }
  return o;
}

// Only the low byte of the sum is compared: a sum of 0x1234 needs the byte 0x34. The −5 passes
// through unsigned, and callers cast it back to int.
std::uint32_t Check(CBitStream& bits, std::uint32_t sum, int n) {
  return Raw(bits, 8) == (sum & 0xFFu) ? static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(-5);
}

int DayMinutesBody(CBitStream& bits, CDayMinutes& day) {
  const std::uint32_t m = Bit(bits) ? 10 : 1;
  const auto r = static_cast<std::uint32_t>(Int(bits, SeriesCode::PriceFirst));
  const std::uint32_t a = IntOn(bits, QuoteCode::PriceDiff, r);
  const std::uint32_t b = IntOn(bits, QuoteCode::PriceDiff, r);
  day.prices[0] = r * m;
  day.prices[1] = a * m;
  day.prices[2] = b * m;
  const int n = Int(bits, SeriesCode::MinuteCount);
  // The two running prices use different units: price stays in message units and is multiplied
  // when stored, while the second price is coded already multiplied. With r 1234 and m 10 they
  // start at 1234 and 12340.
  std::uint32_t time = 0, price = r, second = r * m, sum = 0;
  for (int i = 0; i < n; ++i) {
    CDayMinuteRecord rec;
    time = AddMinutesToTime(time, Int(bits, SeriesCode::MinuteStep));
    price = IntOn(bits, QuoteCode::PriceDiff, price);
    second = IntOn(bits, QuoteCode::PriceDiff, second);
    rec.time = static_cast<std::uint16_t>(time);
    rec.price = price * m;
    rec.secondPrice = second;
    rec.volume = Compact(bits, SeriesCode::MinuteVolume);
    // The sign of the amount travels as its own bit ahead of the magnitude, and a clear bit means
    // negative.
    const bool positive = Bit(bits);
    const std::uint32_t amount = Compact(bits, QuoteCode::AmountDiff);
    // Negated in 64 bits: the most negative magnitude has no 32-bit negation.
    rec.amount = positive ? amount : QuoteBits::Pack(-Value(amount));
    Store(day.records, rec);
    sum += Sum(rec.time) + Sum(rec.price) + Sum(rec.secondPrice) + Sum(rec.volume) + Sum(rec.amount);
  }
  return static_cast<int>(Check(bits, sum, n));
}

}  // namespace

int DecodeTrend(CBitStream& bits, const CGoods* goods, std::vector<CTrendRecord>& records) {
  if (goods == nullptr) return -1;
  const std::uint32_t s = goods->GetPriceScale();
  return Guarded([&] {
    // A set bit says that the message replaces the trend held; otherwise its minutes are merged
    // into it.
    if (Bit(bits)) records.clear();
    const int n = Int(bits, SeriesCode::MinuteCount);
    const MinuteOptions o = ReadOptions(bits, *goods);
    CTrendRecord prev;
    std::uint32_t p = 0, sum = 0;
    std::int64_t interest = 0;
    for (int i = 0; i < n; ++i) {
      CTrendRecord r;
      r.time = static_cast<std::uint16_t>(AddMinutesToTime(prev.time, Int(bits, SeriesCode::MinuteStep)));
      // The running price stays unscaled, because the differences are in message units; only the
      // stored price is multiplied.
      p = i == 0 ? static_cast<std::uint32_t>(Int(bits, SeriesCode::PriceFirst)) : IntOn(bits, QuoteCode::PriceDiff, p);
      r.price = p * s;
      sum += Sum(r.time) + Sum(r.price) + DecodeMinuteTail(bits, r, prev, i == 0, r.price, s, o, interest);
      Store(records, r);
      // The next record is coded against this one as decoded, whatever else the vector holds.
      prev = r;
    }
    return static_cast<int>(Check(bits, sum, n));
  });
}

int DecodeHistoryMinutes(CBitStream& bits, const CGoods* goods, std::vector<CHistoryMinuteRecord>& records) {
  if (goods == nullptr) return -1;
  const std::uint32_t s = goods->GetPriceScale();
  return Guarded([&] {
    const int n = Int(bits, SeriesCode::MinuteCount);
    const MinuteOptions o = ReadOptions(bits, *goods);
    CHistoryMinuteRecord prev;
    std::uint32_t close = 0, sum = 0;
    std::int64_t interest = 0;
    for (int i = 0; i < n; ++i) {
      CHistoryMinuteRecord r;
      r.time = static_cast<std::uint16_t>(AddMinutesToTime(prev.time, Int(bits, SeriesCode::MinuteStep)));
      // Each open is coded against the previous close, then high and low against the open, and the
      // close against the low. A previous close of 500 with steps 2, 3, 4 and 5 gives open 502,
      // high 505, low 498 and close 503, all before scaling.
      const std::uint32_t open =
          i == 0 ? static_cast<std::uint32_t>(Int(bits, SeriesCode::PriceFirst)) : IntOn(bits, QuoteCode::PriceDiff, close);
      const std::uint32_t high = IntOn(bits, QuoteCode::PriceRise, open);
      const std::uint32_t low = IntBelow(bits, QuoteCode::PriceRise, open);
      close = IntOn(bits, QuoteCode::PriceRise, low);
      r.open = open * s;
      r.high = high * s;
      r.low = low * s;
      r.close = close * s;
      // The prices are stored first because the tail takes the scaled close as the base for the
      // average price.
      sum += Sum(r.time) + Sum(r.open) + Sum(r.high) + Sum(r.low) + Sum(r.close) +
             DecodeMinuteTail(bits, r, prev, i == 0, r.close, s, o, interest);
      Store(records, r);
      prev = r;
    }
    return static_cast<int>(Check(bits, sum, n));
  });
}

// Keeps the records already in the day, so the decoded minutes are merged into them.
int DecodeDayMinutes(CBitStream& bits, CDayMinutes& day) {
  return Guarded([&] { return DayMinutesBody(bits, day); });
}

int DecodeDatedDayMinutes(CBitStream& bits, CDayMinutes& day) {
  // The old records go before anything is read, so a message that runs short leaves just the
  // minutes decoded up to then.
  day.records.clear();
  return Guarded([&] {
    // Drops the century: 20240315 becomes 240315.
    day.date = DecodeDate(bits) % 1000000;
    return DayMinutesBody(bits, day);
  });
}

std::uint8_t BarRecordChecksum(const CBarRecord& bar) {
  std::uint32_t sum = Sum(bar.time) + Sum(bar.close) + Sum(bar.volume);
  // Bars without volume carry no separate prices, trades or amounts, so these stay out of the sum.
  if (Value(bar.volume) > 0) {
    sum += Sum(bar.open) + Sum(bar.high) + Sum(bar.low) + Sum(bar.trades) + Sum(bar.amount) + Sum(bar.innerVolume);
  }
  // Adding in 64 bits keeps two large counts from wrapping round to 0 and hiding the class values.
  if (std::uint64_t{bar.plainSum1} + bar.plainSum2 != 0) {
    sum += Sum(bar.plainSum1) + Sum(bar.plainSum2);
    for (std::uint32_t v : bar.classes) sum += Sum(v);
  }
  sum += Sum(bar.reserved[0]);
  return static_cast<std::uint8_t>(sum);
}

int DecodeBars(CBitStream& bits, const CGoods* goods, std::vector<CBarRecord>& bars, int resolution) {
  if (goods == nullptr) return -1;
  // Day numbers in the stream count from 1 January 1980; the base is computed once, on first use.
  static const std::int64_t kEpoch = DateToDayNumber(19800101);
  const std::uint32_t s = goods->GetPriceScale();
  // Minute bars normally follow each other at the width of their own resolution, and that step
  // needs no further data.
  const int baseStep = resolution == kBarsMinute5 ? 5 : resolution == kBarsMinute30 ? 30 : 1;
  return Guarded([&] {
    const int n = Int(bits, QuoteCode::SmallCount);
    // An empty reply ends here: neither the option bit nor a check byte is read.
    if (n == 0) return 0;
    const bool noAmountBase = Bit(bits);
    std::uint32_t day = 0, timeOfDay = 0, c = 0, sum = 0;
    for (int i = 0; i < n; ++i) {
      CBarRecord bar;
      if (resolution == kBarsDay) {
        day = IntOn(bits, QuoteCode::DayNumber, day);
        bar.time = DayNumberToDate(kEpoch + day);
      } else {
        const std::uint32_t d = IntOn(bits, SeriesCode::BarMinuteDay, day);
        // The time starts again from 0 on a new day, so the first step of a day leads from
        // midnight to its first bar.
        if (d != day) timeOfDay = 0;
        day = d;
        // A set bit brings an explicit step, as needed for the first bar of a day or across a
        // break.
        const int step = Bit(bits) ? Int(bits, SeriesCode::BarMinuteStep) : baseStep;
        timeOfDay = AddMinutesToTime(timeOfDay, step);
        // Packs date and time into one number: 9:35 on 20240315 becomes 2403150935, which still
        // fits 32 bits.
        bar.time = (DayNumberToDate(kEpoch + day) - 20000000u) * 10000u + timeOfDay;
      }
      c = i == 0 ? static_cast<std::uint32_t>(Int(bits, SeriesCode::PriceFirst)) : IntOn(bits, QuoteCode::PriceDiff, c);
      bar.close = c * s;
      bar.volume = Compact(bits, SeriesCode::MinuteQuantity);
      const std::int64_t volume = Value(bar.volume);
      if (volume > 0) {
        // High and low are coded from the close, and the open from the low. The low must therefore
        // be known before the open.
        const std::uint32_t high = IntOn(bits, QuoteCode::PriceRise, c);
        const std::uint32_t low = IntBelow(bits, QuoteCode::PriceRise, c);
        const std::uint32_t open = IntOn(bits, QuoteCode::PriceRise, low);
        bar.high = high * s;
        bar.low = low * s;
        bar.open = open * s;
        // The expected amount uses the middle of low and high: 1000 and 1020 with scale 1 and
        // volume 50 predict 50500. It needs the scaled prices set just above.
        const auto prediction = static_cast<std::int64_t>((std::uint64_t{bar.low} + bar.high) / 2 * s *
                                                          static_cast<std::uint64_t>(volume));
        bar.amount = noAmountBase ? Compact(bits, QuoteCode::AmountDiff) : CompactOn(bits, QuoteCode::AmountDiff, prediction);
        bar.trades = static_cast<std::uint32_t>(Int(bits, SeriesCode::BarTrades));
        bar.innerVolume = Compact(bits, SeriesCode::MinuteQuantity);
      } else {
        // A bar without trading is flat at its close; its amount, trades and inner volume are not
        // in the stream.
        bar.open = bar.high = bar.low = bar.close;
      }
      if (Bit(bits)) {
        bar.plainSum1 = static_cast<std::uint32_t>(Int(bits, SeriesCode::BarTrades));
        bar.plainSum2 = static_cast<std::uint32_t>(Int(bits, SeriesCode::BarTrades));
        // The stream goes class by class, while the array groups by quantity, so the four values
        // of class k land at k, 3 + k, 6 + k and 9 + k.
        for (int k = 0; k < 3; ++k) {
          bar.classes[k] = Compact(bits, SeriesCode::MinuteQuantity);
          bar.classes[3 + k] = Compact(bits, SeriesCode::MinuteQuantity);
          bar.classes[6 + k] = Compact(bits, QuoteCode::AmountDiff);
          bar.classes[9 + k] = Compact(bits, QuoteCode::AmountDiff);
        }
      }
      // The same option bit that turns off the amount prediction also adds this word, sent as two
      // halves with the low one first: 0x1234 and 0x0001 give 0x00011234. The masks keep a
      // negative decoded half from spilling into the other.
      if (noAmountBase) {
        const auto lo = static_cast<std::uint32_t>(Int(bits, SeriesCode::Count16)) & 0xFFFFu;
        const auto hi = static_cast<std::uint32_t>(Int(bits, SeriesCode::Count16)) & 0xFFFFu;
        bar.reserved[0] = lo | hi << 16;
      }
      Store(bars, bar);
      // The sum is taken from the finished bar, so all fields must be set by now.
      sum += BarRecordChecksum(bar);
    }
    return static_cast<int>(Check(bits, sum, n));
  });
}

void CleanHongKongMinutes(SecurityId id, std::uint32_t date, std::vector<CDayMinuteRecord>& records) {
  // Applies to Hong Kong securities under variant 1, for known dates up to and including 7 March
  // 2011; other records pass unchanged.
  if (GetHongKongVariant() != 1 || MarketOf(id) != kMarketHongKong || date == 0 || date > 20110307) return;
  std::vector<int> gone;
  // Collects the session's opening minutes, at most 30 of them and none later than 10:00.
  for (int i = 0; i < 30; ++i) {
    const int t = MinuteToTime(i, MarketOf(id));
    if (t > 1000) break;
    gone.push_back(t);
  }
  std::erase_if(records, [&](const CDayMinuteRecord& r) {
    const int t = r.time;
    // Times are hour and minute digits, so 13:31 to 14:30 takes two ranges, with no values between
    // 1359 and 1400.
    return (t >= 1331 && t <= 1359) || (t >= 1400 && t <= 1430) || std::find(gone.begin(), gone.end(), t) != gone.end();
  });
}

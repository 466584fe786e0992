/*
 * Turns the market's generated quotes into the detailed records of a trading day. CSimTape replays
 * one security step by step: AdvanceTo reads the steps up to a time, ReadStep splits each step's
 * volume into trades, and every trade adds its order, part order and price level. The last quote,
 * last trade price and running sums carry over between steps, so steps must be read in order and
 * once each. SimOrderQueues and SimPastDayMinutes keep no such state and work out an order book or
 * a past day's minutes directly.
 */
#include "tools/quotesim/market/SimTape.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/goods/Goods.h"
#include "core/goods/QuoteSnapshot.h"
#include "core/streams/CompactNumber.h"
#include "tools/quotesim/market/SimDay.h"
#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTradeSplit.h"

namespace {

using S = CQuoteSnapshot;

// The orders a level lists at most; its order count counts them all.
constexpr int kListedOrders = 50;

// The change block of a best price: two orders filled completely since the last update, the
// order now at the head partly filled, and now and then a large order the server marks.
void AddQueueChanges(COrderQueue& level, std::uint64_t h) {
  // The level must list at least one order. The part filled is a whole number of hundreds and at
  // most half the order: a head of 700 gives 300, and one below 200 gives none.
  const std::uint32_t head = level.orders.front();
  const std::uint32_t headFill = head >= 200 ? head / 200 * 100 : 0;
  level.extraCount = 2;
  level.extra[0] = static_cast<std::int32_t>(100 * (1 + h % 9));
  level.extra[1] = static_cast<std::int32_t>(100 * (1 + h / 9 % 30));
  level.detailA = 1;
  level.detailC = static_cast<std::int32_t>(headFill);
  // The total of the change block: with 300 and 1200 filled and 300 taken from the head it is
  // 1800.
  level.detailB = level.extra[0] + level.extra[1] + level.detailC;
  level.marks.clear();
  // The two filled orders come first, then one mark for each listed order in queue order, so the
  // marks number two more than the orders.
  level.marks.push_back({level.extra[0], 1});
  level.marks.push_back({level.extra[1], 1});
  std::size_t largest = 0;
  for (std::size_t o = 0; o < level.orders.size(); ++o)
    if (level.orders[o] > level.orders[largest]) largest = o;
  for (std::size_t o = 0; o < level.orders.size(); ++o) {
    std::uint32_t code = 0;
    // A partly filled head keeps code 2 even when it is also the largest order. Otherwise the
    // largest is marked in about one case in three; of equal sizes the first counts.
    if (o == 0 && headFill != 0) code = 2;
    else if (o == largest && h % 3 == 0) code = 3;
    level.marks.push_back({static_cast<std::int32_t>(level.orders[o]), code});
  }
}

// The prices of the side beyond its tenth level, one tick apart, within the day's price limits:
// an order count that grows with the distance and the start of the current minute as the time.
void AddDeepLevels(const CSimSecurity& s, std::uint64_t seed, std::uint32_t time, std::vector<COrderQueue>& levels) {
  const std::uint8_t side = levels.back().side;
  const bool bid = side == 1;
  // The time carries hundredths of a second, so dividing by 10000 drops seconds and hundredths:
  // 9301500 becomes 9300000.
  const std::uint32_t minuteStart = time / 10000 * 10000;
  const std::uint32_t tick = s.tick * s.priceScale;
  // A missing upper limit becomes the largest value, so it does not stop the asks. Below, the
  // floor is at least one tick, which keeps bid prices above zero without a lower limit.
  const std::uint32_t up = s.limitUp != 0 && s.limitUp != kNoPriceLimit ? s.limitUp : 0xFFFFFFFFu;
  const std::uint32_t down = std::max<std::uint32_t>(s.limitDown, tick);
  std::uint32_t price = levels.back().price;
  for (int d = 1; d <= kSimDeepLevels; ++d) {
    // Checked before the step, so a price may land on the limit but not pass it: with a floor of
    // 9000 and a tick of 10, a bid at 9010 still gives 9000. Comparing with up - tick avoids
    // overflow when up is the largest value.
    if (bid ? price < down + tick : price > up - tick) break;
    price = bid ? price - tick : price + tick;
    COrderQueue deep;
    deep.side = side;
    deep.price = price;
    deep.time = minuteStart;
    const std::uint64_t h = simhash::Hash(seed, s.id, static_cast<std::uint64_t>(price), minuteStart / 10000);
    // The hash takes the price and the minute, so a level's count holds for the whole minute. The
    // nearest deep level has between 4 and 43 orders.
    deep.orderCount = 3 + d + static_cast<std::int32_t>(h % 40);
    deep.hasDetail = 0;
    levels.push_back(std::move(deep));
  }
}

}  // namespace

CSimTape::CSimTape(const CSimMarket& market, SecurityId id, int hhmmss)
    : m_market(market), m_security(market.Find(id)), m_id(id) {
  // An unknown id leaves the tape empty, and AdvanceTo then does nothing.
  if (m_security == nullptr) return;
  // The first trade of the day is compared with yesterday's close, in wire units like the quote's
  // prices.
  m_previousPrice = m_security->PrevCloseWire();
  AdvanceTo(hhmmss);
}

void CSimTape::AdvanceTo(int hhmmss) {
  if (m_security == nullptr) return;
  const CSimClock& clock = m_market.ClockOf(m_security->market);
  const CSimClock::Position end = clock.Locate(hhmmss);
  // m_minute and m_step name the next step to read, not the last one read. A time already covered,
  // or an earlier one, changes nothing; the tape cannot go back.
  const bool moved = m_minute < end.minute || (m_minute == end.minute && m_step <= end.step);
  if (!moved) return;
  // The minute that was in progress is read on.
  if (trend.size() > m_endedMinutes) trend.pop_back();
  for (; m_minute < end.minute || (m_minute == end.minute && m_step <= end.step);) {
    ReadStep(m_minute, m_step, clock.StepTime(m_minute, m_step));
    if (++m_step == CSimClock::kStepsPerMinute) {
      m_step = 0;
      ++m_minute;
    }
  }
  // A minute still in progress gets a provisional record. It is built on copies of the sums,
  // because its volume would be counted twice if the running sums took it now and again when the
  // minute ends. The next advance removes it, knowing by m_endedMinutes that it is not final.
  if (m_step > 0 && m_quote[S::kLast] != 0) {
    std::int64_t weighted = m_weighted, weights = m_weights;
    trend.push_back(MinuteRecord(m_minute, weighted, weights));
  }
  // The list is rebuilt from m_table after each advance, in the reverse of its key order.
  levels.clear();
  for (auto it = m_table.rbegin(); it != m_table.rend(); ++it) levels.push_back(it->second);
}

// The order behind a trade (now and then a cancelled order follows in its second), its part
// order and its price level.
void CSimTape::AddTradeRecords(const CTradeRecord& t, std::uint64_t stepHash) {
  // The trade number is mixed in so that trades of the same step get different orders.
  const std::uint64_t h = simhash::Mix(stepHash ^ t.tradeNumber);
  COrderRecord o{};
  o.time = t.time;
  // Numbers orders within the same time stamp, starting again at 1 when the time changes. A
  // cancelled order takes the next number, and the following order of that second continues from
  // it.
  o.sequence = static_cast<std::uint16_t>(!orders.empty() && orders.back().time == t.time ? orders.back().sequence + 1 : 1);
  o.kind = t.side == 1 ? 0 : 1;
  o.price = t.price;
  o.volume = t.volume;
  orders.push_back(o);
  if (h % 7 == 0) {
    COrderRecord c = o;
    c.sequence = static_cast<std::uint16_t>(o.sequence + 1);
    // The low two bits are 3 and the bits above hold a number from 1 to 5: a remainder of 2 gives
    // 3 | 3 << 2 = 15. Since h is a multiple of 7 here, h / 7 is used for the further choices.
    c.kind = static_cast<std::uint8_t>(3 | (1 + h / 7 % 5) << 2);
    c.price = 0;
    c.volume = static_cast<std::uint32_t>(100 * (1 + h / 7 % 20));
    orders.push_back(c);
  }
  CPartOrderRecord p{};
  p.first = ++m_orderNumber;
  // About a third of the trades refer to an order 150 numbers back, so a counter at 400 gives 250.
  // The check on the counter keeps the unsigned subtraction from reaching zero or wrapping. The
  // counter itself moves on either way.
  if (h % 3 == 0 && m_orderNumber > 150) p.first = m_orderNumber - 150;
  p.second = p.first + static_cast<std::uint32_t>(h >> 8) % 64;
  p.volume = t.volume;
  // Bit 2 is set for a trade with side 1; the two lowest bits come from the hash.
  p.flags = static_cast<std::uint8_t>(t.side == 1 ? 4 : 0) | static_cast<std::uint8_t>(h >> 20 & 3);
  partOrders.push_back(p);
  CPriceLevelRecord& level = m_table[t.price];
  level.price = t.price;
  // The whole volume and count in tenths of trades, and the seller-initiated part of them.
  level.firstVolume = CompactWord(CompactValue(level.firstVolume) + t.volume);
  level.firstCount += 10;
  if (t.side < 0) {
    level.secondVolume = CompactWord(CompactValue(level.secondVolume) + t.volume);
    level.secondCount += 10;
  }
}

void CSimTape::ReadStep(int minute, int step, int time) {
  const CSimSecurity& s = *m_security;
  const std::uint32_t scale = s.priceScale;
  const bool futures = s.simClass == SimClass::kFutures;
  CQuoteSnapshot& q = m_quote;
  m_market.SnapshotAt(m_id, time, q);
  // The step's own volume decides whether anything traded. A step without volume or price adds no
  // trades and no tick, but it can still close its minute below.
  const std::int64_t volume = CompactValue(q[S::kCurrentVolume]);
  const std::uint32_t wire = q[S::kLast];
  if (volume > 0 && wire != 0) {
    const std::uint64_t h =
        simhash::Hash(m_market.Seed(), m_id, static_cast<std::uint64_t>(minute), static_cast<std::uint64_t>(step));
    CSimStepInput in;
    in.key = h;
    in.time = static_cast<std::uint32_t>(time);
    // The day's very first step spans one second, the others a full step.
    in.seconds = minute == 0 && step == 0 ? 1 : CSimClock::kStepSeconds;
    in.fromWire = m_previousPrice;
    in.toWire = wire;
    in.tick = s.tick;
    in.volume = volume;
    in.quantum = s.simClass == SimClass::kShare || s.simClass == SimClass::kFund || s.simClass == SimClass::kHongKong ? 100 : 1;
    // Trades since the last step that had volume, because m_quoteTrades is updated only in this
    // branch. The operands are made signed first, so a smaller count gives a negative difference
    // instead of a huge one.
    in.newTrades = static_cast<std::int64_t>(q[S::kTrades]) - static_cast<std::int64_t>(m_quoteTrades);
    m_quoteTrades = q[S::kTrades];
    std::int8_t side = 0;
    for (const CSimStepTrade& st : SplitStepTrades(in)) {
      // A trade above the previous price is a buy, one below it a sell; at the same price the
      // quote's flag, read as a signed byte, decides. After 1000, trades at 1001, 1001 and 1000
      // give 1, the flag's side and -1.
      side = st.wire > m_previousPrice   ? 1
             : st.wire < m_previousPrice ? -1
                                         : (static_cast<std::int8_t>(q[S::kQuoteFlag]) > 0 ? 1 : -1);
      CTradeRecord t{};
      t.time = st.time;
      t.price = st.wire * scale;
      t.volume = static_cast<std::uint32_t>(st.volume);
      // Numbered before the trade is stored, so numbers run from 1 without gaps, and trade n is at
      // index n - 1.
      t.tradeNumber = static_cast<std::uint32_t>(trades.size() + 1);
      t.sequence = static_cast<std::uint16_t>(!trades.empty() && trades.back().time == t.time ? trades.back().sequence + 1 : 1);
      t.side = side;
      trades.push_back(t);
      AddTradeRecords(t, h);
      // Must move with every trade, since the next trade's side, or the next step's starting
      // price, is taken from it.
      m_previousPrice = st.wire;
    }
    // The tick combines the time, price and side of the step's last trade with the volume of the
    // whole step. It relies on SplitStepTrades returning at least one trade for a positive volume.
    const CTradeRecord& t = trades.back();
    CSnapshotTickRecord k{};
    k.time = t.time;
    k.price = t.price;
    k.volume = q[S::kCurrentVolume];
    // The day's trades so far, so that two snapshots bound the trade numbers between them.
    k.trades = futures ? q[S::kOpenInterest] : static_cast<std::uint32_t>(trades.size());
    k.side = side;
    ticks.push_back(k);
  }
  if (step + 1 == CSimClock::kStepsPerMinute && wire != 0) {
    // The record is made before the start values move, because it subtracts the old ones from the
    // day's totals. Here the running sums themselves are passed, so the finished minute enters the
    // average for good.
    trend.push_back(MinuteRecord(minute, m_weighted, m_weights));
    m_endedMinutes = trend.size();
    m_minuteVolumeStart = CompactValue(q[S::kVolume]);
    m_minuteAmountStart = CompactValue(q[S::kAmount]);
    m_minuteTradesStart = q[S::kTrades];
  }
}

// The minute's record from the last quote read; the running sums of the average price take it.
CTrendRecord CSimTape::MinuteRecord(int minute, std::int64_t& weighted, std::int64_t& weights) const {
  // The caller passes the sums by reference and so decides whether the minute counts for good or
  // only for a provisional record.
  const CSimSecurity& s = *m_security;
  const CQuoteSnapshot& q = m_quote;
  const std::int64_t minuteVolume = CompactValue(q[S::kVolume]) - m_minuteVolumeStart;
  CTrendRecord r;
  r.time = static_cast<std::uint16_t>(MinuteToTime(minute, s.market));
  r.price = q[S::kLast] * s.priceScale;
  r.volume = CompactWord(minuteVolume);
  r.amount = CompactWord(CompactValue(q[S::kAmount]) - m_minuteAmountStart);
  // The average weights each minute's last price by its volume: 300 at 10000 and 100 at 10100 give
  // 4010000 / 400 = 10025. Until anything has traded, the minute's price stands in. The price is
  // widened first so that the product is formed in 64 bits.
  weighted += static_cast<std::int64_t>(r.price) * minuteVolume;
  weights += minuteVolume;
  r.averagePrice = weights > 0 ? static_cast<std::uint32_t>(weighted / weights) : r.price;
  if (s.simClass == SimClass::kFutures) {
    // For index futures this field carries the open interest as it stands, not a difference over
    // the minute.
    r.trades = q[S::kOpenInterest];
  } else {
    r.trades = q[S::kTrades] - m_minuteTradesStart;
    r.secondPrice = q[S::kHigh] * s.priceScale;
    r.thirdPrice = q[S::kLow] * s.priceScale;
    r.packed1[0] = q[S::kInnerVolume];
  }
  return r;
}

COrderQueueBook SimOrderQueues(const CSimMarket& market, SecurityId id, int hhmmss, bool fullDepth) {
  COrderQueueBook book;
  const CSimSecurity* s = market.Find(id);
  if (s == nullptr) return book;
  const CQuoteSnapshot q = market.SnapshotAt(id, hhmmss);
  // A quote without a time, as before the open, gives an empty book. The factor 100 adds the
  // hundredths of a second.
  const std::uint32_t time = q[S::kTime] * 100;
  if (time == 0) return book;
  const bool lots = s->simClass == SimClass::kShare || s->simClass == SimClass::kFund || s->simClass == SimClass::kHongKong;
  // With a previous close of 10 yuan, stored as 10000, the average order below is 2e7 / 10000 =
  // 2000 shares. From 200 yuan upwards it is the minimum of one lot. The lower bound of 1.0
  // prevents a division by zero.
  const std::int64_t quantum = lots ? 100 : 1;
  // About twenty thousand yuan an order, at least a lot; twenty bond lots or contracts.
  const std::int64_t averageOrder =
      lots ? std::max<std::int64_t>(100, std::llround(2e7 / std::max<double>(s->prevClose, 1.0))) : 20;
  for (int side = 1; side <= 2; ++side) {
    std::vector<COrderQueue>& levels = side == 1 ? book.bids : book.asks;
    for (int k = 0; k < 10; ++k) {
      const std::uint32_t wire = side == 1 ? q[S::kBidPrice1 - k] : q[S::kAskPrice1 + k];
      const std::int64_t volume = CompactValue(side == 1 ? q[S::kBidVolume1 - k] : q[S::kAskVolume1 + k]);
      // The first empty level ends the side, so the book has no gaps, and ten levels mean that the
      // whole ladder was filled.
      if (wire == 0 || volume <= 0) break;
      COrderQueue level;
      level.time = time;
      level.price = wire * s->priceScale;
      level.side = static_cast<std::uint8_t>(side);
      // The orders resting at a price are the same from update to update: more join at the end
      // as its volume grows. Their sizes are heavy-tailed around the average order, and the last
      // one is what is left of the level.
      const std::uint64_t h = simhash::Hash(market.Seed(), id, static_cast<std::uint64_t>(side), wire);
      std::int64_t left = volume;
      int count = 0;
      for (; left > 0; ++count) {
        if (count == kListedOrders) {
          // The unlisted rest, in orders of the average size.
          count += static_cast<int>(std::min<std::int64_t>((left + averageOrder - 1) / averageOrder, 1 << 20));
          break;
        }
        // A Pareto value with exponent 1.5 has a mean of 3, so dividing by 3 below centres the
        // sizes on the average order. A draw of 0.875 gives 4, which for an average of 2000 and
        // lots of 100 makes 27 lots, or 2700. The cap of 150 limits one order to fifty averages.
        const double pareto = std::pow(1.0 - simhash::Unit(simhash::Hash(h, static_cast<std::uint64_t>(count))), -1 / 1.5);
        const std::int64_t size = std::max<std::int64_t>(1, std::llround(static_cast<double>(averageOrder) * std::min(pareto, 150.0) / 3 /
                                                                         static_cast<double>(quantum))) *
                                  quantum;
        const std::int64_t part = std::min(size, left);
        level.orders.push_back(static_cast<std::uint32_t>(part));
        left -= part;
      }
      level.orderCount = count;
      level.hasDetail = 1;
      // Must follow the loop, because the change block reads the listed orders. Time enters only
      // this hash, so the changes vary with each update while the resting orders stay the same.
      if (k == 0) AddQueueChanges(level, simhash::Hash(h, static_cast<std::uint64_t>(time)));
      levels.push_back(std::move(level));
    }
    // The deep levels continue from the tenth price, so a shorter side gets none.
    if (fullDepth && levels.size() == 10) AddDeepLevels(*s, market.Seed(), time, levels);
  }
  book.bidTime = book.askTime = time;
  return book;
}

CSimPastDay SimPastDayMinutes(const CSimMarket& market, SecurityId id, std::uint32_t date) {
  CSimPastDay day;
  const CSimSecurity* s = market.Find(id);
  if (s == nullptr) return day;
  const CSimClock& clock = market.ClockOf(s->market);
  // The date changes only the seed: any past day starts from the same static data and the same
  // previous close.
  const CSimDay past(*s, clock, static_cast<std::uint32_t>(simhash::Hash(market.Seed(), date)));
  CQuoteSnapshot q;
  std::int64_t volumeBefore = 0, amountBefore = 0, weighted = 0, weights = 0;
  std::uint32_t openOfMinute = s->PrevCloseWire();
  for (int i = 0; i < clock.MinuteCount(); ++i) {
    // Reads the quote at the last step of the minute. Its volume and amount are totals since the
    // open, so the previous totals are subtracted to get the minute's own.
    past.Fill(q, clock, {i, CSimClock::kStepsPerMinute - 1});
    const std::uint32_t price = q[S::kLast] * s->priceScale;
    const std::int64_t volume = CompactValue(q[S::kVolume]) - volumeBefore;
    const std::int64_t amount = CompactValue(q[S::kAmount]) - amountBefore;
    volumeBefore += volume;
    amountBefore += amount;
    weighted += static_cast<std::int64_t>(price) * volume;
    weights += volume;
    CDayMinuteRecord r;
    r.time = static_cast<std::uint16_t>(MinuteToTime(i, s->market));
    r.price = price;
    r.secondPrice = weights > 0 ? static_cast<std::uint32_t>(weighted / weights) : price;
    r.volume = CompactWord(volume);
    // Minutes that fell count their amount as money leaving.
    r.amount = CompactWord(q[S::kLast] >= openOfMinute ? amount : -amount);
    openOfMinute = q[S::kLast];
    day.records.push_back(r);
    // Overwritten each minute, so the last minute's quote leaves the final high and low.
    day.prices[1] = q[S::kHigh] * s->priceScale;
    day.prices[2] = q[S::kLow] * s->priceScale;
  }
  // Going through wire units drops what the wire price cannot hold, as in the other prices here:
  // 12345 with a scale of 10 becomes 12340.
  day.prices[0] = s->PrevCloseWire() * s->priceScale;
  return day;
}

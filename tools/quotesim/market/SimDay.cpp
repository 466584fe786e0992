/*
 * Simulates one trading day of a security and answers what its quote shows at any step. The
 * constructor walks the price minute by minute and stores running totals in m_minutes; Fill then
 * works out the twenty steps of the asked minute, and from them the prices, volumes, order book
 * and size statistics. Steps are not stored: the same key, minute and step hash to the same
 * values, so quotes can be asked for in any order and still agree. The constructor and the step
 * methods therefore have to share MinuteOpen and MinuteRange.
 */
#include "tools/quotesim/market/SimDay.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/streams/CompactNumber.h"
#include "tools/quotesim/market/SimHash.h"

namespace {

using S = CQuoteSnapshot;
using namespace simhash;

// What each hash stands for.
enum Salt : std::uint64_t {
  // The numbers go into the hashes, so inserting or reordering an entry changes the generated
  // days; add new ones at the end.
  kOpen = 1,
  kTarget,
  kShape,
  kWalk,
  kRange,
  kSteps,
  kWeights,
  kFlag,
  kLadder,
  kParams,
  kStats,
  kDepth,
  kTraded,
};

// The typical size of a day's move as a fraction of the price, drawn once per security. The value
// after the switch serves a class outside the enum.
double DaySigma(SimClass c, std::uint64_t h) {
  switch (c) {
    case SimClass::kShare: return Uniform(h, 0.015, 0.035);
    case SimClass::kFund: return Uniform(h, 0.008, 0.02);
    case SimClass::kBond: return Uniform(h, 0.002, 0.006);
    case SimClass::kIndex: return Uniform(h, 0.008, 0.016);
    case SimClass::kFutures: return Uniform(h, 0.012, 0.02);
    case SimClass::kHongKong: return Uniform(h, 0.01, 0.03);
  }
  return 0.02;
}

}  // namespace

CSimDay::CSimDay(const CSimSecurity& security, const CSimClock& clock, std::uint32_t seed)
    : m_security(security), m_key(Hash(seed, security.id)), m_tick(security.tick) {
  const SimClass c = security.simClass;
  const double prev = security.PrevCloseWire();
  m_limited = security.limitRatio > 0;
  if (m_limited) {
    // The limits are divided by priceScale to match the wire prices used throughout this class.
    m_up = security.limitUp / security.priceScale;
    m_down = security.limitDown / security.priceScale;
  } else {
    // Without limits a band of 30% around the previous close bounds the walk, rounded inwards to
    // the tick: 1003 with tick 5 gives 1300 and 705. The lower end is at least one tick, so its
    // logarithm exists.
    m_up = static_cast<std::uint32_t>(std::floor(prev * 1.3 / m_tick)) * m_tick;
    m_down = std::max(m_tick, static_cast<std::uint32_t>(std::ceil(prev * 0.7 / m_tick)) * m_tick);
  }

  const int n = clock.MinuteCount();
  const double daySigma = DaySigma(c, Hash(m_key, kParams, 1));
  // Independent moves add up by their squares, so dividing by the root of the minute count makes
  // the whole walk spread by daySigma: 0.024 over 240 minutes is about 0.00155 a minute.
  m_sigma = daySigma / std::sqrt(static_cast<double>(n));
  double target = Normal(Hash(m_key, kTarget)) * daySigma * 0.8;
  // Now and then a stock runs into its limit.
  if (m_limited && c == SimClass::kShare && Unit(Hash(m_key, kTarget, 1)) < 0.03) {
    // Aims past the limit, at 0.13 for a ratio of 0.10, so the clamped walk tends to reach the
    // limit before the close and stay near it.
    target = (Hash(m_key, kTarget, 2) & 1 ? 1 : -1) * (security.limitRatio + 0.03);
  }
  const double drift = target / n;
  // RoundToTick clamps to the limits, so m_tick, m_up and m_down must be set by now.
  m_open = RoundToTick(prev * std::exp(Normal(Hash(m_key, kOpen)) * daySigma * 0.3));

  const bool lots = c == SimClass::kShare || c == SimClass::kFund || c == SimClass::kHongKong;
  m_quantum = lots ? 100 : 1;
  // The cap leaves room below 2^32, since the running volume is stored in 32 bits. A larger move
  // brings more trading: a target of 0.10 multiplies the volume by 1.8.
  const double dayVolume = std::min(3.5e9, static_cast<double>(security.avgVolume5) *
                                               Uniform(Hash(m_key, kParams, 2), 0.6, 1.5) * (1 + 8 * std::fabs(target)));
  // The average trade: one or two ten thousand yuan of a share or fund, several times that in
  // the busiest, at least a lot; a few contracts.
  const double yuanPerShare = std::max(0.01, static_cast<double>(security.prevClose) / 1000.0);
  // Grows with the fourth root of the day's turnover above 2e8 yuan: sixteen times that, 3.2e9,
  // doubles the trade.
  const double tradeYuan = LogUniform(Hash(m_key, kParams, 3), 1.2e4, 3.5e4) *
                           std::clamp(std::pow(dayVolume * yuanPerShare / 2e8, 0.25), 1.0, 5.0);
  // At least 2 in each branch, so the divisions by m_tradeSize are defined.
  m_tradeSize = static_cast<std::int64_t>(c == SimClass::kBond      ? Uniform(Hash(m_key, kParams, 3), 5, 50)
                                          : c == SimClass::kFutures ? Uniform(Hash(m_key, kParams, 3), 2, 8)
                                          : c == SimClass::kIndex   ? Uniform(Hash(m_key, kParams, 3), 10, 40)
                                                                    : std::max(100.0, tradeYuan / yuanPerShare));
  m_innerPermille = 350 + Below(Hash(m_key, kParams, 4), 300);
  // The best levels hold about a minute of the day's trading, and never less than a few hundred
  // lots (bond lots, a handful of contracts).
  const double leastLevel = c == SimClass::kFutures ? Uniform(Hash(m_key, kParams, 7), 3, 30)
                            : c == SimClass::kBond  ? Uniform(Hash(m_key, kParams, 7), 50, 500)
                                                    : 100 * Uniform(Hash(m_key, kParams, 7), 150, 400);
  m_levelVolume = static_cast<std::int64_t>(
      std::max(leastLevel, dayVolume / n * Uniform(Hash(m_key, kParams, 8), 0.5, 1.5)));
  m_oiRate = Uniform(Hash(m_key, kParams, 5), -0.08, 0.12);
  // The first block's classes 1-3 of both sides (cells 1-3, 5-7), the second block's cells (16-23).
  const std::uint64_t stats = Hash(m_key, kStats);
  m_statShares.fill(0);
  // At most 24% each, so the three classes of a side leave at least 28% of the day for class 0.
  for (std::uint64_t k : {1, 2, 3, 5, 6, 7}) m_statShares[k] = Uniform(Mix(stats + k), 0.06, 0.24);
  for (std::uint64_t k = 16; k < 24; ++k) m_statShares[k] = Uniform(Mix(stats + k), 0.04, 0.11);
  switch (c) {
    case SimClass::kBond: m_amountPerUnit = 10.0 * security.priceScale; break;  // a lot is ten bonds
    case SimClass::kFutures: m_amountPerUnit = 30.0; break;  // 300 yuan a point, in tenths of a point
    // Dividing by the previous close cancels the index level, so a unit is worth about the same
    // for a high and a low index.
    case SimClass::kIndex: m_amountPerUnit = 100.0 * Uniform(Hash(m_key, kParams, 6), 8000, 15000) / prev; break;
    default: m_amountPerUnit = security.priceScale; break;
  }

  // Busier at the open and towards the close.
  std::vector<double> shape(static_cast<std::size_t>(n));
  double total = 0;
  for (int i = 0; i < n; ++i) {
    // With 240 minutes the factor is about 3 at the open, 1 in the middle and 2 at the close,
    // before the random part. Dividing by the total later makes the minutes share out dayVolume.
    shape[static_cast<std::size_t>(i)] = (1 + 2 * std::exp(-i / 15.0) + std::exp(-(n - 1 - i) / 15.0)) *
                                         Uniform(Hash(m_key, kShape, static_cast<std::uint64_t>(i)), 0.4, 1.6);
    total += shape[static_cast<std::size_t>(i)];
  }

  const double lnUp = std::log(static_cast<double>(m_up));
  const double lnDown = std::log(static_cast<double>(m_down));
  // The walk runs in logarithms, so steps are relative and the price cannot turn negative.
  double lnPrice = std::log(static_cast<double>(m_open));
  std::int64_t volume = 0;
  std::int64_t amount = 0;
  std::uint32_t dayHigh = 0;
  std::uint32_t dayLow = std::numeric_limits<std::uint32_t>::max();
  m_minutes.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The clamped value is carried on, so after touching a limit the price can move away at once.
    lnPrice = std::clamp(lnPrice + drift + m_sigma * Normal(Hash(m_key, kWalk, static_cast<std::uint64_t>(i))), lnDown, lnUp);
    const std::uint32_t close = RoundToTick(std::exp(lnPrice));
    // Reads the close of the minute before from m_minutes, so each minute must be pushed before
    // the next one starts.
    const std::uint32_t open = MinuteOpen(i);
    std::uint32_t high, low;
    MinuteRange(i, open, close, high, low);
    // Every minute trades, the least liquid bond too.
    const std::int64_t v = std::max<std::int64_t>(1, static_cast<std::int64_t>(dayVolume * shape[static_cast<std::size_t>(i)] /
                                                                              total / static_cast<double>(m_quantum))) *
                           m_quantum;
    volume += v;
    // The minute's average price is taken as the mean of its open, high, low and close.
    amount += std::llround(static_cast<double>(v) * (open + high + low + close) / 4.0 * m_amountPerUnit);
    dayHigh = std::max(dayHigh, high);
    dayLow = std::min(dayLow, low);
    // High, low, volume and amount run from the open to this minute; a single minute's volume is
    // the difference to the entry before.
    m_minutes.push_back({close, dayHigh, dayLow, static_cast<std::uint32_t>(volume), amount});
  }
}

std::uint32_t CSimDay::RoundToTick(double price) const {
  const double ticks = std::round(price / m_tick);
  // At least one tick before clamping, so a tiny price does not round to zero.
  const std::uint32_t p = static_cast<std::uint32_t>(std::max(1.0, ticks)) * m_tick;
  return std::clamp(p, m_down, m_up);
}

std::uint32_t CSimDay::MinuteOpen(int minute) const {
  return minute == 0 ? m_open : m_minutes[static_cast<std::size_t>(minute - 1)].close;
}

void CSimDay::MinuteRange(int minute, std::uint32_t open, std::uint32_t close, std::uint32_t& high,
                          std::uint32_t& low) const {
  // Depends on nothing random but the key and the minute, so MinuteSteps gets the same high and
  // low that the constructor counted into the day's extremes.
  const std::uint64_t h = Hash(m_key, kRange, static_cast<std::uint64_t>(minute));
  const double reach = close * m_sigma * 2 / m_tick;
  const double upper = Unit(h), lower = Unit(Mix(h));
  // Squaring makes long wicks rare. For close 1000, m_sigma 0.0015 and tick 1 the reach is 3
  // ticks, and a draw of 0.9 gives 0.81 * 3, cut to 2.
  high = std::min<std::uint32_t>(m_up, std::max(open, close) + static_cast<std::uint32_t>(upper * upper * reach) * m_tick);
  const std::uint32_t drop = static_cast<std::uint32_t>(lower * lower * reach) * m_tick;
  const std::uint32_t base = std::min(open, close);
  // Compared before subtracting, because the unsigned difference could wrap below zero.
  low = base > m_down + drop ? base - drop : m_down;
}

void CSimDay::Extremes(int minute, std::uint32_t& atHigh, std::uint32_t& atLow) const {
  const std::uint64_t h = Hash(m_key, kSteps, static_cast<std::uint64_t>(minute));
  // The day's first step is the opening trade.
  const std::uint32_t first = minute == 0 ? 1 : 0;
  // Step 19 is kept for the close, so the extremes fall on steps up to 18.
  const std::uint32_t span = 19 - first;
  atHigh = first + Below(h, span);
  atLow = first + Below(h >> 24, span - 1);
  // The low is drawn from one place fewer and moved past the high, so the two steps differ: with
  // the high at 5, a draw of 5 becomes 6.
  if (atLow >= atHigh) ++atLow;
}

std::uint32_t CSimDay::TradedSteps(int minute) const {
  std::uint32_t atHigh, atLow;
  Extremes(minute, atHigh, atLow);
  // The minute's close, high and low are trades, and the day's first step.
  std::uint32_t mask = 1u << 19 | 1u << atHigh | 1u << atLow | (minute == 0 ? 1u : 0u);
  const auto i = static_cast<std::size_t>(minute);
  const double volume = static_cast<double>(m_minutes[i].volume) - (i > 0 ? m_minutes[i - 1].volume : 0);
  // Spreads the expected trades over the steps not already forced: 20,000 units at 2,000 a trade
  // are 10 trades, 3 of them forced, so each other step trades with probability 7 / 17. At most
  // four steps are forced, so the divisor stays positive.
  const double expected = volume / static_cast<double>(m_tradeSize);
  const int forced = std::popcount(mask);
  const double p = std::clamp((expected - forced) / (CSimClock::kStepsPerMinute - forced), 0.0, 1.0);
  for (int j = 0; j < CSimClock::kStepsPerMinute; ++j)
    if (Unit(Hash(m_key, kTraded, static_cast<std::uint64_t>(minute), static_cast<std::uint64_t>(j))) < p) mask |= 1u << j;
  return mask;
}

void CSimDay::MinuteSteps(int minute, Steps& prices) const {
  const std::uint32_t open = MinuteOpen(minute);
  const std::uint32_t close = m_minutes[static_cast<std::size_t>(minute)].close;
  std::uint32_t high, low;
  MinuteRange(minute, open, close, high, low);
  const std::uint64_t h = Hash(m_key, kSteps, static_cast<std::uint64_t>(minute));
  std::uint32_t atHigh, atLow;
  Extremes(minute, atHigh, atLow);
  const std::int64_t amplitude = static_cast<std::int64_t>(close * m_sigma * 0.5 / m_tick);
  for (int j = 0; j < 19; ++j) {
    // Follows a straight line from open to close, with noise of up to half of m_sigma either way,
    // clamped to the minute's range.
    const double base = open + (static_cast<double>(close) - open) * (j + 1) / 20.0;
    const std::int64_t noise =
        static_cast<std::int64_t>(Below(Mix(h + static_cast<std::uint64_t>(j)), static_cast<std::uint32_t>(2 * amplitude + 1))) -
        amplitude;
    const std::int64_t p = static_cast<std::int64_t>(RoundToTick(base)) + noise * m_tick;
    prices[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(std::clamp<std::int64_t>(p, low, high));
  }
  // The fixed points overwrite the path: close, high and low, and in the first minute the opening
  // price. Extremes keeps them on different steps, so none erases another.
  prices[19] = close;
  prices[atHigh] = high;
  prices[atLow] = low;
  if (minute == 0) prices[0] = m_open;
  // Without a trade the last price stays.
  const std::uint32_t traded = TradedSteps(minute);
  // Runs forwards, so a row of steps without trades repeats the last traded price. The fixed
  // points count as traded and survive.
  for (std::size_t j = 0; j < prices.size(); ++j)
    if (!(traded >> j & 1u)) prices[j] = j > 0 ? prices[j - 1] : open;
}

void CSimDay::StepWeights(int minute, Steps& weights) const {
  const std::uint64_t h = Hash(m_key, kWeights, static_cast<std::uint64_t>(minute));
  const std::uint32_t traded = TradedSteps(minute);
  // A traded step's share of the minute's volume varies widely; the opening auction's is large.
  std::uint32_t sum = minute == 0 ? 1700 : 0;
  for (std::size_t j = 0; j < weights.size(); ++j) {
    // The weights are running sums, so a step without a trade repeats the sum before it and adds
    // no volume. Step 19 is always traded, so the last sum, which Fill divides by, is above zero.
    if (traded >> j & 1u) sum += 20 + static_cast<std::uint32_t>(100 * std::exp(0.7 * Normal(Mix(h + j))));
    weights[j] = sum;
  }
}

// Turns a clock position into a full quote. A cache saves working out the steps again for quotes
// within one minute; it is matched by minute alone, so each CSimDay needs a cache of its own. The
// parts flags choose whether the order book and the size statistics are filled in.
void CSimDay::Fill(CQuoteSnapshot& q, const CSimClock& clock, CSimClock::Position at, MinuteCache* cache,
                   unsigned parts) const {
  q.Clear();
  if (at.minute < 0) return;  // nothing traded yet
  const int i = at.minute;
  const auto j = static_cast<std::size_t>(at.step);
  const SimClass c = m_security.simClass;
  MinuteCache local;
  MinuteCache& steps = cache != nullptr ? *cache : local;
  if (steps.minute != i) {
    MinuteSteps(i, steps.prices);
    StepWeights(i, steps.weights);
    // The steps of five minutes ago supply the earlier price.
    if (i >= 5) MinuteSteps(i - 5, steps.earlier);
    steps.minute = i;
  }
  const Steps& prices = steps.prices;
  const Steps& weights = steps.weights;

  const Minute& now = m_minutes[static_cast<std::size_t>(i)];
  const Minute* before = i > 0 ? &m_minutes[static_cast<std::size_t>(i - 1)] : nullptr;
  const std::int64_t volumeBefore = before != nullptr ? before->volume : 0;
  const std::int64_t amountBefore = before != nullptr ? before->amount : 0;
  const std::int64_t minuteUnits = (now.volume - volumeBefore) / m_quantum;
  const std::int64_t minuteAmount = now.amount - amountBefore;
  // Rounded up, so that the opening trade is never empty.
  auto volumeAt = [&](std::size_t step) {
    // Works in whole lots: 50 lots at weight 300 of 2000 are 7.5, shown as 8. At step 19 the
    // result is exactly the minute's 50, so the steps meet the stored total.
    return volumeBefore + (minuteUnits * weights[step] + weights[19] - 1) / weights[19] * m_quantum;
  };
  const std::int64_t volume = volumeAt(j);
  const std::int64_t previousVolume = j > 0 ? volumeAt(j - 1) : volumeBefore;
  const std::int64_t amount = amountBefore + static_cast<std::int64_t>(static_cast<double>(minuteAmount) * weights[j] / weights[19]);

  const std::uint32_t last = prices[j];
  // Starts from the extremes up to the minute before and adds the steps reached so far, so a quote
  // does not give away a high or low still to come.
  std::uint32_t high = before != nullptr ? before->dayHigh : 0;
  std::uint32_t low = before != nullptr ? before->dayLow : std::numeric_limits<std::uint32_t>::max();
  for (std::size_t k = 0; k <= j; ++k) {
    high = std::max(high, prices[k]);
    low = std::min(low, prices[k]);
  }
  const std::uint32_t previousPrice = j > 0 ? prices[j - 1] : before != nullptr ? before->close : m_security.PrevCloseWire();
  // An unchanged price takes its direction from a hash, so the same step gives the same answer
  // each time.
  int flag = last > previousPrice ? 1 : last < previousPrice ? -1 : (Hash(m_key, kFlag, static_cast<std::uint64_t>(i), j) & 1 ? 1 : -1);
  // At the upper limit trades count as buys and at the lower as sells, which matches the one-sided
  // book of FillLadder.
  if (m_limited && last == m_up) flag = 1;
  if (m_limited && last == m_down) flag = -1;

  q[S::kTime] = static_cast<std::uint32_t>(clock.StepTime(i, at.step));
  q[S::kOpen] = m_open;
  q[S::kHigh] = high;
  q[S::kLow] = low;
  q[S::kLast] = last;
  q[S::kVolume] = CompactWord(volume);
  q[S::kAmount] = CompactWord(amount);
  // Zero when the step had no trade, as its weight equals the one before.
  q[S::kCurrentVolume] = CompactWord(volume - previousVolume);
  // Stored as a byte, so -1 becomes 255.
  q[S::kQuoteFlag] = static_cast<std::uint8_t>(flag);
  if (i >= 5) {
    q[S::kEarlierPrice] = steps.earlier[j];
  } else {
    // During the first five minutes there is no minute to look back to, so the open stands in.
    q[S::kEarlierPrice] = m_open;
  }
  if (c != SimClass::kIndex) {
    q[S::kInnerVolume] = CompactWord(volume * m_innerPermille / 1000);
  }

  switch (c) {
    case SimClass::kHongKong:
      q[S::kNominalPrice] = last;
      // A bid one tick lower is shown only if that leaves a positive price. Hong Kong quotes end
      // here, without trade count, strength or ladder.
      q[S::kBidPrice1] = flag > 0 && last > m_tick ? last - m_tick : last;
      q[S::kAskPrice1] = q[S::kBidPrice1] + m_tick;
      return;
    case SimClass::kFutures: {
      auto interest = [&](std::int64_t v) {
        // Open interest moves in step with the volume, by m_oiRate per contract, and is held at
        // zero.
        return std::max<std::int64_t>(0, m_security.prevOpenInterest + std::llround(static_cast<double>(v) * m_oiRate));
      };
      q[S::kOpenInterest] = CompactWord(interest(volume));
      q[S::kOpenInterestChange] = CompactWord(interest(volume) - interest(previousVolume));
      if (parts & kSimLadder) FillLadder(q, last, flag, i, at.step);
      return;
    }
    default: break;
  }

  q[S::kTrades] = volume > 0 ? static_cast<std::uint32_t>(volume / m_tradeSize + 1) : 0;
  const std::int64_t prev = m_security.PrevCloseWire();
  // The change against the previous close in ten-thousandths, a negative one stored as its two's
  // complement: 985 after 1000 gives -150.
  q[S::kStrength] = static_cast<std::uint32_t>(static_cast<std::int32_t>((static_cast<std::int64_t>(last) - prev) * 10000 / prev));
  if (c == SimClass::kIndex) return;
  if (parts & kSimLadder) FillLadder(q, last, flag, i, at.step);
  if (parts & kSimSizeStats) FillSizeStats(q);
}

void CSimDay::FillLadder(CQuoteSnapshot& q, std::uint32_t last, int flag, int minute, int step) const {
  const SimClass c = m_security.simClass;
  const int levels = c == SimClass::kFutures ? 5 : 10;
  const std::uint64_t h = Hash(m_key, kLadder, static_cast<std::uint64_t>(minute), static_cast<std::uint64_t>(step));
  const std::int64_t spread = Unit(Mix(h)) < (c == SimClass::kBond ? 0.4 : 0.12) ? 2 * m_tick : m_tick;
  // A buy trades at the ask and a sell at the bid, so the last price sits on that side and the
  // other lies a spread away. Signed 64-bit values let a bid pass below zero without wrapping.
  std::int64_t bid = flag > 0 ? static_cast<std::int64_t>(last) - spread : last;
  std::int64_t ask = flag > 0 ? last : static_cast<std::int64_t>(last) + spread;
  // At a limit the other side is empty.
  if (m_limited && last >= m_up) {
    bid = last;
    // One tick beyond the limit fails the loop condition below, which is what leaves that side
    // empty.
    ask = static_cast<std::int64_t>(m_up) + m_tick;
  } else if (m_limited && last <= m_down) {
    ask = last;
    bid = static_cast<std::int64_t>(m_down) - m_tick;
  }
  auto gap = [&](int k) {
    const std::uint64_t g = Mix(h + 64 + static_cast<std::uint64_t>(k));
    // One gap in ten spans two or three ticks, leaving a price without orders between levels.
    return static_cast<std::int64_t>(m_tick) * (Below(g, 10) == 0 ? 2 + Below(g >> 8, 2) : 1);
  };
  // A price's volume: its own size for the day, drifting from minute to minute, more the further
  // it lies from the best price; the best level is being traded away.
  auto volume = [&](int k, std::int64_t price) {
    // Keyed by price and not by level, so a price keeps its size as the best price moves and it
    // changes level. One price in 23 carries four times the usual size.
    const std::uint64_t p = Hash(m_key, kDepth, static_cast<std::uint64_t>(price));
    const double own = std::exp(0.45 * Normal(p)) * (Below(Mix(p), 23) == 0 ? 4 : 1);
    const double at = Unit(Hash(p, static_cast<std::uint64_t>(minute))), next = Unit(Hash(p, static_cast<std::uint64_t>(minute) + 1));
    // Slides from this minute's value to the next one's, so there is no jump between minutes; the
    // factor stays between 0.75 and 1.25.
    const double drift = 0.75 + 0.5 * (at + (next - at) * step / CSimClock::kStepsPerMinute);
    const int distance = k < levels ? k : k - levels;
    double f = own * drift * (1 + 0.3 * distance);
    // Hashed with the step, so the best level changes every three seconds, between a quarter and
    // the whole of its size.
    if (distance == 0) f *= Uniform(Mix(h + 128 + static_cast<std::uint64_t>(k)), 0.25, 1);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(m_levelVolume) * f / static_cast<double>(m_quantum))) *
           m_quantum;
  };

  const std::int64_t lowest = std::max(m_down, m_tick);
  int bids = 0, asks = 0;
  std::int64_t bidTotal = 0, askTotal = 0;
  for (; bids < levels && bid >= lowest; ++bids) {
    std::int64_t v = volume(bids, bid);
    // At a limit the waiting orders pile up on the one side left, here forty times the usual best
    // level.
    if (bids == 0 && m_limited && last >= m_up) v *= 40;
    // Bid cells run downwards from the first bid, ask cells upwards from the first ask.
    q[S::kBidPrice1 - bids] = static_cast<std::uint32_t>(bid);
    q[S::kBidVolume1 - bids] = CompactWord(v);
    bidTotal += v;
    if (bids + 1 < levels) bid -= gap(bids);
  }
  for (; asks < levels && ask <= static_cast<std::int64_t>(m_up); ++asks) {
    std::int64_t v = volume(levels + asks, ask);
    if (asks == 0 && m_limited && last <= m_down) v *= 40;
    q[S::kAskPrice1 + asks] = static_cast<std::uint32_t>(ask);
    q[S::kAskVolume1 + asks] = CompactWord(v);
    askTotal += v;
    if (asks + 1 < levels) ask += gap(levels + asks);
  }
  // A side can have fewer levels than its maximum near a limit, so the counts go with it.
  q.SetLevelCounts(bids, asks);
  if (!IsDetailClass(c)) return;

  // The whole book beyond the ten levels.
  const std::uint32_t scale = m_security.priceScale;
  if (bids > 0) {
    const std::int64_t deepest = q[S::kBidPrice1 - (bids - 1)];
    // Up to seven ticks below the deepest bid shown, but not under the lowest valid price.
    const std::int64_t average = std::max<std::int64_t>(lowest, deepest - m_tick * Below(Mix(h + 200), 8));
    q[S::kAverageBid] = static_cast<std::uint32_t>(average * scale);
    // Two to five times the visible volume. A side without levels keeps the zeros from the
    // clearing in Fill.
    q[S::kTotalBid] = CompactWord(bidTotal * (2 + Below(Mix(h + 201), 4)));
  }
  if (asks > 0) {
    const std::int64_t deepest = q[S::kAskPrice1 + (asks - 1)];
    const std::int64_t average = std::min<std::int64_t>(m_up, deepest + m_tick * Below(Mix(h + 202), 8));
    q[S::kAverageAsk] = static_cast<std::uint32_t>(average * scale);
    q[S::kTotalAsk] = CompactWord(askTotal * (2 + Below(Mix(h + 203), 4)));
  }
}

void CSimDay::FillSizeStats(CQuoteSnapshot& q) const {
  // Reads the quote's own words, so Fill has to write volume, amount and trades first. The parts
  // then add up to the figures shown, not to the unrounded ones.
  const std::int64_t volume = CompactValue(q[S::kVolume]);
  const std::int64_t amount = CompactValue(q[S::kAmount]);
  const std::uint32_t trades = q[S::kTrades];
  auto part = [](std::int64_t whole, double f) { return static_cast<std::int64_t>(static_cast<double>(whole) * f); };
  // Typical order size of each class, in volume units.
  static constexpr double kOrderSize[4] = {800, 8000, 60000, 400000};

  // First block: buy and sell orders by size; each of the volume and amount groups adds up to
  // the day's volume or amount, class 0 taking the rest.
  std::uint32_t* w = &q.words[S::kSizeStats1];
  // The block holds counts in cells 0-7, volumes in 8-15 and amounts in 16-23, four classes for
  // each side.
  for (int side = 0; side < 2; ++side) {
    std::int64_t volumes = 0, amounts = 0;
    for (int k = 1; k < 4; ++k) {
      const double f = m_statShares[static_cast<std::size_t>(side * 4 + k)];
      w[8 + 4 * side + k] = CompactWord(part(volume, f));
      w[16 + 4 * side + k] = CompactWord(part(amount, f));
      // Sums the values as read back from their compact words, so what the format rounds away ends
      // up in class 0.
      volumes += CompactValue(w[8 + 4 * side + k]);
      amounts += CompactValue(w[16 + 4 * side + k]);
    }
    w[8 + 4 * side] = CompactWord(volume - volumes);
    w[16 + 4 * side] = CompactWord(amount - amounts);
    for (int k = 0; k < 4; ++k) {
      // Orders follow from the volume at a typical size, cut to whole ones: 80,000 units of class
      // 1 make 10 orders.
      w[4 * side + k] =
          static_cast<std::uint32_t>(static_cast<double>(CompactValue(w[8 + 4 * side + k])) / kOrderSize[k]);
    }
  }

  // Second block: the day split into eight cells whose counts add up to the trades; the second
  // column's class 0 takes the rest.
  w = &q.words[S::kSizeStats2];
  std::uint64_t counts = 0;
  std::int64_t volumes = 0, amounts = 0;
  for (int cell = 0; cell < 8; ++cell) {
    if (cell == 4) continue;  // derived
    // Seven cells of at most 11% each leave at least 23% for the derived one.
    const double f = m_statShares[static_cast<std::size_t>(16 + cell)];
    w[cell] = static_cast<std::uint32_t>(part(trades, f));
    w[8 + cell] = CompactWord(part(volume, f));
    w[16 + cell] = CompactWord(part(amount, f));
    counts += w[cell];
    volumes += CompactValue(w[8 + cell]);
    amounts += CompactValue(w[16 + cell]);
  }
  // Compared first, because the unsigned difference would wrap if the counts reached the trades.
  w[4] = counts < trades ? static_cast<std::uint32_t>(trades - counts) : 0;
  w[12] = CompactWord(volume - volumes);
  w[20] = CompactWord(amount - amounts);
}

#include "tools/quotesim/market/SimTradeSplit.h"

#include <algorithm>
#include <cmath>

#include "core/util/Date.h"
#include "tools/quotesim/market/SimHash.h"

std::vector<CSimStepTrade> SplitStepTrades(const CSimStepInput& in) {
  std::vector<CSimStepTrade> out;
  if (in.volume <= 0) return out;
  const std::int64_t quanta = std::max<std::int64_t>(1, in.volume / std::max<std::int64_t>(1, in.quantum));
  const auto n = static_cast<int>(std::clamp<std::int64_t>(std::min(in.newTrades, quanta), 1, kMaxTradesPerStep));
  // Weights of the trades' sizes, heavy-tailed as a tape's are: mostly small, some ten times the
  // usual, now and then a block a hundred times it.
  std::vector<std::int64_t> weights(static_cast<std::size_t>(n));
  std::int64_t sum = 0;
  for (int k = 0; k < n; ++k) {
    const std::uint64_t h = simhash::Hash(in.key, 1, static_cast<std::uint64_t>(k));
    const double pareto = std::pow(1.0 - simhash::Unit(h), -1 / 1.3);
    weights[static_cast<std::size_t>(k)] = static_cast<std::int64_t>(16 * std::min(pareto, 400.0));
    sum += weights[static_cast<std::size_t>(k)];
  }
  std::int64_t left = quanta - n;  // every trade gets one quantum, the rest by weight
  const std::int64_t spread = left;
  const auto from = static_cast<std::int64_t>(in.fromWire != 0 ? in.fromWire : in.toWire);
  const auto to = static_cast<std::int64_t>(in.toWire);
  for (int k = 0; k < n; ++k) {
    CSimStepTrade t;
    const int second = k * in.seconds / n;
    t.time = AddSecondsToTime(in.time, second - (in.seconds - 1));
    std::int64_t share = k + 1 == n ? left : spread * weights[static_cast<std::size_t>(k)] / sum;
    share = std::min(share, left);
    left -= share;
    t.volume = (1 + share) * in.quantum;
    // The walk to the last price; an odd trade a tick off it in between.
    std::int64_t wire = from + (to - from) * (k + 1) / n;
    const std::uint64_t h = simhash::Hash(in.key, 2, static_cast<std::uint64_t>(k));
    if (k + 1 < n && h % 5 == 0) wire += (h & 32) != 0 ? in.tick : -static_cast<std::int64_t>(in.tick);
    t.wire = static_cast<std::uint32_t>(std::max<std::int64_t>(in.tick, wire));
    out.push_back(t);
  }
  return out;
}

/*
 * Spreads the volume of K-line bars over a grid of price levels and reads cost figures from the
 * result. Compute picks the window of bars, sizes the grid from the window's price range and lays
 * the bars oldest first, so that chips already laid decay with the bars laid after them.
 * ChipWeights gives the shape of one bar on that grid. ComputeResults is a separate call that
 * reads the levels and sums Compute left behind, so it has to follow it. Prices on the grid are
 * whole thousandths of a yuan.
 */
#include "level2/chip/ChipDistribution.h"

#include <algorithm>
#include <cmath>

#include "calc/BarRecords.h"
#include "core/goods/Goods.h"

namespace {

// The cast cuts off what lies below a thousandth and does not round.
std::int32_t Thousandths(double yuan) { return static_cast<std::int32_t>(yuan * 1000); }

// The volume scale that keeps the chips of a window of bars in range.
double VolumeScale(double largest) {
  // The limits are exclusive: a largest volume of 250,000,000 gives 100, while exactly 10,000,000
  // still gives 1.
  if (largest > 1e10) return 10000;
  if (largest > 1e9) return 1000;
  if (largest > 1e8) return 100;
  if (largest > 1e7) return 10;
  return 1;
}

// The first bar of the window: twice the float shares traded back from the end, or the last 500
// bars of an index or of a stock without float shares.
int WindowStart(const CGoods& goods, const CChipBars& b, int end) {
  int start;
  if (goods.floatShares.GetValue() <= 0 || !goods.floatShares.IsPositive() || goods.IsIndex()) {
    start = end - kChipIndexBars;
  } else {
    // Walks back from the newest bar. With 1,000,000 float shares and bars of 600,000 shares the
    // sum passes 2,000,000 at the fourth bar from the end, which still belongs to the window. If
    // the limit is not passed, the window begins at b.first.
    const double limit = 2.0 * static_cast<double>(goods.floatShares.GetValue());
    const double lot = goods.GetLotSize();
    double sum = 0;
    start = b.first;
    for (int i = end - 1; i >= b.first; --i) {
      sum += b.bars[i].volume * lot;
      if (sum > limit) {
        start = i;
        break;
      }
    }
  }
  return std::max(start, b.first);
}

}  // namespace

void ChipWeights(int type, std::int32_t h, std::int32_t l, std::int32_t k, std::int32_t lowest, std::int32_t step,
                 std::vector<double>& weights) {
  // The caller reuses one vector for all bars, so the last bar's shape is wiped first. The
  // vector's size is the number of levels.
  std::fill(weights.begin(), weights.end(), 0.0);
  const int count = static_cast<int>(weights.size());
  if (type == 1) {
    for (int i = 0; i < count; ++i) {
      const std::int32_t price = lowest + i * step;
      if (price >= l && price <= h) weights[static_cast<std::size_t>(i)] = 1;
    }
    return;
  }
  if (type == 2) {
    // j is the first level at or above the low, m the last at or below the high. With lowest
    // 10000, step 10, low 10020 and high 10060 they are 2 and 6, n is 3 and the weights run 1, 2,
    // 3, 2, 1. An odd distance gives two equal peaks, as in 1, 2, 2, 1.
    const int j = (l - lowest + step - 1) / step;
    const int m = (h - lowest) / step;
    const int d = m - j;
    if (d < 0) return;
    const int n = d % 2 == 0 ? d / 2 + 1 : (d + 1) / 2;
    auto set = [&](int level, int w) {
      if (level >= 0 && level < count) weights[static_cast<std::size_t>(level)] = w;
    };
    for (int r = 1; r <= n; ++r) {
      set(j + r - 1, r);
      set(m - r + 1, r);
    }
    return;
  }
  // The factor is 1 / 1.3, so the end of the range farther from the average has x = 1.3 and a
  // weight of about 18 against 100 at the average. Levels outside the bar's range get a small
  // weight too.
  const double s = std::max(h - k, k - l) * 0.7692307692307692;
  if (k <= 0 || s <= 0) return;
  for (int i = 0; i < count; ++i) {
    const double x = (lowest + i * step - k) / s;
    weights[static_cast<std::size_t>(i)] = 100 * std::exp(-x * x);
  }
}

void CChipDistribution::Clear() {
  levels.clear();
  largest = 1.0;
  sumTotal = 0;
  std::fill(std::begin(sumOlder), std::end(sumOlder), 0.0);
  profitRatio = 0;
  cost5 = cost15 = averageCost = cost85 = cost95 = 0;
  concentration90 = concentration70 = 0;
  start = end = 0;
}

void CChipDistribution::Compute(const CGoods& goods, const CChipBars& b, const CChipSettings& settings) {
  Clear();
  if (b.bars == nullptr || b.first >= b.end) return;
  // A cursor of -1 or one past the bars takes them all. A cursor before b.first leaves start >=
  // end, and the levels stay empty.
  end = b.cursor >= 0 && b.cursor + 1 <= b.end ? b.cursor + 1 : b.end;
  start = WindowStart(goods, b, end);
  if (start >= end) return;
  double highest = b.bars[start].high, lowest = b.bars[start].low, largestVolume = b.bars[start].volume;
  for (int i = start + 1; i < end; ++i) {
    // The bars are packed: their fields are read by value.
    const double high = b.bars[i].high, low = b.bars[i].low, volume = b.bars[i].volume;
    // Zero prices in these bars do not widen the range.
    if (high > 0 && high > highest) highest = high;
    if (low > 0 && low < lowest) lowest = low;
    if (volume > largestVolume) largestVolume = volume;
  }
  const double scale = VolumeScale(largestVolume);
  const std::int32_t top = Thousandths(highest), bottom = Thousandths(lowest);
  if (top < bottom) return;
  // Rounding up keeps the step at 1 or more and the grid within 100 levels. A range of 2340 gives
  // 24, raised to 30 for two-decimal prices, and so 2340 / 30 + 1 = 79 levels.
  std::int32_t step = (top - bottom + 100) / 100;
  if (!goods.IsThreeDecimalPrice()) step = (step + 9) / 10 * 10;
  const int count = std::min((top - bottom) / step + 1, kChipMaxLevels);
  levels.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) levels[static_cast<std::size_t>(i)].price = bottom + i * step;
  const double keep = 1 - settings.decay / 100.0;
  std::vector<double> weights(static_cast<std::size_t>(count));
  for (int i = start; i < end; ++i) {
    const CKLineBar& bar = b.bars[i];
    const std::int32_t h = Thousandths(bar.high), l = Thousandths(bar.low);
    std::int32_t k = Thousandths(goods.GetBarAvgPrice(bar));
    // An average price outside the bar's own range is replaced by the middle of the range.
    if (k > h || k < l) k = (l + h) / 2;
    ChipWeights(settings.type, h, l, k, bottom, step, weights);
    double t = 0;
    for (double w : weights) t += w;
    // The weights are divided by t below, so a bar without weight on the grid is passed over.
    if (t <= 0) continue;
    // The first valid bar has no bar before it, so its open stands in for the previous close.
    const std::int32_t reference = Thousandths(i == b.first ? bar.open : b.bars[i - 1].close);
    const double added = std::trunc(bar.volume / scale);
    for (int n = 0; n < count; ++n) {
      ChipLevel& level = levels[static_cast<std::size_t>(n)];
      const double laid = added * weights[static_cast<std::size_t>(n)] / t;
      if (level.price >= reference) {
        level.upper = keep * level.upper + laid;
        level.lower = keep * level.lower;
      } else {
        level.upper = keep * level.upper;
        level.lower = keep * level.lower + laid;
      }
      for (int c = 0; c < 4; ++c) {
        level.older[c] *= keep;
        // The snapshot includes bar i, and the following bars decay it. With end 100 and a period
        // of 5 it is taken at bar 94 and decays over bars 95 to 99. Where the window is too short
        // for a period, older stays 0.
        if (i == end - settings.periods[c] - 1) level.older[c] = level.upper + level.lower;
      }
    }
  }
  for (ChipLevel& level : levels) {
    level.total = level.upper + level.lower;
    largest = std::max(largest, level.total);
    sumTotal += level.total;
    for (int c = 0; c < 4; ++c) sumOlder[c] += level.older[c];
  }
}

void CChipDistribution::ComputeResults(const CChipBars& b) {
  if (b.bars == nullptr || b.first >= b.end) return;
  const int shown = b.cursor >= b.first && b.cursor < b.end ? b.cursor : b.end - 1;
  const CKLineBar& bar = b.bars[shown];
  // An intraday time such as 2403151030 becomes 240315 and then 20240315.
  date = b.dayBars ? bar.time : bar.time / 10000 + 20000000;
  // Clear leaves the reference price alone, so one already set survives a new Compute.
  if (referencePrice == 0) referencePrice = bar.close;
  profitRatio = sumTotal > 0 ? ShareBelow(bar.close) : 0;
  cost5 = cost15 = averageCost = cost85 = cost95 = 0;
  concentration90 = concentration70 = 0;
  const double thresholds[5] = {0.05, 0.15, 0.50, 0.85, 0.95};
  double* prices[5] = {&cost5, &cost15, &averageCost, &cost85, &cost95};
  // The levels rise in price, and one level can meet several thresholds. Totals of 10, 40 and 50
  // put cost5 on the first level, cost15 and averageCost on the second, cost85 and cost95 on the
  // third.
  int next = 0;
  double running = 0;
  for (const ChipLevel& level : levels) {
    running += level.total;
    while (next < 5 && running >= thresholds[next] * sumTotal) *prices[next++] = level.price / 1000.0;
    if (next == 5) break;
  }
  // Without chips the thresholds are all 0 and the first level would meet them, so the prices are
  // reset.
  if (sumTotal <= 0) cost5 = cost15 = averageCost = cost85 = cost95 = 0;
  // Half the width of the range relative to its middle, in percent: costs of 9 and 11 give 10.
  auto concentration = [](double low, double high) { return high + low == 0 ? 0 : (high - low) / (high + low) * 100; };
  if (next >= 5) concentration90 = concentration(cost5, cost95);
  if (next >= 4) concentration70 = concentration(cost15, cost85);
}

double CChipDistribution::ShareBelow(double price) const {
  if (sumTotal <= 0) return 0;
  double below = 0;
  for (const ChipLevel& level : levels)
    if (level.price / 1000.0 < price) below += level.total;
  return below / sumTotal * 100;
}

#pragma once

#include <cstdint>
#include <vector>

class CGoods;
struct CKLineBar;

// The holding-cost distribution of a stock estimated from its K-line bars: each bar lays its
// volume over its price range in a shape, on up to 100 price levels, while the chips already laid
// decay by a share per bar.

// The settings of the distribution and its panel (profile section PVSet).
struct CChipSettings {
  int style = 0;  // overlay: 0 the composition bar, 1 chips older than each period, 2 younger
  int type = 0;   // shape of a bar's volume: 0 normal, 1 even, 2 triangular
  int decay = 2;  // XS: percent of the chips that go per bar
  int concentration = 10;  // JZD: below this 90 % concentration the histogram is drawn bold
  int periods[4] = {5, 10, 20, 60};  // ZQ1 .. ZQ4 in bars
};

// One price level: chips laid by bars whose previous close was at or below the level (upper) or
// above it (lower), and the chips of the level as they stood each period before the last bar,
// decayed since.
struct ChipLevel {
  std::int32_t price = 0;  // 0.001 yuan
  double upper = 0;
  double lower = 0;
  double total = 0;
  double older[4] = {};
  double spare[5] = {};
};

inline constexpr int kChipMaxLevels = 100;
inline constexpr int kChipIndexBars = 500;

// The bars the distribution reads: K-line bars first .. end - 1 are valid; cursor -1 for none.
struct CChipBars {
  const CKLineBar* bars = nullptr;
  int first = 0;
  int end = 0;
  int cursor = -1;
  bool dayBars = true;  // times are yyyymmdd, else yymmddHHMM
};

class CChipDistribution {
 public:
  // Computes the levels and the results for the bars up to the cursor bar.
  void Compute(const CGoods& goods, const CChipBars& bars, const CChipSettings& settings);
  // The shown bar's date, the profit ratio, the cost prices and concentrations (also without
  // levels); referencePrice 0 becomes the shown bar's close.
  void ComputeResults(const CChipBars& bars);
  void Clear();

  // The share of the chips, in percent, at levels whose price lies below the price (yuan).
  double ShareBelow(double price) const;

  std::vector<ChipLevel> levels;
  int start = 0;  // the first bar laid
  int end = 0;    // one past the last
  double largest = 1.0;
  double sumTotal = 0;
  double sumOlder[4] = {};
  double profitRatio = 0;
  double cost5 = 0, cost15 = 0, averageCost = 0, cost85 = 0, cost95 = 0;  // yuan
  double concentration90 = 0, concentration70 = 0;
  std::uint32_t date = 0;  // yyyymmdd of the shown bar
  double referencePrice = 0;
};

// The weights of one bar's shape over the levels (0 where it lays nothing); h, l and k the bar's
// high, low and average price in 0.001 yuan.
void ChipWeights(int type, std::int32_t h, std::int32_t l, std::int32_t k, std::int32_t lowest, std::int32_t step,
                 std::vector<double>& weights);

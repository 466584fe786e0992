// Formatting one quote-list screen (60 rows × 20 fields), beside snprintf of the same count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace {

// Fills 1,200 strings a pass, once through FormatStockField and once through snprintf. Both loops
// write into a vector sized beforehand, so allocating the vector itself is not timed.
constexpr int kRows = 60;
constexpr int kFields[20] = {-2, -1, 4, -140, -122, 500, 501, 507, 0, 1, 2, 3, -162, -160, -180, 506, -500, -161, 505, -601};

// The static initialiser runs once, so repeated calls by the benchmark library leave the records
// as they are.
void Prepare() {
  static bool done = [] {
    for (int i = 0; i < kRows; ++i) {
      CGoods* g = GoodsFindOrAdd(600000u + static_cast<SecurityId>(i));
      g->SetName("浦发银行");
      g->lastClose = 10000;
      g->open = 10010;
      g->high = 10300;
      g->low = 9900;
      g->last = 10000 + static_cast<std::uint32_t>(i) * 7;
      g->volume = CompactNumber(123456700 + i);
      g->amount = CompactNumber(987654321 + i);
      g->currentVolume = CompactNumber(1200 + i);
      g->floatShares = CompactNumber(1000000000);
      g->totalShares = CompactNumber(2000000000);
    }
    return true;
  }();
  (void)done;
}

void BM_FormatScreen(benchmark::State& state) {
  Prepare();
  std::vector<std::string> texts(kRows * 20);
  for (auto _ : state) {
    std::size_t k = 0;
    for (int r = 0; r < kRows; ++r) {
      // Texts go in row by row: row 2, column 3 lands at index 2 × 20 + 3 = 43.
      for (int field : kFields) texts[k++] = FormatStockField(0, 600000u + static_cast<SecurityId>(r), field, CompactNumber());
    }
    benchmark::DoNotOptimize(texts.data());
  }
}
BENCHMARK(BM_FormatScreen)->Unit(benchmark::kMicrosecond);

// Reference: 1,200 two-decimal numbers through snprintf.
void BM_ReferenceSnprintf(benchmark::State& state) {
  std::vector<std::string> texts(kRows * 20);
  char buffer[32];
  for (auto _ : state) {
    for (int k = 0; k < kRows * 20; ++k) {
      // The integer parts give a fixed-point text without floating-point formatting: k = 1050
      // prints 10001.50. The longest text has 8 characters, well within the buffer.
      std::snprintf(buffer, sizeof buffer, "%d.%02d", 10000 + k / 1000, k % 100);
      texts[static_cast<std::size_t>(k)] = buffer;
    }
    benchmark::DoNotOptimize(texts.data());
  }
}
BENCHMARK(BM_ReferenceSnprintf)->Unit(benchmark::kMicrosecond);

}  // namespace

// Building 15-minute bars from a day of 5-minute bars for 5,000 stocks, beside a hand loop that
// merges fixed groups of three (the least work the result needs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "core/streams/CompactNumber.h"
#include "net/series/BarBuild.h"

namespace {

constexpr int kStocks = 5000;

std::vector<std::vector<CBarRecord>> FiveMinuteDays() {
  // 48 bars: 09:35 .. 11:30 and 13:05 .. 15:00.
  std::vector<std::uint32_t> times;
  // Minutes since midnight turn into hour and minute digits: 575 gives 9 * 100 + 35 = 935. Each
  // half of the day adds 24 times.
  for (int m = 9 * 60 + 35; m <= 11 * 60 + 30; m += 5) times.push_back(static_cast<std::uint32_t>(m / 60 * 100 + m % 60));
  for (int m = 13 * 60 + 5; m <= 15 * 60; m += 5) times.push_back(static_cast<std::uint32_t>(m / 60 * 100 + m % 60));
  std::vector<std::vector<CBarRecord>> days(kStocks);
  for (int s = 0; s < kStocks; ++s) {
    for (std::size_t i = 0; i < times.size(); ++i) {
      CBarRecord b;
      // The clock time fills the last four digits, so the first bar is 1103310935 and times rise
      // through the day.
      b.time = 1103310000 + times[i];
      b.open = b.high = b.low = b.close = 10000 + static_cast<std::uint32_t>((s + i) % 50);
      // Volume and amount are stored as the packed word of a CompactNumber, not as plain integers.
      b.volume = CompactNumber(static_cast<std::int64_t>(100 + i)).GetWord();
      b.amount = CompactNumber(static_cast<std::int64_t>(1000 + i)).GetWord();
      days[static_cast<std::size_t>(s)].push_back(b);
    }
  }
  return days;
}

void FifteenFromFive(benchmark::State& state) {
  const auto days = FiveMinuteDays();
  const BarPeriod period{3, 15, 1};
  std::vector<CKLineBar> display;
  std::size_t bars = 0;
  for (auto _ : state) {
    // Set back on each pass, so the check after the loop sees the bars of one pass and not a
    // running sum.
    bars = 0;
    for (const auto& day : days) {
      // The aggregator is given the address of this day's bars, so each stock needs its own.
      CBarAggregator aggregator(period, &day);
      double a = 1, b = 0;
      BuildDisplayBars(day, period, 0, {}, 1000, aggregator, display, a, b);
      bars += display.size();
    }
    benchmark::DoNotOptimize(bars);
  }
  // 48 five-minute bars in threes give 16 a stock, 80,000 in all. Since display is reused, the sum
  // fits only if each call leaves just that day's bars in it.
  if (bars != 16u * kStocks) state.SkipWithError("wrong bar count");
}
BENCHMARK(FifteenFromFive)->Unit(benchmark::kMillisecond);

void HandLoopGroupsOfThree(benchmark::State& state) {
  const auto days = FiveMinuteDays();
  std::vector<CKLineBar> display;
  for (auto _ : state) {
    std::size_t bars = 0;
    for (const auto& day : days) {
      display.clear();
      for (std::size_t i = 0; i < day.size(); ++i) {
        const CKLineBar k = ToKLineBar(day[i], false, 1000);
        // The first bar of a group is copied whole and so gives the open; i = 0 always lands here,
        // which makes back() below valid. The morning's 24 bars divide by three, so no group spans
        // the midday break.
        if (i % 3 == 0) {
          display.push_back(k);
          continue;
        }
        CKLineBar& r = display.back();
        // The merged bar takes the time of its last part: 09:35, 09:40 and 09:45 become one bar
        // timed 09:45.
        r.time = k.time;
        r.close = k.close;
        r.high = std::max(r.high, k.high);
        r.low = std::min(r.low, k.low);
        r.volume += k.volume;
        r.amount += k.amount;
      }
      bars += display.size();
    }
    benchmark::DoNotOptimize(bars);
  }
}
BENCHMARK(HandLoopGroupsOfThree)->Unit(benchmark::kMillisecond);

}  // namespace

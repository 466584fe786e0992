// A dot-score pass over a fetched "sdstockscore" of 5,000 rows: the split, each row's fields, its
// goods record found and its score block copied under the record's lock; beside it the bare split
// of the same text.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "core/goods/GoodsTable.h"
#include "core/streams/BinaryUtil.h"
#include "core/util/DiagnosisGrades.h"
#include "net/analysis/SddDocuments.h"
#include "net/analysis/StockDotScores.h"

namespace {

constexpr int kRows = 5000;

// 5,000 rows of Shanghai and Shenzhen codes, each with its record in the goods table.
const std::string& ScoreList() {
  static const std::string text = [] {
    DiagnosisGradeMap().Build();
    static constexpr const char* kGrades[] = {"A+", "A", "B+", "B", "C-", "D"};
    std::string list;
    for (int i = 0; i < kRows; ++i) {
      const std::uint32_t code = i % 2 == 0 ? 600000 + i : 1 + i;
      GoodsFindOrAdd(CodeToGoodsId(code));
      list += fmt::format("{}{:06d},{}.5,62.0,71.5,48.0,{}.0,55.5,63.0,70.5,{}", i == 0 ? "" : "|", code, 40 + i % 50,
                          50 + i % 40, kGrades[i % 6]);
    }
    return list;
  }();
  return text;
}

void BM_DotScorePass(benchmark::State& state) {
  const std::string& text = ScoreList();
  for (auto _ : state) benchmark::DoNotOptimize(ApplyStockScores(SplitString(text, "|")));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DotScorePass)->Unit(benchmark::kMillisecond);

void BM_DotScoreSplitOnly(benchmark::State& state) {
  const std::string& text = ScoreList();
  for (auto _ : state) benchmark::DoNotOptimize(SplitString(text, "|"));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DotScoreSplitOnly)->Unit(benchmark::kMillisecond);

}  // namespace

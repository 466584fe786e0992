// Any bytes as the dot-score list: each row into a score block, and onto the goods records.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/DiagnosisGrades.h"
#include "net/analysis/SddDocuments.h"
#include "net/analysis/StockDotScores.h"

// Parses each '|'-separated piece of the input into a fresh block, then applies all pieces
// together to goods records that are created once and keep their state between inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    DiagnosisGradeMap().Build();
    for (SecurityId id : {600000u, 1000001u, 510050u}) GoodsFindOrAdd(id);
    return true;
  }();
  (void)ready;
  const std::vector<std::string> rows = SplitString(std::string_view(reinterpret_cast<const char*>(data), size), "|");
  for (const std::string& row : rows) {
    StockScoreBlock block;
    ParseDotScoreRow(row, block);
    if (block.gradeText[11] != 0 || block.grade < 0 || block.grade > 12) __builtin_trap();
  }
  ApplyStockScores(rows);
  // The lookups are dereferenced unchecked because the first run added these same three ids.
  for (SecurityId id : {600000u, 1000001u, 510050u})
    for (int f = -8008; f <= -8000; ++f) (void)GoodsFind(id)->GetFieldValue(f);
  // Unknown grade texts must not grow the shared map.
  if (DiagnosisGradeMap().Entries().size() != 12) __builtin_trap();
  return 0;
}

#include "net/analysis/StockDotScores.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BinaryUtil.h"
#include "core/streams/TextHelpers.h"
#include "core/util/DiagnosisGrades.h"
#include "core/util/Log.h"
#include "net/analysis/SddCache.h"
#include "platform/base/Encoding.h"

namespace {

constexpr std::size_t kRowFields = 10;

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && std::strchr(" \t\n\v\f\r", text.front()) != nullptr) text.remove_prefix(1);
  return text;
}

// The number at the field's start, as a C reader of decimal text takes it; 0 without one.
double ReadScore(std::string_view field) {
  field = SkipBlanks(field);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  (void)end;
  if (error != std::errc{}) return 0;
  // The goods record gives the score × 100 as a 64-bit integer.
  const double hundredfold = value * 100;
  return std::isfinite(hundredfold) && hundredfold < 0x1p63 && hundredfold >= -0x1p63 ? value : 0;
}

// The code at the field's start, as a C reader of integers takes it (saturated past the int range).
std::uint32_t ReadCode(std::string_view field) {
  const std::string text(field.substr(0, 32));
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<std::uint32_t>(static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX)));
}

}  // namespace

SecurityId ParseDotScoreRow(std::string_view row, StockScoreBlock& block) {
  block = StockScoreBlock{};
  std::string_view fields[kRowFields];
  std::size_t count = 0;
  for (std::size_t start = 0; count < kRowFields;) {
    const std::size_t comma = row.find(',', start);
    fields[count++] = row.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  for (int i = 0; i < 8; ++i) block.scores[i] = ReadScore(fields[i + 1]);
  const std::string_view grade = fields[9];
  const std::string gbk = Utf8ToGbk(grade);
  std::memcpy(block.gradeText, gbk.data(), WholeCharacters(gbk, sizeof block.gradeText - 1));
  block.grade = DiagnosisGradeMap().Number(std::string(grade));
  return CodeToGoodsId(ReadCode(fields[0]));
}

int ApplyStockScores(const std::vector<std::string>& rows) {
  int written = 0;
  StockScoreBlock block;
  for (const std::string& row : rows) {
    CGoods* goods = GoodsFind(ParseDotScoreRow(row, block));
    if (goods == nullptr) continue;
    const std::lock_guard hold(goods->lock);
    std::memcpy(goods->scores, block.scores, sizeof block.scores);
    std::memcpy(goods->gradeText, block.gradeText, sizeof block.gradeText);
    goods->grade = block.grade;
    ++written;
  }
  return written;
}

int CMyThreadGetStockDotScores::Run() {
  SddCache* cache = m_cache.load();
  if (cache == nullptr) return 0;
  std::vector<std::string> rows;
  try {
    rows = cache->GetStockScores();
  } catch (const std::bad_alloc&) {
    GetLogFile().Write("out here CMyThreadGetStockDotScores CMemoryException\n");
  } catch (const std::exception&) {
    GetLogFile().Write("out here CMyThreadGetStockDotScores CException\n");
  }
  ApplyStockScores(rows);
  return 0;
}

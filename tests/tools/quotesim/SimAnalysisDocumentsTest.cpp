// quotesim's analysis documents written into a real memcached and read back by the terminal's
// analysis cache: each A share's documents, its industry board's, the technical tables and the
// dot scores that follow the share's day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BinaryUtil.h"
#include "core/util/DiagnosisGrades.h"
#include "net/analysis/SddCache.h"
#include "net/analysis/StockDotScores.h"
#include "tests/support/MemcachedFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimAnalysisDocuments.h"

namespace {

// Both tests are needed: the class says it is a share, the category bits that it is one of the A
// shares.
bool IsAShare(const CSimSecurity& s) { return s.simClass == SimClass::kShare && (s.category & kCatAShares) != 0; }

TEST(SimAnalysisDocumentsTest, TheTerminalReadsWhatTheSeederWrote) {
  const CSimMarket market(1, 400, 20101220);
  quotarium::test::MemcachedServer server;
  ASSERT_TRUE(server.Started());
  const std::vector<SimCacheItem> documents = SimAnalysisDocuments(market);
  std::string error;
  ASSERT_TRUE(SeedAnalysisCache(documents, "127.0.0.1", server.Port(), error)) << error;
  quotarium::test::TempDir dir;
  // The cache finds the memcached server through this file, so it has to be written before the
  // cache is built on its path.
  const std::string hosts = (dir.path() / "qshost.ini").string();
  server.WriteHostFile(hosts);
  SddCache cache(hosts);

  const std::vector<std::string> rows = cache.GetStockScores();
  // Keyed by the number in field 0. A repeated code would overwrite its earlier row here, and the
  // comparison of rows.size() with the share count below would then fail.
  std::map<int, std::vector<std::string>> scoreRows;
  for (const std::string& row : rows) {
    const std::vector<std::string> fields = SplitString(row, ",");
    ASSERT_EQ(fields.size(), 10u) << row;
    scoreRows[std::stoi(fields[0])] = fields;
  }
  int shares = 0;
  for (const CSimSecurity& s : market.Securities()) {
    if (!IsAShare(s)) continue;
    ++shares;
    // Most lookups go by the share's code, but the technical table goes by its goods id.
    const int code = static_cast<int>(s.code);
    ASSERT_TRUE(scoreRows.count(code)) << code;
    const std::vector<std::string>& fields = scoreRows[code];
    EXPECT_EQ(cache.GetString(code, "TotalScore"), fields[5]) << code;
    EXPECT_NE(cache.GetString(code, "coDes").find(s.name), std::string::npos) << code;
    EXPECT_EQ(cache.GetVector(code, "coGrowDate").size(), 3u) << code;
    EXPECT_FALSE(cache.GetString(code, "MajorTitle").empty()) << code;  // under its industry type's prefix
    EXPECT_EQ(cache.GetVector(code, "generalTechDes").size(), 4u) << code;
    EXPECT_EQ(cache.GetTechTable(static_cast<int>(s.id)).size(), 8u) << code;
    // The trend score follows the day's change at the close; the overall score is the others' mean.
    const CQuoteSnapshot close = market.SnapshotAt(s.id, 150000);
    const double change =
        (static_cast<double>(close[CQuoteSnapshot::kLast]) - s.PrevCloseWire()) * 100 / s.PrevCloseWire();
    // Each percent of change moves the score four points from 50, rounded down to a half and kept
    // within 0 to 100. A rise of 1.3% gives 55.2, doubled and floored 110, so 55.0; from 12.5% up
    // it stays at 100.
    EXPECT_EQ(std::stod(fields[7]), std::clamp(std::floor((50 + change * 4) * 2) / 2, 0.0, 100.0)) << code;
    double sum = 0;
    // Field 5 is the overall score itself and is left out, as are the code and the grade text.
    // Seven scores summing to 400 average 57.14, which is floored to 57.0.
    for (int i : {1, 2, 3, 4, 6, 7, 8}) sum += std::stod(fields[static_cast<std::size_t>(i)]);
    EXPECT_EQ(std::stod(fields[5]), std::floor(sum / 7 * 2) / 2) << code;
  }
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(shares));
  const CSimBoard& industry = SimBoardsOf(market).OfClass(1).front();
  EXPECT_EQ(cache.GetVector(static_cast<int>(industry.id), "indusNewsTitle").size(), 2u);
  EXPECT_FALSE(cache.GetString(static_cast<int>(industry.id), "blockTrendInfo").empty());
  EXPECT_EQ(cache.GetTechTable(1).size(), 8u);  // 上证指数

  // The dot scores on the goods records.
  DiagnosisGradeMap().Build();
  // Every security gets a record, yet only the A shares may be counted as scored in the next
  // check.
  for (const CSimSecurity& s : market.Securities()) GoodsFindOrAdd(s.id);
  EXPECT_EQ(ApplyStockScores(rows), shares);
  for (const auto& [code, fields] : scoreRows) {
    // The rows carry codes while the goods table is keyed by id, hence the conversion.
    const CGoods* goods = GoodsFind(CodeToGoodsId(static_cast<std::uint32_t>(code)));
    ASSERT_NE(goods, nullptr);
    // The field holds hundredths: a score of 57.5 reads as 5750.
    EXPECT_EQ(goods->GetFieldValue(-8004), std::llround(std::stod(fields[5]) * 100));
    EXPECT_EQ(goods->GetGradeText(), fields[9]);
    EXPECT_GT(goods->GetGrade(), 0);
  }
  GoodsTable().Clear();
}

}  // namespace

#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/goods/SecurityId.h"
#include "net/protocol/WorkerThread.h"

class SddCache;

// The diagnosis score block of a goods record: eight scores, the grade's text (GBK, zero-ended)
// and number.
struct StockScoreBlock {
  double scores[8] = {};
  char gradeText[12] = {};
  std::int32_t grade = 0;
};

// One row of the dot-score list, "code,score 1,…,score 8,grade": its goods id (0 without a code)
// and its block. Missing fields count as empty, fields past the tenth are ignored; a score that is
// not finite or whose hundredfold leaves the 64-bit range is 0, the grade's text is cut to 11
// bytes on a whole character and its number is the grade table's (0 for a text not in it).
SecurityId ParseDotScoreRow(std::string_view row, StockScoreBlock& block);
// Copies each row's block into its goods record under the record's lock; rows without a record
// are skipped. Returns the records written.
int ApplyStockScores(const std::vector<std::string>& rows);

// The dot-score job: one pass over the cache's list per start. Started by the main window when a
// code list arrived and every five minutes.
class CMyThreadGetStockDotScores : public CWorkerThread {
 public:
  // The analysis cache the pass reads; null: none (the pass changes nothing).
  void SetCache(SddCache* cache) { m_cache.store(cache); }

 protected:
  int Run() override;

 private:
  std::atomic<SddCache*> m_cache{nullptr};
};

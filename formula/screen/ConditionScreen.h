#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/util/IdValueArray.h"
#include "formula/condition/IndConditionGroup.h"

class CGoods;

// What one scan screens: a combination of conditions (the working combination or a saved
// combined condition) or one condition. A scan works on copies of its own, so that the library
// and the dialog may change theirs meanwhile.
class CScreenCondition {
 public:
  CScreenCondition() = default;
  explicit CScreenCondition(const CIndConditionGroup& group) : m_bGroup(true), m_group(group) {}
  explicit CScreenCondition(const CIndCondition& condition) : m_single(condition) {}

  // The condition formulas, without the signals kept.
  void Build();
  // The hits of the stock over the date range (yyyymmdd, both 0: its last bar) into hits,
  // which are emptied first; non-zero when the stock passes.
  int Evaluate(CIdValueArray& hits, CGoods* goods, std::uint32_t from, std::uint32_t to);
  // The compiled lines go again.
  void Reset();

 private:
  bool m_bGroup = false;
  CIndConditionGroup m_group;
  CIndCondition m_single;
};

// The progress of a running scan as the dialog's timer reads it: the text under its lock, the
// maximum (stock count − 1) and the position (stocks done − 1) as atomics.
struct CScreenProgress {
  std::atomic<int> maximum{0};
  std::atomic<int> position{0};
  std::mutex textLock;
  std::string text;

  void Clear();
  std::string Text();
};

// "已完成30%, 选中数量:1, 选中比例:33.33%": done of count stocks, selected of them.
std::string ScreenProgressText(int done, int count, int selected);

// The result of a scan: the ids of the stocks that passed, in the order of the stocks scanned,
// and every hit once by (stock, first time), ascending.
struct CScreenResult {
  std::vector<std::uint32_t> ids;
  CIdValueArray hits;
  bool complete = false;  // every stock was scanned
};

// Screens the stocks (null entries are passed over without progress) on `workers` threads, each
// with its own copy of the condition built for the run and reset after it; ids, hits and
// progress come out as one worker gives them. Stops between stocks once stop is set.
CScreenResult RunConditionScreen(const CScreenCondition& condition, const std::vector<CGoods*>& stocks,
                                 std::uint32_t from, std::uint32_t to, const std::atomic<bool>* stop = nullptr,
                                 CScreenProgress* progress = nullptr, int workers = 1);

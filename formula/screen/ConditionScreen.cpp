/*
 * Screens a list of stocks with one condition, on one or several threads, and gathers the stocks
 * that pass together with their hits. RunConditionScreen gives each worker its own copy of the
 * condition. The workers draw stock indices from a shared counter and store each outcome in the
 * slot of that index. Merge reads the slots once the workers are done, so the result follows the
 * order of the stocks and not the timing of the threads.
 */
#include "formula/screen/ConditionScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>

#include "core/goods/Goods.h"

void CScreenCondition::Build() {
  if (m_bGroup)
    m_group.BuildConditionFormulas(false);
  else
    m_single.BuildConditionFormula(false);
}

int CScreenCondition::Evaluate(CIdValueArray& hits, CGoods* goods, std::uint32_t from, std::uint32_t to) {
  hits.RemoveAll();
  return m_bGroup ? m_group.Evaluate(hits, goods, from, to) : m_single.Evaluate(hits, goods, from, to);
}

void CScreenCondition::Reset() {
  if (m_bGroup)
    m_group.ResetExpressions();
  else
    m_single.ResetExpressions();
}

void CScreenProgress::Clear() {
  maximum = 0;
  position = 0;
  std::lock_guard guard(textLock);
  text.clear();
}

std::string CScreenProgress::Text() {
  std::lock_guard guard(textLock);
  return text;
}

// The selected share is taken of the stocks done, not of count, so it can fall as well as rise
// during a scan. Count raises m_done before it calls here, so neither divisor is zero.
std::string ScreenProgressText(int done, int count, int selected) {
  return fmt::format("已完成{:.0f}%, 选中数量:{}, 选中比例:{:.2f}%", done * 100.0 / count, selected,
                     selected * 100.0 / done);
}

namespace {

// One stock's outcome, kept until the scan merges them in the stocks' order.
struct StockOutcome {
  bool passed = false;
  std::vector<CIdValueRecord> hits;
};

class CScreenRun {
 public:
  CScreenRun(const std::vector<CGoods*>& stocks, std::uint32_t from, std::uint32_t to, const std::atomic<bool>* stop,
             CScreenProgress* progress)
      : m_stocks(stocks), m_from(from), m_to(to), m_stop(stop), m_progress(progress), m_outcomes(stocks.size()) {}

  void Work(CScreenCondition& condition) {
    condition.Build();
    CIdValueArray hits;
    const int count = static_cast<int>(m_stocks.size());
    for (;;) {
      // Hands each index to exactly one worker; past the end, every worker draws one index too
      // many and leaves.
      const int i = m_next.fetch_add(1);
      if (i >= count) break;
      // Tested after the end of the list, so a stop set once all stocks are handed out does not
      // mark the result incomplete.
      if (m_stop != nullptr && m_stop->load()) {
        m_halted = true;
        break;
      }
      CGoods* goods = m_stocks[static_cast<std::size_t>(i)];
      if (goods == nullptr) {
        // A null entry counts as done, so later percentages include it, but its slot stays not
        // passed and Merge skips it.
        Count(false, false);
        continue;
      }
      // Needs no lock: the vector has its full size from the constructor, and only the worker that
      // drew i touches slot i.
      StockOutcome& outcome = m_outcomes[static_cast<std::size_t>(i)];
      if (condition.Evaluate(hits, goods, m_from, m_to) != 0) {
        outcome.passed = true;
        outcome.hits = hits.Items();
      }
      Count(true, outcome.passed);
    }
    condition.Reset();
  }

  // The hits in the stocks' order, sorted at once: inserted in that order, each would go to its
  // place and the first of two equal ones stay, whatever the order of the stocks.
  CScreenResult Merge() const {
    CScreenResult result;
    std::vector<CIdValueRecord> hits;
    for (std::size_t i = 0; i < m_stocks.size(); ++i) {
      const StockOutcome& outcome = m_outcomes[i];
      if (!outcome.passed) continue;
      result.ids.push_back(m_stocks[i]->GetId());
      hits.insert(hits.end(), outcome.hits.begin(), outcome.hits.end());
    }
    std::stable_sort(hits.begin(), hits.end(), CompareIdValueLess);
    for (const CIdValueRecord& hit : hits) result.hits.InsertSorted(hit);
    result.complete = !m_halted;
    return result;
  }

 private:
  // A stock done: with shown, the progress text and position tell it.
  void Count(bool shown, bool passed) {
    // Held while the text is written too, so progress never steps back. The lock order is
    // m_countLock, then textLock; Clear and Text take only the latter.
    std::lock_guard guard(m_countLock);
    ++m_done;
    if (passed) ++m_selected;
    if (!shown || m_progress == nullptr) return;
    {
      std::lock_guard text(m_progress->textLock);
      m_progress->text = ScreenProgressText(m_done, static_cast<int>(m_stocks.size()), m_selected);
    }
    m_progress->position = m_done - 1;
  }

  // A reference, so the caller's list must stay unchanged until Merge has run.
  const std::vector<CGoods*>& m_stocks;
  const std::uint32_t m_from;
  const std::uint32_t m_to;
  const std::atomic<bool>* m_stop;
  CScreenProgress* m_progress;
  std::vector<StockOutcome> m_outcomes;
  std::atomic<int> m_next{0};
  std::atomic<bool> m_halted{false};
  std::mutex m_countLock;
  int m_done = 0;
  int m_selected = 0;
};

}  // namespace

CScreenResult RunConditionScreen(const CScreenCondition& condition, const std::vector<CGoods*>& stocks,
                                 std::uint32_t from, std::uint32_t to, const std::atomic<bool>* stop,
                                 CScreenProgress* progress, int workers) {
  if (progress != nullptr) progress->maximum = static_cast<int>(stocks.size()) - 1;
  CScreenRun run(stocks, from, to, stop, progress);
  // The inner max keeps the upper bound at 1 for an empty list, as clamp needs ordered bounds.
  // With 3 stocks, 8 workers become 3 and 0 becomes 1.
  workers = std::clamp(workers, 1, std::max(1, static_cast<int>(stocks.size())));
  // The copies are made here, one thread reading the condition.
  std::vector<CScreenCondition> copies(static_cast<std::size_t>(workers), condition);
  if (workers == 1) {
    run.Work(copies[0]);
  } else {
    std::vector<std::thread> threads;
    for (CScreenCondition& copy : copies) threads.emplace_back([&run, &copy] { run.Work(copy); });
    for (std::thread& t : threads) t.join();
  }
  return run.Merge();
}

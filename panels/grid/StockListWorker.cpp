// The computed columns of the quote grid: their worker's run, its start and stop, and how the
// rows and the board's order take the values.
#include <algorithm>
#include <memory>
#include <utility>

#include "core/goods/Goods.h"
#include "core/util/CrashDump.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/BarSeries.h"
#include "panels/grid/BlockStockList.h"
#include "panels/grid/IndicatorWorker.h"

// Must be called while the thread is idle, as Run works on these members without a lock.
// StartIndicatorThread ensures this by stopping the worker first.
void CIndicatorWorker::Prepare(HWND grid, std::vector<Job> jobs, std::vector<CGoods*> stocks) {
  m_hGrid = grid;
  m_jobs = std::move(jobs);
  m_stocks = std::move(stocks);
}

// Polls the stop event without waiting. Once seen, the stop is kept in the flag, so later calls
// answer without asking the event again.
bool CIndicatorWorker::Stopped() {
  if (m_stopFlag == 0 && m_stopEvent.Wait(0) == WAIT_OBJECT_0) m_stopFlag = 1;
  return m_stopFlag != 0;
}

int CIndicatorWorker::Run() {
  // Cleared so that the stop of an earlier run doesn't end this one at once.
  m_stopFlag = 0;
  return RunCrashGuarded([this] { return ComputeColumns(); });
}

// Empties the value list of each column first, then goes stock by stock through the jobs. A stop
// is noticed between two columns, so a stopped run leaves the lists partly filled.
int CIndicatorWorker::ComputeColumns() {
  m_nSeriesMade.store(0);
  bool work = false;
  for (Job& job : m_jobs) {
    if (Stopped()) break;
    {
      std::lock_guard lock(job.column->m_valueLock);
      job.column->m_values.clear();
    }
    if (job.kind == kColumnIndicator) job.line.Prepare();
    work = true;
  }
  // The bar series made for one stock, shared by the columns with the same period and multiplier:
  // three columns on period 4 and multiplier 1 need one series, not three.
  struct Series {
    std::int16_t period;
    std::int16_t multiplier;
    std::unique_ptr<CBarSeries> bars;
  };
  if (work && !Stopped()) {
    for (CGoods* goods : m_stocks) {
      if (Stopped()) break;
      std::vector<Series> series;
      for (Job& job : m_jobs) {
        if (Stopped()) break;
        CBoardValueItem item;
        item.id = goods->GetId();
        {
          // The stock's lock is held just for copying the time, not during the calculation.
          std::lock_guard guard(goods->lock);
          item.quoteTime = goods->quoteTime;
        }
        const bool indicator = job.kind == kColumnIndicator;
        const std::int16_t period = indicator ? job.line.m_nPeriod : 4;
        const std::int16_t multiplier = indicator ? job.line.m_nMultiplier : 1;
        auto it = std::find_if(series.begin(), series.end(),
                               [&](const Series& s) { return s.period == period && s.multiplier == multiplier; });
        if (it == series.end()) {
          auto made = CreateTempBarSeries(*goods, static_cast<std::uint16_t>(period), multiplier, 2);
          m_nSeriesMade.fetch_add(1);
          // A null series is kept as well, so that a failed attempt isn't repeated for the next
          // column. The iterator is set anew because push_back may move the elements.
          series.push_back({period, multiplier, std::move(made)});
          it = series.end() - 1;
        }
        if (it->bars != nullptr) {
          const auto& bars = it->bars->Display();
          const int count = static_cast<int>(bars.size());
          double value = 0;
          item.hasValue = indicator ? job.line.EvalLast(&value, goods, bars.data(), count)
                                    : job.interval.Compute(value, goods, bars.data(), count);
          if (item.hasValue) item.value = value;
        }
        job.column->StoreValue(item);
      }
    }
  }
  // Posting doesn't wait for the grid's thread, which may itself be waiting for this worker to
  // stop. A stopped run posts nothing.
  if (!Stopped() && m_hGrid != nullptr) PostMessage(m_hGrid, kMsgIndicatorDone);
  return 0;
}

// The old run ends first, since Prepare replaces the lists that it walks.
void CBlockStockList::StartIndicatorThread() {
  StopIndicatorThread();
  std::vector<CIndicatorWorker::Job> jobs;
  for (const auto& c : m_columns) {
    if (!c->IsComputed()) continue;
    jobs.push_back({c.get(), c->m_nKind, c->m_indLine, c->m_interval});
  }
  if (jobs.empty()) return;
  // A system board read before the code list arrived holds no stocks yet; the values are for the
  // stocks it holds now.
  if (m_board.members.empty()) LoadListBoard();
  // Noted before the run starts, so bars that arrive during it still count as new for
  // RestartForFetchedBars.
  m_nBarsSeen = LastFetchedBarsStored();
  if (m_pWorker == nullptr) m_pWorker = std::make_unique<CIndicatorWorker>();
  m_pWorker->Prepare(GetSafeHwnd(), std::move(jobs), m_board.members);
  m_pWorker->Start(THREAD_PRIORITY_LOWEST);
}

void CBlockStockList::StopIndicatorThread() {
  if (m_pWorker != nullptr) m_pWorker->Stop();
}

bool CBlockStockList::IsIndicatorThreadRunning() const { return m_pWorker != nullptr && !m_pWorker->IsIdle(); }

// New values can change the order of the stocks if the board is sorted by a computed column;
// otherwise refilling the rows is enough.
void CBlockStockList::OnIndicatorDone() {
  const int count = static_cast<int>(m_columns.size());
  if (m_board.sortField == kFieldComputed && m_nSortColumn >= 0 && m_nSortColumn < count) {
    OrderByColumnValues(*m_columns[static_cast<std::size_t>(m_nSortColumn)]);
  } else {
    FillRows();
  }
  RepaintList(false);
}

// Does nothing during a run and leaves m_nBarsSeen as it is, so a later call still finds the bars
// stored meanwhile. Otherwise it restarts when a listed stock got bars, or when the cache reports
// all as affected.
void CBlockStockList::RestartForFetchedBars() {
  if (IsIndicatorThreadRunning() || std::none_of(m_columns.begin(), m_columns.end(), [](const auto& c) {
        return c->IsComputed();
      })) {
    return;
  }
  bool all = false;
  const std::vector<SecurityId> ids = FetchedBarsStoredSince(m_nBarsSeen, all);
  const auto listed = [this](SecurityId id) {
    return std::any_of(m_board.members.begin(), m_board.members.end(),
                       [id](const CGoods* g) { return g != nullptr && g->GetId() == id; });
  };
  if (all || std::any_of(ids.begin(), ids.end(), listed)) StartIndicatorThread();
}

void CBlockStockList::OnQuotesChanged() { RestartForFetchedBars(); }

#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "formula/IndLineDesc.h"
#include "net/protocol/WorkerThread.h"
#include "panels/interval/IntervalStat.h"
#include "platform/ui/Wnd.h"

class CGoods;
class CGridEntry;

// Posted to the grid's window when a run of its computed columns completed.
inline constexpr UINT kMsgIndicatorDone = 0x80C8;

// The quote grid's computed-column worker: at the lowest priority it fills, for every stock of a
// copy of the board taken at start, the value list of each indicator and interval column from a
// temporary bar series per (period, multiplier). It computes on its own copies of the columns'
// indicator lines and touches a column only through its value lock; the grid stops and joins it
// before its columns, its board or the grid itself change.
class CIndicatorWorker : public CWorkerThread {
 public:
  struct Job {
    CGridEntry* column = nullptr;
    std::uint16_t kind = 0;
    CIndLineDesc line;
    CIntervalStat interval;
  };

  // What the next run computes and where it reports.
  void Prepare(HWND grid, std::vector<Job> jobs, std::vector<CGoods*> stocks);
  // Temporary bar series made by the last run.
  int SeriesMade() const { return m_nSeriesMade.load(); }

 protected:
  int Run() override;

 private:
  bool Stopped();
  int ComputeColumns();

  HWND m_hGrid = nullptr;
  std::vector<Job> m_jobs;
  std::vector<CGoods*> m_stocks;
  std::atomic<int> m_nSeriesMade{0};
};

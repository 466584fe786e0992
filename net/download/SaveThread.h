#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/goods/BarRecords.h"
#include "net/protocol/WorkerThread.h"

class CGoods;

// Codes of the processing's progress updates.
enum SaveUpdateCode : int {
  kSaveRefresh = 0,  // caption, range and position
  kSaveShow = 1,
  kSaveHide = 2,
  kSaveDone = 3,  // hide, and report when the job is complete
};

// One progress update, with its values.
struct SaveProgress {
  int code = kSaveRefresh;
  std::string caption;
  std::int32_t range = 1;
  std::int32_t position = 0;
};

// Where the processing reports; the progress dialog installs one that posts to itself.
class ISaveProgressSink {
 public:
  virtual ~ISaveProgressSink() = default;
  // Called on the worker thread.
  virtual void PostUpdate(const SaveProgress& update) = 0;
};

// The closing job's processing: the ten Temp files of the trading date into the goods records and
// the caches. Files already processed for the date are skipped.
class CSaveThread : public CWorkerThread {
 public:
  ~CSaveThread() override;
  void SetSink(ISaveProgressSink* sink) { m_sink = sink; }
  // The trading date of the next run (the market clock's when 0).
  void SetTradingDate(std::uint32_t date) { m_tradingDate = date; }

  // One file: 1 when all of its stocks went through.
  int ProcessFile(int index, std::uint32_t tradingDate);

 protected:
  int Run() override;

 private:
  void Post(int code);
  bool StopRequested(DWORD waitMs);

  ISaveProgressSink* m_sink = nullptr;
  std::uint32_t m_tradingDate = 0;
  SaveProgress m_progress;
};

CSaveThread& SaveThread();

// Bars of one resolution merged into N-minute bars of the record's market; each built bar is timed
// by the last source bar of its period.
void AggregateMinuteBars(const CGoods& goods, int minutes, const std::vector<CBarRecord>& source,
                         std::vector<CBarRecord>& out);

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "net/protocol/WorkerThread.h"
#include "watch/alarms/AlarmRecord.h"

class CAlarmCondition;
class CAlarmStore;
class CGoods;
struct AlarmStockEntry;

// A new hit on its way from the scan to the dialog.
struct CAlarmNotice {
  std::uint8_t beep = 0;
  std::uint8_t popUp = 0;
  CAlarmRecord record;
};

// How the scan waits between its passes; the program waits a minute, tests step it pass by pass.
class IAlarmScanPace {
 public:
  virtual ~IAlarmScanPace() = default;
  // After a pass: true to start the next, false when the stop event came first (the wait that
  // sees it consumes it).
  virtual bool WaitNextPass(CEvent& stop) = 0;
  // After each monitored stock the scan evaluated.
  virtual void StockDone() {}
};

// The minute from the end of one pass to the start of the next.
class CAlarmMinutePace : public IAlarmScanPace {
 public:
  static constexpr DWORD kPassInterval = 60000;
  bool WaitNextPass(CEvent& stop) override { return stop.Wait(kPassInterval) != WAIT_OBJECT_0; }
};

// What the scan hands its owner, from the scan thread: it only queues and posts.
class IAlarmScanOwner {
 public:
  virtual ~IAlarmScanOwner() = default;
  virtual void QueueNotice(const CAlarmNotice& notice) = 0;
  // scanRunning changed: the status bar's bell is drawn again.
  virtual void PostScanState() = 0;
  // The scan's last act before its thread ends.
  virtual void PostScanEnded() = 0;
};

// The scan of the formula alarms: every enabled condition on each of its stocks' newest bar, a
// pass after the other, each new hit a notice. It reads the store's conditions, which nobody
// changes while it runs, and writes only the stocks' states and dates, the hit counts and
// scanRunning. A stop takes effect before the next stock.
class CAlarmScan : public CWorkerThread {
 public:
  CAlarmScan(CAlarmStore& store, IAlarmScanOwner& owner) : m_store(store), m_owner(owner) {}
  ~CAlarmScan() override { Stop(); }

  // The wait between passes; null for the minute.
  void SetPace(IAlarmScanPace* pace) { m_pPace = pace; }
  // Whether a scan moved any stock's state or date since the conditions were loaded.
  bool StatesChanged() const { return m_statesChanged.load(); }
  void ClearStatesChanged() { m_statesChanged = false; }
  // The passes this run of the scan has ended.
  int PassCount() const { return m_passes.load(); }

 protected:
  int Run() override;

 private:
  // Compiles the enabled conditions among the first count; a combined condition takes the
  // library's copy of its name when there is one.
  void Prepare(std::size_t count);
  void Release(std::size_t count);
  // One pass over the first count conditions; false when a stop ended it.
  bool RunPass(std::size_t count);
  // One stock's evaluation and state change: the hit's kind, 0 for none.
  std::uint8_t Step(CAlarmCondition& condition, AlarmStockEntry& entry, CGoods& goods, std::int32_t today);
  // A plain or combined condition's change of state by whether it holds: kind 1 when it starts
  // to hold.
  std::uint8_t StepHolding(AlarmStockEntry& entry, bool holds, std::int32_t today, bool setDate);
  bool StopRequested();
  void SetState(AlarmStockEntry& entry, std::uint8_t state);
  void SetDate(AlarmStockEntry& entry, std::int32_t date);

  CAlarmStore& m_store;
  IAlarmScanOwner& m_owner;
  IAlarmScanPace* m_pPace = nullptr;
  CAlarmMinutePace m_minute;
  std::atomic<bool> m_statesChanged{false};
  std::atomic<int> m_passes{0};
};

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/goods/BarRecords.h"
#include "core/streams/Buffer.h"
#include "core/util/Locks.h"
#include "net/protocol/WorkerThread.h"

// One stock's downloaded bars for the import worker.
struct BarImportJob {
  std::uint8_t kind = 0;  // 1, 2, 3 the 1-, 5- and 30-minute periods, anything else day bars
  std::uint32_t id = 0;
  std::vector<CBarRecord> bars;
};

// Applies downloaded bars to the goods records off the user-interface thread, one job at a time
// in the order queued.
class CLockedWorker : public CWorkerThread {
 public:
  ~CLockedWorker() override;
  // A null job is ignored.
  void AppendItem(std::unique_ptr<BarImportJob> job);
  std::size_t QueuedCount();
  // Jobs applied so far (for the tests and the benchmark).
  std::uint64_t AppliedCount() const { return m_applied.load(); }
  // Whether every job appended so far is applied (a stock whose download carried no bars makes
  // none).
  bool AllApplied() const { return m_applied.load() == m_appended.load(); }

 protected:
  int Run() override;

 private:
  CRWLock m_lock;
  std::deque<std::unique_ptr<BarImportJob>> m_queue;
  std::atomic<std::uint64_t> m_applied{0};
  std::atomic<std::uint64_t> m_appended{0};
};

CLockedWorker& BarImportWorker();

// A 14-byte entry keyed by id and kind.
#pragma pack(push, 1)
struct HistoryEntry {
  std::uint32_t value = 0;
  std::uint32_t id = 0;
  std::uint16_t kind = 0;
  std::uint8_t data[4] = {};
};
#pragma pack(pop)
static_assert(sizeof(HistoryEntry) == 14);

// A sorted array of entries (order 1 ascending, 0 descending by id, then kind).
class CHistoryEntryArray {
 public:
  explicit CHistoryEntryArray(int order = 1) : m_order(order) {}

  int Find(const HistoryEntry& entry) const;
  // The index inserted at, or −1 when an entry with the same id and kind is held.
  int InsertSorted(const HistoryEntry& entry);
  int Append(const HistoryEntry& entry);

  std::size_t GetSize() const { return m_items.size(); }
  const HistoryEntry& operator[](std::size_t i) const { return m_items[i]; }
  HistoryEntry& operator[](std::size_t i) { return m_items[i]; }
  void RemoveAll() { m_items.clear(); }

  // The archive count (16 bits below 0xFFFF, else 0xFFFF and 32 bits), then the raw entries.
  void Write(CBuffer& buffer) const;
  void Read(CBuffer& buffer);

 private:
  // True when a sorts before b in the array's order.
  bool Before(const HistoryEntry& a, const HistoryEntry& b) const;
  static bool Equal(const HistoryEntry& a, const HistoryEntry& b) { return a.id == b.id && a.kind == b.kind; }

  int m_order;
  std::vector<HistoryEntry> m_items;
};

/*
 * Applies downloaded bars to the goods records on a worker thread, and keeps a sorted, streamable
 * array of history entries. AppendItem queues whole jobs; Run takes them from the front under the
 * lock but applies them outside it, so a long import does not block AppendItem. The entry array
 * takes no lock, and its searches rely on its items being in order.
 */
#include "net/download/LockedWorker.h"

#include <cstring>

#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "net/series/Feeders.h"

CLockedWorker::~CLockedWorker() { Stop(); }

CLockedWorker& BarImportWorker() {
  static CLockedWorker worker;
  return worker;
}

void CLockedWorker::AppendItem(std::unique_ptr<BarImportJob> job) {
  if (!job) return;
  // Counted before the job is queued; otherwise AllApplied could return true while this job still
  // waits.
  ++m_appended;
  m_lock.LockWrite();
  m_queue.push_back(std::move(job));
  m_lock.UnlockWrite();
}

std::size_t CLockedWorker::QueuedCount() {
  m_lock.LockWrite();
  const std::size_t n = m_queue.size();
  m_lock.UnlockWrite();
  return n;
}

int CLockedWorker::Run() {
  m_stopFlag = 0;
  for (;;) {
    if (m_stopEvent.Wait(0) == WAIT_OBJECT_0) {
      m_stopFlag = 1;
      return 0;
    }
    std::unique_ptr<BarImportJob> job;
    m_lock.LockWrite();
    const std::size_t n = m_queue.size();
    if (n > 0) {
      job = std::move(m_queue.front());
      m_queue.pop_front();
    }
    m_lock.UnlockWrite();
    if (job) {
      if (CGoods* goods = GoodsFind(job->id)) AddBars(*goods, job->kind, job->bars, false);
      // A job whose id has no record counts too, or AllApplied would stay false from then on.
      ++m_applied;
    }
    // With one job or none found, the loop waits up to a second on the stop event; with two or
    // more it takes the next at once.
    if (n <= 1 && m_stopEvent.Wait(1000) == WAIT_OBJECT_0) {
      m_stopFlag = 1;
      return 0;
    }
    if (m_stopFlag != 0) return 0;
  }
}

bool CHistoryEntryArray::Before(const HistoryEntry& a, const HistoryEntry& b) const {
  const std::uint32_t aid = a.id, bid = b.id;
  const std::uint16_t ak = a.kind, bk = b.kind;
  const bool less = aid != bid ? aid < bid : ak < bk;
  const bool greater = aid != bid ? aid > bid : ak > bk;
  return m_order == 1 ? less : greater;
}

int CHistoryEntryArray::Find(const HistoryEntry& entry) const {
  int low = 0;
  int high = static_cast<int>(m_items.size()) - 1;
  while (low <= high) {
    const int mid = (low + high) / 2;
    if (Equal(entry, m_items[mid])) return mid;
    if (Before(entry, m_items[mid])) {
      high = mid - 1;
    } else {
      low = mid + 1;
    }
  }
  return -1;
}

// Narrows a range whose ends lie on either side of the entry. With ascending ids 10, 20, 30, 40,
// inserting 25 moves low to 1, then high to 2; the ends are now neighbours, so it goes in at index
// 2.
int CHistoryEntryArray::InsertSorted(const HistoryEntry& entry) {
  if (m_items.empty()) {
    m_items.push_back(entry);
    return 0;
  }
  int low = 0;
  int high = static_cast<int>(m_items.size()) - 1;
  for (;;) {
    const int mid = (low + high) / 2;
    if (Equal(entry, m_items[low]) || Equal(entry, m_items[high]) || Equal(entry, m_items[mid])) return -1;
    if (Before(entry, m_items[low])) {
      m_items.insert(m_items.begin() + low, entry);
      return low;
    }
    if (Before(m_items[high], entry)) {
      m_items.insert(m_items.begin() + high + 1, entry);
      return high + 1;
    }
    // low < entry < high here, so the range holds at least two entries.
    if (high - low <= 1) {
      m_items.insert(m_items.begin() + high, entry);
      return high;
    }
    if (Before(entry, m_items[mid])) {
      high = mid;
    } else {
      low = mid;
    }
  }
}

// Places the entry without comparing it, so Find and InsertSorted work afterwards only if the
// caller appends in the array's order.
int CHistoryEntryArray::Append(const HistoryEntry& entry) {
  m_items.push_back(entry);
  return static_cast<int>(m_items.size()) - 1;
}

void CHistoryEntryArray::Write(CBuffer& buffer) const {
  const std::size_t n = m_items.size();
  if (n < 0xFFFF) {
    buffer.WriteShort(static_cast<std::uint16_t>(n));
  } else {
    buffer.WriteShort(0xFFFF);
    buffer.WriteInt(static_cast<std::uint32_t>(n));
  }
  if (n > 0) buffer.Write(m_items.data(), static_cast<std::uint32_t>(n * sizeof(HistoryEntry)));
}

void CHistoryEntryArray::Read(CBuffer& buffer) {
  std::uint32_t n = buffer.ReadShort();
  if (n == 0xFFFF) n = buffer.ReadInt();
  // Checked before allocating, and in 64 bits: a count of 306783379 entries would wrap to 10 bytes
  // in 32 bits and pass.
  if (std::uint64_t{n} * sizeof(HistoryEntry) > buffer.GetSize()) throw CStreamError(kStreamShortRead);
  std::vector<HistoryEntry> items(n);
  if (n > 0) buffer.Read(items.data(), static_cast<std::uint32_t>(n * sizeof(HistoryEntry)));
  // Replaced only after the read succeeded, so a stream error leaves the old entries in place.
  m_items = std::move(items);
}

/*
 * Implements two shared/exclusive locks. CEventRWLock keeps its gate closed for a whole exclusive
 * hold but just briefly while a reader enters or leaves; a second event stands for "no readers".
 * CRWLock passes writers and newly arriving readers through one critical section and records each
 * reading thread's depth in a table under a spin word, which is what allows re-entry and writing
 * while reading. Its unlocks must come from the thread that locked.
 */
#include "core/util/Locks.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/sys/Thread.h"

CEventRWLock::CEventRWLock() = default;
CEventRWLock::~CEventRWLock() = default;

DWORD CEventRWLock::LockExclusive(DWORD timeoutMs) {
  // Waits for both events together, so a waiting writer does not keep the gate from readers.
  return WaitForMultipleEvents({&m_gate, &m_noReaders}, true, timeoutMs);
}

void CEventRWLock::UnlockExclusive() { m_gate.SetEvent(); }

DWORD CEventRWLock::LockShared(DWORD timeoutMs) {
  DWORD r = m_gate.Wait(timeoutMs);
  if (r != WAIT_OBJECT_0) return r;
  // The count changes only with the gate held. The reset precedes reopening the gate, or a writer
  // could find both events set.
  if (m_readers.load() == 0) m_noReaders.ResetEvent();
  m_readers.fetch_add(1);
  m_gate.SetEvent();
  return r;
}

void CEventRWLock::UnlockShared() {
  m_gate.Wait(INFINITE);
  if (m_readers.fetch_sub(1) == 1) m_noReaders.SetEvent();
  m_gate.SetEvent();
}

namespace {
constexpr std::size_t kInitialReaders = 16;
constexpr std::size_t kReaderGrowth = 8;
}  // namespace

CRWLock::CRWLock() : m_table(kInitialReaders, ReaderEntry{0, 0}) {}

CRWLock::~CRWLock() {
  // Waits for every holder to leave before the members go.
  LockWrite();
  UnlockWrite();
}

int CRWLock::GetTableSize() const {
  TakeSpin();
  int n = static_cast<int>(m_table.size());
  ReleaseSpin();
  return n;
}

// The word holds the owner's thread id, 0 when free. It is not recursive: a second take by the
// same thread would spin forever.
void CRWLock::TakeSpin() const {
  const DWORD me = GetCurrentThreadId();
  for (;;) {
    DWORD expected = 0;
    if (m_spin.compare_exchange_weak(expected, me, std::memory_order_acquire)) return;
    Sleep(0);
  }
}

CRWLock::ReaderEntry* CRWLock::FindEntry(DWORD threadId) {
  auto it = std::find_if(m_table.begin(), m_table.end(), [&](const ReaderEntry& e) { return e.threadId == threadId; });
  return it == m_table.end() ? nullptr : &*it;
}

bool CRWLock::OnlyReaderIs(DWORD threadId) const {
  return std::all_of(m_table.begin(), m_table.end(),
                     [&](const ReaderEntry& e) { return e.threadId == 0 || e.threadId == threadId; });
}

void CRWLock::LockWrite() {
  m_writerSection.Lock();
  if (!m_writing.load()) {
    const DWORD me = GetCurrentThreadId();
    // Tells UnlockRead whose own reads to disregard when it decides whether to wake the writer.
    m_waitingWriter.store(me);
    // Holding the section keeps new readers out; the readers in the table leave one by one.
    // The event is reset before each look so that a reader leaving in between is not missed.
    for (;;) {
      m_noReaders.ResetEvent();
      TakeSpin();
      bool clear = OnlyReaderIs(me);
      ReleaseSpin();
      if (clear) break;
      m_noReaders.Wait(INFINITE);
    }
    // A writer that already reads at depth 2 puts 2 aside and counts its writes from 0; the last
    // UnlockWrite restores the 2, matching its table entry.
    m_savedCount = m_count.exchange(0);
    m_waitingWriter.store(0);
    m_writing.store(1);
  }
  m_count.fetch_add(1);
}

void CRWLock::UnlockWrite() {
  if (m_count.fetch_sub(1) == 1) {
    m_count.store(m_savedCount);
    m_savedCount = 0;
    m_writing.store(0);
  }
  m_writerSection.Unlock();
}

void CRWLock::LockRead() {
  const DWORD me = GetCurrentThreadId();
  TakeSpin();
  // A thread already in the table must not wait for the section: a writer may hold it while
  // waiting for this very thread to leave.
  if (ReaderEntry* e = FindEntry(me)) {
    if (!m_writing.load()) {
      m_count.fetch_add(1);
      ++e->depth;
    }
    ReleaseSpin();
    return;
  }
  ReleaseSpin();

  m_writerSection.Lock();
  if (!m_writing.load()) {
    if (m_count.fetch_add(1) == 0) m_noReaders.ResetEvent();
    TakeSpin();
    if (ReaderEntry* e = FindEntry(me)) {
      ++e->depth;
    } else {
      ReaderEntry* free = FindEntry(0);
      // A full table of 16 grows to 24, and the new reader takes index 16.
      if (free == nullptr) {
        std::size_t first = m_table.size();
        m_table.resize(first + kReaderGrowth, ReaderEntry{0, 0});
        free = &m_table[first];
      }
      *free = ReaderEntry{me, 1};
    }
    ReleaseSpin();
  }
  m_writerSection.Unlock();
}

void CRWLock::UnlockRead() {
  // Reads taken inside a write were not counted, so there is nothing to undo.
  if (m_writing.load()) return;
  const DWORD me = GetCurrentThreadId();
  TakeSpin();
  // The count drops before the entry is freed, so a writer that sees the table clear also sees
  // the count without this read.
  int left = m_count.fetch_sub(1) - 1;
  if (ReaderEntry* e = FindEntry(me)) {
    if (--e->depth <= 0) *e = ReaderEntry{0, 0};
  }
  DWORD writer = m_waitingWriter.load();
  // A waiting writer that also reads keeps the count above 0, so the table is checked as well.
  bool wake = left == 0 || (writer != 0 && OnlyReaderIs(writer));
  ReleaseSpin();
  if (wake) m_noReaders.SetEvent();
}

#include "core/util/Locks.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/sys/Thread.h"

CEventRWLock::CEventRWLock() = default;
CEventRWLock::~CEventRWLock() = default;

DWORD CEventRWLock::LockExclusive(DWORD timeoutMs) {
  return WaitForMultipleEvents({&gate_, &noReaders_}, true, timeoutMs);
}

void CEventRWLock::UnlockExclusive() { gate_.SetEvent(); }

DWORD CEventRWLock::LockShared(DWORD timeoutMs) {
  DWORD r = gate_.Wait(timeoutMs);
  if (r != WAIT_OBJECT_0) return r;
  if (readers_.load() == 0) noReaders_.ResetEvent();
  readers_.fetch_add(1);
  gate_.SetEvent();
  return r;
}

void CEventRWLock::UnlockShared() {
  gate_.Wait(INFINITE);
  if (readers_.fetch_sub(1) == 1) noReaders_.SetEvent();
  gate_.SetEvent();
}

namespace {
constexpr std::size_t kInitialReaders = 16;
constexpr std::size_t kReaderGrowth = 8;
}  // namespace

CRWLock::CRWLock() : table_(kInitialReaders, ReaderEntry{0, 0}) {}

CRWLock::~CRWLock() {
  // Waits for every holder to leave before the members go.
  LockWrite();
  UnlockWrite();
}

int CRWLock::GetTableSize() const {
  TakeSpin();
  int n = static_cast<int>(table_.size());
  ReleaseSpin();
  return n;
}

void CRWLock::TakeSpin() const {
  const DWORD me = GetCurrentThreadId();
  for (;;) {
    DWORD expected = 0;
    if (spin_.compare_exchange_weak(expected, me, std::memory_order_acquire)) return;
    Sleep(0);
  }
}

CRWLock::ReaderEntry* CRWLock::FindEntry(DWORD threadId) {
  auto it = std::find_if(table_.begin(), table_.end(), [&](const ReaderEntry& e) { return e.threadId == threadId; });
  return it == table_.end() ? nullptr : &*it;
}

bool CRWLock::OnlyReaderIs(DWORD threadId) const {
  return std::all_of(table_.begin(), table_.end(),
                     [&](const ReaderEntry& e) { return e.threadId == 0 || e.threadId == threadId; });
}

void CRWLock::LockWrite() {
  writerSection_.Lock();
  if (!writing_.load()) {
    const DWORD me = GetCurrentThreadId();
    waitingWriter_.store(me);
    // Holding the section keeps new readers out; the readers in the table leave one by one.
    // The event is reset before each look so that a reader leaving in between is not missed.
    for (;;) {
      noReaders_.ResetEvent();
      TakeSpin();
      bool clear = OnlyReaderIs(me);
      ReleaseSpin();
      if (clear) break;
      noReaders_.Wait(INFINITE);
    }
    savedCount_ = count_.exchange(0);
    waitingWriter_.store(0);
    writing_.store(1);
  }
  count_.fetch_add(1);
}

void CRWLock::UnlockWrite() {
  if (count_.fetch_sub(1) == 1) {
    count_.store(savedCount_);
    savedCount_ = 0;
    writing_.store(0);
  }
  writerSection_.Unlock();
}

void CRWLock::LockRead() {
  const DWORD me = GetCurrentThreadId();
  TakeSpin();
  if (ReaderEntry* e = FindEntry(me)) {
    if (!writing_.load()) {
      count_.fetch_add(1);
      ++e->depth;
    }
    ReleaseSpin();
    return;
  }
  ReleaseSpin();

  writerSection_.Lock();
  if (!writing_.load()) {
    if (count_.fetch_add(1) == 0) noReaders_.ResetEvent();
    TakeSpin();
    if (ReaderEntry* e = FindEntry(me)) {
      ++e->depth;
    } else {
      ReaderEntry* free = FindEntry(0);
      if (free == nullptr) {
        std::size_t first = table_.size();
        table_.resize(first + kReaderGrowth, ReaderEntry{0, 0});
        free = &table_[first];
      }
      *free = ReaderEntry{me, 1};
    }
    ReleaseSpin();
  }
  writerSection_.Unlock();
}

void CRWLock::UnlockRead() {
  if (writing_.load()) return;
  const DWORD me = GetCurrentThreadId();
  TakeSpin();
  // The count drops before the entry is freed, so a writer that sees the table clear also sees
  // the count without this read.
  int left = count_.fetch_sub(1) - 1;
  if (ReaderEntry* e = FindEntry(me)) {
    if (--e->depth <= 0) *e = ReaderEntry{0, 0};
  }
  DWORD writer = waitingWriter_.load();
  bool wake = left == 0 || (writer != 0 && OnlyReaderIs(writer));
  ReleaseSpin();
  if (wake) noReaders_.SetEvent();
}

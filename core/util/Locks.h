#pragma once

#include <atomic>
#include <vector>

#include "platform/base/Types.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/Event.h"

// A shared/exclusive lock made of two events. Not re-entrant in either mode; readers take
// precedence over a waiting writer.
class CEventRWLock {
 public:
  CEventRWLock();
  virtual ~CEventRWLock();
  CEventRWLock(const CEventRWLock&) = delete;
  CEventRWLock& operator=(const CEventRWLock&) = delete;

  // WAIT_OBJECT_0 once held, WAIT_TIMEOUT when the time-out (ms) passed first.
  DWORD LockExclusive(DWORD timeoutMs = INFINITE);
  void UnlockExclusive();
  DWORD LockShared(DWORD timeoutMs = INFINITE);
  void UnlockShared();

  int GetReaderCount() const { return readers_.load(); }

 private:
  CEvent gate_{false, true};
  CEvent noReaders_{true, true};
  std::atomic<int> readers_{0};
};

// A shared/exclusive lock, recursive for readers and writers; a thread that reads may take the
// write lock, and a thread that already reads enters again with only a spin.
class CRWLock {
 public:
  CRWLock();
  virtual ~CRWLock();
  CRWLock(const CRWLock&) = delete;
  CRWLock& operator=(const CRWLock&) = delete;

  void LockWrite();
  void UnlockWrite();
  void LockRead();
  void UnlockRead();

  int GetTableSize() const;

 private:
  struct ReaderEntry {
    DWORD threadId;
    int depth;
  };

  void TakeSpin() const;
  void ReleaseSpin() const { spin_.store(0, std::memory_order_release); }
  // Under the spin word.
  ReaderEntry* FindEntry(DWORD threadId);
  bool OnlyReaderIs(DWORD threadId) const;

  CCriticalSection writerSection_;
  CEvent noReaders_{true, true};
  std::atomic<int> count_{0};
  int savedCount_ = 0;
  std::atomic<DWORD> waitingWriter_{0};
  mutable std::atomic<DWORD> spin_{0};
  std::atomic<int> writing_{0};
  std::vector<ReaderEntry> table_;
};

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

  int GetReaderCount() const { return m_readers.load(); }

 private:
  CEvent m_gate{false, true};
  CEvent m_noReaders{true, true};
  std::atomic<int> m_readers{0};
};

// Holds a CEventRWLock shared, or exclusive, for a scope (waiting as long as it takes).
class CSharedLockScope {
 public:
  explicit CSharedLockScope(CEventRWLock& lock) : m_lock(lock) { m_lock.LockShared(); }
  ~CSharedLockScope() { m_lock.UnlockShared(); }
  CSharedLockScope(const CSharedLockScope&) = delete;
  CSharedLockScope& operator=(const CSharedLockScope&) = delete;

 private:
  CEventRWLock& m_lock;
};
class CExclusiveLockScope {
 public:
  explicit CExclusiveLockScope(CEventRWLock& lock) : m_lock(lock) { m_lock.LockExclusive(); }
  ~CExclusiveLockScope() { m_lock.UnlockExclusive(); }
  CExclusiveLockScope(const CExclusiveLockScope&) = delete;
  CExclusiveLockScope& operator=(const CExclusiveLockScope&) = delete;

 private:
  CEventRWLock& m_lock;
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
  void ReleaseSpin() const { m_spin.store(0, std::memory_order_release); }
  // Under the spin word.
  ReaderEntry* FindEntry(DWORD threadId);
  bool OnlyReaderIs(DWORD threadId) const;

  CCriticalSection m_writerSection;
  CEvent m_noReaders{true, true};
  std::atomic<int> m_count{0};
  int m_savedCount = 0;
  std::atomic<DWORD> m_waitingWriter{0};
  mutable std::atomic<DWORD> m_spin{0};
  std::atomic<int> m_writing{0};
  std::vector<ReaderEntry> m_table;
};

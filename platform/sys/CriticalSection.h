#pragma once

#include <mutex>

// A recursive lock: the thread that holds it may enter again and leaves as often as it entered.
// lock()/unlock() let std::lock_guard and std::unique_lock hold it.
class CCriticalSection {
 public:
  CCriticalSection() = default;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  void Lock() { m_mutex.lock(); }
  bool TryLock() { return m_mutex.try_lock(); }
  void Unlock() { m_mutex.unlock(); }

  void lock() { Lock(); }
  bool try_lock() { return TryLock(); }
  void unlock() { Unlock(); }

 private:
  std::recursive_mutex m_mutex;
};

#pragma once

#include <mutex>

// A recursive lock: the thread that holds it may enter again and leaves as often as it entered.
// lock()/unlock() let std::lock_guard and std::unique_lock hold it.
class CCriticalSection {
 public:
  CCriticalSection() = default;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  void Lock() { mutex_.lock(); }
  bool TryLock() { return mutex_.try_lock(); }
  void Unlock() { mutex_.unlock(); }

  void lock() { Lock(); }
  bool try_lock() { return TryLock(); }
  void unlock() { Unlock(); }

 private:
  std::recursive_mutex mutex_;
};

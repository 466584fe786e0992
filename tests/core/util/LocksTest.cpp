#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>
#include <vector>

#include "core/util/Locks.h"
#include "platform/base/Clock.h"

namespace {

// Runs fn on a thread and reports whether it has finished; used to show that a lock call blocks.
class Background {
 public:
  template <typename Fn>
  explicit Background(Fn fn) : m_thread([this, fn] { fn(); m_done = true; }) {}
  ~Background() { m_thread.join(); }
  bool Done() const { return m_done; }
  // True when the call finishes within the time; a blocked call stays false.
  bool WaitDone(int ms = 60000) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_done && std::chrono::steady_clock::now() < end) Sleep(1);
    return m_done;
  }

 private:
  std::atomic<bool> m_done{false};
  std::thread m_thread;
};

constexpr int kSettleMs = 60;

}  // namespace

TEST(CRWLock, ReaderTakesWriteAloneAndKeepsItsRead) {
  CRWLock lock;
  lock.LockRead();
  lock.LockWrite();  // no other reader: returns at once
  lock.UnlockWrite();
  {
    Background writer([&] { lock.LockWrite(); lock.UnlockWrite(); });
    Sleep(kSettleMs);
    EXPECT_FALSE(writer.Done()) << "the read must still be held after UnlockWrite";
    lock.UnlockRead();
    EXPECT_TRUE(writer.WaitDone());
  }
}

TEST(CRWLock, ReadInsideWriteIsFree) {
  CRWLock lock;
  lock.LockWrite();
  lock.LockRead();
  lock.LockRead();
  lock.UnlockRead();
  lock.UnlockRead();
  lock.LockWrite();  // recursive write
  lock.UnlockWrite();
  lock.UnlockWrite();
  Background writer([&] { lock.LockWrite(); lock.UnlockWrite(); });
  EXPECT_TRUE(writer.WaitDone()) << "reads taken inside the write must leave nothing behind";
}

TEST(CRWLock, ManyReadersGrowTheTable) {
  CRWLock lock;
  EXPECT_EQ(lock.GetTableSize(), 16);
  constexpr int kReaders = 17;
  std::barrier holding(kReaders + 1);
  std::barrier release(kReaders + 1);
  std::vector<std::thread> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.emplace_back([&] {
      lock.LockRead();
      holding.arrive_and_wait();
      release.arrive_and_wait();
      lock.UnlockRead();
    });
  }
  holding.arrive_and_wait();
  EXPECT_EQ(lock.GetTableSize(), 24);
  release.arrive_and_wait();
  for (auto& t : readers) t.join();
  Background writer([&] { lock.LockWrite(); lock.UnlockWrite(); });
  EXPECT_TRUE(writer.WaitDone());
}

TEST(CRWLock, WaitingWriterReleasedByLastUnlockRead) {
  for (bool writerAlsoReads : {false, true}) {
    SCOPED_TRACE(writerAlsoReads ? "writer holds reads" : "plain writer");
    CRWLock lock;
    std::atomic<int> stage{0};
    std::thread reader([&] {
      lock.LockRead();
      lock.LockRead();
      stage = 1;
      while (stage < 2) Sleep(1);
      lock.UnlockRead();
      stage = 3;
      while (stage < 4) Sleep(1);
      lock.UnlockRead();
    });
    while (stage < 1) Sleep(1);
    std::atomic<bool> writing{false};
    std::thread writer([&] {
      if (writerAlsoReads) lock.LockRead();
      lock.LockWrite();
      writing = true;
      lock.UnlockWrite();
      if (writerAlsoReads) lock.UnlockRead();
    });
    Sleep(kSettleMs);
    EXPECT_FALSE(writing);
    stage = 2;
    while (stage < 3) Sleep(1);
    Sleep(kSettleMs);
    EXPECT_FALSE(writing) << "one read is still held";
    stage = 4;
    reader.join();
    writer.join();
    EXPECT_TRUE(writing);
  }
}

TEST(CRWLock, WritersExcludeEveryone) {
  CRWLock lock;
  // Only the lock guards the value; readers must never see a writer's half-done update. (A read
  // is upgraded only when no other thread may write: two such threads would wait for each other.)
  std::atomic<long> value{0};  // read-modify-write in two steps: lost updates show
  std::atomic<bool> torn{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        if (t % 2 == 0) {
          lock.LockWrite();
          lock.LockWrite();  // recursive write
          value.store(value.load() + 1);
          lock.UnlockWrite();
          value.store(value.load() + 1);
          lock.UnlockWrite();
        } else {
          lock.LockRead();
          lock.LockRead();  // recursive read
          if (value % 2 != 0) torn = true;
          lock.UnlockRead();
          lock.UnlockRead();
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_FALSE(torn);
  EXPECT_EQ(value, 3 * 2000 * 2);
}

TEST(CEventRWLock, SharedWithTimeoutWhileExclusiveHeld) {
  CEventRWLock lock;
  ASSERT_EQ(lock.LockExclusive(INFINITE), WAIT_OBJECT_0);
  DWORD result = 0;
  std::thread reader([&] { result = lock.LockShared(50); });
  reader.join();
  EXPECT_EQ(result, WAIT_TIMEOUT);
  EXPECT_EQ(lock.GetReaderCount(), 0);
  lock.UnlockExclusive();
  EXPECT_EQ(lock.LockShared(0), WAIT_OBJECT_0);
  EXPECT_EQ(lock.GetReaderCount(), 1);
  lock.UnlockShared();
}

TEST(CEventRWLock, ExclusiveWaitsForReaders) {
  CEventRWLock lock;
  lock.LockShared();
  std::thread second([&] { lock.LockShared(); });  // readers share
  second.join();
  EXPECT_EQ(lock.GetReaderCount(), 2);
  EXPECT_EQ(lock.LockExclusive(30), WAIT_TIMEOUT);
  lock.UnlockShared();
  {
    Background writer([&] { EXPECT_EQ(lock.LockExclusive(INFINITE), WAIT_OBJECT_0); });
    Sleep(kSettleMs);
    EXPECT_FALSE(writer.Done());
    lock.UnlockShared();
    EXPECT_TRUE(writer.WaitDone());
  }
  EXPECT_EQ(lock.LockShared(20), WAIT_TIMEOUT);
  lock.UnlockExclusive();
}

TEST(CEventRWLock, ReadersAndWritersUnderLoad) {
  CEventRWLock lock;
  std::atomic<long> value{0};  // read-modify-write in two steps: lost updates show
  std::atomic<bool> torn{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 1000; ++i) {
        if (t < 2) {
          lock.LockExclusive();
          value.store(value.load() + 1);
          value.store(value.load() + 1);
          lock.UnlockExclusive();
        } else {
          lock.LockShared();
          if (value % 2 != 0) torn = true;
          lock.UnlockShared();
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_FALSE(torn);
  EXPECT_EQ(value, 4000);
}

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "net/protocol/WorkerThread.h"
#include "platform/base/Clock.h"

namespace {

// Runs until its stop event is seen (or returns at once when told to), counting what happened.
class Worker : public CWorkerThread {
 public:
  explicit Worker(bool returnAtOnce = false) : m_returnAtOnce(returnAtOnce) {}
  ~Worker() override { Stop(); }

  std::atomic<int> starts{0}, runs{0}, ends{0}, stopsSeen{0};
  std::atomic<int> firstWaitResult{-1};

  void SignalStopEventDirectly() { m_stopEvent.SetEvent(); }

 protected:
  void OnStart() override { ++starts; }
  void OnEnd() override { ++ends; }
  int Run() override {
    ++runs;
    if (m_returnAtOnce) return 7;
    firstWaitResult = static_cast<int>(m_stopEvent.Wait(100));
    if (firstWaitResult == static_cast<int>(WAIT_OBJECT_0)) {
      m_stopFlag = 1;
    } else {
      while (m_stopEvent.Wait(1) == WAIT_TIMEOUT) {
      }
      m_stopFlag = 1;
    }
    ++stopsSeen;
    return 3;
  }

 private:
  bool m_returnAtOnce;
};

}  // namespace

TEST(CWorkerThread, StopWhenNeverStartedReturnsAtOnce) {
  Worker w;
  auto t0 = std::chrono::steady_clock::now();
  w.Stop();
  w.Signal();
  // Nothing to wait for: far below any time-out a wait for a thread would take, however busy the machine.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_TRUE(w.IsIdle());
  EXPECT_EQ(w.runs, 0);
}

TEST(CWorkerThread, StopAfterRunReturnedReturnsAtOnce) {
  Worker w(true);
  ASSERT_TRUE(w.Start());
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!w.IsIdle() && std::chrono::steady_clock::now() < end) Sleep(1);
  ASSERT_TRUE(w.IsIdle());
  w.Stop();
  EXPECT_EQ(w.GetExitCode(), 7);
  EXPECT_EQ(w.starts, 1);
  EXPECT_EQ(w.ends, 1);
  ASSERT_TRUE(w.Start());  // may run again after it ended
  w.Stop();
  EXPECT_EQ(w.runs, 2);
}

TEST(CWorkerThread, StopRightAfterStartJoinsTheNewThread) {
  for (int i = 0; i < 200; ++i) {
    Worker w;
    ASSERT_TRUE(w.Start());
    EXPECT_FALSE(w.IsIdle()) << "busy from the moment Start returns";
    EXPECT_FALSE(w.Start()) << "a running worker is never started twice";
    w.Stop();
    ASSERT_TRUE(w.IsIdle());
    ASSERT_EQ(w.runs, 1);
    ASSERT_EQ(w.ends, 1) << "Stop returned before the thread ended";
    ASSERT_EQ(w.GetExitCode(), 3);
  }
}

TEST(CWorkerThread, SignalThenStartBeginsWithTheStopEventReset) {
  Worker w;
  w.Signal();  // idle: nothing happens
  w.SignalStopEventDirectly();
  ASSERT_TRUE(w.Start());
  // Running from the moment Start returns: the run's first wait finds the signal, whether it came
  // before that wait began or during it.
  w.Signal();
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!w.IsIdle() && std::chrono::steady_clock::now() < end) Sleep(1);
  EXPECT_TRUE(w.IsIdle());
  w.Stop();
  EXPECT_EQ(w.stopsSeen, 1);
  EXPECT_EQ(w.firstWaitResult, static_cast<int>(WAIT_OBJECT_0)) << "signal while running reaches the run";

  Worker late;
  late.SignalStopEventDirectly();  // a stop left over from before the start
  ASSERT_TRUE(late.Start());
  // The stop comes only once the run's first wait has ended: with the old stop left it ends at
  // once, with the event reset by its time-out.
  end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (late.firstWaitResult == -1 && std::chrono::steady_clock::now() < end) Sleep(1);
  EXPECT_FALSE(late.IsIdle());
  late.Stop();
  EXPECT_EQ(late.firstWaitResult, static_cast<int>(WAIT_TIMEOUT)) << "Start must reset the stop event";
}

/*
 * Exercises events, waits on several events, the critical section and thread ids with real threads
 * and a forked child. A wait of 0 serves as a probe of an event's state, but on an auto-reset
 * event it also takes the signal, so the order of the probes matters. Helper threads sleep briefly
 * before they signal, so that the main thread is normally waiting by then.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"

TEST(CEvent, ManualStaysSignalledAutoIsConsumed) {
  CEvent manual(true, false);
  EXPECT_EQ(manual.Wait(0), WAIT_TIMEOUT);
  manual.SetEvent();
  EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
  manual.ResetEvent();
  EXPECT_EQ(manual.Wait(0), WAIT_TIMEOUT);

  CEvent autoReset(false, true);
  EXPECT_EQ(autoReset.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(autoReset.Wait(0), WAIT_TIMEOUT);
}

TEST(CEvent, WaitTimesOutAndIsReleasedFromAnotherThread) {
  CEvent e;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(e.Wait(40), WAIT_TIMEOUT);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));

  std::thread setter([&] { Sleep(20); e.SetEvent(); });
  EXPECT_EQ(e.Wait(INFINITE), WAIT_OBJECT_0);
  setter.join();
}

TEST(CEvent, AutoResetReleasesOneWaiterPerSignal) {
  // Built without arguments, an event is auto-reset and not signalled, which this test depends on.
  CEvent e;
  std::atomic<int> released{0};
  std::thread a([&] {
    if (e.Wait(INFINITE) == WAIT_OBJECT_0) ++released;
  });
  std::thread b([&] {
    if (e.Wait(INFINITE) == WAIT_OBJECT_0) ++released;
  });
  Sleep(30);  // most likely both wait by now; a signal that comes first stays for the first waiter
  e.SetEvent();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (released == 0 && std::chrono::steady_clock::now() < end) Sleep(1);
  EXPECT_EQ(released, 1);
  Sleep(30);
  EXPECT_EQ(released, 1) << "one signal released both";
  // The other waiter goes with the next signal.
  e.SetEvent();
  while (released < 2 && std::chrono::steady_clock::now() < end) Sleep(1);
  EXPECT_EQ(released, 2);
  // Entered only if the second waiter is still blocked at the deadline; it signals until both are
  // out, as the joins below would otherwise hang.
  while (released < 2) {
    e.SetEvent();
    Sleep(1);
  }
  a.join();
  b.join();
}

TEST(WaitForMultipleEvents, AnyReportsTheFirstSignalled) {
  CEvent a, b(true, false);
  EXPECT_EQ(WaitForMultipleEvents({&a, &b}, false, 0), WAIT_TIMEOUT);
  b.SetEvent();
  // The result carries the position in the list: b is at index 1.
  EXPECT_EQ(WaitForMultipleEvents({&a, &b}, false, 0), WAIT_OBJECT_0 + 1);
  std::thread setter([&] { Sleep(20); a.SetEvent(); });
  // b is manual-reset and would still be set, ending the next wait at once with index 1 instead of
  // a's 0.
  b.ResetEvent();
  EXPECT_EQ(WaitForMultipleEvents({&a, &b}, false, 60000), WAIT_OBJECT_0);
  setter.join();
}

TEST(WaitForMultipleEvents, AllConsumesNothingUntilAllAreSet) {
  CEvent gate(false, true);          // auto reset, signalled
  CEvent other(true, false);         // manual reset
  EXPECT_EQ(WaitForMultipleEvents({&gate, &other}, true, 20), WAIT_TIMEOUT);
  EXPECT_EQ(gate.Wait(0), WAIT_OBJECT_0) << "a failed wait-for-all must not consume the gate";
  // The probe above took the signal, so the gate has to be set again before the second wait.
  gate.SetEvent();
  std::thread setter([&] { Sleep(20); other.SetEvent(); });
  EXPECT_EQ(WaitForMultipleEvents({&gate, &other}, true, 60000), WAIT_OBJECT_0);
  setter.join();
  // The successful wait consumed the auto-reset gate, while the manual event stays set.
  EXPECT_EQ(gate.Wait(0), WAIT_TIMEOUT);
  EXPECT_EQ(other.Wait(0), WAIT_OBJECT_0);
}

TEST(CCriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CCriticalSection cs;
  cs.Lock();
  cs.Lock();
  bool otherGot = true;
  // Tried from another thread because the owner would simply get the recursive lock once more.
  std::thread t([&] { otherGot = cs.TryLock(); });
  t.join();
  EXPECT_FALSE(otherGot);
  cs.Unlock();
  cs.Unlock();
  // Gets the lock only if both Unlock calls balanced the two Lock calls; one too few would leave
  // it waiting for good.
  std::thread t2([&] {
    std::lock_guard guard(cs);
    otherGot = true;
  });
  t2.join();
  EXPECT_TRUE(otherGot);
}

TEST(Thread, IdsAreNonZeroAndPerThread) {
  DWORD mine = GetCurrentThreadId();
  DWORD other = 0;
  std::thread t([&] { other = GetCurrentThreadId(); });
  t.join();
  EXPECT_NE(mine, 0u);
  EXPECT_NE(other, 0u);
  EXPECT_NE(mine, other);
  EXPECT_NE(GetCurrentProcessId(), 0u);
}

TEST(Thread, ForkedChildHasItsOwnThreadId) {
  // Asked before the fork, so that an id remembered by the parent would be carried into the child
  // and show up there.
  DWORD parent = GetCurrentThreadId();
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DWORD id = GetCurrentThreadId();
    _exit(write(pipeFds[1], &id, sizeof id) == sizeof id ? 0 : 1);
  }
  DWORD childId = 0;
  ASSERT_EQ(read(pipeFds[0], &childId, sizeof childId), static_cast<ssize_t>(sizeof childId));
  waitpid(child, nullptr, 0);
  close(pipeFds[0]);
  close(pipeFds[1]);
  // On Linux a process's first thread has the process id as its thread id, so the child's answer
  // must equal what fork returned.
  EXPECT_EQ(childId, static_cast<DWORD>(child));
  EXPECT_NE(childId, parent);
}

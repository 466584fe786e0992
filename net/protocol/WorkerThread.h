#pragma once

#include <atomic>
#include <thread>

#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"

// Base of the program's long-lived worker threads: one stop event and one thread that runs
// OnStart, Run and OnEnd. The user-interface thread starts and stops workers; a worker reports
// back only by posting messages or through locked data of its own.
class CWorkerThread {
 public:
  CWorkerThread();
  // Stops a thread that is still running, so no worker outlives its object; owners still call
  // Stop first, while the subclass is whole.
  virtual ~CWorkerThread();
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  // Resets the stop event and starts a thread; does nothing (false) while a run is in progress.
  virtual bool Start(int priority = THREAD_PRIORITY_NORMAL);
  // Signals the stop event and waits for the thread to end; at once when nothing runs.
  virtual void Stop();
  // Signals the stop event without waiting.
  virtual void Signal();

  bool IsIdle() const { return m_idle.load() != 0; }
  int GetExitCode() const { return m_exitCode.load(); }

 protected:
  virtual int Run() = 0;
  virtual void OnStart() {}
  virtual void OnEnd() {}

  // Auto-reset: the wait that sees it consumes it, so a loop that tests it in several places
  // keeps the result in m_stopFlag.
  CEvent m_stopEvent{false, false};
  int m_stopFlag = 0;

 private:
  void ThreadProc(int priority);

  std::thread m_thread;
  // 1 while no thread runs the object; cleared by Start before the thread exists.
  std::atomic<int> m_idle{1};
  std::atomic<int> m_exitCode{0};
};

#include "net/protocol/WorkerThread.h"

CWorkerThread::CWorkerThread() = default;

CWorkerThread::~CWorkerThread() {
  if (thread_.joinable()) {
    stopEvent_.SetEvent();
    thread_.join();
  }
}

bool CWorkerThread::Start(int priority) {
  if (!IsIdle()) return false;
  if (thread_.joinable()) thread_.join();  // the last run has ended; collect its thread
  stopEvent_.ResetEvent();
  idle_.store(0);
  thread_ = std::thread(&CWorkerThread::ThreadProc, this, priority);
  return true;
}

void CWorkerThread::Stop() {
  if (!thread_.joinable()) return;
  if (!IsIdle()) stopEvent_.SetEvent();
  thread_.join();
}

void CWorkerThread::Signal() {
  if (!IsIdle() && thread_.joinable()) stopEvent_.SetEvent();
}

void CWorkerThread::ThreadProc(int priority) {
  SetCurrentThreadPriority(priority);
  OnStart();
  exitCode_.store(Run());
  OnEnd();
  idle_.store(1);
}

/*
 * Runs one thread at a time per object and tracks it with m_idle, which turns 1 shortly before the
 * thread ends; an idle object can therefore still hold a thread to join.
 */
#include "net/protocol/WorkerThread.h"

CWorkerThread::CWorkerThread() = default;

CWorkerThread::~CWorkerThread() {
  if (m_thread.joinable()) {
    m_stopEvent.SetEvent();
    m_thread.join();
  }
}

bool CWorkerThread::Start(int priority) {
  if (!IsIdle()) return false;
  if (m_thread.joinable()) m_thread.join();  // the last run has ended; collect its thread
  m_stopEvent.ResetEvent();
  m_idle.store(0);
  m_thread = std::thread(&CWorkerThread::ThreadProc, this, priority);
  return true;
}

void CWorkerThread::Stop() {
  if (!m_thread.joinable()) return;
  if (!IsIdle()) m_stopEvent.SetEvent();
  m_thread.join();
}

void CWorkerThread::Signal() {
  if (!IsIdle() && m_thread.joinable()) m_stopEvent.SetEvent();
}

void CWorkerThread::ThreadProc(int priority) {
  SetCurrentThreadPriority(priority);
  OnStart();
  m_exitCode.store(Run());
  OnEnd();
  // Set last: from here Start may begin another run, so OnEnd must be over.
  m_idle.store(1);
}

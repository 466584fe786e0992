#include "platform/sys/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The id is asked of the system once per thread; a forked child asks again.
thread_local DWORD t_threadId = 0;
const int g_forkHook = pthread_atfork(nullptr, nullptr, [] { t_threadId = 0; });

}  // namespace

DWORD GetCurrentThreadId() {
  if (t_threadId == 0) t_threadId = static_cast<DWORD>(gettid());
  return t_threadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

void SetCurrentThreadPriority(int priority) {
  if (priority >= THREAD_PRIORITY_NORMAL) return;
  // Each step below normal is five nice levels; on Linux nice values belong to the thread.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -priority * 5);
}

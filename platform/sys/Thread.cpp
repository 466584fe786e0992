#include "platform/sys/Thread.h"

#include <sys/resource.h>
#include <unistd.h>

DWORD GetCurrentThreadId() {
  thread_local const DWORD id = static_cast<DWORD>(gettid());
  return id;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

void SetCurrentThreadPriority(int priority) {
  if (priority >= THREAD_PRIORITY_NORMAL) return;
  // Each step below normal is five nice levels; on Linux nice values belong to the thread.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -priority * 5);
}

#pragma once

#include <condition_variable>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/sys/Wait.h"

// An event object: signalled or not; a manual-reset event stays signalled until reset, an
// auto-reset event is reset by the one wait that it releases.
class CEvent {
 public:
  explicit CEvent(bool manualReset = false, bool initiallySignalled = false);
  ~CEvent();
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  void SetEvent();
  void ResetEvent();
  // WAIT_OBJECT_0 when signalled within the time-out (ms, or INFINITE), else WAIT_TIMEOUT.
  DWORD Wait(DWORD timeoutMs = INFINITE);

 private:
  friend DWORD WaitForMultipleEvents(std::span<CEvent* const>, bool, DWORD);
  bool m_manualReset;
  bool m_signalled;
  std::vector<std::condition_variable*> m_waiters;
};

// Waits until any (WAIT_OBJECT_0 + index of the first signalled) or all (WAIT_OBJECT_0) of the
// events are signalled; waiting for all takes them together, so no auto-reset event is consumed
// unless all are. WAIT_TIMEOUT when the time-out passes first.
DWORD WaitForMultipleEvents(std::span<CEvent* const> events, bool waitAll, DWORD timeoutMs);
inline DWORD WaitForMultipleEvents(std::initializer_list<CEvent*> events, bool waitAll, DWORD timeoutMs) {
  return WaitForMultipleEvents(std::span<CEvent* const>(events.begin(), events.size()), waitAll, timeoutMs);
}

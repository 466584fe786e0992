#include "platform/sys/Event.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

// One mutex guards the state of all events, so a wait can test several of them at once. It is
// held only for a few instructions at a time.
std::mutex& EventMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

CEvent::CEvent(bool manualReset, bool initiallySignalled)
    : m_manualReset(manualReset), m_signalled(initiallySignalled) {}

CEvent::~CEvent() = default;

void CEvent::SetEvent() {
  std::lock_guard lock(EventMutex());
  m_signalled = true;
  for (auto* cv : m_waiters) cv->notify_all();
}

void CEvent::ResetEvent() {
  std::lock_guard lock(EventMutex());
  m_signalled = false;
}

DWORD CEvent::Wait(DWORD timeoutMs) {
  CEvent* self = this;
  return WaitForMultipleEvents(std::span<CEvent* const>(&self, 1), false, timeoutMs);
}

DWORD WaitForMultipleEvents(std::span<CEvent* const> events, bool waitAll, DWORD timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(EventMutex());
  std::condition_variable cv;
  bool registered = false;
  auto unregister = [&] {
    if (!registered) return;
    for (CEvent* e : events) std::erase(e->m_waiters, &cv);
  };
  for (;;) {
    if (waitAll) {
      if (std::all_of(events.begin(), events.end(), [](CEvent* e) { return e->m_signalled; })) {
        for (CEvent* e : events)
          if (!e->m_manualReset) e->m_signalled = false;
        unregister();
        return WAIT_OBJECT_0;
      }
    } else {
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]->m_signalled) {
          if (!events[i]->m_manualReset) events[i]->m_signalled = false;
          unregister();
          return WAIT_OBJECT_0 + static_cast<DWORD>(i);
        }
      }
    }
    if (timeoutMs == 0) break;
    if (!registered) {
      for (CEvent* e : events) e->m_waiters.push_back(&cv);
      registered = true;
    }
    if (timeoutMs == INFINITE) cv.wait(lock);
    else if (cv.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  unregister();
  return WAIT_TIMEOUT;
}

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
    : manualReset_(manualReset), signalled_(initiallySignalled) {}

CEvent::~CEvent() = default;

void CEvent::SetEvent() {
  std::lock_guard lock(EventMutex());
  signalled_ = true;
  for (auto* cv : waiters_) cv->notify_all();
}

void CEvent::ResetEvent() {
  std::lock_guard lock(EventMutex());
  signalled_ = false;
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
    for (CEvent* e : events) std::erase(e->waiters_, &cv);
  };
  for (;;) {
    if (waitAll) {
      if (std::all_of(events.begin(), events.end(), [](CEvent* e) { return e->signalled_; })) {
        for (CEvent* e : events)
          if (!e->manualReset_) e->signalled_ = false;
        unregister();
        return WAIT_OBJECT_0;
      }
    } else {
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]->signalled_) {
          if (!events[i]->manualReset_) events[i]->signalled_ = false;
          unregister();
          return WAIT_OBJECT_0 + static_cast<DWORD>(i);
        }
      }
    }
    if (timeoutMs == 0) break;
    if (!registered) {
      for (CEvent* e : events) e->waiters_.push_back(&cv);
      registered = true;
    }
    if (timeoutMs == INFINITE) cv.wait(lock);
    else if (cv.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  unregister();
  return WAIT_TIMEOUT;
}

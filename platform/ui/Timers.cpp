/*
 * Keeps window timers in one list and fires them by the real clock or a manual one. Set and Kill
 * edit the list, Schedule aims a single-shot QTimer at the earliest due time, and its timeout runs
 * FireDue, which calls what is due and schedules again. On the manual clock that QTimer is
 * stopped, and AdvanceTimerClock moves the time and calls FireDue itself.
 */
#include "platform/ui/Timers.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

namespace {

struct Entry {
  HWND hwnd;
  std::uintptr_t key;
  unsigned interval;
  std::uint64_t due;
  std::function<void()> fire;
  bool once;
  // Tells a restarted timer from the one it replaced under the same window and key, and orders
  // timers with equal due times by when they were set.
  std::uint64_t serial;
};

struct Service {
  std::vector<Entry> entries;
  bool manual = false;
  std::uint64_t manualNow = 0;
  std::uint64_t serial = 0;
  QTimer* driver = nullptr;

  std::uint64_t Now() const {
    if (manual) return manualNow;
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

  void Schedule() {
    if (manual) {
      if (driver != nullptr) driver->stop();
      return;
    }
    if (driver == nullptr) {
      driver = new QTimer;
      driver->setSingleShot(true);
      driver->setTimerType(Qt::PreciseTimer);
      QObject::connect(driver, &QTimer::timeout, [this] { FireDue(); });
    }
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const Entry& e : entries) next = std::min(next, e.due);
    if (entries.empty()) {
      driver->stop();
      return;
    }
    const std::uint64_t now = Now();
    // The wait is capped at 2^30 ms to fit QTimer's int; a wake before the due time fires nothing
    // and schedules the rest.
    driver->start(static_cast<int>(next > now ? std::min<std::uint64_t>(next - now, 1u << 30) : 0));
  }

  // Fires every timer due at now, earliest first; each fires at most once per call.
  void FireDue() {
    const std::uint64_t now = Now();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> due;  // (due, serial)
    for (const Entry& e : entries)
      if (e.due <= now) due.emplace_back(e.due, e.serial);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
      auto it = std::find_if(entries.begin(), entries.end(), [id = id](const Entry& e) { return e.serial == id; });
      if (it == entries.end()) continue;  // killed by an earlier one
      // A copy, since the call may kill or set timers and so erase or move the entry. A one-shot
      // leaves the list before its call, so it can set itself again.
      std::function<void()> fire = it->fire;
      if (it->once) {
        entries.erase(it);
      } else {
        // At least 1 ms ahead, or a repeating timer of interval 0 would stay due and
        // AdvanceTimerClock would not end. Missed ticks are not made up: interval 10, due at 20
        // but fired at 47, is next due at 57.
        it->due = now + std::max(1u, it->interval);
      }
      fire();
    }
    Schedule();
  }
};

Service& TheService() {
  static Service service;
  return service;
}

}  // namespace

namespace uitimers {

void Set(HWND hwnd, std::uintptr_t key, unsigned intervalMs, std::function<void()> fire, bool once) {
  Service& s = TheService();
  Kill(hwnd, key);
  s.entries.push_back({hwnd, key, intervalMs, s.Now() + intervalMs, std::move(fire), once, ++s.serial});
  s.Schedule();
}

bool Kill(HWND hwnd, std::uintptr_t key) {
  Service& s = TheService();
  auto it = std::find_if(s.entries.begin(), s.entries.end(),
                         [&](const Entry& e) { return e.hwnd == hwnd && e.key == key; });
  if (it == s.entries.end()) return false;
  s.entries.erase(it);
  return true;
}

void KillAll(HWND hwnd) {
  Service& s = TheService();
  std::erase_if(s.entries, [&](const Entry& e) { return e.hwnd == hwnd; });
}

std::uint64_t NowMs() { return TheService().Now(); }

}  // namespace uitimers

void UseManualTimerClock(bool manual) {
  Service& s = TheService();
  if (s.manual == manual) return;
  const std::uint64_t now = s.Now();
  s.manual = manual;
  const std::uint64_t then = s.Now();
  if (manual) s.manualNow = now;
  const std::uint64_t base = manual ? s.manualNow : then;
  // Each timer keeps its remaining time: due 5200 at 5000 becomes 90200 when the new clock reads
  // 90000. An overdue one is due at once.
  for (Entry& e : s.entries) e.due = base + (e.due > now ? e.due - now : 0);
  s.Schedule();
}

void AdvanceTimerClock(unsigned ms) {
  Service& s = TheService();
  if (!s.manual) return;
  const std::uint64_t end = s.manualNow + ms;
  // Step from one due time to the next so that a timer with a short interval fires each time.
  while (true) {
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const Entry& e : s.entries) next = std::min(next, e.due);
    if (next > end) break;
    s.manualNow = std::max(s.manualNow, next);
    s.FireDue();
  }
  s.manualNow = end;
}

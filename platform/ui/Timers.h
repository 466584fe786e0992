#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/Messages.h"

// Window timers over one clock. The real clock drives them from the event loop; tests switch to
// the manual clock and move time on themselves, so timers fire exactly when the test says.
namespace uitimers {

// Starts or restarts timer (hwnd, key); fire runs every intervalMs until Kill.
void Set(HWND hwnd, std::uintptr_t key, unsigned intervalMs, std::function<void()> fire, bool once = false);
bool Kill(HWND hwnd, std::uintptr_t key);
void KillAll(HWND hwnd);

std::uint64_t NowMs();

}  // namespace uitimers

// Test clock: while manual, timers fire only from AdvanceTimerClock, in due order.
void UseManualTimerClock(bool manual);
void AdvanceTimerClock(unsigned ms);

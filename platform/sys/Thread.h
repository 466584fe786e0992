#pragma once

#include "platform/base/Types.h"

// Ids of the calling thread and process as the system numbers them (never 0).
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// Thread priorities as callers name them. Raising a priority needs rights the program does not
// ask for, so only lowering takes effect; the default priority is normal.
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;

// Applies the priority to the calling thread.
void SetCurrentThreadPriority(int priority);

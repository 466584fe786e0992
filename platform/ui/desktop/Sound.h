#pragma once

#include <functional>
#include <string>

#include "platform/base/Types.h"

inline constexpr DWORD SND_SYNC = 0x0;
inline constexpr DWORD SND_ASYNC = 0x1;
inline constexpr DWORD SND_NODEFAULT = 0x2;
inline constexpr DWORD SND_LOOP = 0x8;
inline constexpr DWORD SND_NOSTOP = 0x10;
inline constexpr DWORD SND_PURGE = 0x40;
inline constexpr DWORD SND_FILENAME = 0x20000;

// Plays a .wav file (one sound at a time: a new one replaces the one playing, unless SND_NOSTOP).
// An empty file stops the sound. Playing never waits for the end (SND_SYNC plays as SND_ASYNC);
// false for a file that does not exist. Without a sound device the call succeeds and nothing is
// heard (noted in the log).
BOOL PlaySound(const std::string& file, void* module, DWORD flags);
// Whether a sound is playing now, and whether the file of the last one is still being read.
bool IsSoundPlaying();
bool IsSoundLoading();

// The warning sound of a message kind (MB_ICONEXCLAMATION and its kin): the desktop's bell. A
// recorder, when installed, hears of every call as well (tests and the end-to-end probe count
// them); null removes it.
BOOL MessageBeep(UINT type);
void SetMessageBeepRecorder(std::function<void(UINT type)> recorder);

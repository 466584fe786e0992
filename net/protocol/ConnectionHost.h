#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Types.h"

// Kinds of the connection layer's status texts.
enum StatusKind : int {
  kStatusProgress = 0,
  kStatusError = 1,
  kStatusSuccess = 255,
};

inline constexpr UINT UM_SOCKET_STATUS = 0x8516;
inline constexpr UINT UM_PROBE_DONE = 0x8515;

// A window as the layers above hand it down (its handle's value); 0 is none.
using WindowId = std::uintptr_t;

// What the connection layer needs of the application shell and its main window. The shell
// installs its implementation at start-up; without one, nothing is shown or posted.
class IConnectionHost {
 public:
  virtual ~IConnectionHost() = default;
  // The program has begun to close.
  virtual bool IsClosing() const = 0;
  // Adds a line to the communication-status list (kind 1 shows the list, 255 hides it); nothing
  // while the main window or its list does not exist.
  virtual void ShowStatus(const std::string& text, int kind) = 0;
  // Posts UM_SOCKET_STATUS to the main window when it exists. Safe from any thread.
  virtual void PostSocketStatus(WPARAM wParam, LPARAM lParam) = 0;

  // For the worker-thread connections; each is safe from any thread, and IsClosing must be too.
  // Pushes a text onto the application's locked status-text queue, which the main window shows
  // in its communication-status list on UM_SOCKET_STATUS (0, 0).
  virtual void QueueStatusText(const std::string& /*text*/, int /*kind*/) {}
  // Posts to the main window when it exists.
  virtual void PostToMainWindow(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
  // Posts to the window when it is one.
  virtual void PostToWindow(WindowId /*window*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
};

void SetConnectionHost(IConnectionHost* host);
IConnectionHost* ConnectionHost();

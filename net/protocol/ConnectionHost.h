#pragma once

#include <string>

#include "platform/base/Types.h"

// Kinds of the connection layer's status texts.
enum StatusKind : int {
  kStatusProgress = 0,
  kStatusError = 1,
  kStatusSuccess = 255,
};

inline constexpr UINT UM_SOCKET_STATUS = 0x8516;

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
  // Posts UM_SOCKET_STATUS to the main window when it exists.
  virtual void PostSocketStatus(WPARAM wParam, LPARAM lParam) = 0;
};

void SetConnectionHost(IConnectionHost* host);
IConnectionHost* ConnectionHost();

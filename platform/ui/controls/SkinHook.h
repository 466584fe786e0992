#pragma once

#include <functional>
#include <string>

#include "platform/ui/Wnd.h"

// The seam the skin engine restyles windows through: every dialog and standard control made by
// this layer is announced once it exists, with the system class name it stands for ("#32770" for
// dialogs and message boxes, "Button", "Edit", "Static", "ComboBox", "ListBox", "SysListView32",
// "SysTreeView32", ...). A hook can reach the window's widget and filter its events.
using WindowCreateHook = std::function<void(CWnd& wnd, const std::string& className)>;

// Installs hook (empty: none); returns the one before. User-interface thread only.
WindowCreateHook SetWindowCreateHook(WindowCreateHook hook);

// Called by the layer after a window of class className was created.
void NotifyWindowCreated(CWnd& wnd, const std::string& className);

// The class name a window was announced with; empty for other windows.
std::string GetWindowClassName(HWND hwnd);

inline constexpr const char* kDialogClass = "#32770";

/*
 * Keeps one creation hook and a table from window handle to class name; NotifyWindowCreated
 * records the name before it calls the hook, so the hook can already use GetWindowClassName.
 */
#include "platform/ui/controls/SkinHook.h"

#include <unordered_map>
#include <utility>

namespace {

WindowCreateHook& Hook() {
  static WindowCreateHook hook;
  return hook;
}

std::unordered_map<HWND, std::string>& ClassNames() {
  static std::unordered_map<HWND, std::string> names;
  return names;
}

}  // namespace

WindowCreateHook SetWindowCreateHook(WindowCreateHook hook) { return std::exchange(Hook(), std::move(hook)); }

void NotifyWindowCreated(CWnd& wnd, const std::string& className) {
  auto& names = ClassNames();
  std::erase_if(names, [](const auto& entry) { return !IsWindow(entry.first); });
  names[wnd.m_hWnd] = className;
  if (Hook()) {
    // The copy keeps the running function alive if the hook installs another one.
    WindowCreateHook hook = Hook();
    hook(wnd, className);
  }
}

std::string GetWindowClassName(HWND hwnd) {
  if (!IsWindow(hwnd)) return {};
  auto it = ClassNames().find(hwnd);
  return it == ClassNames().end() ? std::string() : it->second;
}

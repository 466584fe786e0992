#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Messages.h"

class CBoard;
class CKeyboardSearch;
class CView;

// What the shortcut codes need of the main window.
class IShortcutHost {
 public:
  virtual ~IShortcutHost() = default;
  virtual void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual int OpenPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board,
                       bool addHistory) = 0;
  // The active view of the active child frame, or null.
  virtual CView* ActiveView() = 0;
};

// Which rule takes a code of kind 1: 1 connect now, 2 connection state 0, 3 the quote-list page,
// 4 the ranking page, 5 the two-digit function codes, 6 the information columns, 7 the view.
int ShortcutRule(const std::string& code);

// Goes where a typed or chosen text says: a shortcut code (kind 1) opens its page and hands the
// code to the page's active panel, fakes a function key or posts a command; everything else goes
// to the active page view.
void RunShortcut(int kind, const std::string& text, IShortcutHost& host);

// The main window's answer to UM_WIZARD_GO from its box: the box's current match (its kind and
// key; kind 0 when nothing matched) through RunShortcut.
void OnWizardGo(const CKeyboardSearch& boxSearch, IShortcutHost& host);

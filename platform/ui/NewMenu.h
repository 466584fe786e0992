#pragma once

#include <optional>

#include "platform/base/Color.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"

// The menu and frame library: themed menus and the frame bases the program derives from.

// A pop-up menu of the library: LoadMenu, GetSubMenu for TrackPopupMenu, DestroyMenu; it can
// also wrap an existing menu handle with Attach.
class CNewMenu : public CMenu {
 public:
  CNewMenu() = default;
  explicit CNewMenu(HMENU existing) { Attach(existing); }
  ~CNewMenu() override {
    // A wrapped handle belongs to whoever made it.
    if (m_wrapped) Detach();
  }
  BOOL Attach(HMENU menu) {
    m_wrapped = true;
    return CMenu::Attach(menu);
  }

 private:
  bool m_wrapped = false;
};

// The look of every pop-up menu the layer shows (TrackPopupMenu, the menu bar's drop-downs): the
// face, its text, grayed items, the item under the mouse, separators and the frame. Until one is
// set, menus take the desktop's look.
struct CMenuTheme {
  COLORREF face = 0;
  COLORREF text = 0;
  COLORREF grayedText = 0;
  COLORREF selectedFace = 0;
  COLORREF selectedText = 0;
  COLORREF separator = 0;
  COLORREF frame = 0;

  static void SetCurrent(std::optional<CMenuTheme> theme);
  static const CMenuTheme* Current();
};

// Frame bases.
class CNewFrameWnd : public CFrameWnd {};
class CNewMDIFrameWnd : public CMDIFrameWnd {};
class CNewMDIChildWnd : public CMDIChildWnd {};

// The frame of floating tool windows: a small top-most tool window owned by the main frame.
class CNewMiniDockFrameWnd : public CFrameWnd {
 public:
  BOOL CreateMiniFrame(const std::string& title, const CRect& rect, CWnd* owner);
  // The frame takes the fixed layout size of its bar (its first control bar), which fills it.
  void RecalcLayout(BOOL notify = TRUE) override;
  // Grows a bar's rectangle to the window rectangle of a floating frame of the window style around
  // it: a sizing border on every side for WS_THICKFRAME, the small caption above for WS_CAPTION.
  static void CalcBorders(CRect* rect, DWORD style = WS_THICKFRAME | WS_CAPTION);
};

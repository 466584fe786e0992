#pragma once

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

// Frame bases.
class CNewFrameWnd : public CFrameWnd {};
class CNewMDIFrameWnd : public CMDIFrameWnd {};
class CNewMDIChildWnd : public CMDIChildWnd {};

// The frame of floating tool windows: a small top-most tool window owned by the main frame.
class CNewMiniDockFrameWnd : public CFrameWnd {
 public:
  BOOL CreateMiniFrame(const std::string& title, const CRect& rect, CWnd* owner);
};

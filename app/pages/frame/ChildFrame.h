#pragma once

#include <cstdint>

#include "platform/ui/Frame.h"

// The frame of one page inside the main window: no caption, always maximised, so pages look like
// the content of the main window. It tells its page when it becomes active or inactive and
// routes the minimise, restore and close buttons to the main window.
class CChildFrame : public CMDIChildWnd {
 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void ActivateFrame(int cmdShow = -1) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) override;
  void OnSysCommand(UINT id, LPARAM lParam) override;

  // The number of the page it shows; set when the page is opened.
  std::int32_t m_nPageNumber = 0;
  // Sets that number once the page is opened; the active frame's tab follows at once, since the
  // frame became active while it was made, before its page was known.
  void SetPageNumber(std::int32_t page);

 private:
  // The page's side of an activation: its panels' requests, the start pages' history and the tab.
  void NotifyPage(bool activate);
};

#include "platform/ui/NewMenu.h"

BOOL CNewMiniDockFrameWnd::CreateMiniFrame(const std::string& title, const CRect& rect, CWnd* owner) {
  return CreateFrame(title, WS_POPUP | WS_CAPTION | WS_SYSMENU, rect, owner, 0, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

#include "platform/ui/NewMenu.h"

namespace {

std::optional<CMenuTheme>& Theme() {
  static std::optional<CMenuTheme> theme;
  return theme;
}

}  // namespace

void CMenuTheme::SetCurrent(std::optional<CMenuTheme> theme) { Theme() = theme; }

const CMenuTheme* CMenuTheme::Current() { return Theme() ? &*Theme() : nullptr; }

BOOL CNewMiniDockFrameWnd::CreateMiniFrame(const std::string& title, const CRect& rect, CWnd* owner) {
  return CreateFrame(title, WS_POPUP | WS_CAPTION | WS_SYSMENU, rect, owner, 0, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

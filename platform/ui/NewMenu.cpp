#include "platform/ui/NewMenu.h"

#include "platform/ui/SystemMetrics.h"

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

void CNewMiniDockFrameWnd::RecalcLayout(BOOL) {
  CControlBar* bar = nullptr;
  for (CWnd* c = GetWindow(GW_CHILD); c != nullptr && bar == nullptr; c = c->GetWindow(GW_HWNDNEXT))
    bar = dynamic_cast<CControlBar*>(c);
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr) return;
  const CSize size = bar->CalcFixedLayout(FALSE, TRUE);
  bar->MoveWindow(0, 0, size.cx, size.cy);
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  if (client.Size() == size) return;
  SetWindowPos(nullptr, 0, 0, size.cx + window.Width() - client.Width(), size.cy + window.Height() - client.Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNewMiniDockFrameWnd::CalcBorders(CRect* rect, DWORD style) {
  if (style & WS_THICKFRAME) rect->InflateRect(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
  if ((style & WS_CAPTION) == WS_CAPTION) rect->top -= GetSystemMetrics(SM_CYSMCAPTION);
}

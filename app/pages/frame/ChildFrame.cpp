/*
 * Keeps a page's frame maximised without a caption and passes its activation on to the page.
 * ActivateFrame and OnMDIActivate both lead to NotifyPage, which records the state in the view's
 * m_bPageActive; ActivateFrame checks that flag so that an active page is not notified again.
 * System commands for minimise, restore and close are posted to the main window instead of acting
 * on this frame.
 */
#include "app/pages/frame/ChildFrame.h"

#include "app/pages/frame/PageHistory.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/StockBaseView.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"

namespace {
bool IsPageView(CView* view) {
  auto* page = dynamic_cast<CStockBaseView*>(view);
  return page != nullptr && page->IsPageView();
}
}  // namespace

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~(WS_SYSMENU | FWS_ADDTOTITLE);
  return CMDIChildWnd::PreCreateWindow(cs);
}

int CChildFrame::OnCreate(LPCREATESTRUCT cs) {
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
  ModifyStyle(WS_CAPTION, 0);
  return CMDIChildWnd::OnCreate(cs) == -1 ? -1 : 0;
}

// The requested show state is ignored, so every activation maximises the frame.
void CChildFrame::ActivateFrame(int) {
  CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
  // A frame made active while it was created, before its view existed, tells its page now.
  auto* view = dynamic_cast<CStockBaseView*>(GetActiveView());
  CMDIFrameWnd* main = GetMDIFrame();
  if (view != nullptr && !view->m_bPageActive && main != nullptr && main->MDIGetActive() == this) NotifyPage(true);
}

void CChildFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
  CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
  if (!activate) PageServices().HidePagePopups();
  NotifyPage(activate != FALSE);
}

void CChildFrame::NotifyPage(bool activate) {
  auto* view = dynamic_cast<CStockBaseView*>(GetActiveView());
  if (view != nullptr && view->GetPageRoot() != nullptr) {
    view->m_bPageActive = activate ? 1 : 0;
    if (activate) {
      view->GetPageRoot()->ActivatePage();
      // Activating page 111, for example, makes the first history entry current, and the next
      // CPageHistory::Add then drops all entries after it.
      if (m_nPageNumber >= 100 && m_nPageNumber <= 199) PageHistory().SetCurrent(0);
      if (m_nPageNumber != 0) PageServices().SetActiveBarItem(m_nPageNumber);
    } else {
      view->GetPageRoot()->CancelRequests();
    }
  }
  RequestPageSnapshots();
}

void CChildFrame::SetPageNumber(std::int32_t page) {
  m_nPageNumber = page;
  CMDIFrameWnd* main = GetMDIFrame();
  // Page 0 stands for no number and leaves the bar alone, as in NotifyPage.
  if (page != 0 && main != nullptr && main->MDIGetActive() == this) PageServices().SetActiveBarItem(page);
}

void CChildFrame::OnSysCommand(UINT id, LPARAM lParam) {
  // Windows uses the low four bits of the id internally, so they are masked off before comparing:
  // 0xF063 becomes 0xF060, SC_CLOSE.
  const UINT command = id & 0xFFF0;
  CWnd* main = GetMDIFrame();
  switch (command) {
    case SC_MINIMIZE:
    case SC_RESTORE:
      if (main != nullptr) main->PostMessage(WM_SYSCOMMAND, command, lParam);
      return;
    case SC_CLOSE:
      // A missing setting reads as 0, so confirmation is asked for by default; a refusal ends the
      // command before anything is hidden or posted.
      if (GetProfileInt("System", "chkOnece", 0) == 0 && !PageServices().ConfirmClose(this)) return;
      PageServices().HidePriceQueryBar();
      if (main != nullptr) main->PostMessage(WM_SYSCOMMAND, SC_CLOSE, lParam);
      return;
    default: CMDIChildWnd::OnSysCommand(id, lParam); return;
  }
}

BOOL CChildFrame::PreTranslateMessage(MSG* msg) {
  // Escape closes the frame only when its active view is not a page view, which includes having no
  // view. WM_CLOSE is posted, so the key message finishes first.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && !IsPageView(GetActiveView())) PostMessage(WM_CLOSE);
  return CMDIChildWnd::PreTranslateMessage(msg);
}

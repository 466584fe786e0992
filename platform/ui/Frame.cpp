/*
 * Builds frame windows, lays out the bars and the view inside them, and passes commands, keys,
 * focus and idle updates to whichever view is active. Creation runs from LoadFrame through
 * CreateFrame to OnCreate, which sets up the menu strip and then the client area; RecalcLayout
 * afterwards gives the pane whatever the bars leave. In the multiple-document case the main
 * frame's pane is a client window holding the document frames, and one list kept in activation
 * order decides which of them is active. Commands go from the active view to its frame, then to
 * the main frame, and reach the application last.
 */
#include "platform/ui/Frame.h"

#include <QWidget>

#include "platform/ui/Dc.h"
#include "platform/ui/Document.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

namespace {

// Finds bars by walking the child windows and testing their type, so views and the MDI client are
// skipped and no separate list has to be kept in step.
std::vector<CControlBar*> ControlBars(const CWnd* frame) {
  std::vector<CControlBar*> bars;
  for (CWnd* c = frame->GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT))
    if (auto* bar = dynamic_cast<CControlBar*>(c)) bars.push_back(bar);
  return bars;
}

// The text strip of a frame's menu: each top-level item opens its pop-up under it.
class CFrameMenuBar : public CControlBar {
 public:
  explicit CFrameMenuBar(CFrameWnd* frame) : m_frame(frame) { m_height = 22; }

  void OnPaint() override {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(236, 236, 236));
    dc.SetBkMode(TRANSPARENT);
    // The rectangles are rebuilt on each paint because the menu, its texts or its item count may
    // have changed since the last one.
    Layout(&dc);
    CMenu* menu = m_frame->GetFrameMenu();
    for (std::size_t i = 0; menu != nullptr && i < m_items.size(); ++i) {
      const UINT state = menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
      dc.SetTextColor((state & MF_GRAYED) ? RGB(150, 150, 150) : RGB(0, 0, 0));
      CRect r = m_items[i];
      dc.DrawText(menu->GetMenuString(static_cast<UINT>(i), MF_BYPOSITION), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    dc.FillSolidRect(0, rc.bottom - 1, rc.Width(), 1, RGB(200, 200, 200));
  }

  void OnLButtonDown(UINT, CPoint point) override {
    CMenu* menu = m_frame->GetFrameMenu();
    if (menu == nullptr) return;
    {
      // The DC lives in its own block so that it is released before the pop-up starts tracking.
      CClientDC dc(this);
      Layout(&dc);
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
      if (!m_items[i].PtInRect(point)) continue;
      CMenu* sub = menu->GetSubMenu(static_cast<int>(i));
      if (sub == nullptr) {
        // An item without a pop-up acts as a command. It is posted, not sent, so it runs after
        // this mouse handler has returned.
        if (const UINT id = menu->GetMenuItemID(static_cast<int>(i)); id != 0) m_frame->PostMessage(WM_COMMAND, id, 0);
        return;
      }
      CPoint at(m_items[i].left, m_items[i].bottom);
      ClientToScreen(&at);
      sub->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, m_frame);
      return;
    }
  }

 private:
  // Sets one rectangle per top-level item, in menu order, so an index into m_items is also a menu
  // position. Items start at x = 4 and are their text width plus 16 wide: texts of 30 and 40 give
  // 4 to 50 and 50 to 106. The bottom stops one pixel short of the bar's height, leaving room for
  // the line OnPaint draws there.
  void Layout(CDC* dc) {
    m_items.clear();
    CMenu* menu = m_frame->GetFrameMenu();
    int x = 4;
    const UINT count = menu != nullptr ? menu->GetMenuItemCount() : 0;
    for (UINT i = 0; i < count; ++i) {
      std::string text = menu->GetMenuString(i, MF_BYPOSITION);
      // The '&' marks a mnemonic and is not drawn as a character, so it must not count towards the
      // width.
      std::erase(text, '&');
      const int w = dc->GetTextExtent(text).cx + 16;
      m_items.emplace_back(x, 0, x + w, m_height - 1);
      x += w;
    }
  }

  CFrameWnd* m_frame;
  std::vector<CRect> m_items;
};

// The MDI client: the area where the document frames live.
class CMDIClient : public CWnd {
 public:
  explicit CMDIClient(CMDIFrameWnd* frame) : m_frame(frame) {}
  BOOL OnEraseBkgnd(CDC* dc) override {
    CRect rc;
    GetClientRect(&rc);
    dc->FillSolidRect(&rc, RGB(128, 128, 128));
    return TRUE;
  }
  // Children that are maximised have to follow the client's size, so each is fitted again whenever
  // the client changes.
  void OnSize(UINT, int, int) override {
    for (CMDIChildWnd* child : m_frame->GetMDIChildren())
      if (child->IsZoomed()) child->MDIMaximize();
  }

 private:
  CMDIFrameWnd* m_frame;
};

}  // namespace

// ---- bars ----

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;

// A second call keeps the existing context, so a drag that is using it is not cut off from it.
void CControlBar::EnableDocking(DWORD) {
  if (m_pDockContext == nullptr) m_pDockContext = std::make_unique<CDockContext>(this);
}

void CControlBar::OnLButtonDown(UINT flags, CPoint point) {
  if (m_pDockContext == nullptr) {
    CWnd::OnLButtonDown(flags, point);
    return;
  }
  // The drag works in screen coordinates, since the bar itself may move while the mouse is held.
  ClientToScreen(&point);
  m_pDockContext->StartDrag(point);
}

// m_height is the bar's thickness in both directions: the height of a horizontal bar, the width of
// a vertical one. The other dimension is just a large number; RecalcLayout ignores it and uses the
// room that is left.
CSize CControlBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  CRect rc;
  GetClientRect(&rc);
  return horizontal ? CSize(32767, m_height) : CSize(m_height, 32767);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  // The alignment bits go to m_dwStyle, where RecalcLayout looks for them, and are masked out of
  // the window style below. Without any, the bar goes to the bottom.
  m_dwStyle = style & CBRS_ALIGN_ANY;
  if (m_dwStyle == 0) m_dwStyle = CBRS_ALIGN_BOTTOM;
  m_height = 22;
  return CWnd::Create(nullptr, "", (style & ~CBRS_ALIGN_ANY) | WS_CHILD, CRect(0, 0, 0, 0), parent, id);
}

// Replaces all panes. The first gets width -1, which marks it as stretching, and the others start
// at 100 until SetPaneWidth changes them. Texts beginning with '#' are blanked, so such panes
// start empty.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.clear();
  for (int i = 0; i < count; ++i) m_panes.push_back({ids[i], LoadResourceString(ids[i]), i == 0 ? -1 : 100});
  for (Pane& p : m_panes)
    if (!p.text.empty() && p.text[0] == '#') p.text.clear();
  Invalidate();
  return TRUE;
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  m_panes[static_cast<std::size_t>(index)].text = text;
  if (update) Invalidate();
  return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<std::size_t>(index)].text : std::string();
}

void CStatusBar::SetPaneWidth(int index, int width) {
  if (index >= 0 && index < GetCount()) m_panes[static_cast<std::size_t>(index)].width = width;
  Invalidate();
}

void CStatusBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(236, 236, 236));
  dc.SetBkMode(TRANSPARENT);
  // Fixed widths are summed first because the stretching pane comes before them and needs to know
  // what they leave. With a bar 500 wide and panes of -1, 100 and 100, the first gets 500 - 200 -
  // 4 = 296 and the panes start at x = 2, 298 and 398.
  int fixed = 0;
  for (const Pane& p : m_panes)
    if (p.width >= 0) fixed += p.width;
  int x = 2;
  for (const Pane& p : m_panes) {
    const int w = p.width >= 0 ? p.width : std::max(0, rc.Width() - fixed - 4);
    CRect r(x, 2, x + w - 2, rc.bottom - 2);
    dc.Draw3dRect(&r, RGB(160, 160, 160), RGB(255, 255, 255));
    r.DeflateRect(4, 0);
    dc.DrawText(p.text, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    x += w;
  }
}

// ---- frame ----

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_resourceId = resourceId;
  std::string title;
  bool found = false;
  title = LoadResourceString(resourceId, &found);
  if (!found) title.clear();
  // Only the part before the first newline is the window title. A document string that starts with
  // a newline therefore gives an empty title.
  if (const auto nl = title.find('\n'); nl != std::string::npos) title.resize(nl);
  // A table assigned before this call is kept.
  if (m_hAccelTable == nullptr) m_hAccelTable = LoadAccelerators(resourceId);
  return CreateFrame(title, style, CRect(0, 0, 960, 630), parent, resourceId, 0, context);
}

BOOL CFrameWnd::CreateFrame(const std::string& title, DWORD style, const CRect& rect, CWnd* parent, UINT menuId,
                            DWORD exStyle, CCreateContext* context) {
  // Child frames get no menu of their own. The menu has to be in m_menu before CreateEx, because
  // OnCreate runs during that call and picks it up from there.
  if (menuId != 0 && !(style & WS_CHILD)) {
    auto menu = std::make_unique<CMenu>();
    bool found = false;
    menu->CreateMenu();
    found = BuildMenuResource(menuId, *menu);
    if (found) m_menu = std::move(menu);
  }
  // Kept only for the duration of the creation, as OnCreate's fallback when it receives no create
  // structure.
  m_creating = context;
  const BOOL ok = CreateEx(exStyle, nullptr, title, style & ~FWS_ADDTOTITLE, rect, parent, 0, context);
  m_creating = nullptr;
  return ok;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  // SetFrameMenu takes ownership through reset, so the pointer must be released first; resetting a
  // unique_ptr to the pointer it already holds would delete the menu in use.
  if (m_menu) SetFrameMenu(m_menu.release());
  auto* context = cs != nullptr ? static_cast<CCreateContext*>(cs->lpCreateParams) : m_creating;
  // Returning -1 makes the window creation fail, so a frame whose view could not be made does not
  // come up.
  if (!OnCreateClient(cs, context)) return -1;
  return 0;
}

// Takes ownership of the menu and deletes the previous one. The strip is a child window, so it is
// created only once the frame has a handle and a menu; after that it is merely shown or hidden,
// and the layout is redone because its space appears or disappears.
void CFrameWnd::SetFrameMenu(CMenu* menu) {
  m_menu.reset(menu);
  if (m_menu && !m_menuBar && m_hWnd != nullptr) {
    m_menuBar = std::make_unique<CFrameMenuBar>(this);
    m_menuBar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_MENUBAR);
  }
  if (m_menuBar) m_menuBar->ShowWindow(m_menu ? SW_SHOW : SW_HIDE);
  SetMenu(m_menu.get());
  if (m_hWnd != nullptr) RecalcLayout();
}

// A frame created without a context or view factory is valid and simply has an empty pane.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  if (context != nullptr && context->m_newView) {
    CWnd* view = CreateView(context, AFX_IDW_PANE_FIRST);
    if (view == nullptr) return FALSE;
  }
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  CView* view = context->m_newView();
  if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id, context)) {
    // A view that never got a window is still owned here and must be freed; one that still has a
    // handle is left alone.
    if (view->m_hWnd == nullptr) delete view;
    return nullptr;
  }
  // The first view becomes active silently; InitialUpdateFrame tells it later, once the frame is
  // ready.
  if (m_activeView == nullptr) m_activeView = view;
  return view;
}

// Each visible bar cuts a strip off rc, and the pane gets the rest. In a client area of 960 by
// 600, a menu strip of 22 and a status bar of 22 leave the pane at y = 22 with a height of 556.
// Earlier bars take the corners, as later ones only see what remains. Hidden bars take no space.
void CFrameWnd::RecalcLayout(BOOL) {
  CRect rc;
  GetClientRect(&rc);
  std::vector<CControlBar*> bars = ControlBars(this);
  // The menu strip first, then the other bars in creation order.
  std::stable_partition(bars.begin(), bars.end(), [](CControlBar* b) { return b->GetDlgCtrlID() == static_cast<int>(AFX_IDW_MENUBAR); });
  for (CControlBar* bar : bars) {
    if (!(bar->GetStyle() & WS_VISIBLE)) continue;
    const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    if (align & CBRS_ALIGN_BOTTOM) {
      const int h = bar->CalcFixedLayout(TRUE, TRUE).cy;
      bar->MoveWindow(rc.left, rc.bottom - h, rc.Width(), h);
      rc.bottom -= h;
    } else if (align & CBRS_ALIGN_LEFT) {
      const int w = bar->CalcFixedLayout(TRUE, FALSE).cx;
      bar->MoveWindow(rc.left, rc.top, w, rc.Height());
      rc.left += w;
    } else if (align & CBRS_ALIGN_RIGHT) {
      const int w = bar->CalcFixedLayout(TRUE, FALSE).cx;
      bar->MoveWindow(rc.right - w, rc.top, w, rc.Height());
      rc.right -= w;
    } else {
      const int h = bar->CalcFixedLayout(TRUE, TRUE).cy;
      bar->MoveWindow(rc.left, rc.top, rc.Width(), h);
      rc.top += h;
    }
  }
  // The pane is found by its id, so the same code fits a single view or the MDI client.
  if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST)))
    pane->MoveWindow(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
}

CView* CFrameWnd::GetActiveView() const { return m_activeView; }

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* old = m_activeView;
  if (old == view) return;
  // Stored before the notifications so that a handler calling GetActiveView already sees the new
  // view. The old view is told first, and only if its window still exists.
  m_activeView = view;
  if (!notify) return;
  if (old != nullptr && IsWindow(old->m_hWnd)) old->OnActivateView(FALSE, view, old);
  if (view != nullptr) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  // Goes through GetActiveFrame so that a main MDI frame answers with the document of its active
  // child, while a plain frame answers with its own.
  CView* v = GetActiveFrame() != nullptr ? GetActiveFrame()->GetActiveView() : nullptr;
  return v != nullptr ? v->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int cmdShow) {
  ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
  BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
  if (m_activeView == nullptr) {
    if (auto* v = dynamic_cast<CView*>(GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST)))) m_activeView = v;
  }
  // The loop runs over a copy of the view list, since OnInitialUpdate may add or remove views.
  // Views of the same document in other frames are skipped.
  if (doc != nullptr)
    for (CView* v : std::vector<CView*>(doc->GetViews()))
      if (v->GetParentFrame() == this) v->OnInitialUpdate();
  RecalcLayout();
  if (makeVisible) {
    ActivateFrame();
    // Called directly because m_activeView is already set, and SetActiveView would return early
    // without telling the view.
    if (m_activeView != nullptr) m_activeView->OnActivateView(TRUE, m_activeView, nullptr);
  }
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* b : ControlBars(this))
    if (b->GetDlgCtrlID() == static_cast<int>(id)) return b;
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
  if (bar == nullptr) return;
  // SW_SHOWNA shows the bar without activating it, so the keyboard stays where it was. A bar
  // floating in another frame takes no space here and needs no new layout.
  bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  if (bar->GetParent() == this) RecalcLayout();
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  for (CControlBar* b : ControlBars(this)) b->OnUpdateCmdUI(this, TRUE);
}

BOOL CFrameWnd::RouteToViewAndSelf(UINT id, int code, void* extra) {
  CView* view = GetActiveView();
  if (view != nullptr && IsWindow(view->m_hWnd) && view->OnCmdMsg(id, code, extra)) return TRUE;
  // The qualified call matters: a virtual one would come back to the frame's own OnCmdMsg and
  // recurse.
  return CWnd::OnCmdMsg(id, code, extra);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra) {
  if (RouteToViewAndSelf(id, code, extra)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(id, code, extra);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (m_hAccelTable != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN))
    return TranslateAccelerator(m_hWnd, m_hAccelTable, msg);
  return FALSE;
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_IDLEUPDATECMDUI) {
    OnIdleUpdateCmdUI();
    *result = 0;
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimised frame has no useful client area, so the existing layout is left as it is.
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

// Runs just before a pop-up opens, so its items show the current state without being kept up to
// date in between. Separators (id 0) and items with a pop-up of their own (id -1) have no command
// to ask about.
void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
  if (popup == nullptr || sysMenu) return;
  // The update pass: every item asks the routing for its state.
  CCmdUI ui;
  ui.m_pMenu = popup;
  const UINT count = popup->GetMenuItemCount();
  for (UINT i = 0; i < count && count != static_cast<UINT>(-1); ++i) {
    const UINT id = popup->GetMenuItemID(static_cast<int>(i));
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    ui.m_nIndex = i;
    ui.m_nID = id;
    // Items nobody handles are disabled automatically when m_bAutoMenuEnable is set, except for
    // ids from 0xF000 up.
    ui.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
  }
}

void CFrameWnd::OnSetFocus(CWnd* old) {
  if (CView* v = GetActiveView(); v != nullptr && IsWindow(v->m_hWnd)) v->SetFocus();
  else CWnd::OnSetFocus(old);
}

void CFrameWnd::OnDestroy() {
  // Destroying the main window ends the message loop; other frames close without ending the
  // program. The pointer is cleared first so that nothing reaches this frame through the
  // application afterwards.
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  m_activeView = nullptr;
  CWnd::OnDestroy();
}

// A frame deletes itself after its window is gone, so it must be made with new and not be touched
// once destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

// ---- MDI frame ----

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

// The client takes the id of the first pane, which is how the inherited RecalcLayout comes to size
// it. The context is not used, as views belong to the document frames.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
  m_client = std::make_unique<CMDIClient>(this);
  return m_client->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                          AFX_IDW_PANE_FIRST);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const { return m_order; }

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  CMDIChildWnd* active = m_order.empty() ? nullptr : m_order.back();
  if (maximized != nullptr) *maximized = active != nullptr && active->IsZoomed();
  return active;
}

// Moves the child to the end of the order: with A, B, C, activating A gives B, C, A. The order
// changes before the messages go out, so handlers already see the new active child. Both frames
// get the same pair of handles, the old one first, and work out their own role from it.
void CMDIFrameWnd::MDIActivate(CWnd* wnd) {
  auto* child = dynamic_cast<CMDIChildWnd*>(wnd);
  if (child == nullptr) return;
  CMDIChildWnd* old = MDIGetActive();
  if (old == child) return;
  std::erase(m_order, child);
  m_order.push_back(child);
  child->BringWindowToTop();
  HWND oldHandle = old != nullptr ? old->m_hWnd : nullptr;
  HWND newHandle = child->m_hWnd;
  if (oldHandle != nullptr)
    ::SendMessage(oldHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldHandle), reinterpret_cast<LPARAM>(newHandle));
  ::SendMessage(newHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldHandle), reinterpret_cast<LPARAM>(newHandle));
}

void CMDIFrameWnd::MDIMaximize(CWnd* wnd) {
  if (auto* child = dynamic_cast<CMDIChildWnd*>(wnd)) child->MDIMaximize();
}

// The front is the child activated longest ago, so repeated calls visit them all: A, B, C becomes
// B, C, A and then C, A, B.
void CMDIFrameWnd::MDINext() {
  if (m_order.size() < 2) return;
  MDIActivate(m_order.front());
}

// A new child goes in at the front so that it does not displace the active one before it is
// activated. When it is the only child, it counts as active at once and MDIActivate has nothing
// left to do.
void CMDIFrameWnd::ChildCreated(CMDIChildWnd* child) { m_order.insert(m_order.begin(), child); }

void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* child) {
  // Must be read before the erase, which changes who is last. A child that is not in the list
  // leaves everything as it was.
  const bool wasActive = MDIGetActive() == child;
  std::erase(m_order, child);
  if (!wasActive || m_order.empty()) return;
  // The frame under the closed one becomes active; no other frame was active, so none is told.
  CMDIChildWnd* next = m_order.back();
  next->BringWindowToTop();
  ::SendMessage(next->m_hWnd, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(next->m_hWnd));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* c = MDIGetActive();
  return c != nullptr ? static_cast<CFrameWnd*>(c) : this;
}

// This is the main frame's own view, not the active child's; callers wanting the latter go through
// GetActiveFrame.
CView* CMDIFrameWnd::GetActiveView() const { return CFrameWnd::GetActiveView(); }

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra) {
  // The child tries its view and itself but not the application, so the application is asked once,
  // by the base class below, after the main frame.
  if (CMDIChildWnd* child = MDIGetActive(); child != nullptr && child->OnCmdMsg(id, code, extra)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
  // The child's keys are translated against the main frame's handle, so the resulting commands
  // enter the routing at the top. They take precedence over the main frame's own accelerators.
  if (CMDIChildWnd* child = MDIGetActive(); child != nullptr && child->m_hAccelTable != nullptr &&
                                            TranslateAccelerator(m_hWnd, child->m_hAccelTable, msg))
    return TRUE;
  return CFrameWnd::PreTranslateMessage(msg);
}

void CMDIFrameWnd::RecalcLayout(BOOL notify) { CFrameWnd::RecalcLayout(notify); }

void CMDIFrameWnd::OnSetFocus(CWnd* old) {
  if (CMDIChildWnd* child = MDIGetActive(); child != nullptr && IsWindow(child->m_hWnd)) child->SetFocus();
  else CFrameWnd::OnSetFocus(old);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI() {
  CFrameWnd::OnIdleUpdateCmdUI();
  if (CMDIChildWnd* child = MDIGetActive()) child->OnIdleUpdateCmdUI();
}

// ---- MDI child ----

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_resourceId = resourceId;
  // The parent must be an MDI frame; without one given, the program's main window is tried, and
  // creation fails if that is of another type.
  auto* frame = dynamic_cast<CMDIFrameWnd*>(parent != nullptr ? parent : AfxGetMainWnd());
  if (frame == nullptr) return FALSE;
  if (m_hAccelTable == nullptr) m_hAccelTable = LoadAccelerators(resourceId);
  std::string title;
  if (context != nullptr && context->m_pNewDocTemplate != nullptr)
    context->m_pNewDocTemplate->GetDocString(title, CDocTemplate::docName);
  return CreateChild(title, (style & ~FWS_ADDTOTITLE) | WS_CHILD, CRect(0, 0, 400, 300), frame, context);
}

BOOL CMDIChildWnd::CreateChild(const std::string& title, DWORD style, const CRect& rect, CMDIFrameWnd* parent,
                               CCreateContext* context) {
  if (parent == nullptr || parent->GetMDIClient() == nullptr) return FALSE;
  m_mdiFrame = parent;
  // The link and the registration come before the window exists, so code running during creation
  // can already find the frame; a failed creation takes the registration back.
  parent->ChildCreated(this);
  const bool visible = (style & WS_VISIBLE) != 0;
  // The window is created hidden and shown only after any maximising, so it does not first appear
  // at its initial size. Its parent window is the client, not the main frame.
  if (!CreateFrame(title, (style | WS_CHILD) & ~WS_VISIBLE, rect, parent->GetMDIClient(), 0, 0, context)) {
    parent->ChildDestroyed(this);
    return FALSE;
  }
  if (style & WS_MAXIMIZE) MDIMaximize();
  if (visible) ShowWindow(SW_SHOW);
  return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const { return m_mdiFrame; }

void CMDIChildWnd::MDIActivate() {
  if (m_mdiFrame != nullptr) m_mdiFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() {
  // The style records the state, and the move does the actual filling; the client repeats this
  // call when its size changes.
  ModifyStyle(0, WS_MAXIMIZE);
  if (CWnd* client = GetParent()) {
    CRect rc;
    client->GetClientRect(&rc);
    MoveWindow(rc);
  }
}

void CMDIChildWnd::MDIRestore() { ModifyStyle(WS_MAXIMIZE, 0); }

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

// Only the two maximising values of cmdShow make a difference here; any other value simply shows
// the frame.
void CMDIChildWnd::ActivateFrame(int cmdShow) {
  if (cmdShow == SW_SHOWMAXIMIZED || cmdShow == SW_MAXIMIZE) MDIMaximize();
  ShowWindow(SW_SHOW);
  MDIActivate();
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd*, CWnd*) {
  CView* view = GetActiveView();
  if (view == nullptr || !IsWindow(view->m_hWnd)) return;
  view->OnActivateView(activate, activate ? view : nullptr, activate ? nullptr : view);
}

BOOL CMDIChildWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_MDIACTIVATE) {
    CWnd* deactivated = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    // The same message reaches both the frame losing activation and the one gaining it, so
    // comparing with the activated window tells which side this is.
    CWnd* activated = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    OnMDIActivate(activated == this, activated, deactivated);
    *result = 0;
    return TRUE;
  }
  return CFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra) { return RouteToViewAndSelf(id, code, extra); }

// A key inside the frame meets its accelerators before any window around it does; their commands go
// to the MDI frame, which routes them to the active frame first.
BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg) {
  return m_hAccelTable != nullptr && m_mdiFrame != nullptr &&
         TranslateAccelerator(m_mdiFrame->m_hWnd, m_hAccelTable, msg);
}

void CMDIChildWnd::OnDestroy() {
  // Leaves the list first, which lets the next child become active, and then drops the link so
  // that later calls such as MDIActivate do nothing.
  if (m_mdiFrame != nullptr) m_mdiFrame->ChildDestroyed(this);
  m_mdiFrame = nullptr;
  CFrameWnd::OnDestroy();
}

void CMDIChildWnd::OnSysCommand(UINT id, LPARAM lParam) {
  // The low four bits of a system command are used internally by Windows and must be masked off:
  // 0xF032 becomes 0xF030, which is SC_MAXIMIZE.
  switch (id & 0xFFF0) {
    case SC_MAXIMIZE: MDIMaximize(); return;
    case SC_RESTORE: MDIRestore(); return;
    case SC_CLOSE: SendMessage(WM_CLOSE); return;
    default: CFrameWnd::OnSysCommand(id, lParam); return;
  }
}

void CMDIChildWnd::OnClose() {
  // Closing a document frame closes its document when it is the document's last frame.
  CDocument* doc = GetActiveDocument();
  // With one view left, closing the document also closes this frame, so DestroyWindow is not
  // called as well. With two or more, only this frame goes and the document stays open in the
  // others.
  if (doc != nullptr && doc->GetViews().size() <= 1) {
    doc->OnCloseDocument();
    return;
  }
  DestroyWindow();
}

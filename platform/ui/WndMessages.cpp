#include "platform/ui/Wnd.h"

#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WndImpl.h"

using wndlayer::ChildWnds;


void CWnd::OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  if (handler) m_impl->handlers[message] = std::move(handler);
  else m_impl->handlers.erase(message);
}

const MSG* CWnd::GetCurrentMessage() const { return m_impl->messages.empty() ? nullptr : &m_impl->messages.back(); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr) return 0;
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  for (CWnd* child : ChildWnds(this, false)) {
    HWND h = child->m_hWnd;
    child->SendMessage(message, wParam, lParam);
    if (deep && IsWindow(h)) child->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND h = m_hWnd;
  MSG msg;
  msg.hwnd = h;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  m_impl->messages.push_back(msg);
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  // The handler may have destroyed the window and deleted this object.
  if (IsWindow(h) && !m_impl->messages.empty()) m_impl->messages.pop_back();
  return result;
}

LRESULT CWnd::Default() {
  if (m_impl->messages.empty()) return 0;
  const MSG m = m_impl->messages.back();
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  const CPoint pt(GET_X_LPARAM(l), GET_Y_LPARAM(l));
  *result = 0;
  if (auto it = m_impl->handlers.find(message); it != m_impl->handlers.end()) {
    auto handler = it->second;
    *result = handler(w, l);
    return TRUE;
  }
  switch (message) {
    case WM_CREATE: *result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(l)); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_NCDESTROY: OnNcDestroy(); return TRUE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND: *result = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(w))); return TRUE;
    case WM_SIZE: OnSize(static_cast<UINT>(w), LOWORD(static_cast<WPARAM>(l)), HIWORD(static_cast<WPARAM>(l))); return TRUE;
    case WM_MOVE: OnMove(pt.x, pt.y); return TRUE;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(w), static_cast<UINT>(l)); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(w), pt); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(w), pt); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(w), pt); return TRUE;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(w), pt); return TRUE;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(w), pt); return TRUE;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(static_cast<UINT>(w), pt); return TRUE;
    case WM_MBUTTONDOWN: OnMButtonDown(static_cast<UINT>(w), pt); return TRUE;
    case WM_MBUTTONUP: OnMButtonUp(static_cast<UINT>(w), pt); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(w), pt); return TRUE;
    case WM_MOUSEWHEEL: *result = OnMouseWheel(LOWORD(w), GET_WHEEL_DELTA_WPARAM(w), pt); return TRUE;
    case WM_MOUSEHOVER: OnMouseHover(static_cast<UINT>(w), pt); return TRUE;
    case WM_MOUSELEAVE: OnMouseLeave(); return TRUE;
    case WM_SETCURSOR:
      *result = OnSetCursor(FromHandle(reinterpret_cast<HWND>(w)), LOWORD(static_cast<WPARAM>(l)),
                            HIWORD(static_cast<WPARAM>(l)));
      return TRUE;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(w), LOWORD(static_cast<WPARAM>(l)), HIWORD(static_cast<WPARAM>(l))); return TRUE;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(w), LOWORD(static_cast<WPARAM>(l)), HIWORD(static_cast<WPARAM>(l))); return TRUE;
    case WM_SYSKEYDOWN: OnSysKeyDown(static_cast<UINT>(w), LOWORD(static_cast<WPARAM>(l)), HIWORD(static_cast<WPARAM>(l))); return TRUE;
    case WM_SYSKEYUP: OnSysKeyUp(static_cast<UINT>(w), LOWORD(static_cast<WPARAM>(l)), HIWORD(static_cast<WPARAM>(l))); return TRUE;
    case WM_CHAR: OnChar(static_cast<UINT>(w), LOWORD(static_cast<WPARAM>(l)), HIWORD(static_cast<WPARAM>(l))); return TRUE;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(w))); return TRUE;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(w))); return TRUE;
    case WM_TIMER: OnTimer(w); return TRUE;
    case WM_COMMAND: return OnCommand(w, l);
    case WM_NOTIFY: return OnNotify(w, l, result);
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(w), l); return TRUE;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(l)); return TRUE;
    case WM_ACTIVATE: OnActivate(LOWORD(w), FromHandle(reinterpret_cast<HWND>(l)), HIWORD(w)); return TRUE;
    case WM_ACTIVATEAPP: OnActivateApp(static_cast<BOOL>(w), static_cast<DWORD>(l)); return TRUE;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(w)), LOWORD(static_cast<WPARAM>(l)),
                      HIWORD(static_cast<WPARAM>(l)));
      return TRUE;
    case WM_HSCROLL: OnHScroll(LOWORD(w), HIWORD(w), FromHandle(reinterpret_cast<HWND>(l))); return TRUE;
    case WM_VSCROLL: OnVScroll(LOWORD(w), HIWORD(w), FromHandle(reinterpret_cast<HWND>(l))); return TRUE;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(w)); return TRUE;
    case WM_COPYDATA:
      *result = OnCopyData(FromHandle(reinterpret_cast<HWND>(w)), reinterpret_cast<COPYDATASTRUCT*>(l));
      return TRUE;
    default: return FALSE;
  }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  Impl& impl = *m_impl;
  if (!impl.ownWidget) impl.passToWidget = true;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_PAINT:
      if (impl.ownWidget) CPaintDC dc(this);
      return 0;
    case WM_ERASEBKGND:
      if (auto* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
        CRect rc;
        GetClientRect(&rc);
        dc->FillSolidRect(&rc, RGB(255, 255, 255));
      }
      return 1;
    case WM_MOUSEWHEEL:
      // A wrapped control scrolls itself; other children pass the wheel to their parent.
      if (CWnd* parent = GetParent(); impl.ownWidget && parent != nullptr && (GetStyle() & WS_CHILD))
        return parent->SendMessage(message, wParam, lParam);
      return 0;
    case WM_SETCURSOR:
      if (CWnd* parent = GetParent(); parent != nullptr && (GetStyle() & WS_CHILD))
        if (parent->SendMessage(message, wParam, lParam)) return TRUE;
      if (impl.ownWidget) ::SetCursor(LoadStandardCursor(IDC_ARROW));
      return FALSE;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          if (impl.systemMenu == nullptr || (impl.systemMenu->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) == 0)
            SendMessage(WM_CLOSE);
          break;
        case SC_MOVE: StartSystemMoveOrSize(HTCAPTION); break;
        case SC_SIZE: StartSystemMoveOrSize(HTBOTTOMRIGHT); break;
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_MOUSEACTIVATE:
      return 1;
    default:
      return 0;
  }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  int code = HIWORD(wParam);
  if (lParam == 0) {
    code = CN_COMMAND;
    // A menu or accelerator command that has become disabled is not run.
    struct Probe : CCmdUI {
      void Enable(BOOL on) override { enabled = on; m_bEnableChanged = TRUE; }
      void SetCheck(int) override {}
      void SetRadio(BOOL) override {}
      void SetText(const std::string&) override {}
      BOOL enabled = TRUE;
    } probe;
    probe.m_nID = id;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe);
    if (!probe.enabled) return TRUE;
  }
  return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }

// ---- default handlers ----

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }


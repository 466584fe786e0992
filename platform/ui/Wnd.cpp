#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QVariant>

#include <map>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timers.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WndImpl.h"

namespace {

void CollectChildWnds(const QWidget* w, std::vector<CWnd*>& out) {
  for (QObject* o : w->children()) {
    if (!o->isWidgetType()) continue;
    auto* cw = static_cast<QWidget*>(o);
    CWnd* wnd = CWnd::FromWidget(cw);
    if (wnd != nullptr && wnd->GetWidget() == cw) out.push_back(wnd);
    else CollectChildWnds(cw, out);
  }
}

std::vector<CWnd*> ChildWnds(const CWnd* wnd, bool includeOwned) {
  std::vector<CWnd*> out;
  if (QWidget* w = wnd->GetWidget()) CollectChildWnds(w, out);
  if (!includeOwned)
    std::erase_if(out, [](CWnd* c) { return c->GetWidget()->isWindow(); });
  return out;
}

// Cursor choice of the mouse move being handled.
struct CursorPass {
  CWnd* target = nullptr;
  const QCursor* wanted = nullptr;
  bool active = false;
} g_cursorPass;

const QCursor* StandardCursor(UINT id) {
  static std::map<UINT, QCursor> cursors;
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (id) {
    case IDC_IBEAM: shape = Qt::IBeamCursor; break;
    case IDC_WAIT: shape = Qt::WaitCursor; break;
    case IDC_CROSS: shape = Qt::CrossCursor; break;
    case IDC_UPARROW: shape = Qt::UpArrowCursor; break;
    case IDC_SIZENWSE: shape = Qt::SizeFDiagCursor; break;
    case IDC_SIZENESW: shape = Qt::SizeBDiagCursor; break;
    case IDC_SIZEWE: shape = Qt::SizeHorCursor; break;
    case IDC_SIZENS: shape = Qt::SizeVerCursor; break;
    case IDC_SIZEALL: shape = Qt::SizeAllCursor; break;
    case IDC_NO: shape = Qt::ForbiddenCursor; break;
    case IDC_HAND: shape = Qt::PointingHandCursor; break;
    default: id = IDC_ARROW; break;
  }
  auto it = cursors.find(id);
  if (it == cursors.end()) it = cursors.emplace(id, QCursor(shape)).first;
  return &it->second;
}

void ApplyCursor(QWidget* w, const QCursor* c) {
  if (w == nullptr) return;
  if (c == nullptr || c->shape() == Qt::ArrowCursor) {
    if (w->testAttribute(Qt::WA_SetCursor)) w->unsetCursor();
    return;
  }
  if (!w->testAttribute(Qt::WA_SetCursor) || w->cursor().shape() != c->shape() || c->shape() == Qt::BitmapCursor)
    w->setCursor(*c);
}

const QCursor* g_currentCursor = nullptr;

void MoveRectTo(CRect* rect, CPoint topLeft) { rect->OffsetRect(topLeft.x - rect->left, topLeft.y - rect->top); }

}  // namespace

namespace wndlayer {

void BeginCursorPass(CWnd* wnd) {
  g_cursorPass = {wnd, g_currentCursor, true};
}

void EndCursorPass() {
  if (g_cursorPass.active && g_cursorPass.target != nullptr && IsWindow(g_cursorPass.target->m_hWnd))
    ApplyCursor(g_cursorPass.target->GetWidget(), g_cursorPass.wanted);
  g_cursorPass = {};
}

}  // namespace wndlayer

HCURSOR LoadStandardCursor(UINT id) { return reinterpret_cast<HCURSOR>(const_cast<QCursor*>(StandardCursor(id))); }

HCURSOR SetCursor(HCURSOR cursor) {
  const QCursor* prev = g_currentCursor;
  g_currentCursor = reinterpret_cast<const QCursor*>(cursor);
  if (g_cursorPass.active) {
    g_cursorPass.wanted = g_currentCursor;
  } else {
    QWidget* w = QWidget::mouseGrabber();
    if (w == nullptr) w = QApplication::widgetAt(QCursor::pos());
    if (CWnd* wnd = CWnd::FromWidget(w)) ApplyCursor(wnd->GetWidget(), g_currentCursor);
  }
  return reinterpret_cast<HCURSOR>(const_cast<QCursor*>(prev));
}

BOOL GetCursorPos(CPoint* point) {
  const QPoint p = QCursor::pos();
  *point = CPoint(p.x(), p.y());
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return TRUE;
}

CWnd::CWnd() : m_impl(std::make_unique<Impl>()) {}

CWnd::~CWnd() {
  // The handlers may belong to the part of the object that is already gone.
  m_impl->handlers.clear();
  if (m_hWnd != nullptr) DestroyTree();
}

QWidget* CWnd::GetWidget() const { return m_impl->widget; }

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(const char* className, const std::string& windowName, DWORD style, const CRect& rect, CWnd* parent,
                  UINT id, void* createParams) {
  return CreateEx(0, className, windowName, style, rect, parent, id, createParams);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char*, const std::string& windowName, DWORD style, const CRect& rect,
                    CWnd* parent, UINT id, void* createParams) {
  if (m_hWnd != nullptr) return FALSE;
  CREATESTRUCT cs;
  cs.lpCreateParams = createParams;
  cs.hwndParent = parent != nullptr ? parent->m_hWnd : nullptr;
  cs.id = id;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.Width();
  cs.cy = rect.Height();
  cs.style = style;
  cs.dwExStyle = exStyle;
  if (!PreCreateWindow(cs)) return FALSE;
  CWnd* realParent = FromHandle(cs.hwndParent);
  QWidget* parentWidget = realParent != nullptr ? realParent->GetWidget() : nullptr;
  const bool child = (cs.style & WS_CHILD) != 0 && parentWidget != nullptr;
  Qt::WindowFlags flags;
  if (!child) {
    flags = Qt::Window;
    if ((cs.style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
    if (cs.dwExStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool;
    if (cs.dwExStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  }
  auto* widget = new CWndWidget(this, parentWidget, flags);
  m_impl->ownWidget = true;
  return CreateWidget(cs, windowName, widget);
}

BOOL CWnd::CreateFromWidget(QWidget* widget, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (m_hWnd != nullptr || widget == nullptr) return FALSE;
  CREATESTRUCT cs;
  cs.hwndParent = parent != nullptr ? parent->m_hWnd : nullptr;
  cs.id = id;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.Width();
  cs.cy = rect.Height();
  cs.style = style;
  if (!PreCreateWindow(cs)) {
    delete widget;
    return FALSE;
  }
  if (parent != nullptr && parent->GetWidget() != nullptr && (style & WS_CHILD)) widget->setParent(parent->GetWidget());
  m_impl->ownWidget = false;
  // Events of a wrapped widget come through a filter that hands them to this window first. Once
  // the window has its handle the filter looks it up by the handle: the widget is deleted later
  // than the window, and its last events must not reach an object that is gone.
  struct Filter : QObject {
    Filter(QObject* parent, CWnd* w) : QObject(parent), wnd(w) {}
    bool eventFilter(QObject*, QEvent* e) override {
      CWnd* w = hwnd != nullptr ? FromHandle(hwnd) : wnd;
      return w != nullptr && w->m_hWnd != nullptr && wndlayer::DispatchEvent(w, e);
    }
    CWnd* wnd;
    HWND hwnd = nullptr;
  };
  auto* filter = new Filter(widget, this);
  widget->installEventFilter(filter);
  if (!CreateWidget(cs, widget->windowTitle().toStdString(), widget)) {
    filter->wnd = nullptr;
    return FALSE;
  }
  filter->hwnd = m_hWnd;
  return TRUE;
}

BOOL CWnd::CreateWidget(const CREATESTRUCT& csIn, const std::string& windowName, QWidget* widget) {
  CREATESTRUCT cs = csIn;
  Impl& impl = *m_impl;
  impl.widget = widget;
  impl.style = cs.style & ~(WS_VISIBLE | WS_DISABLED);
  impl.exStyle = cs.dwExStyle;
  impl.id = cs.id;
  impl.text = windowName;
  impl.messages.clear();
  impl.created = false;
  impl.destroying = false;
  impl.lastSize = CSize(-1, -1);
  impl.lastPos = CPoint(-100000, -100000);
  impl.invalid = QRegion();
  impl.surface = QImage();
  if (widget->isWindow()) {
    if (CWnd* owner = FromHandle(cs.hwndParent)) impl.owner = owner;
    widget->setWindowTitle(QString::fromStdString(windowName));
    widget->move(cs.x, cs.y);
    widget->resize(std::max(0, cs.cx), std::max(0, cs.cy));
  } else {
    widget->setGeometry(cs.x, cs.y, std::max(0, cs.cx), std::max(0, cs.cy));
  }
  if (cs.style & WS_DISABLED) widget->setEnabled(false);
  m_hWnd = wndlayer::Register(this);
  wndlayer::MapWidget(widget, this);
  impl.invalid = QRect(0, 0, std::max(1, cs.cx), std::max(1, cs.cy));
  impl.erasePending = true;
  HWND h = m_hWnd;
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (IsWindow(h)) DestroyWindow();
    return FALSE;
  }
  if (!IsWindow(h)) return FALSE;
  impl.created = true;
  wndlayer::NotifyGeometry(this);
  if (!IsWindow(h)) return FALSE;
  if (cs.style & WS_VISIBLE) ShowWindow((cs.style & WS_MAXIMIZE) && widget->isWindow() ? SW_SHOWMAXIMIZED : SW_SHOW);
  return IsWindow(h);
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr || m_impl->destroying) return FALSE;
  DestroyTree();
  return TRUE;
}

void CWnd::DestroyTree() {
  Impl& impl = *m_impl;
  impl.destroying = true;
  HWND h = m_hWnd;
  if (impl.inModal) EndModalLoop(IDCANCEL);
  SendMessage(WM_DESTROY);
  for (CWnd* child : ChildWnds(this, true))
    if (child->m_hWnd != nullptr) child->DestroyWindow();
  uitimers::KillAll(h);
  SendMessage(WM_NCDESTROY);  // may delete this
}

void CWnd::OnNcDestroy() {
  Impl& impl = *m_impl;
  HWND h = m_hWnd;
  wndlayer::Unregister(h);
  m_hWnd = nullptr;
  if (QWidget* w = impl.widget) {
    wndlayer::UnmapWidget(w);
    if (impl.ownWidget) static_cast<CWndWidget*>(w)->Detach();
    if (QWidget::mouseGrabber() == w) w->releaseMouse();
    w->hide();
    w->deleteLater();
  }
  impl.widget = nullptr;
  impl.created = false;
  wndlayer::ForgetImage(&impl.surface);
  impl.surface = QImage();
  if (g_cursorPass.target == this) g_cursorPass = {};
  PostNcDestroy();
}

// ---- messages ----

void CWnd::OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  m_impl->handlers[message] = std::move(handler);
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
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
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

// ---- geometry ----

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  width = std::max(0, width);
  height = std::max(0, height);
  if (w->isWindow()) {
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    w->move(x, y);
    w->resize(std::max(0, width - (frame.width() - client.width())), std::max(0, height - (frame.height() - client.height())));
  } else {
    w->setGeometry(x, y, width, height);
  }
  wndlayer::NotifyGeometry(this);
  if (repaint && m_hWnd != nullptr) Invalidate();
}

void CWnd::MoveWindow(const CRect& r, BOOL repaint) { MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint); }

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  QWidget* w = GetWidget();
  if (w == nullptr) return FALSE;
  if (!(flags & SWP_NOZORDER)) {
    const HWND after = insertAfter != nullptr ? insertAfter->m_hWnd : nullptr;
    if (insertAfter == nullptr || after == HWND_TOP) w->raise();
    else if (reinterpret_cast<HWND>(const_cast<CWnd*>(insertAfter)) == HWND_BOTTOM) w->lower();
    else if (insertAfter->GetWidget() != nullptr) w->stackUnder(insertAfter->GetWidget());
  }
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
    CRect r;
    GetWindowRect(&r);
    if (!w->isWindow() && GetParent() != nullptr) GetParent()->ScreenToClient(&r);
    if (!(flags & SWP_NOMOVE)) r.OffsetRect(x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
      r.right = r.left + cx;
      r.bottom = r.top + cy;
    }
    MoveWindow(r, !(flags & SWP_NOREDRAW));
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

void CWnd::GetClientRect(CRect* rect) const {
  QWidget* w = GetWidget();
  *rect = w != nullptr ? CRect(0, 0, w->width(), w->height()) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const {
  QWidget* w = GetWidget();
  if (w == nullptr) {
    *rect = CRect();
    return;
  }
  if (w->isWindow()) {
    const QRect f = w->frameGeometry();
    *rect = CRect(f.left(), f.top(), f.left() + f.width(), f.top() + f.height());
    return;
  }
  const QPoint p = w->mapToGlobal(QPoint(0, 0));
  *rect = CRect(p.x(), p.y(), p.x() + w->width(), p.y() + w->height());
}

void CWnd::ClientToScreen(CPoint* point) const {
  if (QWidget* w = GetWidget()) {
    const QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
    *point = CPoint(p.x(), p.y());
  }
}

void CWnd::ClientToScreen(CRect* rect) const {
  CPoint tl = rect->TopLeft();
  ClientToScreen(&tl);
  MoveRectTo(rect, tl);
}

void CWnd::ScreenToClient(CPoint* point) const {
  if (QWidget* w = GetWidget()) {
    const QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
    *point = CPoint(p.x(), p.y());
  }
}

void CWnd::ScreenToClient(CRect* rect) const {
  CPoint tl = rect->TopLeft();
  ScreenToClient(&tl);
  MoveRectTo(rect, tl);
}

void CWnd::CenterWindow(CWnd* alternate) {
  CRect area;
  CWnd* ref = alternate != nullptr ? alternate : GetParent();
  if (ref != nullptr && ref->GetWidget() != nullptr) {
    ref->GetWindowRect(&area);
  } else if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    area = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  }
  CRect me;
  GetWindowRect(&me);
  CPoint tl((area.left + area.right - me.Width()) / 2, (area.top + area.bottom - me.Height()) / 2);
  if (!(GetStyle() & WS_CHILD) || GetWidget()->isWindow()) {
    MoveWindow(tl.x, tl.y, me.Width(), me.Height());
  } else {
    GetParent()->ScreenToClient(&tl);
    MoveWindow(tl.x, tl.y, me.Width(), me.Height());
  }
}

// ---- state ----

BOOL CWnd::ShowWindow(int command) {
  QWidget* w = GetWidget();
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = !w->isHidden();
  HWND h = m_hWnd;
  if (command == SW_HIDE) {
    if (wasVisible) {
      SendMessage(WM_SHOWWINDOW, FALSE, 0);
      if (!IsWindow(h)) return wasVisible;
      w->hide();
    }
    return wasVisible;
  }
  if (!wasVisible) {
    SendMessage(WM_SHOWWINDOW, TRUE, 0);
    if (!IsWindow(h)) return wasVisible;
  }
  if (w->isWindow()) {
    switch (command) {
      case SW_SHOWMAXIMIZED: w->showMaximized(); break;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED: w->showMinimized(); break;
      case SW_RESTORE:
      case SW_SHOWNORMAL: w->showNormal(); break;
      default: w->show(); break;
    }
  } else {
    w->show();
  }
  wndlayer::NotifyGeometry(this);
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  QWidget* w = GetWidget();
  if (w == nullptr || w->isHidden()) return FALSE;
  for (QWidget* p = w->parentWidget(); p != nullptr && !w->isWindow(); w = p, p = p->parentWidget())
    if (p->isHidden()) return FALSE;
  return TRUE;
}

BOOL CWnd::IsIconic() const {
  QWidget* w = GetWidget();
  return w != nullptr && w->isWindow() && w->isMinimized();
}

BOOL CWnd::IsZoomed() const {
  QWidget* w = GetWidget();
  if (w == nullptr) return FALSE;
  if (w->isWindow()) return w->isMaximized();
  return (m_impl->style & WS_MAXIMIZE) != 0;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  QWidget* w = GetWidget();
  if (w == nullptr) return FALSE;
  const BOOL wasDisabled = !w->isEnabled();
  if (w->isEnabled() != (enable != FALSE)) {
    w->setEnabled(enable != FALSE);
    SendMessage(WM_ENABLE, enable, 0);
  }
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  QWidget* w = GetWidget();
  return w != nullptr && w->isEnabled();
}

void CWnd::SetWindowText(const std::string& text) {
  m_impl->text = text;
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  if (w->isWindow()) w->setWindowTitle(QString::fromStdString(text));
  if (!m_impl->ownWidget && w->metaObject()->indexOfProperty("text") >= 0)
    w->setProperty("text", QString::fromStdString(text));
  if (m_impl->ownWidget) Invalidate();
}

std::string CWnd::GetWindowText() const {
  QWidget* w = GetWidget();
  if (w != nullptr && !m_impl->ownWidget && w->metaObject()->indexOfProperty("text") >= 0)
    return w->property("text").toString().toStdString();
  return m_impl->text;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  m_impl->font = font;
  QWidget* w = GetWidget();
  if (w != nullptr && font != nullptr && !m_impl->ownWidget) w->setFont(font->GetQFont());
  if (redraw && w != nullptr) Invalidate();
}

CFont* CWnd::GetFont() const { return m_impl->font; }

DWORD CWnd::GetStyle() const {
  DWORD s = m_impl->style;
  if (QWidget* w = GetWidget()) {
    if (!w->isHidden()) s |= WS_VISIBLE;
    if (!w->isEnabled()) s |= WS_DISABLED;
    if (w->isWindow() && w->isMaximized()) s |= WS_MAXIMIZE;
  }
  return s;
}

DWORD CWnd::GetExStyle() const { return m_impl->exStyle; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  const DWORD before = m_impl->style;
  if (add & WS_VISIBLE) ShowWindow(SW_SHOWNA);
  if (remove & WS_VISIBLE) ShowWindow(SW_HIDE);
  if ((add | remove) & WS_DISABLED) EnableWindow((remove & WS_DISABLED) != 0);
  m_impl->style = (before & ~remove) | add;
  m_impl->style &= ~(WS_VISIBLE | WS_DISABLED);
  return before != m_impl->style;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  const DWORD before = m_impl->exStyle;
  m_impl->exStyle = (before & ~remove) | add;
  return before != m_impl->exStyle;
}

// ---- relations ----

CWnd* CWnd::GetParent() const {
  QWidget* w = GetWidget();
  if (w == nullptr) return nullptr;
  if (w->isWindow()) return m_impl->owner != nullptr && IsWindow(m_impl->owner->m_hWnd) ? m_impl->owner : nullptr;
  return FromWidget(w->parentWidget());
}

CWnd* CWnd::SetParent(CWnd* newParent) {
  CWnd* old = GetParent();
  QWidget* w = GetWidget();
  if (w == nullptr) return old;
  const QRect g = w->geometry();
  const bool visible = !w->isHidden();
  if (w->isWindow()) {
    m_impl->owner = newParent;
  } else if (newParent != nullptr && newParent->GetWidget() != nullptr) {
    w->setParent(newParent->GetWidget());
    w->setGeometry(g);
    if (visible) w->show();
  }
  return old;
}

CWnd* CWnd::GetOwner() const { return m_impl->owner != nullptr ? m_impl->owner : GetParent(); }
void CWnd::SetOwner(CWnd* owner) { m_impl->owner = owner; }

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* w = this;
  while (w->GetWidget() != nullptr && !w->GetWidget()->isWindow() && w->GetParent() != nullptr) w = w->GetParent();
  return const_cast<CWnd*>(w);
}

CWnd* CWnd::GetDlgItem(int id) const {
  for (CWnd* c : ChildWnds(this, false))
    if (c->GetDlgCtrlID() == id) return c;
  return nullptr;
}

int CWnd::GetDlgCtrlID() const { return static_cast<int>(m_impl->id); }

int CWnd::SetDlgCtrlID(int id) {
  const int old = static_cast<int>(m_impl->id);
  m_impl->id = static_cast<UINT>(id);
  return old;
}

CWnd* CWnd::GetWindow(UINT relation) const {
  if (relation == GW_CHILD) {
    auto children = ChildWnds(this, false);
    return children.empty() ? nullptr : children.front();
  }
  if (relation == GW_OWNER) return m_impl->owner;
  CWnd* parent = GetParent();
  if (parent == nullptr || GetWidget() == nullptr || GetWidget()->isWindow()) return nullptr;
  auto siblings = ChildWnds(parent, false);
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

BOOL CWnd::IsChild(const CWnd* wnd) const {
  for (const CWnd* p = wnd != nullptr ? wnd->GetParent() : nullptr; p != nullptr; p = p->GetParent()) {
    if (p == this) return TRUE;
    if (p->GetWidget() == nullptr || p->GetWidget()->isWindow()) break;
  }
  return FALSE;
}

CWnd* CWnd::ChildWindowFromPoint(CPoint point) const {
  QWidget* w = GetWidget();
  if (w == nullptr || !w->rect().contains(point.x, point.y)) return nullptr;
  for (CWnd* c : ChildWnds(this, false)) {
    QWidget* cw = c->GetWidget();
    if (cw != nullptr && !cw->isHidden() && cw->geometry().contains(cw->parentWidget()->mapFrom(w, QPoint(point.x, point.y))))
      return c;
  }
  return const_cast<CWnd*>(this);
}

CWnd* CWnd::WindowFromPoint(CPoint point) { return FromWidget(QApplication::widgetAt(point.x, point.y)); }

// ---- input ----

CWnd* CWnd::SetCapture() {
  CWnd* old = GetCapture();
  if (QWidget* w = GetWidget()) w->grabMouse();
  return old;
}

CWnd* CWnd::GetCapture() { return FromWidget(QWidget::mouseGrabber()); }

BOOL ReleaseCapture() {
  if (QWidget* w = QWidget::mouseGrabber()) w->releaseMouse();
  return TRUE;
}

CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  if (QWidget* w = GetWidget()) w->setFocus(Qt::OtherFocusReason);
  return old;
}

CWnd* CWnd::GetFocus() { return FromWidget(QApplication::focusWidget()); }

HWND GetFocusHandle() {
  CWnd* w = CWnd::GetFocus();
  return w != nullptr ? w->m_hWnd : nullptr;
}

CWnd* CWnd::GetActiveWindow() { return FromWidget(QApplication::activeWindow()); }

CWnd* CWnd::SetActiveWindow() {
  CWnd* old = GetActiveWindow();
  if (QWidget* w = GetWidget()) w->window()->activateWindow();
  return old;
}

BOOL CWnd::SetForegroundWindow() {
  if (QWidget* w = GetWidget()) {
    w->window()->raise();
    w->window()->activateWindow();
    return TRUE;
  }
  return FALSE;
}

void CWnd::BringWindowToTop() {
  if (QWidget* w = GetWidget()) w->raise();
}

// ---- painting ----

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  const QRect all(0, 0, std::max(1, w->width()), std::max(1, w->height()));
  const QRect r = rect != nullptr ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) & all : all;
  if (r.isEmpty()) return;
  m_impl->invalid += r;
  if (erase) m_impl->erasePending = true;
  w->update(r);
}

void CWnd::InvalidateRgn(const CRgn* rgn, BOOL erase) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  if (rgn == nullptr) return Invalidate(erase);
  m_impl->invalid += rgn->GetQRegion();
  if (erase) m_impl->erasePending = true;
  w->update(rgn->GetQRegion());
}

void CWnd::ValidateRect(const CRect* rect) {
  if (rect == nullptr) m_impl->invalid = QRegion();
  else m_impl->invalid -= QRect(rect->left, rect->top, rect->Width(), rect->Height());
}

void CWnd::UpdateWindow() {
  QWidget* w = GetWidget();
  if (w == nullptr || m_impl->invalid.isEmpty()) return;
  if (w->isVisible()) w->repaint(m_impl->invalid.boundingRect());
  else if (m_impl->ownWidget) wndlayer::PaintPending(this);
}

BOOL CWnd::RedrawWindow(const CRect* rect, const CRgn* rgn, UINT flags) {
  if (flags & RDW_INVALIDATE) {
    if (rgn != nullptr) InvalidateRgn(rgn, (flags & RDW_ERASE) != 0);
    else InvalidateRect(rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_ALLCHILDREN)
      for (CWnd* c : ChildWnds(this, false)) c->RedrawWindow(nullptr, nullptr, flags);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow();
  return TRUE;
}

BOOL CWnd::GetUpdateRect(CRect* rect, BOOL) const {
  const QRect b = m_impl->invalid.boundingRect();
  if (rect != nullptr) *rect = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
  return !m_impl->invalid.isEmpty();
}

CDC* CWnd::GetDC() { return m_hWnd != nullptr ? new CClientDC(this) : nullptr; }

int CWnd::ReleaseDC(CDC* dc) {
  delete dc;
  return 1;
}

int CWnd::SetWindowRgn(const CRgn* rgn, BOOL redraw) {
  QWidget* w = GetWidget();
  if (w == nullptr) return 0;
  if (rgn == nullptr || !rgn->IsCreated()) w->clearMask();
  else w->setMask(rgn->GetQRegion());
  if (redraw) Invalidate();
  return 1;
}

// ---- timers ----

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
  if (m_hWnd == nullptr) return 0;
  HWND h = m_hWnd;
  uitimers::Set(h, id, std::max(1u, elapseMs), [h, id] { ::SendMessage(h, WM_TIMER, id, 0); });
  return id == 0 ? 1 : id;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return uitimers::Kill(m_hWnd, id) ? TRUE : FALSE; }

// ---- menu ----

CMenu* CWnd::GetMenu() const { return m_impl->menu; }

BOOL CWnd::SetMenu(CMenu* menu) {
  m_impl->menu = menu;
  return TRUE;
}

// ---- modal ----

INT_PTR CWnd::RunModalLoop(DWORD) {
  if (m_hWnd == nullptr) return -1;
  m_impl->inModal = true;
  m_impl->modalResult = -1;
  HWND h = m_hWnd;
  const INT_PTR result = GetUiRunner().RunModal(*this);
  if (IsWindow(h)) m_impl->inModal = false;
  return result;
}

void CWnd::EndModalLoop(INT_PTR result) {
  m_impl->modalResult = result;
  if (!m_impl->inModal) return;
  m_impl->inModal = false;
  GetUiRunner().EndModal(*this, result);
}

BOOL CWnd::ContinueModal() const { return m_impl->inModal; }
INT_PTR CWnd::GetModalResult() const { return m_impl->modalResult; }

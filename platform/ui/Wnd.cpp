/*
 * Gives a window object its life on top of a QWidget: creation, teardown, the record of what needs
 * repainting, timers and the modal loop. Both ways of creating end in CreateWidget, which
 * registers the handle, sends WM_CREATE and shows the window last. Teardown runs through
 * DestroyTree and ends in OnNcDestroy, where handle and widget are let go. A handler may destroy
 * the window or even delete the object during a message, so code that goes on after one keeps a
 * local copy of the handle and tests that before touching members.
 */
#include "platform/ui/Wnd.h"

#include <QApplication>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timers.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WndImpl.h"

namespace {

// Finds the nearest windows below w. Plain widgets in between are searched through, while a branch
// ends at the first window found, so grandchildren are not listed.
void CollectChildWnds(const QWidget* w, std::vector<CWnd*>& out) {
  for (QObject* o : w->children()) {
    if (!o->isWidgetType()) continue;
    auto* cw = static_cast<QWidget*>(o);
    CWnd* wnd = CWnd::FromWidget(cw);
    // FromWidget also answers for an ancestor's window, so only a match on the widget itself
    // proves that cw is a window of its own.
    if (wnd != nullptr && wnd->GetWidget() == cw) out.push_back(wnd);
    else CollectChildWnds(cw, out);
  }
}

}  // namespace

namespace wndlayer {

std::vector<CWnd*> ChildWnds(const CWnd* wnd, bool includeOwned) {
  std::vector<CWnd*> out;
  if (QWidget* w = wnd->GetWidget()) CollectChildWnds(w, out);
  // Owned top-level windows are Qt children of their owner's widget too; isWindow() tells them
  // from real child windows.
  if (!includeOwned)
    std::erase_if(out, [](CWnd* c) { return c->GetWidget()->isWindow(); });
  return out;
}

}  // namespace wndlayer

using wndlayer::ChildWnds;

CWnd::CWnd() : m_impl(std::make_unique<Impl>()) {}

CWnd::~CWnd() {
  // The handlers may belong to the part of the object that is already gone.
  m_impl->handlers.clear();
  // Virtual calls made from here reach CWnd's own versions, since the derived part is already
  // destroyed.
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
  // PreCreateWindow may change cs, so parent, style and extended style are read back from cs
  // below, not from the arguments.
  if (!PreCreateWindow(cs)) return FALSE;
  CWnd* realParent = FromHandle(cs.hwndParent);
  QWidget* parentWidget = realParent != nullptr ? realParent->GetWidget() : nullptr;
  // WS_CHILD without a parent widget still gives a top-level window.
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
  // After this check the widget belongs to this call, which deletes it if PreCreateWindow refuses.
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
    // The widget may outlive a failed creation until its deferred delete, so the filter must
    // forget the window now.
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
  // Visibility and the disabled state live in the widget; below, both bits are taken from cs, not
  // from the stored style.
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
    // A child's position is in the parent's client coordinates, but Qt counts from the parent
    // widget's corner. With a client origin of (4, 24), a child at (10, 10) goes to (14, 34).
    const QPoint origin = wndlayer::ClientOrigin(FromWidget(widget->parentWidget()));
    widget->setGeometry(cs.x + origin.x(), cs.y + origin.y(), std::max(0, cs.cx), std::max(0, cs.cy));
  }
  if (cs.style & WS_DISABLED) widget->setEnabled(false);
  // Must precede WM_CREATE, so that the handle and the widget already lead to this window while
  // the handler runs.
  m_hWnd = wndlayer::Register(this);
  wndlayer::MapWidget(widget, this);
  // At least one pixel stays invalid even for a zero size, because UpdateWindow skips an empty
  // region.
  impl.invalid = QRect(0, 0, std::max(1, cs.cx), std::max(1, cs.cy));
  impl.erasePending = true;
  HWND h = m_hWnd;
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    // The handler may have destroyed the window itself before answering -1.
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
  // The flag stops a WM_DESTROY handler that calls DestroyWindow from starting the teardown again.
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
  // Children and owned windows go after this window's WM_DESTROY, so its handler still finds them
  // alive.
  for (CWnd* child : ChildWnds(this, true))
    if (child->m_hWnd != nullptr) child->DestroyWindow();
  uitimers::KillAll(h);
  SendMessage(WM_NCDESTROY);  // may delete this
}

void CWnd::OnNcDestroy() {
  Impl& impl = *m_impl;
  HWND h = m_hWnd;
  // From here on IsWindow(h) fails, which is how callers holding a copy of the handle learn that
  // the window is gone.
  wndlayer::Unregister(h);
  m_hWnd = nullptr;
  if (QWidget* w = impl.widget) {
    wndlayer::UnmapWidget(w);
    if (impl.ownWidget) static_cast<CWndWidget*>(w)->Detach();
    if (QWidget::mouseGrabber() == w) w->releaseMouse();
    w->hide();
    // The deletion is deferred because one of the widget's own events may still be on the call
    // stack.
    w->deleteLater();
  }
  impl.widget = nullptr;
  impl.created = false;
  wndlayer::ForgetImage(&impl.surface);
  impl.surface = QImage();
  wndlayer::ForgetCursorTarget(this);
  // Stays last, as an override may delete this object.
  PostNcDestroy();
}

// ---- painting ----

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

// The invalid region is kept in client coordinates and clipped to the client area; only the update
// request is shifted to widget coordinates. With a 200 by 100 client area at (4, 24), the
// rectangle (190, 90, 220, 120) is cut to 10 by 10 pixels and requested at (194, 114).
void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  const QRect client = wndlayer::ClientArea(this);
  const QRect all(0, 0, std::max(1, client.width()), std::max(1, client.height()));
  const QRect r = rect != nullptr ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) & all : all;
  if (r.isEmpty()) return;
  m_impl->invalid += r;
  if (erase) m_impl->erasePending = true;
  w->update(r.translated(client.topLeft()));
}

void CWnd::InvalidateRgn(const CRgn* rgn, BOOL erase) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  if (rgn == nullptr) return Invalidate(erase);
  m_impl->invalid += rgn->GetQRegion();
  if (erase) m_impl->erasePending = true;
  w->update(rgn->GetQRegion().translated(wndlayer::ClientOrigin(this)));
}

void CWnd::ValidateRect(const CRect* rect) {
  if (rect == nullptr) m_impl->invalid = QRegion();
  else m_impl->invalid -= QRect(rect->left, rect->top, rect->Width(), rect->Height());
}

void CWnd::UpdateWindow() {
  QWidget* w = GetWidget();
  if (w == nullptr || m_impl->invalid.isEmpty()) return;
  if (w->isVisible()) w->repaint(m_impl->invalid);
  else if (m_impl->ownWidget) wndlayer::PaintPending(this);
}

BOOL CWnd::RedrawWindow(const CRect* rect, const CRgn* rgn, UINT flags) {
  if (flags & RDW_INVALIDATE) {
    if (rgn != nullptr) InvalidateRgn(rgn, (flags & RDW_ERASE) != 0);
    else InvalidateRect(rect, (flags & RDW_ERASE) != 0);
    // Each child is invalidated whole, whatever part was asked for here, and passes the flags on
    // to its own children.
    if (flags & RDW_ALLCHILDREN)
      for (CWnd* c : ChildWnds(this, false)) c->RedrawWindow(nullptr, nullptr, flags);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow();
  return TRUE;
}

BOOL CWnd::GetUpdateRect(CRect* rect, BOOL) const {
  const QRect b = m_impl->invalid.boundingRect();
  // CRect's right and bottom lie one past the last pixel, while QRect::right() is the last pixel:
  // 10 pixels from 5 give 15, not 14.
  if (rect != nullptr) *rect = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
  return !m_impl->invalid.isEmpty();
}

CDC* CWnd::GetDC() { return m_hWnd != nullptr ? new CClientDC(this) : nullptr; }

// GetDC allocates a new object on each call, so each one needs its ReleaseDC.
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
  // The callback holds the handle instead of this, so a late tick cannot reach a deleted object.
  // An interval of 0 becomes 1 ms.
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
  // The object may have been deleted inside the loop, so the member is touched only while the
  // handle lives.
  if (IsWindow(h)) m_impl->inModal = false;
  return result;
}

void CWnd::EndModalLoop(INT_PTR result) {
  m_impl->modalResult = result;
  if (!m_impl->inModal) return;
  // Cleared before the runner is told, so the loop is ended once: after EndModalLoop(IDOK),
  // DestroyTree finds the flag off and does not replace the result with IDCANCEL.
  m_impl->inModal = false;
  GetUiRunner().EndModal(*this, result);
}

BOOL CWnd::ContinueModal() const { return m_impl->inModal; }
INT_PTR CWnd::GetModalResult() const { return m_impl->modalResult; }


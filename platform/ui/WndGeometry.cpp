/*
 * Implements CWnd's placing, showing, text, style and family calls on top of the QWidget it holds.
 * Child positions are given in the parent's client coordinates and shifted by ClientOrigin for Qt,
 * while top-level positions are screen coordinates of the whole frame. MoveWindow,
 * SetNonClientMargins and ShowWindow call NotifyGeometry, which may send WM_SIZE and WM_MOVE, so
 * handlers can run before these calls return. Whether a window is hidden, disabled or maximized at
 * top level is read from the widget, while the style bits, the owner and the id are kept in
 * m_impl.
 */
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include <algorithm>

#include "platform/ui/Gdi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WndImpl.h"

using wndlayer::ChildWnds;

namespace {

// Shifts the whole rectangle, so its width and height stay as they are.
void MoveRectTo(CRect* rect, CPoint topLeft) { rect->OffsetRect(topLeft.x - rect->left, topLeft.y - rect->top); }

}  // namespace

// ---- geometry ----

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  width = std::max(0, width);
  height = std::max(0, height);
  if (w->isWindow()) {
    // The caller's size includes the frame, but Qt's resize does not. With a frame of 816 by 639
    // around 800 by 600, asking for 416 by 339 resizes the inside to 400 by 300.
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    w->move(x, y);
    w->resize(std::max(0, width - (frame.width() - client.width())), std::max(0, height - (frame.height() - client.height())));
  } else {
    // Qt places a child from the parent widget's corner, the caller from its client area. A parent
    // without a CWnd adds nothing.
    const QPoint origin = wndlayer::ClientOrigin(FromWidget(w->parentWidget()));
    w->setGeometry(x + origin.x(), y + origin.y(), width, height);
  }
  // Tells the window now, without waiting for Qt, which holds move and resize events back while a
  // widget is hidden. A later event finds size and position already known.
  wndlayer::NotifyGeometry(this);
  // The handle is tested because a handler called just above may have closed the window.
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
  // The part the caller leaves out is taken from the present rectangle, as MoveWindow sets both
  // position and size.
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
    CRect r;
    GetWindowRect(&r);
    // MoveWindow expects a child's place in the parent's client coordinates, while GetWindowRect
    // gives the screen's.
    if (!w->isWindow() && GetParent() != nullptr) GetParent()->ScreenToClient(&r);
    // Moved first, as the new size is measured from the new corner. From (10, 10, 110, 60), a move
    // to (30, 40) gives (30, 40, 130, 90), and a size of 50 by 20 then gives (30, 40, 80, 60).
    if (!(flags & SWP_NOMOVE)) r.OffsetRect(x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
      r.right = r.left + cx;
      r.bottom = r.top + cy;
    }
    MoveWindow(r, !(flags & SWP_NOREDRAW));
  }
  // Shown after the move, so that the window appears in its final place.
  if (flags & SWP_SHOWWINDOW) ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

void CWnd::GetClientRect(CRect* rect) const {
  const QRect client = wndlayer::ClientArea(this);
  *rect = CRect(0, 0, client.width(), client.height());
}

void CWnd::SetNonClientMargins(const CRect& margins) {
  m_impl->nc = margins;
  // Margins change the client area without any Qt resize, so the window is told here.
  wndlayer::NotifyGeometry(this);
  // Needed where the client size stays equal, as when a margin passes from left to right: no
  // WM_SIZE is sent then, yet the picture has moved.
  if (QWidget* w = GetWidget()) w->update();
}

CRect CWnd::GetNonClientMargins() const { return m_impl->nc; }

// The menu belongs to the window and is built on first use, so entries a caller adds are there on
// the next call. Reverting destroys it, which ends pointers handed out before, and returns null;
// the following call builds a new one.
CMenu* CWnd::GetSystemMenu(BOOL revert) {
  std::unique_ptr<CMenu>& menu = m_impl->systemMenu;
  if (revert) {
    menu.reset();
    return nullptr;
  }
  if (menu == nullptr) {
    menu = std::make_unique<CMenu>();
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, SC_RESTORE, "还原(&R)");
    menu->AppendMenu(MF_STRING, SC_MOVE, "移动(&M)");
    menu->AppendMenu(MF_STRING, SC_SIZE, "大小(&S)");
    menu->AppendMenu(MF_STRING, SC_MINIMIZE, "最小化(&N)");
    menu->AppendMenu(MF_STRING, SC_MAXIMIZE, "最大化(&X)");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, SC_CLOSE, "关闭(&C)");
  }
  return menu.get();
}

BOOL CWnd::StartSystemMoveOrSize(UINT hitCode) {
  QWidget* w = GetWidget();
  // The desktop does the dragging through the native window, which a widget has only once it has
  // been created.
  if (w == nullptr || !w->isWindow() || w->windowHandle() == nullptr) return FALSE;
  if (hitCode == HTCAPTION) return w->windowHandle()->startSystemMove();
  // A corner code sets two edges, so HTTOPLEFT gives left and top. A code that names no border
  // leaves the set empty, and the result is FALSE.
  Qt::Edges edges;
  if (hitCode == HTLEFT || hitCode == HTTOPLEFT || hitCode == HTBOTTOMLEFT) edges |= Qt::LeftEdge;
  if (hitCode == HTRIGHT || hitCode == HTTOPRIGHT || hitCode == HTBOTTOMRIGHT) edges |= Qt::RightEdge;
  if (hitCode == HTTOP || hitCode == HTTOPLEFT || hitCode == HTTOPRIGHT) edges |= Qt::TopEdge;
  if (hitCode == HTBOTTOM || hitCode == HTBOTTOMLEFT || hitCode == HTBOTTOMRIGHT) edges |= Qt::BottomEdge;
  return edges != Qt::Edges() && w->windowHandle()->startSystemResize(edges);
}

void CWnd::GetWindowRect(CRect* rect) const {
  QWidget* w = GetWidget();
  if (w == nullptr) {
    *rect = CRect();
    return;
  }
  if (w->isWindow()) {
    // The right side is left plus width because QRect::right() is the last pixel inside: for left
    // 100 and width 50 it is 149, where CRect needs 150.
    const QRect f = w->frameGeometry();
    *rect = CRect(f.left(), f.top(), f.left() + f.width(), f.top() + f.height());
    return;
  }
  // A child's rectangle covers its whole widget, margins included, so its corner is not the client
  // origin.
  const QPoint p = w->mapToGlobal(QPoint(0, 0));
  *rect = CRect(p.x(), p.y(), p.x() + w->width(), p.y() + w->height());
}

void CWnd::ClientToScreen(CPoint* point) const {
  // Without a widget the point is left unchanged.
  if (QWidget* w = GetWidget()) {
    const QPoint p = w->mapToGlobal(QPoint(point->x, point->y) + wndlayer::ClientOrigin(this));
    *point = CPoint(p.x(), p.y());
  }
}

void CWnd::ClientToScreen(CRect* rect) const {
  // Only the corner is converted, and the rectangle is moved there with its size kept.
  CPoint tl = rect->TopLeft();
  ClientToScreen(&tl);
  MoveRectTo(rect, tl);
}

void CWnd::ScreenToClient(CPoint* point) const {
  if (QWidget* w = GetWidget()) {
    // The reverse of ClientToScreen: the margin is taken off after Qt's mapping, where the other
    // adds it before.
    const QPoint p = w->mapFromGlobal(QPoint(point->x, point->y)) - wndlayer::ClientOrigin(this);
    *point = CPoint(p.x(), p.y());
  }
}

void CWnd::ScreenToClient(CRect* rect) const {
  CPoint tl = rect->TopLeft();
  ScreenToClient(&tl);
  MoveRectTo(rect, tl);
}

void CWnd::CenterWindow(CWnd* alternate) {
  CRect area, screen;
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    // The available area leaves out desktop panels and the like.
    const QRect g = s->availableGeometry();
    screen = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  }
  const bool popup = !(GetStyle() & WS_CHILD) || GetWidget()->isWindow();
  CWnd* ref = alternate != nullptr ? alternate : GetParent();
  // A window of its own is owned by its parent's top-level window, over which it is centred.
  if (popup && alternate == nullptr && ref != nullptr) ref = ref->GetTopLevelParent();
  if (ref != nullptr && ref->GetWidget() != nullptr)
    ref->GetWindowRect(&area);
  else
    area = screen;
  CRect me;
  GetWindowRect(&me);
  // Works in screen coordinates. In an area from 0 to 800, a window 300 wide starts at (0 + 800 -
  // 300) / 2 = 250.
  CPoint tl((area.left + area.right - me.Width()) / 2, (area.top + area.bottom - me.Height()) / 2);
  if (popup) {
    // Kept on the screen, its caption first.
    if (!screen.IsRectEmpty()) {
      // The left and top limits are applied last and so win for a window larger than the screen:
      // 1200 wide on a screen from 0 to 1000, min gives -200 at most and max brings it back to 0.
      tl.x = std::max(screen.left, std::min(tl.x, static_cast<int>(screen.right - me.Width())));
      tl.y = std::max(screen.top, std::min(tl.y, static_cast<int>(screen.bottom - me.Height())));
    }
    MoveWindow(tl.x, tl.y, me.Width(), me.Height());
  } else {
    // A child is placed in its parent's client coordinates, so the screen position is converted
    // first.
    GetParent()->ScreenToClient(&tl);
    MoveWindow(tl.x, tl.y, me.Width(), me.Height());
  }
}

// ---- state ----

BOOL CWnd::ShowWindow(int command) {
  QWidget* w = GetWidget();
  if (w == nullptr) return FALSE;
  // Asks for the window's own state: a shown child of a hidden parent counts as visible here,
  // unlike in IsWindowVisible.
  const BOOL wasVisible = !w->isHidden();
  HWND h = m_hWnd;
  if (command == SW_HIDE) {
    if (wasVisible) {
      // Sent only on a real change and before it takes effect. The handler may destroy the window,
      // hence the test before the widget is used again.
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
    // A window shown without activation leaves the keyboard where it was.
    w->setAttribute(Qt::WA_ShowWithoutActivating, command == SW_SHOWNOACTIVATE || command == SW_SHOWNA);
    switch (command) {
      case SW_SHOWMAXIMIZED: w->showMaximized(); break;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED: w->showMinimized(); break;
      case SW_RESTORE:
        // Restored, a window takes the keyboard, also where no window manager gives it.
        w->showNormal();
        w->activateWindow();
        break;
      case SW_SHOWNORMAL: w->showNormal(); break;
      default: w->show(); break;
    }
  } else {
    // For a child, every command other than SW_HIDE simply shows it.
    w->show();
  }
  // Showing can change size or position, for example when maximizing, and the window hears of it
  // before the call returns.
  wndlayer::NotifyGeometry(this);
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  QWidget* w = GetWidget();
  if (w == nullptr || w->isHidden()) return FALSE;
  // One hidden ancestor hides the window. The walk ends at the top-level window, so a hidden owner
  // beyond it does not count.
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
  // A child cannot be maximized by the desktop; its own style bit is the answer.
  return (m_impl->style & WS_MAXIMIZE) != 0;
}

// Returns whether the window was disabled before, not whether the call worked. WM_ENABLE is sent
// only when the state differs from the one asked for.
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
  // Stored before the widget is looked for, so text set on a window without one is not lost.
  m_impl->text = text;
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  // A combo box's text is its edit's; a drop-down list has none of its own.
  if (auto* box = qobject_cast<QComboBox*>(w); box != nullptr && !m_impl->ownWidget) {
    if (box->lineEdit() != nullptr) box->lineEdit()->setText(QString::fromStdString(text));
    return;
  }
  if (w->isWindow()) w->setWindowTitle(QString::fromStdString(text));
  // A group box's text is its title, drawn again at once.
  if (auto* group = qobject_cast<QGroupBox*>(w); group != nullptr && !m_impl->ownWidget) {
    group->setTitle(QString::fromStdString(text));
    group->update();
  }
  // Covers the wrapped widgets that hold their text in a property of this name, such as buttons,
  // labels and line edits.
  if (!m_impl->ownWidget && w->metaObject()->indexOfProperty("text") >= 0)
    w->setProperty("text", QString::fromStdString(text));
  // A window that draws itself shows the new text only when it paints again.
  if (m_impl->ownWidget) Invalidate();
}

std::string CWnd::GetWindowText() const {
  QWidget* w = GetWidget();
  // A combo box's text is its edit's, or a drop-down list's chosen entry.
  if (auto* box = qobject_cast<QComboBox*>(w); box != nullptr && !m_impl->ownWidget) {
    // Wrapped widgets are asked directly, since the user may have typed since the last
    // SetWindowText and the stored text would be out of date.
    if (box->lineEdit() != nullptr) return box->lineEdit()->text().toStdString();
    // Index -1 means that nothing is chosen and gives an empty string.
    return box->currentIndex() >= 0 ? box->currentText().toStdString() : std::string();
  }
  if (w != nullptr && !m_impl->ownWidget && w->metaObject()->indexOfProperty("text") >= 0)
    return w->property("text").toString().toStdString();
  return m_impl->text;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // Only the pointer is kept and GetFont hands it back, so the font must live as long as the
  // window refers to it. A null font is remembered too, but a wrapped widget then keeps the font
  // it had.
  m_impl->font = font;
  QWidget* w = GetWidget();
  if (w != nullptr && font != nullptr && !m_impl->ownWidget) w->setFont(font->GetQFont());
  if (redraw && w != nullptr) Invalidate();
}

CFont* CWnd::GetFont() const { return m_impl->font; }

DWORD CWnd::GetStyle() const {
  // Visible and disabled are added from the widget at each call, as ModifyStyle strips both bits
  // from the stored style.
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
  // The new style is worked out from this value after the calls below, which may run handlers.
  const DWORD before = m_impl->style;
  if (add & WS_VISIBLE) ShowWindow(SW_SHOWNA);
  if (remove & WS_VISIBLE) ShowWindow(SW_HIDE);
  // Removing WS_DISABLED enables the window and adding it disables it.
  if ((add | remove) & WS_DISABLED) EnableWindow((remove & WS_DISABLED) != 0);
  m_impl->style = (before & ~remove) | add;
  m_impl->style &= ~(WS_VISIBLE | WS_DISABLED);
  // A top-level window without both caption bits has no frame of the desktop's.
  QWidget* w = GetWidget();
  // WS_CAPTION is made of two bits, so testing for a nonzero result would take a window with only
  // one of them as framed.
  const bool framed = (m_impl->style & WS_CAPTION) == WS_CAPTION;
  // True only when the frame state changes: framed now and not before, or the other way round.
  if (w != nullptr && w->isWindow() && framed == ((before & WS_CAPTION) != WS_CAPTION)) {
    // Qt hides a window when its flags change, so visibility and place are noted first and
    // restored afterwards.
    const bool shown = w->isVisible();
    const QRect frame = w->frameGeometry();
    w->setWindowFlag(Qt::FramelessWindowHint, !framed);
    w->move(frame.topLeft());
    if (shown) w->show();
  }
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
  // A top-level window answers with its owner, provided that the owner has a window of its own; a
  // child goes by its Qt parent.
  if (w->isWindow()) return m_impl->owner != nullptr && IsWindow(m_impl->owner->m_hWnd) ? m_impl->owner : nullptr;
  return FromWidget(w->parentWidget());
}

CWnd* CWnd::SetParent(CWnd* newParent) {
  CWnd* old = GetParent();
  QWidget* w = GetWidget();
  if (w == nullptr) return old;
  // Qt's setParent hides the widget, so its visibility is saved as well as its geometry. The child
  // ends up at the same offset in the new parent.
  const QRect g = w->geometry();
  const bool visible = !w->isHidden();
  if (w->isWindow()) {
    // A top-level window stays one and only changes its owner. A child given a null parent stays
    // where it is.
    m_impl->owner = newParent;
  } else if (newParent != nullptr && newParent->GetWidget() != nullptr) {
    w->setParent(newParent->GetWidget());
    w->setGeometry(g);
    if (visible) w->show();
  }
  return old;
}

// An owner that was set wins over the parent.
CWnd* CWnd::GetOwner() const { return m_impl->owner != nullptr ? m_impl->owner : GetParent(); }
void CWnd::SetOwner(CWnd* owner) { m_impl->owner = owner; }

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* w = this;
  while (w->GetWidget() != nullptr && !w->GetWidget()->isWindow() && w->GetParent() != nullptr) w = w->GetParent();
  return const_cast<CWnd*>(w);
}

CWnd* CWnd::GetDlgItem(int id) const {
  // Where several children share an id, the first in the order of ChildWnds is found.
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
  // Top-level windows get no answer about siblings, even when they have an owner.
  if (parent == nullptr || GetWidget() == nullptr || GetWidget()->isWindow()) return nullptr;
  auto siblings = ChildWnds(parent, false);
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return nullptr;
  // First, last, next and previous follow the order of ChildWnds. Stepping past either end gives
  // null.
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

BOOL CWnd::IsChild(const CWnd* wnd) const {
  // Starts at the parent, so a window is not its own child. The comparison comes before the stop
  // at a top-level window, so that such a window still finds its descendants.
  for (const CWnd* p = wnd != nullptr ? wnd->GetParent() : nullptr; p != nullptr; p = p->GetParent()) {
    if (p == this) return TRUE;
    if (p->GetWidget() == nullptr || p->GetWidget()->isWindow()) break;
  }
  return FALSE;
}

CWnd* CWnd::ChildWindowFromPoint(CPoint point) const {
  QWidget* w = GetWidget();
  const QPoint at = QPoint(point.x, point.y) + wndlayer::ClientOrigin(this);
  // Outside the client area the answer is null; inside it, where no child lies, it is this window.
  if (w == nullptr || !wndlayer::ClientArea(this).contains(at)) return nullptr;
  for (CWnd* c : ChildWnds(this, false)) {
    QWidget* cw = c->GetWidget();
    // A child's geometry is relative to its direct Qt parent, which may be a widget in between, so
    // the point is mapped there first. Hidden children are passed over, disabled ones are not.
    if (cw != nullptr && !cw->isHidden() && cw->geometry().contains(cw->parentWidget()->mapFrom(w, at)))
      return c;
  }
  return const_cast<CWnd*>(this);
}

// Takes screen coordinates, as QApplication::widgetAt does.
CWnd* CWnd::WindowFromPoint(CPoint point) { return FromWidget(QApplication::widgetAt(point.x, point.y)); }


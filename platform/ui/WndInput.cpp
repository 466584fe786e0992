#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QCursor>

#include <map>

#include "platform/ui/WndImpl.h"

namespace {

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

void ForgetCursorTarget(const CWnd* wnd) {
  if (g_cursorPass.target == wnd) g_cursorPass = {};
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

namespace {
QPoint g_messagePos;
}  // namespace

void wndlayer::NoteMessagePos(QPoint screen) { g_messagePos = screen; }

DWORD GetMessagePos() {
  return MAKELONG(static_cast<WORD>(static_cast<short>(g_messagePos.x())), static_cast<WORD>(static_cast<short>(g_messagePos.y())));
}

BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return TRUE;
}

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


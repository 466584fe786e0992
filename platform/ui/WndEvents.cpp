/*
 * Turns Qt events into window messages and shows each window's retained image on its widget.
 * CWndWidget::event hands an event to DispatchEvent, which builds the message and sends it, mostly
 * through Deliver. Painting takes its own path: paintEvent calls PaintPending, which brings the
 * surface to size and lets WM_PAINT draw into it, and then copies the surface to the widget. Both
 * paths share the state in CWnd::Impl, such as the surface, the invalid region and the tracking
 * flags. A handler may destroy its window, so the handle is saved first and tested with IsWindow
 * where work goes on after a send.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

#include <cmath>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/DcImpl.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Timers.h"
#include "platform/ui/WndImpl.h"

namespace {

// One id for each window's hover timer: StartHover, the Leave event and a cancelled
// TrackMouseEvent must all name the same one.
constexpr std::uintptr_t kHoverTimer = ~std::uintptr_t{0};

UINT Flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) { return wndlayer::MouseFlags(buttons, mods); }

// Each coordinate is cut to 16 bits, so x = -3 travels as 0xFFFD. A receiver has to read the
// halves as signed shorts to get positions left of or above the client area back.
LPARAM PointParam(QPoint p) { return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())); }

// Sends a message on behalf of a Qt event; true when the window used it up (a wrapped widget gets
// the event when the handler left it to Default).
bool Deliver(CWnd* wnd, UINT message, WPARAM w, LPARAM l) {
  CWnd::Impl& impl = wnd->GetImpl();
  // Read before the send, because impl may be gone once the handler returns.
  const bool own = impl.ownWidget;
  // Handlers can cause further messages to the same window. The flag is cleared for this message
  // and the outer value is put back afterwards, so that a nested Deliver does not change the
  // answer of the one around it.
  const bool savedPass = impl.passToWidget;
  impl.passToWidget = false;
  HWND h = wnd->m_hWnd;
  wnd->SendMessage(message, w, l);
  // A destroyed window counts as having used the event, and impl is not touched again.
  if (!IsWindow(h)) return true;
  const bool pass = impl.passToWidget;
  impl.passToWidget = savedPass;
  return own || !pass;
}

// Runs again on each mouse move while TME_HOVER is set, so that the wait is counted from the last
// move. The callback holds the handle, not the CWnd pointer, and looks the window up again when it
// fires.
void StartHover(CWnd* wnd) {
  HWND h = wnd->m_hWnd;
  uitimers::Set(h, kHoverTimer, wnd->GetImpl().hoverMs, [h] {
    CWnd* w = CWnd::FromHandle(h);
    if (w == nullptr || (w->GetImpl().trackFlags & TME_HOVER) == 0) return;
    // Cleared before the send: one request gives one WM_MOUSEHOVER, and the handler may ask for
    // the next one itself.
    w->GetImpl().trackFlags &= ~TME_HOVER;
    QWidget* widget = w->GetWidget();
    if (widget == nullptr) return;
    // Qt counts from the widget's corner, messages from the client area's. With margins of 4 left
    // and 20 top, widget point (10, 30) is sent as (6, 10).
    const QPoint p = widget->mapFromGlobal(QCursor::pos()) - wndlayer::ClientOrigin(w);
    w->SendMessage(WM_MOUSEHOVER, Flags(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers()),
                   PointParam(p));
  }, true);
}

// Sends the key message and, for a press, one character message for each code point of the key's
// text. The result is true only if every message sent was used.
bool KeyMessage(CWnd* wnd, QKeyEvent* ke, bool down) {
  UINT msg = 0;
  WPARAM vk = 0;
  LPARAM l = 0;
  wndlayer::KeyMessageOf(ke, down, &msg, &vk, &l);
  const bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
  CWnd::Impl& impl = wnd->GetImpl();
  // Taken and cleared before anything is sent, so the flag holds for one key event, whether press
  // or release.
  const bool suppress = impl.suppressChar;
  impl.suppressChar = false;
  HWND h = wnd->m_hWnd;
  bool used = true;
  // A key without a virtual key code sends no key message, but its text below still arrives as
  // characters.
  if (vk != 0) used = Deliver(wnd, msg, vk, l);
  if (!down || suppress || !IsWindow(h)) return used;
  const QString text = ke->text();
  // Qt gives the Delete key the text 0x7F. That key is reported by its key message alone.
  if (text.isEmpty() || text.at(0).unicode() == 0x7F) return used;
  // Going by code points keeps a surrogate pair together in one message. The handle is tested each
  // time, as the handler of one character may close the window.
  for (char32_t c : text.toUcs4()) {
    if (!IsWindow(h)) break;
    // Deliver stands left of the && so that it runs even when an earlier message was not used.
    used = Deliver(wnd, alt ? WM_SYSCHAR : WM_CHAR, c, l) && used;
  }
  return used;
}

}  // namespace

namespace wndlayer {

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  UINT f = 0;
  if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
  if (buttons & Qt::RightButton) f |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
  if (mods & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

// The low bit of lParam is a repeat count of 1, bit 30 says the key was down before, and bit 31
// marks a release. An auto-repeated press without Alt gives 0x40000001 and a release without Alt
// 0xC0000001. F10 is sent as a system key press even without Alt.
void KeyMessageOf(const QKeyEvent* ke, bool down, UINT* message, WPARAM* vk, LPARAM* lParam) {
  *vk = VirtualKeyOf(ke->key(), ke->modifiers());
  const bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
  *lParam = 1 | (alt ? KF_ALTDOWN_LPARAM : 0) | (ke->isAutoRepeat() ? 0x40000000 : 0) |
            (down ? 0 : static_cast<LPARAM>(0xC0000000u));
  *message = down ? (alt || *vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
}

}  // namespace wndlayer

using wndlayer::MouseFlags;

CWndWidget::CWndWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_owner(owner) {
  // With this and the next attribute Qt does not clear the background before paintEvent, which
  // lays opaque pixels over the client area anyway.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Without it Qt sends no input method events, and composed text would not reach the WM_CHAR loop
  // in DispatchEvent.
  setAttribute(Qt::WA_InputMethodEnabled);
  // Without tracking Qt reports moves only while a button is held, and WM_SETCURSOR and hovering
  // depend on moves without one.
  setMouseTracking(true);
  // Qt does not move the focus here by click or Tab; it takes an explicit call.
  setFocusPolicy(Qt::NoFocus);
}

bool CWndWidget::event(QEvent* e) {
  // Paint goes straight on to QWidget::event and so to paintEvent. For other events, true from
  // DispatchEvent ends the matter: the event is accepted and does not travel on to the parent
  // widget.
  if (m_owner != nullptr && e->type() != QEvent::Paint && wndlayer::DispatchEvent(m_owner, e)) {
    e->accept();
    return true;
  }
  return QWidget::event(e);
}

namespace {

// The areas of the surface (region in widget coordinates, the surface's origin at o) copied
// straight into the image the painter paints, row by row, where that image has 32-bit pixels, the
// painter only moves and the surface is unscaled: a copy of many small areas (a list's changed
// cells) then costs what their pixels cost. The surface's pixels are opaque, so the copy is right
// whatever alpha the target keeps. False (nothing copied) otherwise.
bool CopyToStore(QPainter& p, const QImage& surface, const QRegion& region, QPoint o) {
  QPaintEngine* engine = p.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  // The cast to QImage below holds only because the device type has been checked first.
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  QImage& target = *static_cast<QImage*>(device);
  const QImage::Format f = target.format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_ARGB32) return false;
  if (target.devicePixelRatio() != 1 || surface.format() != QImage::Format_RGB32) return false;
  // The transform carries the widget's offset within the image. Scaling or a fractional offset
  // would need resampling, which a row copy cannot do, so those cases go back to the painter.
  const QTransform& t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return false;
  const QPoint shift(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  // Writing into the image bypasses the painter's clipping, so the region Qt allows is applied by
  // hand. An empty clip means that none is set.
  const QRegion clip = engine->systemClip();
  QRegion shown = region.translated(shift);
  if (!clip.isEmpty()) shown &= clip;
  const QRect inTarget = target.rect();
  for (const QRect& area : shown) {
    const QRect to = area & inTarget;
    // Back from image to surface coordinates. With shift (100, 50) and o (2, 20), widget point
    // (12, 30) lies at (112, 80) in the image and is read from (10, 10) in the surface.
    const QRect from = to.translated(-shift - o);
    // An area that is not wholly inside the surface is left out, so that no row is read past its
    // end.
    if (to.isEmpty() || !surface.rect().contains(from)) continue;
    dclayer::CopyPixelRows(target, to, surface, from.topLeft());
  }
  return true;
}

}  // namespace

void CWndWidget::paintEvent(QPaintEvent* e) {
  if (m_owner == nullptr) return;
  HWND h = m_owner->m_hWnd;
  // Must come before the surface is looked at: it may replace the image for a new size, and
  // WM_PAINT brings the pixels up to date.
  wndlayer::PaintPending(m_owner);
  // The handle is tested first, as m_owner may be read only if the window outlived WM_PAINT.
  if (!IsWindow(h) || m_owner == nullptr) return;
  // The retained image holds device pixels: each area is copied once, unscaled. Its pixels are
  // opaque, so a plain copy (Source) is right whatever the backing store's format, and keeps the
  // copy a blit where the store has an alpha channel (xcb's ARGB32_Premultiplied).
  const QImage& surface = m_owner->GetImpl().surface;
  const qreal ratio = surface.devicePixelRatio();
  const QRect client = wndlayer::ClientArea(m_owner);
  const QPoint o = client.topLeft();
  QPainter p(this);
  const QRegion region = e->region() & client;
  if (ratio == 1 && CopyToStore(p, surface, region, o)) return;
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& area : region) {
    const QRect r = area.translated(-o);
    // On a scaled screen the source rectangle is given in device pixels: at ratio 1.5, a 20 by 20
    // area at (10, 10) is read as 30 by 30 at (15, 15).
    if (ratio == 1) p.drawImage(area.topLeft(), surface, r);
    else p.drawImage(QRectF(area), surface, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
  }
}

namespace wndlayer {

QPoint ClientOrigin(const CWnd* wnd) {
  // A null window gives (0, 0), so callers can pass on the result of FromWidget for a parent
  // without a CWnd.
  if (wnd == nullptr) return {};
  const CRect& nc = wnd->GetImpl().nc;
  return QPoint(nc.left, nc.top);
}

// In widget coordinates. Margins wider than the widget give an empty area, not a negative size.
QRect ClientArea(const CWnd* wnd) {
  QWidget* w = wnd != nullptr ? wnd->GetWidget() : nullptr;
  if (w == nullptr) return {};
  const CRect& nc = wnd->GetImpl().nc;
  return QRect(nc.left, nc.top, std::max(0, w->width() - nc.left - nc.right), std::max(0, w->height() - nc.top - nc.bottom));
}

void SyncSurface(CWnd* wnd) {
  CWnd::Impl& impl = wnd->GetImpl();
  QWidget* w = impl.widget;
  if (w == nullptr) return;
  // Logical coordinates on an image of the screen's pixels, so that a scaled screen stays sharp.
  const qreal ratio = w->devicePixelRatioF();
  const QRect client = ClientArea(wnd);
  // Kept at one pixel or more, so that the image is never null for want of a size.
  const QSize size(std::max(1, client.width()), std::max(1, client.height()));
  // Rounded to whole pixels: 101 by 51 at ratio 1.5 becomes 152 by 77.
  const QSize pixels = ratio == 1 ? size : (QSizeF(size) * ratio).toSize();
  if (impl.surface.size() == pixels && impl.surface.devicePixelRatio() == ratio) return;
  // The painter is released while the image it belongs to still exists; the move below replaces
  // that image.
  ReleasePainter(&impl.surface);
  QImage next = NewDrawingImage(pixels, QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio);
  next.fill(QColor(255, 255, 255));
  // The old picture stays at the top left and new space at the right and bottom is white until
  // painted. The inner block ends the painter before the image is moved.
  if (!impl.surface.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, impl.surface);
  }
  impl.surface = std::move(next);
}

void PaintPending(CWnd* wnd) {
  CWnd::Impl& impl = wnd->GetImpl();
  SyncSurface(wnd);
  QRegion region = impl.invalid & QRect(QPoint(0, 0), impl.surface.deviceIndependentSize().toSize());
  if (region.isEmpty()) return;
  // Cleared before the send, so that whatever the handler invalidates is kept for the next round.
  impl.invalid = QRegion();
  // Not empty while WM_PAINT runs, which is how ShowSurfaceArea knows that it is called from
  // inside a paint.
  impl.paintRegion = region;
  HWND h = wnd->m_hWnd;
  wnd->SendMessage(WM_PAINT);
  if (!IsWindow(h)) return;
  impl.paintRegion = QRegion();
  if (impl.colorKeyed) {
    ApplyColorKey(wnd);
    return;
  }
  // A window inside a colour-keyed one changes that window's shape as well.
  for (QWidget* up = impl.widget->parentWidget(); up != nullptr && !impl.widget->isWindow(); up = up->parentWidget()) {
    CWnd* outer = CWnd::FromWidget(up);
    if (outer != nullptr && outer->GetWidget() == up && outer->GetImpl().colorKeyed) {
      ApplyColorKey(outer);
      // Only the nearest colour-keyed window around this one is shaped again.
      break;
    }
    if (up->isWindow()) break;
  }
}

// What a window shows in logical pixels: its retained image with its child windows over it, each
// where it stands (a child that paints itself counts as covering its place).
QImage ComposedSurface(CWnd* wnd) {
  CWnd::Impl& impl = wnd->GetImpl();
  const QSize size = impl.surface.deviceIndependentSize().toSize();
  // The copy shares its pixels with the surface until the painter below writes to it, so the
  // retained image itself is not changed.
  QImage image = impl.surface.size() == size ? impl.surface : impl.surface.scaled(size);
  image.setDevicePixelRatio(1);
  const std::vector<CWnd*> children = ChildWnds(wnd, false);
  if (children.empty()) return image;
  QPainter p(&image);
  const QPoint origin = ClientOrigin(wnd);
  for (CWnd* child : children) {
    QWidget* cw = child->GetWidget();
    if (cw == nullptr || !cw->isVisible()) continue;
    const QPoint at = cw->mapTo(impl.widget, QPoint(0, 0)) - origin;
    // A child with a surface brings its own children along through the recursion. Others are
    // filled with a colour that differs from the key, white for a black key and black otherwise,
    // so that their place counts as covered.
    if (child->GetImpl().ownWidget && !child->GetImpl().surface.isNull())
      p.drawImage(at + ClientOrigin(child), ComposedSurface(child));
    else
      p.fillRect(QRect(at, cw->size()), impl.colorKey == RGB(0, 0, 0) ? Qt::white : Qt::black);
  }
  return image;
}

void ApplyColorKey(CWnd* wnd) {
  CWnd::Impl& impl = wnd->GetImpl();
  QWidget* w = impl.widget;
  if (w == nullptr || impl.surface.isNull()) return;
  CRgn shape;
  shape.CreateFromImageKey(ComposedSurface(wnd), impl.colorKey);
  const QRegion now = shape.GetQRegion() & w->rect();
  // Qt reports an empty mask for a widget without one, which means that the whole rectangle was
  // showing.
  const QRegion before = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
  // This runs out of painting, so an unchanged shape must not set off further updates.
  if (now == w->mask()) return;
  w->setMask(now);
  // What a child stopped covering (also where a shape taken at the size it was made with reached)
  // shows the windows under it again: they are asked to paint it themselves, as an update of the
  // parent alone leaves them out.
  QWidget* parent = w->isWindow() ? nullptr : w->parentWidget();
  if (parent == nullptr) return;
  // From widget to parent coordinates: a point (5, 5) uncovered in a child at (30, 40) is (35, 45)
  // in the parent.
  const QRegion uncovered = (before - now).translated(w->pos());
  if (uncovered.isEmpty()) return;
  parent->update(uncovered);
  for (QObject* o : parent->children()) {
    auto* sibling = qobject_cast<QWidget*>(o);
    if (sibling == nullptr || sibling == w || sibling->isWindow() || !sibling->isVisible()) continue;
    const QRegion under = uncovered & sibling->geometry();
    if (!under.isEmpty()) sibling->update(under.translated(-sibling->pos()));
  }
}

void ShowSurfaceArea(CWnd* wnd, const QRegion& area) {
  CWnd::Impl& impl = wnd->GetImpl();
  // During WM_PAINT no update is asked for, since paintEvent copies the surface once the handler
  // is done. A wrapped widget does not show the surface at all.
  if (impl.widget == nullptr || !impl.ownWidget || !impl.paintRegion.isEmpty()) return;
  impl.widget->update(area.translated(ClientOrigin(wnd)));
}

// Reached from Qt's events and directly from calls such as MoveWindow. The last size and position
// are remembered, so whichever comes first sends WM_SIZE or WM_MOVE and the other finds nothing
// new.
void NotifyGeometry(CWnd* wnd) {
  CWnd::Impl& impl = wnd->GetImpl();
  QWidget* w = impl.widget;
  if (w == nullptr || !impl.created) return;
  HWND h = wnd->m_hWnd;
  const QRect client = ClientArea(wnd);
  const CSize size(client.width(), client.height());
  if (!(size == impl.lastSize)) {
    // Stored before the send, so that a nested call from the handler does not report the same size
    // again. The surface follows at once, ready for a handler that draws.
    impl.lastSize = size;
    SyncSurface(wnd);
    // A colour-keyed window's shape was taken at its old size and is taken again when it next
    // paints. Until then it must not reach past the window: Qt counts a masked child as covering
    // its whole mask, and would leave the windows under that part unpainted.
    if (impl.colorKeyed && !w->mask().isEmpty()) w->setMask(w->mask() & w->rect());
    wnd->Invalidate(TRUE);
    UINT type = SIZE_RESTORED;
    if (w->isWindow() && w->isMinimized()) type = SIZE_MINIMIZED;
    else if (wnd->IsZoomed()) type = SIZE_MAXIMIZED;
    wnd->SendMessage(WM_SIZE, type, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
    if (!IsWindow(h)) return;
  }
  // A top-level window reports where its area inside the frame starts, on the screen; a child its
  // place in the parent widget.
  const QPoint p = w->isWindow() ? w->geometry().topLeft() : w->pos();
  const CPoint pos(p.x(), p.y());
  if (!(pos == impl.lastPos)) {
    impl.lastPos = pos;
    wnd->SendMessage(WM_MOVE, 0, PointParam(p));
  }
}

bool DispatchEvent(CWnd* wnd, QEvent* e) {
  // Without a handle there is nobody to send to, and Qt handles the event alone.
  if (wnd->m_hWnd == nullptr) return false;
  CWnd::Impl& impl = wnd->GetImpl();
  HWND h = wnd->m_hWnd;
  switch (e->type()) {
    case QEvent::Resize:
    case QEvent::Move:
      NotifyGeometry(wnd);
      return false;
    case QEvent::WindowStateChange:
      // No client area has a negative size, so this forces a WM_SIZE even where the size stayed
      // the same, and the window learns that it was minimized, maximized or restored.
      impl.lastSize = CSize(-1, -1);
      NotifyGeometry(wnd);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      // Buttons other than right and middle are reported as left. A middle double click goes out
      // as a further middle press.
      const Qt::MouseButton b = me->button();
      UINT msg = 0;
      if (e->type() == QEvent::MouseButtonPress)
        msg = b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
      else if (e->type() == QEvent::MouseButtonRelease)
        msg = b == Qt::RightButton ? WM_RBUTTONUP : b == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
      else
        msg = b == Qt::RightButton ? WM_RBUTTONDBLCLK : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDBLCLK;
      return Deliver(wnd, msg, MouseFlags(me->buttons(), me->modifiers()),
                     PointParam(me->position().toPoint() - ClientOrigin(wnd)));
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      // Begin and end must stay paired, also on the early return for a window destroyed by
      // WM_SETCURSOR.
      BeginCursorPass(wnd);
      wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      if (!IsWindow(h)) {
        EndCursorPass();
        return true;
      }
      if (impl.trackFlags & TME_HOVER) StartHover(wnd);
      const bool used =
          Deliver(wnd, WM_MOUSEMOVE, MouseFlags(me->buttons(), me->modifiers()),
                  PointParam(me->position().toPoint() - ClientOrigin(wnd)));
      EndCursorPass();
      return used;
    }
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      // The high word is the signed wheel turn: 120 for one notch away from the user, and -120,
      // sent as 0xFF88, for one towards.
      const WPARAM w = MAKEWPARAM(static_cast<WORD>(MouseFlags(we->buttons(), we->modifiers())),
                                  static_cast<WORD>(static_cast<short>(we->angleDelta().y())));
      // Unlike the other mouse messages, this one carries screen coordinates.
      return Deliver(wnd, WM_MOUSEWHEEL, w, PointParam(we->globalPosition().toPoint()));
    }
    case QEvent::Leave:
      uitimers::Kill(h, kHoverTimer);
      if (impl.trackFlags & TME_LEAVE) {
        // Both requests end before the send, so a handler can ask for tracking again.
        impl.trackFlags = 0;
        wnd->SendMessage(WM_MOUSELEAVE);
      }
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return KeyMessage(wnd, static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyPress);
    case QEvent::InputMethod: {
      auto* ie = static_cast<QInputMethodEvent*>(e);
      if (!impl.ownWidget) return false;
      // Only committed text is sent, one message for each code point; text still being composed is
      // not.
      for (char32_t c : ie->commitString().toUcs4()) {
        if (!IsWindow(h)) break;
        wnd->SendMessage(WM_CHAR, c, 1);
      }
      return true;
    }
    case QEvent::Close:
      wnd->SendMessage(WM_CLOSE);
      e->ignore();
      return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      // Qt passes activation on to child widgets too, but only the top-level window gets
      // WM_ACTIVATE.
      if (wnd->GetWidget() != nullptr && wnd->GetWidget()->isWindow())
        wnd->SendMessage(WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
      return false;
    default:
      return false;
  }
}

}  // namespace wndlayer

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (track == nullptr) return FALSE;
  CWnd* wnd = CWnd::FromHandle(track->hwndTrack);
  if (wnd == nullptr) return FALSE;
  CWnd::Impl& impl = wnd->GetImpl();
  if (track->dwFlags & TME_CANCEL) {
    // Cancels only the kinds named, so a leave request outlasts a cancelled hover.
    impl.trackFlags &= ~(track->dwFlags & (TME_HOVER | TME_LEAVE));
    if ((impl.trackFlags & TME_HOVER) == 0) uitimers::Kill(track->hwndTrack, kHoverTimer);
    return TRUE;
  }
  impl.trackFlags |= track->dwFlags & (TME_HOVER | TME_LEAVE);
  if (track->dwFlags & TME_HOVER) {
    // HOVER_DEFAULT and 0 both stand for 400 milliseconds.
    impl.hoverMs = track->dwHoverTime == HOVER_DEFAULT || track->dwHoverTime == 0 ? 400 : track->dwHoverTime;
    StartHover(wnd);
  }
  return TRUE;
}

BOOL TrackMouseLeave(HWND hwnd) {
  // The hover time stays unset, as it is read only together with TME_HOVER.
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = hwnd;
  return TrackMouseEvent(&tme);
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (wnd == nullptr || wnd->GetWidget() == nullptr) return FALSE;
  CWnd::Impl& impl = wnd->GetImpl();
  // Qt takes opacity from 0 to 1, so an alpha of 128 becomes about 0.5.
  if (flags & LWA_ALPHA) wnd->GetWidget()->setWindowOpacity(alpha / 255.0);
  // Follows the flags of each call: one without LWA_COLORKEY ends the keying and removes the mask.
  impl.colorKeyed = (flags & LWA_COLORKEY) != 0;
  impl.colorKey = key;
  if (impl.colorKeyed) wndlayer::ApplyColorKey(wnd);
  else wnd->GetWidget()->clearMask();
  return TRUE;
}

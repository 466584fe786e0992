/*
 * Common ground of the controls: creation over a Qt widget, notifications to the parent, and
 * colours asked for at paint time. CreateControl makes the window first, then installs a
 * ColorQuestion filter for the kinds that have one, and announces the control last. At each paint
 * the filter asks the control, then the parent, and writes the answer into the widget's palette.
 * Handlers called along the way may destroy the control, so its handle is checked again before it
 * is used further.
 */
#include "platform/ui/controls/CtrlBase.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <cstring>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/SkinHook.h"
#include "platform/ui/QtColor.h"

namespace wndlayer {

// Asks the colour question before each paint and shows the answer through the palette.
class ColorQuestion : public QObject {
 public:
  // The widget is the parent, so the filter is deleted with it. The palette and fill at this
  // moment become the base that unanswered questions fall back to.
  ColorQuestion(QWidget* widget, HWND ctrl, UINT kind)
      : QObject(widget), m_ctrl(ctrl), m_kind(kind), m_base(widget->palette()), m_baseFill(widget->autoFillBackground()) {}

  void KeepBase(QWidget* w) {
    m_base = w->palette();
    m_baseFill = w->autoFillBackground();
  }

  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    auto* ctrl = dynamic_cast<CCtrlBase*>(CWnd::FromHandle(m_ctrl));
    if (ctrl == nullptr) return false;
    auto* w = static_cast<QWidget*>(obj);
    // Edits and list boxes draw with Text on Base, other kinds with WindowText on Window; the
    // wrong pair would leave the colours without effect.
    const QPalette::ColorRole textRole = m_kind == CTLCOLOR_EDIT || m_kind == CTLCOLOR_LISTBOX ? QPalette::Text : QPalette::WindowText;
    const QPalette::ColorRole backRole = m_kind == CTLCOLOR_EDIT || m_kind == CTLCOLOR_LISTBOX ? QPalette::Base : QPalette::Window;
    // Nothing is drawn here: the DC only carries the colours to the handlers and back, and one
    // pixel is enough for that.
    QImage one(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&one);
    // The base colours are the enabled ones, also for a control made disabled and enabled later.
    dc.SetTextColor(ToColorRef(m_base.color(QPalette::Active, textRole)));
    dc.SetBkColor(ToColorRef(m_base.color(QPalette::Active, backRole)));
    CBrush* brush = ctrl->CtlColor(&dc, m_kind);
    if (brush == nullptr)
      if (CWnd* parent = ctrl->GetParent())
        brush = reinterpret_cast<CBrush*>(parent->SendMessage(WM_CTLCOLORMSGBASE + m_kind, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                              reinterpret_cast<LPARAM>(m_ctrl)));
    // A handler destroyed the control. The widget must not be touched any more, and true keeps the
    // paint event from it.
    if (!IsWindow(m_ctrl)) return true;
    // Starts from the base every time, so colours from an earlier answer vanish once nobody gives
    // them. The background comes only from a solid brush; the background colour set on the DC is
    // not read back.
    QPalette pal = m_base;
    bool fill = m_baseFill;
    pal.setColor(textRole, ToQColor(dc.GetTextColor()));
    if (brush != nullptr && brush->IsCreated() && brush->GetKind() == CBrush::Kind::Solid) {
      pal.setColor(backRole, ToQColor(brush->Color()));
      fill = true;
    }
    // Set only when different: a new palette or fill asks for another paint, and setting it each
    // time would never let the painting end.
    if (pal != w->palette()) w->setPalette(pal);
    if (fill != w->autoFillBackground()) w->setAutoFillBackground(fill);
    return false;
  }

  // Adding the kind gives the message: 0x0133 - 1 = 0x0132, and kind 6 makes 0x0138,
  // WM_CTLCOLORSTATIC.
  static constexpr UINT WM_CTLCOLORMSGBASE = WM_CTLCOLOREDIT - CTLCOLOR_EDIT;

 private:
  HWND m_ctrl;
  UINT m_kind;
  QPalette m_base;
  bool m_baseFill;
};

}  // namespace wndlayer

namespace {

// Zero stands for a class that asks no question, and CreateControl then installs no filter.
UINT ColorKindOf(const char* className, DWORD style) {
  if (std::strcmp(className, "Edit") == 0) return (style & 0x0800) ? CTLCOLOR_STATIC : CTLCOLOR_EDIT;  // ES_READONLY
  if (std::strcmp(className, "Static") == 0) return CTLCOLOR_STATIC;
  if (std::strcmp(className, "ListBox") == 0) return CTLCOLOR_LISTBOX;
  // Push, default and owner-drawn buttons ask as buttons; check boxes, radio buttons and group
  // boxes ask as static text.
  if (std::strcmp(className, "Button") == 0) return (style & 0xF) <= 1 || (style & 0xF) == 0xB ? CTLCOLOR_BTN : CTLCOLOR_STATIC;
  return 0;
}

}  // namespace

BOOL CCtrlBase::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

CBrush* CCtrlBase::CtlColor(CDC*, UINT) { return nullptr; }

void CCtrlBase::KeepColorsAsBase() {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  if (m_colorQuestion != nullptr) m_colorQuestion->KeepBase(w);
}

BOOL CCtrlBase::CreateControl(QWidget* widget, const char* className, DWORD style, const CRect& rect, CWnd* parent,
                              UINT id) {
  if (!CreateFromWidget(widget, style | WS_CHILD, rect, parent, id)) return FALSE;
  m_colorQuestion = nullptr;
  if (const UINT kind = ColorKindOf(className, style)) {
    m_colorQuestion = new wndlayer::ColorQuestion(widget, m_hWnd, kind);
    widget->installEventFilter(m_colorQuestion);
  }
  NotifyWindowCreated(*this, className);
  // Tested again, because the window may be gone after the announcement.
  return m_hWnd != nullptr;
}

void CCtrlBase::NotifyCommand(UINT code) {
  CWnd* parent = GetParent();
  if (parent == nullptr || m_hWnd == nullptr) return;
  // Both halves are 16 bits: id 1001 (0x03E9) with code 5 gives 0x000503E9, and higher bits of an
  // id are cut off.
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CCtrlBase::NotifyParent(NMHDR& hdr, UINT code) {
  if (m_hWnd == nullptr) return 0;
  hdr.hwndFrom = m_hWnd;
  hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  hdr.code = code;
  // Kept on the stack, because OnChildNotify may destroy this control; from then until the
  // IsWindow check no member may be read.
  HWND self = m_hWnd;
  LRESULT result = 0;
  if (OnChildNotify(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr), &result)) return result;
  if (!IsWindow(self)) return 0;
  CWnd* parent = GetParent();
  if (parent == nullptr) return 0;
  return parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

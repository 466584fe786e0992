/*
 * Makes the Qt widget that fits a button type and runs it as a CButton. Create picks the widget,
 * turns it into a window, puts an auto radio button into its group and connects the click, which
 * goes to the parent as BN_CLICKED. The other methods find the widget again through GetWidget and
 * act according to its Qt class. An owner-drawn button takes another path: its paint event fills a
 * DRAWITEMSTRUCT and calls DrawItem, which by default passes it to the parent.
 */
#include "platform/ui/controls/Button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/WndImpl.h"

namespace {

// A push button whose face the owner paints (BS_OWNERDRAW).
class OwnerDrawButton : public QPushButton {
 public:
  // Set by CButton::Create once the window exists. Each paint looks the button up by this handle,
  // so no pointer to the CButton is kept here.
  HWND owner = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    auto* button = dynamic_cast<CButton*>(CWnd::FromHandle(owner));
    if (button == nullptr) return;
    // The owner draws into an image through a CDC, and the finished image is then put on the
    // widget. It starts out in the button colour, which shows wherever the owner draws nothing.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    CDC dc;
    dc.AttachImage(&image);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(button->GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (isDown() ? ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED) | (hasFocus() ? ODS_FOCUS : 0) |
                    (isDefault() ? ODS_DEFAULT : 0);
    dis.hwndItem = owner;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, width(), height());
    button->DrawItem(&dis);
    dc.DeleteDC();
    QPainter(this).drawImage(0, 0, image);
  }
};

// Check boxes and radio buttons answer a click anywhere in their window, as the system's do,
// not only on their mark and text.
class WholeCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class WholeRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Null for a group box, which is no QAbstractButton in Qt; callers rely on this to skip it.
QAbstractButton* AsButton(QWidget* w) { return qobject_cast<QAbstractButton*>(w); }

// The radio group a new auto radio button joins: the one of the radio button created just before
// it under the same parent, unless the new one starts a group.
QButtonGroup* RadioGroupFor(CWnd* parent, DWORD style, CWnd* self) {
  QWidget* pw = parent != nullptr ? parent->GetWidget() : nullptr;
  if (pw == nullptr) return nullptr;
  CWnd* previous = nullptr;
  // The new button is already among the parent's children, so the walk stops at it and previous is
  // the sibling just before it, or null when it is the first.
  for (CWnd* c = parent->GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
    if (c == self) break;
    previous = c;
  }
  auto* prevButton = dynamic_cast<CButton*>(previous);
  // With auto radio buttons A, B and C created in a row and WS_GROUP on A and C, B joins A's group
  // and C starts another. Any other control in between, such as a label, also ends a group.
  if (!(style & WS_GROUP) && prevButton != nullptr && prevButton->GetButtonStyle() == BS_AUTORADIOBUTTON)
    if (auto* r = qobject_cast<QRadioButton*>(prevButton->GetWidget()); r != nullptr && r->group() != nullptr)
      return r->group();
  auto* group = new QButtonGroup(pw);
  group->setExclusive(true);
  return group;
}

}  // namespace

BOOL CButton::Create(const std::string& caption, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  const QString text = QString::fromStdString(caption);
  const DWORD type = style & BS_TYPEMASK;
  QWidget* widget = nullptr;
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      auto* box = new WholeCheckBox(text);
      box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
      widget = box;
      break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* radio = new WholeRadioButton(text);
      // Qt would otherwise make all radio buttons under one parent exclude each other, across the
      // groups. Only the QButtonGroup decides that here, and plain BS_RADIOBUTTON buttons get
      // none.
      radio->setAutoExclusive(false);
      widget = radio;
      break;
    }
    case BS_GROUPBOX:
      widget = new QGroupBox(text);
      break;
    case BS_OWNERDRAW:
      widget = new OwnerDrawButton;
      static_cast<QPushButton*>(widget)->setText(text);
      break;
    default: {
      auto* push = new QPushButton(text);
      push->setDefault(type == BS_DEFPUSHBUTTON);
      // Otherwise Qt lets a push button in a dialog become the default one when it gets the focus.
      push->setAutoDefault(false);
      if (style & BS_FLAT) push->setFlat(true);
      widget = push;
      break;
    }
  }
  if (!CreateControl(widget, "Button", style, rect, parent, id)) return FALSE;
  if (auto* odb = dynamic_cast<OwnerDrawButton*>(widget)) odb->owner = m_hWnd;
  // Only after CreateControl, since the search for the group goes through the parent's child
  // windows.
  if (type == BS_AUTORADIOBUTTON)
    if (QButtonGroup* group = RadioGroupFor(parent, style, this)) group->addButton(static_cast<QRadioButton*>(widget));
  if (auto* button = AsButton(widget)) {
    // The handle is captured instead of this, and the CButton is looked up at each click. Qt emits
    // clicked for the user and for Click, but not for SetCheck, so setting the check sends no
    // BN_CLICKED.
    HWND self = m_hWnd;
    QObject::connect(button, &QAbstractButton::clicked, button, [self] {
      if (auto* b = dynamic_cast<CButton*>(CWnd::FromHandle(self))) b->NotifyCommand(BN_CLICKED);
    });
  }
  return TRUE;
}

int CButton::GetCheck() const {
  if (auto* box = qobject_cast<QCheckBox*>(GetWidget())) {
    switch (box->checkState()) {
      case Qt::Checked: return BST_CHECKED;
      case Qt::PartiallyChecked: return BST_INDETERMINATE;
      default: return BST_UNCHECKED;
    }
  }
  auto* button = AsButton(GetWidget());
  return button != nullptr && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
  if (auto* box = qobject_cast<QCheckBox*>(GetWidget())) {
    // A box with two states cannot show BST_INDETERMINATE and becomes unchecked instead.
    box->setCheckState(check == BST_CHECKED ? Qt::Checked
                       : check == BST_INDETERMINATE && box->isTristate() ? Qt::PartiallyChecked
                                                                        : Qt::Unchecked);
    return;
  }
  if (auto* radio = qobject_cast<QRadioButton*>(GetWidget())) {
    // Unchecking the checked button of an exclusive group needs the group out of the way.
    QButtonGroup* group = radio->group();
    if (group != nullptr && check != BST_CHECKED) group->setExclusive(false);
    radio->setChecked(check == BST_CHECKED);
    if (group != nullptr) group->setExclusive(true);
  }
}

UINT CButton::GetState() const {
  auto* button = AsButton(GetWidget());
  // The check value takes the low two bits and the flags are added above: a checked button held
  // down gives 1 | 0x4 = 5.
  UINT state = static_cast<UINT>(GetCheck());
  if (button != nullptr && button->isDown()) state |= 0x4;  // BST_PUSHED
  if (button != nullptr && button->hasFocus()) state |= 0x8;  // BST_FOCUS
  return state;
}

void CButton::SetBitmap(const CImage* image) {
  auto* button = AsButton(GetWidget());
  if (button == nullptr) return;
  // A null or empty image takes the picture away.
  if (image == nullptr || image->IsNull()) {
    button->setIcon(QIcon());
    return;
  }
  const QPixmap pixmap = QPixmap::fromImage(image->GetQImage());
  button->setIcon(QIcon(pixmap));
  // Without this Qt would scale a larger picture down to the style's icon size.
  button->setIconSize(pixmap.size());
}

void CButton::Click() {
  // Qt's click does nothing on a disabled button, so no BN_CLICKED is sent then.
  if (auto* button = AsButton(GetWidget())) button->click();
}

void CButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_DRAWITEM, dis->CtlID, reinterpret_cast<LPARAM>(dis));
}

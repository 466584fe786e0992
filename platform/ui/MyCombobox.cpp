#include "platform/ui/MyCombobox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <functional>

#include "platform/base/AsciiCase.h"
#include "platform/base/Encoding.h"
#include "platform/ui/Image.h"

namespace {

// Paints the drop button from an image when there is one, and tells the owner when the list
// opens and when the focus leaves. Its window text is what its edit shows (a drop-down list: the
// chosen entry's text, which setting a text does not change). Up and Down without a chosen entry
// choose the first, as the system's box does.
class ImageComboBox : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QString text READ Text WRITE SetText)

 public:
  QString Text() const { return currentText(); }
  void SetText(const QString& text) {
    if (isEditable()) setEditText(text);
  }

  std::shared_ptr<CImage>* button = nullptr;
  std::function<void(UINT)> notify;

  void showPopup() override {
    if (notify) notify(CBN_DROPDOWN);
    QComboBox::showPopup();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const bool step = (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !(e->modifiers() & Qt::AltModifier);
    if (step && currentIndex() < 0 && count() > 0) {
      setCurrentIndex(0);
      e->accept();
      return;
    }
    QComboBox::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QComboBox::focusOutEvent(e);
    if (notify) notify(CBN_KILLFOCUS);
  }
  void paintEvent(QPaintEvent* e) override {
    QComboBox::paintEvent(e);
    if (button == nullptr || !*button || (*button)->IsNull()) return;
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    const QImage& img = (*button)->GetQImage();
    // A skin's drop button comes as four looks side by side, whatever their shape.
    const int parts = img.width() >= 4 && img.width() % 4 == 0 ? 4 : 1;
    QPainter p(this);
    p.drawImage(arrow, img, QRect(0, 0, img.width() / parts, img.height()));
  }
};

// The sort order of sorted combo boxes: GBK bytes as unsigned values, ASCII letter case ignored.
bool SortsAfter(const std::string& gbk, const std::string& key) {
  return std::lexicographical_compare(key.begin(), key.end(), gbk.begin(), gbk.end(), [](char a, char b) {
    return static_cast<unsigned char>(LowerAscii(a)) < static_cast<unsigned char>(LowerAscii(b));
  });
}

}  // namespace

QComboBox* CComboBox::Box() const { return static_cast<QComboBox*>(GetWidget()); }

BOOL CComboBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* box = new ImageComboBox;
  box->setEditable((style & 0x3) == CBS_DROPDOWN);
  // The edit part takes what is typed as it is: no entry completes it.
  if (box->isEditable()) box->setCompleter(nullptr);
  if (!CreateFromWidget(box, style | WS_CHILD, rect, parent, id)) return FALSE;
  HWND self = m_hWnd;
  auto notify = [self, id](UINT code) {
    CWnd* wnd = CWnd::FromHandle(self);
    CWnd* owner = wnd != nullptr ? wnd->GetParent() : nullptr;
    if (owner != nullptr)
      owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                         reinterpret_cast<LPARAM>(self));
  };
  box->notify = notify;
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [notify](int) { notify(CBN_SELCHANGE); });
  if (box->lineEdit() != nullptr)
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [notify](const QString&) { notify(CBN_EDITCHANGE); });
  return TRUE;
}

int CComboBox::AddString(const std::string& text) {
  if ((GetStyle() & CBS_SORT) == 0) return InsertString(-1, text);
  const std::string key = Utf8ToGbk(text);
  int at = 0;
  while (at < Box()->count() && !SortsAfter(Utf8ToGbk(Box()->itemText(at).toStdString()), key)) ++at;
  return InsertString(at, text);
}

int CComboBox::InsertString(int index, const std::string& text) {
  const int at = index < 0 || index > Box()->count() ? Box()->count() : index;
  const QSignalBlocker quiet(Box());
  const int selected = Box()->currentIndex();
  Box()->insertItem(at, QString::fromStdString(text));
  // Adding items selects nothing, as in the system's combo box.
  Box()->setCurrentIndex(selected < 0 ? -1 : (selected >= at ? selected + 1 : selected));
  return at;
}

int CComboBox::DeleteString(int index) {
  if (index < 0 || index >= Box()->count()) return CB_ERR;
  const QSignalBlocker quiet(Box());
  Box()->removeItem(index);
  return Box()->count();
}

void CComboBox::ResetContent() {
  const QSignalBlocker quiet(Box());
  Box()->clear();
}

int CComboBox::GetCount() const { return Box()->count(); }
int CComboBox::GetCurSel() const { return Box()->currentIndex(); }

int CComboBox::SetCurSel(int index) {
  // As the system's, setting the selection from code sends no notification.
  const QSignalBlocker quiet(Box());
  Box()->setCurrentIndex(index >= 0 && index < Box()->count() ? index : -1);
  return index >= 0 && index < Box()->count() ? index : CB_ERR;
}

int CComboBox::GetLBText(int index, std::string& text) const {
  if (index < 0 || index >= Box()->count()) return CB_ERR;
  text = Box()->itemText(index).toStdString();
  return static_cast<int>(text.size());
}

std::string CComboBox::GetLBText(int index) const {
  std::string text;
  GetLBText(index, text);
  return text;
}

int CComboBox::FindStringExact(int start, const std::string& text) const {
  const QString t = QString::fromStdString(text);
  const int n = Box()->count();
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k + n) % n;
    if (Box()->itemText(i).compare(t, Qt::CaseInsensitive) == 0) return i;
  }
  return CB_ERR;
}

int CComboBox::SelectString(int start, const std::string& text) {
  const QString t = QString::fromStdString(text);
  const int n = Box()->count();
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k + n) % n;
    if (Box()->itemText(i).startsWith(t, Qt::CaseInsensitive)) return SetCurSel(i);
  }
  return CB_ERR;
}

int CComboBox::SetItemData(int index, UINT_PTR data) {
  if (index < 0 || index >= Box()->count()) return CB_ERR;
  Box()->setItemData(index, QVariant::fromValue<qulonglong>(data));
  return 0;
}

UINT_PTR CComboBox::GetItemData(int index) const {
  if (index < 0 || index >= Box()->count()) return static_cast<UINT_PTR>(CB_ERR);
  return static_cast<UINT_PTR>(Box()->itemData(index).toULongLong());
}

CMyCombobox::CMyCombobox() = default;
CMyCombobox::~CMyCombobox() = default;

BOOL CMyCombobox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (!CComboBox::Create(style, rect, parent, id)) return FALSE;
  static_cast<ImageComboBox*>(Box())->button = &m_button;
  return TRUE;
}

BOOL CMyCombobox::LoadBitmap(const CImage* image) {
  if (image == nullptr || image->IsNull()) return FALSE;
  m_button = std::make_shared<CImage>(*image);
  if (QWidget* w = GetWidget()) w->update();
  return TRUE;
}

#include "MyCombobox.moc"

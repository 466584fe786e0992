#include "skin/hook/SubclassButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/Button.h"
#include "skin/hook/ThemeFile.h"

namespace {

// A frame stretched to dest: 4 x 4 corners, the edges stretched between them, the middle over
// the rest.
void DrawNinePart(QPainter& painter, const QRect& dest, const QImage& frame) {
  constexpr int c = 4;
  const int sw = frame.width(), sh = frame.height();
  if (sw < 2 * c || sh < 2 * c || dest.width() < 2 * c || dest.height() < 2 * c) {
    painter.drawImage(dest, frame);
    return;
  }
  const int dw = dest.width(), dh = dest.height();
  const int xs[] = {0, c, sw - c, sw}, ys[] = {0, c, sh - c, sh};
  const int xd[] = {0, c, dw - c, dw}, yd[] = {0, c, dh - c, dh};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      painter.drawImage(QRect(dest.x() + xd[col], dest.y() + yd[row], xd[col + 1] - xd[col], yd[row + 1] - yd[row]),
                        frame, QRect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]));
}

UINT TextFormat(DWORD style, int kind) {
  UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  const DWORD v = style & BS_VCENTER;
  format |= v == BS_TOP ? DT_TOP : v == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
  const DWORD h = style & BS_CENTER;
  if (h == BS_CENTER) format |= DT_CENTER;
  else if (h == BS_LEFT) format |= DT_LEFT;
  else if (h == BS_RIGHT) format |= DT_RIGHT;
  else format |= kind == kSkinPushButton ? DT_CENTER : DT_LEFT;
  return format;
}

// A button's text marks its mnemonic with & ("&&" is an &), as every dialog text of the system.
int QtFlags(UINT format) {
  int flags = Qt::TextShowMnemonic;
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  return flags;
}

}  // namespace

BOOL CSubclassButton::LoadTheme(const std::string& themePath) {
  m_loaded = false;
  m_bitmap.reset();
  const char* key = Kind() == kSkinPushButton ? "PushButton" : Kind() == kSkinCheckBox ? "CheckButton"
                  : Kind() == kSkinRadioButton ? "RadioButton" : nullptr;
  if (key != nullptr) {
    m_bitmap = LoadThemeBitmap(themePath, key);
    if (m_bitmap == nullptr) return FALSE;
  }
  m_text = ReadThemeColor("Colours", "ButtonText", themePath, GetSysColor(COLOR_BTNTEXT));
  m_disabledText = ReadThemeColor("Colours", "ButtonDisableText", themePath, GetSysColor(COLOR_GRAYTEXT));
  m_face = ReadThemeColor("Colours", "3DFace", themePath, GetSysColor(COLOR_BTNFACE));
  m_transparent = ReadThemeColor("Colours", "Transparent", themePath, RGB(255, 0, 255));
  m_border = ReadThemeColor("Colours", "WindowBorder", themePath, GetSysColor(COLOR_WINDOWTEXT));
  m_loaded = true;
  return TRUE;
}

BOOL CSubclassButton::AttachHwnd(HWND hwnd) {
  if (hwnd != nullptr && !m_loaded) return FALSE;
  CSubclassWnd::AttachHwnd(nullptr);
  if (hwnd == nullptr) return TRUE;
  if (!CSubclassWnd::AttachHwnd(hwnd)) return FALSE;
  if (QWidget* w = GetWnd()->GetWidget()) {
    w->setAttribute(Qt::WA_Hover);
    w->update();
  }
  return TRUE;
}

int CSubclassButton::Check() const {
  auto* button = qobject_cast<QAbstractButton*>(GetWnd() != nullptr ? GetWnd()->GetWidget() : nullptr);
  if (button == nullptr) return 0;
  if (auto* box = qobject_cast<QCheckBox*>(button)) return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
  return button->isChecked() ? 1 : 0;
}

int CSubclassButton::PushFrame() const {
  QWidget* w = GetWnd() != nullptr ? GetWnd()->GetWidget() : nullptr;
  if (w == nullptr || !w->isEnabled()) return 3;
  if (m_pressed && m_hot) return 2;
  if (m_pressed || m_hot) return 1;
  return w->hasFocus() ? 4 : 0;
}

QImage CSubclassButton::PaintFace() const {
  QWidget* w = GetWnd() != nullptr ? GetWnd()->GetWidget() : nullptr;
  if (w == nullptr) return {};
  QImage face(w->size(), QImage::Format_ARGB32);
  face.fill(Qt::transparent);
  if (m_bitmap == nullptr || m_bitmap->isNull()) return face;
  QPainter p(&face);
  const QImage& bitmap = *m_bitmap;
  if (Kind() == kSkinPushButton) {
    const int fh = bitmap.height() / 5;
    if (fh <= 0) return face;
    DrawNinePart(p, face.rect(), TransparentCopy(bitmap, QRect(0, PushFrame() * fh, bitmap.width(), fh), m_transparent));
    return face;
  }
  p.fillRect(face.rect(), ColorOf(m_face));
  const int frames = Kind() == kSkinCheckBox ? 12 : 8;
  const int fh = bitmap.height() / frames;
  if (fh <= 0) return face;
  const int visual = !w->isEnabled() ? 3 : (m_pressed ? 1 : 0) + (m_hot ? 1 : 0);
  const int frame = std::min(frames - 1, visual + 4 * Check());
  const DWORD v = GetWnd()->GetStyle() & BS_VCENTER;
  const int y = v == BS_TOP ? 1 : v == BS_BOTTOM ? face.height() - fh - 1 : (face.height() - fh) / 2;
  DrawTransparentBitmap(p, 0, y, bitmap.width(), fh, bitmap, 0, frame * fh, m_transparent);
  return face;
}

void CSubclassButton::PaintText(QPainter& p, QWidget* w, const QRect& client) const {
  const DWORD style = GetWnd()->GetStyle();
  QRect r = client;
  if (Kind() == kSkinPushButton) {
    r.adjust(2, 2, -2, -2);
    if (m_pressed && m_hot) r.translate(1, 1);
  } else {
    r.setLeft((m_bitmap != nullptr ? m_bitmap->width() : 0) + 5);
  }
  p.setFont(w->font());
  p.setPen(ColorOf(w->isEnabled() ? m_text : m_disabledText));
  p.drawText(r, QtFlags(TextFormat(style, Kind())), QString::fromStdString(GetWnd()->GetWindowText()));
  if (Kind() == kSkinPushButton && w->hasFocus()) {
    QPen dotted(ColorOf(m_text), 1, Qt::DotLine);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    p.drawRect(client.adjusted(2, 2, -3, -3));
  }
}

void CSubclassButton::PaintGroupBox(QPainter& p, QWidget* w, const QRect& client) const {
  const QString text = QStringLiteral(" %1 ").arg(QString::fromStdString(GetWnd()->GetWindowText()));
  p.setFont(w->font());
  const QFontMetrics metrics(w->font());
  const int th = metrics.height();
  const QRect box = client.adjusted(1, th / 2, -1, -1);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(ColorOf(m_disabledText));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
  p.setRenderHint(QPainter::Antialiasing, false);
  const int tw = metrics.size(Qt::TextShowMnemonic, text).width();
  const DWORD h = GetWnd()->GetStyle() & BS_CENTER;
  const int x = h == BS_CENTER ? (client.width() - tw) / 2 : h == BS_RIGHT ? client.width() - 10 - tw : 10;
  const QRect strip(x, 0, tw, th);
  p.fillRect(strip, ColorOf(m_face));
  p.setPen(Qt::black);
  p.drawText(strip, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
}

void CSubclassButton::Paint(QWidget* w) {
  QPainter p(w);
  const QRect client = w->rect();
  p.fillRect(client, ColorOf(m_face));
  if (Kind() == kSkinGroupBox) {
    PaintGroupBox(p, w, client);
    return;
  }
  p.drawImage(0, 0, PaintFace());
  PaintText(p, w, client);
}

void CSubclassButton::Click(QWidget* w) {
  auto* box = qobject_cast<QCheckBox*>(w);
  auto* button = dynamic_cast<CButton*>(GetWnd());
  if (box == nullptr || button == nullptr) return;
  if (box->isTristate()) {
    // Unchecked -> checked -> indeterminate -> unchecked, without telling the parent.
    const int next[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED};
    button->SetCheck(next[Check()]);
  } else {
    button->SetCheck(Check() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    button->NotifyCommand(BN_CLICKED);
  }
  w->update();
}

BOOL CSubclassButton::WindowProc(QEvent* e) {
  if (!m_loaded) return FALSE;
  QWidget* w = GetWnd()->GetWidget();
  const bool checkBox = Kind() == kSkinCheckBox;
  switch (e->type()) {
    case QEvent::Paint:
      Paint(w);
      return TRUE;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
      w->update();
      return FALSE;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
      m_hot = e->type() == QEvent::HoverEnter;
      w->update();
      return FALSE;
    case QEvent::MouseMove: {
      // A pressed button whose mouse leaves the face shows the hot frame, and pressed again on return.
      const bool inside = w->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint());
      if (inside != m_hot) {
        m_hot = inside;
        w->update();
      }
      return checkBox && m_pressed;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton || Kind() == kSkinGroupBox) return FALSE;
      if (e->type() == QEvent::MouseButtonPress) w->setFocus(Qt::MouseFocusReason);
      m_pressed = true;
      w->update();
      return checkBox;
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton || !m_pressed) return FALSE;
      m_pressed = false;
      w->update();
      if (!checkBox) return FALSE;
      if (w->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) Click(w);
      return TRUE;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (!checkBox || ke->key() != Qt::Key_Space || ke->isAutoRepeat()) return FALSE;
      if (e->type() == QEvent::KeyPress) {
        m_pressed = m_hot = true;
      } else if (m_pressed) {
        m_pressed = m_hot = false;
        Click(w);
      }
      w->update();
      return TRUE;
    }
    default:
      return FALSE;
  }
}

#include "skin/hook/SubclassDialog.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/CtrlBase.h"
#include "skin/hook/ThemeFile.h"

namespace {

constexpr int kSmallIcon = 16;

// The active (upper) or inactive (lower) half of a two-half bitmap.
QRect Half(const QImage& bitmap, bool active) {
  const int h = bitmap.height() / 2;
  return QRect(0, active ? 0 : h, bitmap.width(), h);
}

}  // namespace

CSubclassDialog::~CSubclassDialog() {
  if (IsAttached()) Release();
}

BOOL CSubclassDialog::LoadTheme(const std::string& themePath) {
  std::shared_ptr<const QImage>* parts[] = {&m_left, &m_top, &m_right, &m_bottom, &m_max, &m_min, &m_close, &m_restore, &m_help};
  const char* keys[] = {"Left", "Top", "Right", "Bottom", "ButtonMax", "ButtonMin", "ButtonClose", "ButtonRestore", "ButtonHelp"};
  m_loaded = false;
  for (auto* slot : parts) slot->reset();
  for (int i = 0; i < 9; ++i) {
    *parts[i] = LoadThemeBitmap(themePath, keys[i]);
    // Two halves, or eight button frames, at least a pixel each.
    if (*parts[i] == nullptr || (*parts[i])->height() < (i < 4 ? 2 : 8)) {
      for (auto* slot : parts) slot->reset();
      return FALSE;
    }
  }
  m_captionText = ReadThemeColor("Colours", "CaptionText", themePath, GetSysColor(COLOR_CAPTIONTEXT));
  m_captionGray = ReadThemeColor("Colours", "CaptionGrayText", themePath, GetSysColor(COLOR_INACTIVECAPTIONTEXT));
  m_face = ReadThemeColor("Colours", "3DFace", themePath, GetSysColor(COLOR_BTNFACE));
  m_buttonText = ReadThemeColor("Colours", "ButtonText", themePath, GetSysColor(COLOR_BTNTEXT));
  m_transparent = ReadThemeColor("Colours", "Transparent", themePath, RGB(255, 0, 255));
  m_faceBrush = std::make_unique<CBrush>(m_face);
  m_loaded = true;
  return TRUE;
}

BOOL CSubclassDialog::AttachHwnd(HWND hwnd) {
  if (hwnd == nullptr) return CSubclassWnd::AttachHwnd(nullptr);
  if (!m_loaded) return FALSE;
  CSubclassWnd::AttachHwnd(nullptr);
  if (!CSubclassWnd::AttachHwnd(hwnd)) return FALSE;
  CWnd* wnd = GetWnd();
  const DWORD style = wnd->GetStyle();
  m_resizable = (style & WS_THICKFRAME) != 0;
  m_minBox = (style & WS_MINIMIZEBOX) != 0;
  m_maxBox = (style & WS_MAXIMIZEBOX) != 0;
  m_sysMenu = (style & WS_SYSMENU) != 0;
  m_contextHelp = (wnd->GetExStyle() & WS_EX_CONTEXTHELP) != 0;
  m_captioned = (style & WS_CAPTION) == WS_CAPTION;
  m_unavailable = m_maxBox && !m_minBox ? HTMINBUTTON : m_minBox && !m_maxBox ? HTMAXBUTTON : 0;
  m_margins = CRect(m_left->width(), m_top->height() / 2, m_right->width(), m_bottom->height() / 2);
  m_active = true;
  wnd->OnMessage(WM_CTLCOLORDLG, [this](WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_faceBrush.get()); });
  // Texts of the dialog and its pages that set no colour of their own read on the face.
  QWidget* widget = wnd->GetWidget();
  m_palette = widget->palette();
  m_ownPalette = widget->testAttribute(Qt::WA_SetPalette);
  QPalette palette = m_palette;
  palette.setColor(QPalette::WindowText, ColorOf(m_buttonText));
  palette.setColor(QPalette::Window, ColorOf(m_face));
  widget->setPalette(palette);
  if (m_captioned) {
    // The desktop draws no caption: the skinner's margins hold it.
    QWidget* w = wnd->GetWidget();
    CRect client;
    wnd->GetClientRect(&client);
    wnd->ModifyStyle(WS_CAPTION, 0);
    wnd->SetNonClientMargins(m_margins);
    w->resize(client.Width() + m_margins.left + m_margins.right, client.Height() + m_margins.top + m_margins.bottom);
    w->setMouseTracking(true);
    BuildRegion();
  }
  wnd->Invalidate();
  return TRUE;
}

void CSubclassDialog::Release() {
  CWnd* wnd = GetWnd();
  if (wnd != nullptr) {
    wnd->OnMessage(WM_CTLCOLORDLG, nullptr);
    if (QWidget* widget = wnd->GetWidget()) {
      if (m_ownPalette) widget->setPalette(m_palette);
      else widget->setPalette(QPalette());
    }
    if (m_captioned) {
      CRect client;
      wnd->GetClientRect(&client);
      wnd->SetWindowRgn(nullptr, FALSE);
      wnd->SetNonClientMargins(CRect(0, 0, 0, 0));
      wnd->ModifyStyle(0, WS_CAPTION);
      if (QWidget* w = wnd->GetWidget()) w->resize(client.Width(), client.Height());
    }
  }
  AttachHwnd(nullptr);
}

std::vector<CSubclassDialog::Button> CSubclassDialog::CaptionButtons() const {
  std::vector<Button> buttons;
  CWnd* wnd = GetWnd();
  if (wnd == nullptr || !m_captioned) return buttons;
  QWidget* w = wnd->GetWidget();
  int right = w->width() - 2;
  auto add = [&](UINT hit, const QImage* bitmap) {
    const int bw = bitmap->width(), bh = bitmap->height() / 8;
    buttons.push_back({hit, bitmap, QRect(right - bw, 0, bw, bh)});
    right -= bw;
  };
  if (m_sysMenu) add(HTCLOSE, m_close.get());
  if (m_minBox || m_maxBox) {
    add(HTMAXBUTTON, w->isMaximized() ? m_restore.get() : m_max.get());
    add(HTMINBUTTON, w->isMinimized() && !m_maxBox ? m_restore.get() : m_min.get());
  }
  if (m_contextHelp) add(HTHELP, m_help.get());
  return buttons;
}

bool CSubclassDialog::CloseEnabled() const {
  CWnd* wnd = GetWnd();
  CMenu* menu = wnd != nullptr ? wnd->GetSystemMenu(FALSE) : nullptr;
  return menu == nullptr || (menu->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) == 0;
}

bool CSubclassDialog::Available(UINT hit) const { return hit != m_unavailable && (hit != HTCLOSE || CloseEnabled()); }

int CSubclassDialog::ButtonState(UINT hit) const {
  if (!Available(hit)) return 3;
  if (hit == m_pressed && m_hot == hit) return 2;
  if (m_hot == hit && m_pressed == 0) return 1;
  return 0;
}

UINT CSubclassDialog::HitTest(QPoint pt) const {
  CWnd* wnd = GetWnd();
  if (wnd == nullptr) return HTNOWHERE;
  QWidget* w = wnd->GetWidget();
  const int width = w->width(), height = w->height();
  const int lw = m_margins.left, rw = m_margins.right, ch = m_margins.top, bh = m_margins.bottom;
  if (m_captioned) {
    // A button's area runs on to 2 pixels before the right edge: the order of the tests decides.
    for (const Button& b : CaptionButtons()) {
      const QRect area(b.rect.left(), b.rect.top(), width - 2 - b.rect.left(), b.rect.height());
      if (area.contains(pt)) return b.hit;
    }
    if (QRect(lw, (ch - kSmallIcon) / 2 + 1, kSmallIcon, kSmallIcon).contains(pt)) return HTSYSMENU;
  }
  if (m_resizable) {
    if (QRect(0, 0, lw, ch).contains(pt)) return HTTOPLEFT;
    if (QRect(width - lw, 0, lw, ch).contains(pt)) return HTTOPRIGHT;
    if (QRect(0, height - bh, lw, bh).contains(pt)) return HTBOTTOMLEFT;
    if (QRect(width - kSmallIcon, height - kSmallIcon, kSmallIcon, kSmallIcon).contains(pt)) return HTBOTTOMRIGHT;
    if (QRect(0, ch, lw, height - ch - bh).contains(pt)) return HTLEFT;
    if (QRect(width - rw, ch, rw, height - ch - bh).contains(pt)) return HTRIGHT;
    if (QRect(lw, height - bh, width - lw - rw, bh).contains(pt)) return HTBOTTOM;
    if (QRect(lw, 0, width - lw - rw, bh).contains(pt)) return HTTOP;
  }
  if (m_captioned && QRect(lw, 5, width - lw - rw, ch - 5).contains(pt)) return HTCAPTION;
  return QRect(lw, ch, width - lw - rw, height - ch - bh).contains(pt) ? HTCLIENT : HTNOWHERE;
}

QImage CSubclassDialog::PaintCaption(bool withButtons) const {
  CWnd* wnd = GetWnd();
  if (wnd == nullptr || !m_loaded) return {};
  QWidget* w = wnd->GetWidget();
  const int width = w->width(), ch = m_margins.top, lw = m_margins.left;
  QImage caption(std::max(1, width), std::max(1, ch), QImage::Format_ARGB32);
  caption.fill(Qt::transparent);
  QPainter p(&caption);
  const QImage top = TransparentCopy(*m_top, Half(*m_top, m_active), m_transparent);
  // Corners of the left width from the bitmap's corners, the strip stretched between them.
  const int corner = std::min(lw, top.width() / 2);
  p.drawImage(QRect(0, 0, corner, ch), top, QRect(0, 0, corner, top.height()));
  p.drawImage(QRect(corner, 0, width - 2 * corner, ch), top, QRect(corner, 0, top.width() - 2 * corner, top.height()));
  p.drawImage(QRect(width - corner, 0, corner, ch), top, QRect(top.width() - corner, 0, corner, top.height()));
  int textRight = width - m_margins.right;
  std::vector<Button> buttons = CaptionButtons();
  if (m_sysMenu && !buttons.empty()) textRight -= buttons.front().rect.width() + 2;
  if (m_minBox || m_maxBox)
    for (const Button& b : buttons)
      if (b.hit == HTMAXBUTTON || b.hit == HTMINBUTTON) textRight -= b.rect.width() + 2;
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(ColorOf(m_active ? m_captionText : m_captionGray));
  const QRect textRect(lw * 2, 0, std::max(0, textRight - lw * 2), ch);
  const QString text = QFontMetrics(font).elidedText(QString::fromStdString(wnd->GetWindowText()), Qt::ElideRight,
                                                     textRect.width());
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
  if (withButtons)
    for (const Button& b : buttons) {
      const int frame = ButtonState(b.hit) + (m_active ? 0 : 4);
      DrawTransparentBitmap(p, b.rect.left(), b.rect.top(), b.rect.width(), b.rect.height(), *b.bitmap, 0,
                            frame * b.rect.height(), m_transparent);
    }
  return caption;
}

void CSubclassDialog::PaintFrame(QPainter& p) const {
  QWidget* w = GetWnd()->GetWidget();
  const int width = w->width(), height = w->height();
  const int ch = m_margins.top, bh = m_margins.bottom;
  if (height < ch + bh) return;
  const QImage left = TransparentCopy(*m_left, Half(*m_left, m_active), m_transparent);
  const QImage right = TransparentCopy(*m_right, Half(*m_right, m_active), m_transparent);
  const QImage bottom = TransparentCopy(*m_bottom, Half(*m_bottom, m_active), m_transparent);
  p.drawImage(QRect(0, ch, left.width(), height - ch - bh), left);
  p.drawImage(QRect(width - right.width(), ch, right.width(), height - ch - bh), right);
  const int corner = std::min(m_margins.left, bottom.width() / 2);
  p.drawImage(QRect(0, height - bh, corner, bh), bottom, QRect(0, 0, corner, bottom.height()));
  p.drawImage(QRect(corner, height - bh, width - 2 * corner, bh), bottom,
              QRect(corner, 0, bottom.width() - 2 * corner, bottom.height()));
  p.drawImage(QRect(width - corner, height - bh, corner, bh), bottom,
              QRect(bottom.width() - corner, 0, corner, bottom.height()));
}

void CSubclassDialog::BuildRegion() {
  CWnd* wnd = GetWnd();
  if (wnd == nullptr || !m_captioned) return;
  QWidget* w = wnd->GetWidget();
  const int width = w->width(), height = w->height();
  // The caption and the bottom border keep only their solid pixels; the sides stay whole.
  CRgn caption, frame, middle;
  BitmapToRegion(PaintCaption(false), m_transparent, &caption);
  // Only the bottom border's rows are painted and read: what lies above it is left out anyway.
  const int strip = std::max(1, std::min(height, m_margins.bottom));
  QImage bottom(std::max(1, width), strip, QImage::Format_ARGB32);
  bottom.fill(Qt::transparent);
  {
    QPainter p(&bottom);
    p.translate(0, strip - height);
    PaintFrame(p);
  }
  BitmapToRegion(bottom, m_transparent, &frame);
  frame.OffsetRgn(0, height - strip);
  middle.CreateRectRgn(0, m_margins.top, width, height - m_margins.bottom);
  QRegion shape = middle.GetQRegion() ^ caption.GetQRegion() ^ frame.GetQRegion();
  CRgn region;
  region.SetQRegion(shape);
  wnd->SetWindowRgn(&region, FALSE);
}

void CSubclassDialog::ShowSystemMenu(QPoint screen) {
  CWnd* wnd = GetWnd();
  QWidget* w = wnd->GetWidget();
  CMenu* menu = wnd->GetSystemMenu(FALSE);
  if (menu == nullptr) return;
  const bool maximized = w->isMaximized(), minimized = w->isMinimized(), normal = !maximized && !minimized;
  const auto enable = [menu](UINT item, bool on) { menu->EnableMenuItem(item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(SC_RESTORE, !normal);
  enable(SC_MOVE, normal);
  enable(SC_SIZE, normal && m_resizable);
  enable(SC_MINIMIZE, !minimized && m_minBox);
  enable(SC_MAXIMIZE, !maximized && m_maxBox);
  const HWND self = wnd->m_hWnd;
  const UINT command = static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x(), screen.y(), wnd));
  if (command != 0 && IsWindow(self)) wnd->SendMessage(WM_SYSCOMMAND, command, 0);
}

void CSubclassDialog::Action(UINT hit) {
  CWnd* wnd = GetWnd();
  QWidget* w = wnd->GetWidget();
  switch (hit) {
    case HTCLOSE: wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case HTMAXBUTTON: wnd->SendMessage(WM_SYSCOMMAND, w->isMaximized() ? SC_RESTORE : SC_MAXIMIZE, 0); break;
    case HTMINBUTTON: wnd->SendMessage(WM_SYSCOMMAND, w->isMinimized() ? SC_RESTORE : SC_MINIMIZE, 0); break;
    case HTHELP: wnd->SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP, 0); break;
    default: break;
  }
}

BOOL CSubclassDialog::WindowProc(QEvent* e) {
  if (!m_loaded || !m_captioned) return FALSE;
  CWnd* wnd = GetWnd();
  QWidget* w = wnd->GetWidget();
  const HWND self = wnd->m_hWnd;
  const QRect client(m_margins.left, m_margins.top, w->width() - m_margins.left - m_margins.right,
                     w->height() - m_margins.top - m_margins.bottom);
  switch (e->type()) {
    case QEvent::Paint: {
      Default(e);
      if (!IsWindow(self)) return TRUE;
      QPainter p(w);
      PaintFrame(p);
      p.drawImage(0, 0, PaintCaption(true));
      return TRUE;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      m_active = e->type() == QEvent::WindowActivate;
      w->update(QRegion(w->rect()) - client);
      return FALSE;
    case QEvent::Resize:
      BuildRegion();
      w->update();
      return FALSE;
    case QEvent::WindowTitleChange:
      w->update(0, 0, w->width(), m_margins.top);
      return FALSE;
    case QEvent::Leave:
      if (m_hot != 0) {
        m_hot = 0;
        w->update(0, 0, w->width(), m_margins.top);
      }
      return FALSE;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      const QPoint pt = me->position().toPoint();
      const UINT hit = HitTest(pt);
      const bool button = hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON || hit == HTHELP;
      if (e->type() == QEvent::MouseMove) {
        const UINT hot = button ? hit : 0;
        if (hot != m_hot) {
          m_hot = hot;
          w->update(0, 0, w->width(), m_margins.top);
        }
        if (hit == HTCLIENT && m_pressed == 0) return FALSE;
        return TRUE;
      }
      if (me->button() == Qt::RightButton && e->type() == QEvent::MouseButtonRelease && hit == HTCAPTION) {
        ShowSystemMenu(me->globalPosition().toPoint());
        return TRUE;
      }
      if (me->button() != Qt::LeftButton) return hit != HTCLIENT;
      if (e->type() == QEvent::MouseButtonPress) {
        if (button && Available(hit)) {
          m_pressed = hit;
          w->update(0, 0, w->width(), m_margins.top);
          return TRUE;
        }
        if (hit == HTCLIENT) return FALSE;
        if (hit == HTCAPTION || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)) wnd->StartSystemMoveOrSize(hit);
        return TRUE;
      }
      if (e->type() == QEvent::MouseButtonRelease) {
        const UINT pressed = std::exchange(m_pressed, 0);
        if (pressed == 0) return hit != HTCLIENT ? TRUE : FALSE;
        w->update(0, 0, w->width(), m_margins.top);
        // Only a release over the button it was pressed on fires it.
        if (pressed == hit) Action(hit);
        return TRUE;
      }
      return hit != HTCLIENT;
    }
    default:
      return FALSE;
  }
}

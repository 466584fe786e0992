#include "platform/ui/NewMenuBar.h"

#include <QWidget>
#include <QWindow>

#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"

namespace {
constexpr int kDefaultHeight = 30;
constexpr int kTabWidth = 64;
}  // namespace

CNewMenuBar::CNewMenuBar() {
  m_height = kDefaultHeight;
  m_dwStyle = CBRS_ALIGN_TOP;
  m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "微软雅黑");
}

CNewMenuBar::~CNewMenuBar() = default;

BOOL CNewMenuBar::CreateBar(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = (style & CBRS_ALIGN_ANY) != 0 ? (style & CBRS_ALIGN_ANY) : CBRS_ALIGN_TOP;
  if ((m_dwStyle & CBRS_ALIGN_ANY) == CBRS_ALIGN_ANY) m_dwStyle = CBRS_ALIGN_TOP;
  return Create(nullptr, "", (style & ~CBRS_ALIGN_ANY & ~0xFFFFu) | WS_CHILD, CRect(0, 0, 0, 0), parent, id);
}

void CNewMenuBar::LoadSkin(const NewMenuBarImage* table, int count) {
  m_images.assign(table, table + std::max(0, count));
  if (const CImage* bk = ImageOf(-1); bk != nullptr && !bk->IsNull()) m_height = bk->GetHeight();
  Layout();
  Invalidate();
}

void CNewMenuBar::AddButtons(const NewMenuBarButton* table, int count) {
  for (int i = 0; i < count; ++i) m_buttons.push_back({table[i], MENUBAR_BTN_ENABLED, CRect()});
  Layout();
  Invalidate();
}

void CNewMenuBar::SetBtnStatus(UINT command, int status) {
  for (Button& b : m_buttons)
    if (b.button.command == command) b.status = status;
  Invalidate();
}

int CNewMenuBar::GetBtnStatus(UINT command) const {
  for (const Button& b : m_buttons)
    if (b.button.command == command) return b.status;
  return 0;
}

void CNewMenuBar::SetActiveBarItem(int page) {
  m_activePage = page;
  Invalidate();
}

CRect CNewMenuBar::GetButtonRect(UINT command) {
  Layout();
  for (const Button& b : m_buttons)
    if (b.button.command == command) return b.rect;
  return CRect();
}

const CImage* CNewMenuBar::ImageOf(int command) const {
  for (const NewMenuBarImage& i : m_images)
    if (i.command == command && i.image != nullptr && !i.image->IsNull()) return i.image;
  return nullptr;
}

CSize CNewMenuBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  return horizontal ? CSize(32767, m_height) : CSize(m_height, 32767);
}

void CNewMenuBar::Layout() {
  CRect rc;
  GetClientRect(&rc);
  int left = 8;
  if (const CImage* logo = ImageOf(-2)) left += logo->GetWidth() + 8;
  int right = rc.right;
  for (Button& b : m_buttons) {
    if (b.button.kind == 0) {
      b.rect = CRect(left, 0, left + kTabWidth, m_height);
      left += kTabWidth;
    } else {
      const CImage* img = ImageOf(static_cast<int>(b.button.command));
      int w = img != nullptr ? img->GetWidth() : 24;
      if (img != nullptr && w >= 4 * img->GetHeight() && w % 4 == 0) w /= 4;
      const int h = img != nullptr ? std::min(m_height, img->GetHeight()) : 20;
      b.rect = CRect(right - w - 2, (m_height - h) / 2, right - 2, (m_height - h) / 2 + h);
      right -= w + 2;
    }
  }
}

int CNewMenuBar::HitTest(CPoint point) const {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

void CNewMenuBar::OnSize(UINT type, int cx, int cy) {
  CControlBar::OnSize(type, cx, cy);
  Layout();
  Invalidate();
}

void CNewMenuBar::OnPaint() {
  CPaintDC paint(this);
  CRect rc;
  GetClientRect(&rc);
  CMemDC dc(paint, this);
  if (const CImage* bk = ImageOf(-1)) {
    bk->Draw(&dc, rc);
  } else {
    for (int y = 0; y < rc.Height(); ++y) {
      const int v = 48 - 28 * y / std::max(1, rc.Height());
      dc.FillSolidRect(0, y, rc.Width(), 1, RGB(v, v, v + 8));
    }
  }
  if (const CImage* logo = ImageOf(-2)) logo->Draw(&dc, 6, (m_height - logo->GetHeight()) / 2);
  dc.SetBkMode(TRANSPARENT);
  CFont* old = dc.SelectObject(&m_font);
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const Button& b = m_buttons[i];
    const bool disabled = b.status == MENUBAR_BTN_DISABLED;
    const bool active = b.button.kind == 0 && b.button.page != 0 && b.button.page == m_activePage;
    const bool hover = static_cast<int>(i) == m_hover && !disabled;
    CRect r = b.rect;
    if (b.button.kind == 0) {
      if (active) dc.FillSolidRect(&r, RGB(150, 20, 20));
      else if (hover) dc.FillSolidRect(&r, RGB(70, 70, 80));
      dc.SetTextColor(disabled ? RGB(100, 100, 100) : active ? RGB(255, 255, 255) : RGB(210, 210, 210));
      dc.DrawText(b.button.text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
      continue;
    }
    if (const CImage* img = ImageOf(static_cast<int>(b.button.command))) {
      const int parts = img->GetWidth() >= 4 * img->GetHeight() ? 4 : 1;
      const int w = img->GetWidth() / parts;
      const int look = parts == 1 ? 0 : disabled ? 3 : static_cast<int>(i) == m_pressed ? 2 : hover ? 1 : 0;
      img->Draw(&dc, r, CRect(look * w, 0, look * w + w, img->GetHeight()));
    } else {
      if (hover) dc.FillSolidRect(&r, RGB(70, 70, 80));
      dc.SetTextColor(disabled ? RGB(90, 90, 90) : RGB(210, 210, 210));
      const char* glyph = b.button.command == SC_CLOSE ? "×" : b.button.command == SC_MINIMIZE ? "－"
                          : b.button.command == SC_MAXIMIZE ? "□" : b.button.command == SC_RESTORE ? "▭" : "≡";
      dc.DrawText(b.button.text.empty() ? glyph : b.button.text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
  }
  dc.SelectObject(old);
}

void CNewMenuBar::OnMouseMove(UINT, CPoint point) {
  const int hit = HitTest(point);
  if (hit == m_hover) return;
  m_hover = hit;
  TrackMouseLeave(m_hWnd);
  Invalidate();
}

void CNewMenuBar::OnMouseLeave() {
  m_hover = -1;
  Invalidate();
}

void CNewMenuBar::OnLButtonDown(UINT, CPoint point) {
  m_pressed = HitTest(point);
  if (m_pressed >= 0) {
    Invalidate();
    return;
  }
  // The free area moves the frame.
  if (QWidget* w = GetWidget(); w != nullptr && w->window()->windowHandle() != nullptr)
    w->window()->windowHandle()->startSystemMove();
}

void CNewMenuBar::OnLButtonUp(UINT, CPoint point) {
  const int pressed = std::exchange(m_pressed, -1);
  Invalidate();
  if (pressed < 0 || pressed != HitTest(point)) return;
  const Button& b = m_buttons[static_cast<std::size_t>(pressed)];
  if (b.status == MENUBAR_BTN_DISABLED) return;
  CWnd* frame = GetParent();
  if (frame == nullptr) return;
  if (b.button.command >= 0xF000) frame->PostMessage(WM_SYSCOMMAND, b.button.command, 0);
  else frame->PostMessage(WM_COMMAND, b.button.command, 0);
}

void CNewMenuBar::OnLButtonDblClk(UINT, CPoint point) {
  if (HitTest(point) >= 0) return;
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_SYSCOMMAND, frame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE, 0);
}

#include "platform/ui/NewMenuBar.h"

#include <algorithm>

#include <QWidget>
#include <QWindow>

#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/UiRunner.h"

namespace {
constexpr int kDefaultHeight = 30;
constexpr int kTabWidth = 64;
// Each side of a tab's text at least, and of a title's text at most and at least.
constexpr int kTabMinPad = 5;
constexpr int kTitlePad = 8;
constexpr int kTitleMinPad = 3;
// Between the last title and the first tab, where there is room for it.
constexpr int kTitlesGap = 8;
constexpr COLORREF kHoverFace = RGB(70, 70, 80);
constexpr COLORREF kBarText = RGB(210, 210, 210);
}  // namespace

CNewMenuBar::CNewMenuBar() {
  m_height = kDefaultHeight;
  m_dwStyle = CBRS_ALIGN_TOP;
  m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "微软雅黑");
  m_menuFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "微软雅黑");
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

BOOL CNewMenuBar::LoadMenu(UINT resourceId) {
  const BOOL found = m_menu.LoadMenu(resourceId);
  if (!found) m_menu.DestroyMenu();
  Layout();
  Invalidate();
  return found;
}

std::string CNewMenuBar::TitleText(int index) const {
  std::string text = m_menu.GetMenuString(static_cast<UINT>(index), MF_BYPOSITION);
  std::erase(text, '&');
  return text;
}

int CNewMenuBar::GetTitleCount() {
  Layout();
  return static_cast<int>(m_titles.size());
}

CRect CNewMenuBar::GetTitleRect(int index) {
  Layout();
  return index >= 0 && index < static_cast<int>(m_titles.size()) ? m_titles[static_cast<std::size_t>(index)] : CRect();
}

void CNewMenuBar::Layout() {
  if (GetSafeHwnd() == nullptr) return;
  CRect rc;
  GetClientRect(&rc);
  int right = rc.right;
  for (Button& b : m_buttons) {
    if (b.button.kind == 0) continue;
    const CImage* img = ImageOf(static_cast<int>(b.button.command));
    int w = img != nullptr ? img->GetWidth() : 24;
    if (img != nullptr && w >= 4 * img->GetHeight() && w % 4 == 0) w /= 4;
    const int h = img != nullptr ? std::min(m_height, img->GetHeight()) : 20;
    b.rect = CRect(right - w - 2, (m_height - h) / 2, right - 2, (m_height - h) / 2 + h);
    right -= w + 2;
  }
  int left = 8;
  if (const CImage* logo = ImageOf(-2)) left = 6 + logo->GetWidth() + 2;
  // The widths the texts ask for, and what the room between the logo and the buttons allows.
  std::vector<int> titleText;
  int tabs = 0, widestTab = 0, titlesText = 0;
  {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_menuFont);
    const UINT count = m_menu.GetSafeHmenu() != nullptr ? m_menu.GetMenuItemCount() : 0;
    for (UINT i = 0; i < count; ++i) {
      titleText.push_back(dc.GetTextExtent(TitleText(static_cast<int>(i))).cx);
      titlesText += titleText.back();
    }
    dc.SelectObject(&m_font);
    for (const Button& b : m_buttons)
      if (b.button.kind == 0) {
        ++tabs;
        widestTab = std::max(widestTab, static_cast<int>(dc.GetTextExtent(b.button.text).cx));
      }
    dc.SelectObject(old);
  }
  const int room = right - 4 - left;
  const int titles = static_cast<int>(titleText.size());
  int tabWidth = kTabWidth;
  int pad = kTitlePad;
  if (tabs > 0 && titlesText + 2 * pad * titles + tabs * tabWidth > room)
    tabWidth = std::max(widestTab + 2 * kTabMinPad, (room - titlesText - 2 * pad * titles) / tabs);
  if (titles > 0 && titlesText + 2 * pad * titles + tabs * tabWidth > room)
    pad = std::max(kTitleMinPad, (room - tabs * tabWidth - titlesText) / (2 * titles));
  m_titles.clear();
  for (int w : titleText) {
    m_titles.emplace_back(left, 0, left + w + 2 * pad, m_height);
    left += w + 2 * pad;
  }
  if (titles > 0) left += std::clamp(room - titlesText - 2 * pad * titles - tabs * tabWidth, 0, kTitlesGap);
  for (Button& b : m_buttons) {
    if (b.button.kind != 0) continue;
    b.rect = CRect(left, 0, left + tabWidth, m_height);
    left += tabWidth;
  }
  // In a window narrower than all of them (a screen below the frame's least width), the last ones
  // are left out rather than laid over the image buttons.
  for (CRect& title : m_titles)
    if (title.right > right) title.SetRectEmpty();
  for (Button& b : m_buttons)
    if (b.button.kind == 0 && b.rect.right > right) b.rect.SetRectEmpty();
}

int CNewMenuBar::HitTest(CPoint point) const {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

int CNewMenuBar::TitleAt(CPoint point) const {
  for (std::size_t i = 0; i < m_titles.size(); ++i)
    if (m_titles[i].PtInRect(point)) return static_cast<int>(i);
  return -1;
}

void CNewMenuBar::TrackTitle(int index) {
  HWND self = m_hWnd;
  CWnd* frame = GetParent();
  HWND frameHandle = frame != nullptr ? frame->m_hWnd : nullptr;
  Layout();
  const int count = static_cast<int>(m_titles.size());
  while (index >= 0 && index < count && ::IsWindow(self)) {
    CMenu* dropDown = m_menu.GetSubMenu(index);
    const CRect title = m_titles[static_cast<std::size_t>(index)];
    if (dropDown == nullptr) {
      // A title without a drop-down is a command of its own.
      if (const UINT id = m_menu.GetMenuItemID(index); id != 0) ::PostMessage(frameHandle, WM_COMMAND, id, 0);
      break;
    }
    m_openTitle = index;
    Invalidate();
    UpdateWindow();
    CPoint at(title.left, m_height);
    ClientToScreen(&at);
    CDropDownTrack track;
    track.current = index;
    track.count = count;
    track.titleAt = [self](CPoint screen) {
      auto* bar = dynamic_cast<CNewMenuBar*>(CWnd::FromHandle(self));
      if (bar == nullptr) return -1;
      bar->ScreenToClient(&screen);
      return bar->TitleAt(screen);
    };
    int next = -1;
    const UINT command = GetUiRunner().TrackDropDown(*dropDown, at, frame, track, &next);
    // Posted by handle: the frame may be gone when the drop-down's loop ends.
    if (command != 0) ::PostMessage(frameHandle, WM_COMMAND, command, 0);
    index = next;
  }
  if (!::IsWindow(self)) return;
  m_openTitle = -1;
  Invalidate();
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
  PaintTitles(dc);
  CFont* old = dc.SelectObject(&m_font);
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const Button& b = m_buttons[i];
    const bool disabled = b.status == MENUBAR_BTN_DISABLED;
    const bool active = b.button.kind == 0 && b.button.page != 0 && b.button.page == m_activePage;
    const bool hover = static_cast<int>(i) == m_hover && !disabled;
    CRect r = b.rect;
    if (r.IsRectEmpty()) continue;
    if (b.button.kind == 0) {
      if (active) dc.FillSolidRect(&r, RGB(150, 20, 20));
      else if (hover) dc.FillSolidRect(&r, kHoverFace);
      dc.SetTextColor(disabled ? RGB(100, 100, 100) : active ? RGB(255, 255, 255) : kBarText);
      dc.DrawText(b.button.text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
      continue;
    }
    if (const CImage* img = ImageOf(static_cast<int>(b.button.command))) {
      const int parts = img->GetWidth() >= 4 * img->GetHeight() ? 4 : 1;
      const int w = img->GetWidth() / parts;
      const int look = parts == 1 ? 0 : disabled ? 3 : static_cast<int>(i) == m_pressed ? 2 : hover ? 1 : 0;
      img->Draw(&dc, r, CRect(look * w, 0, look * w + w, img->GetHeight()));
    } else {
      if (hover) dc.FillSolidRect(&r, kHoverFace);
      dc.SetTextColor(disabled ? RGB(90, 90, 90) : kBarText);
      const char* glyph = b.button.command == SC_CLOSE ? "×" : b.button.command == SC_MINIMIZE ? "－"
                          : b.button.command == SC_MAXIMIZE ? "□" : b.button.command == SC_RESTORE ? "▭" : "≡";
      dc.DrawText(b.button.text.empty() ? glyph : b.button.text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
  }
  dc.SelectObject(old);
}

// The open title wears the menus' selected look; the one under the mouse the tabs' hover look.
void CNewMenuBar::PaintTitles(CDC& dc) {
  CFont* old = dc.SelectObject(&m_menuFont);
  const CMenuTheme* theme = CMenuTheme::Current();
  for (std::size_t i = 0; i < m_titles.size(); ++i) {
    CRect r = m_titles[i];
    if (r.IsRectEmpty()) continue;
    const UINT state = m_menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    const bool open = static_cast<int>(i) == m_openTitle;
    COLORREF text = (state & (MF_GRAYED | MF_DISABLED)) != 0 ? RGB(100, 100, 100) : kBarText;
    if (open) {
      dc.FillSolidRect(&r, theme != nullptr ? theme->selectedFace : kHoverFace);
      text = theme != nullptr ? theme->selectedText : RGB(255, 255, 255);
    } else if (static_cast<int>(i) == m_hoverTitle) {
      dc.FillSolidRect(&r, kHoverFace);
    }
    dc.SetTextColor(text);
    dc.DrawText(TitleText(static_cast<int>(i)), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
  dc.SelectObject(old);
}

void CNewMenuBar::OnMouseMove(UINT, CPoint point) {
  const int hit = HitTest(point);
  const int title = TitleAt(point);
  if (hit == m_hover && title == m_hoverTitle) return;
  m_hover = hit;
  m_hoverTitle = title;
  TrackMouseLeave(m_hWnd);
  Invalidate();
}

void CNewMenuBar::OnMouseLeave() {
  m_hover = -1;
  m_hoverTitle = -1;
  Invalidate();
}

void CNewMenuBar::OnLButtonDown(UINT, CPoint point) {
  if (const int title = TitleAt(point); title >= 0) {
    m_hoverTitle = -1;
    TrackTitle(title);
    return;
  }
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
  if (HitTest(point) >= 0 || TitleAt(point) >= 0) return;
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_SYSCOMMAND, frame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE, 0);
}

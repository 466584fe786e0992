/*
 * Lays out a strip of picture items, hit-tests them and runs the titles' drop-down menus in the
 * manner of a menu bar. LoadSkin must come before SetRect, which places the items by the picture
 * sizes found there. A press on a title calls TrackTitleMenu, and while its menu is open
 * MenuModeFilter hands mouse events to FilterMenuMessage; moving onto another title closes the
 * menu and posts MsgPicMenuHot, whose answer, OnHotItemMsg, opens the next one. Entries instead
 * post their command from OnClick. m_nHot carries the chosen code between these steps.
 */
#include "panels/picmenu/PicMenu.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include "panels/picmenu/IconMenuItem.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "skin/core/SkinManager.h"

namespace {

CPicMenu* g_pActiveMenu = nullptr;

// Stands in for the thread's message-filter hook while a title's menu is open: the mouse
// messages of the open menu go to the strip first.
class MenuModeFilter : public QObject {
 public:
  // Qt drops an event filter when its object is destroyed, so the scope of this object bounds the
  // interception.
  explicit MenuModeFilter(CPicMenu* strip) : m_strip(strip) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (qobject_cast<QMenu*>(watched) == nullptr) return false;
    UINT message = 0;
    switch (e->type()) {
      case QEvent::MouseMove: message = WM_MOUSEMOVE; break;
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        message = WM_LBUTTONDOWN;
        break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        message = WM_LBUTTONUP;
        break;
      default: return false;
    }
    // Only the three mouse types get past the switch, which makes this cast valid.
    const QPoint global = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    return m_strip->FilterMenuMessage(message, CPoint(global.x(), global.y()), watched);
  }

 private:
  CPicMenu* m_strip;
};

}  // namespace

CPicMenu::CPicMenu(CWnd* host) : m_pHost(host) {}

CPicMenu::~CPicMenu() {
  if (g_pActiveMenu == this) g_pActiveMenu = nullptr;
}

CPicMenu* CPicMenu::Active() { return g_pActiveMenu; }

void CPicMenu::AddItem(CPicMenuItem* item) {
  item->m_pOwner = this;
  m_items.emplace_back(item);
}

BOOL CPicMenu::LoadSkin() {
  CSkinManager* skin = GetSkinManager();
  m_pTitleLeft = skin->GetImage("BlockPic", "PicTitleLeft", "image");
  m_pTitleRight = skin->GetImage("BlockPic", "PicTitleRight", "image");
  m_pTitleMid = skin->GetImage("BlockPic", "PicTitleMid", "image");
  for (const auto& item : m_items) {
    item->m_pImage = skin->GetImage(item->m_strGroup, item->m_strKey, "image");
    const bool has = item->m_pImage != nullptr && !item->m_pImage->IsNull();
    item->m_nImageWidth = has ? item->m_pImage->GetWidth() : 0;
    item->m_nRowHeight = has ? item->m_pImage->GetHeight() / 4 : 0;
  }
  return TRUE;
}

void CPicMenu::SetRect(int left, int top, int right, int bottom) {
  m_rcBar = CRect(left, top, right, bottom);
  m_rcText = m_rcBar;
  int leftCursor = left + 5;
  int rightCursor = right - 5;
  for (const auto& item : m_items) {
    const int imageHeight = item->m_nRowHeight * 4;
    // A quarter of the picture is one row, so an eighth is half a row: a bar from 0 to 30 with
    // rows of 20 puts the item at 15 - 10 = 5.
    const int itemTop = (top + bottom) / 2 - imageHeight / 8;
    const int width = item->m_nImageWidth;
    switch (item->m_nPlacement) {
      case CPicMenuItem::kRightAligned:
        // Right-aligned items stack inward, so the first one added stands outermost.
        item->m_rect = CRect(rightCursor - width, itemTop, rightCursor, itemTop + item->m_nRowHeight);
        rightCursor -= width;
        break;
      case CPicMenuItem::kLeftAfterGap: leftCursor += 135; [[fallthrough]];
      case CPicMenuItem::kLeftAligned:
        item->m_rect = CRect(leftCursor, itemTop, leftCursor + width, itemTop + item->m_nRowHeight);
        leftCursor += width;
        break;
      default: break;
    }
  }
  const int titleLeft = m_pTitleLeft != nullptr && !m_pTitleLeft->IsNull() ? m_pTitleLeft->GetWidth() : 0;
  m_rcText.left += titleLeft;
  m_rcText.right = rightCursor;
}

void CPicMenu::Draw(CDC* dc) {
  for (std::size_t i = 0; i < m_items.size(); ++i) m_items[i]->Draw(dc, static_cast<int>(i) == m_nCurrent);
  // SendMessage returns after the host has handled the message, so the surface and the rectangle
  // pointer stay valid throughout.
  if (m_pHost != nullptr && m_pHost->GetSafeHwnd() != nullptr)
    m_pHost->SendMessage(MsgPicMenuDrawn, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&m_rcText));
}

BOOL CPicMenu::FindItem(int key, int value) {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i]->HasChoice(key, value)) {
      m_nCurrent = static_cast<int>(i);
      break;
    }
  }
  // The result is TRUE even without a match, so it does not tell whether the current item changed.
  return TRUE;
}

int CPicMenu::CodeOf(std::size_t index) const {
  // Titles and entries share one index: a title at 0 is 100, an entry at 1 is 201. With 100 items
  // or fewer the two ranges cannot overlap.
  return static_cast<int>(index) + (m_items[index]->IsEntry() ? kFirstEntryCode : kFirstTitleCode);
}

int CPicMenu::HitTest(CPoint point) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->m_rect.PtInRect(point)) return CodeOf(i);
  return -1;
}

CPicMenuItem* CPicMenu::ItemOfCode(int code) const {
  if (code < kFirstTitleCode) return nullptr;
  const std::size_t index =
      static_cast<std::size_t>(code >= kFirstEntryCode ? code - kFirstEntryCode : code - kFirstTitleCode);
  // Code 101 is refused when index 1 holds an entry, since that item's own code is 201.
  if (index >= m_items.size() || CodeOf(index) != code) return nullptr;
  return m_items[index].get();
}

void CPicMenu::RepaintItems() {
  if (m_pHost != nullptr && m_pHost->GetSafeHwnd() != nullptr) m_pHost->InvalidateRect(&m_rcBar, FALSE);
}

void CPicMenu::OnMouseMove(CPoint point) {
  CPicMenuItem* item = ItemOfCode(HitTest(point));
  if (item == nullptr) return;
  item->m_nState = CPicMenuItem::kHot;
  RepaintItems();
}

void CPicMenu::OnLButtonDown(CPoint point) {
  m_nPressed = -1;
  m_nHot = HitTest(point);
  CPicMenuItem* item = ItemOfCode(m_nHot);
  if (item == nullptr) return;
  item->m_nState = CPicMenuItem::kPressed;
  RepaintItems();
  if (!item->IsEntry()) TrackTitleMenu(m_nHot);
}

void CPicMenu::OnClick(CPoint point) {
  m_nHot = HitTest(point);
  CPicMenuItem* item = ItemOfCode(m_nHot);
  if (item == nullptr || !item->IsEntry()) return;
  item->m_nState = CPicMenuItem::kNormal;
  RepaintItems();
  // The cast relies on CIconMenuItem being the type behind a true IsEntry; another class returning
  // true there would break it.
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, static_cast<CIconMenuItem*>(item)->m_nCommand, 0);
}

void CPicMenu::OnHotItemMsg() {
  // Entry codes pass this test too, but TrackTitleMenu turns them away.
  if (m_nHot >= kFirstTitleCode) TrackTitleMenu(m_nHot);
}

CPoint CPicMenu::TitleMenuPosition(const CPicMenuItem& item, UINT* flags) const {
  CRect rect = item.m_rect;
  if (m_pHost != nullptr && m_pHost->GetSafeHwnd() != nullptr) m_pHost->ClientToScreen(&rect);
  const int entries = static_cast<int>(const_cast<CMenu&>(item.m_menu).GetMenuItemCount());
  const int desktopBottom = GetSystemMetrics(SM_CYSCREEN);
  // The menu height is estimated at 20 per entry. With a desktop bottom of 1080 and a title top of
  // 1000, four entries still open below and five open above.
  if (desktopBottom < rect.top + kMenuEntryHeight * entries) {
    *flags = TPM_LEFTALIGN | TPM_BOTTOMALIGN;
    return CPoint(rect.left, rect.top - 4);
  }
  *flags = TPM_LEFTALIGN | TPM_TOPALIGN;
  return CPoint(rect.left, rect.bottom + 2);
}

BOOL CPicMenu::TrackTitleMenu(int code) {
  CPicMenuItem* item = ItemOfCode(code);
  if (item == nullptr || item->IsEntry() || item->m_menu.GetSafeHmenu() == nullptr) return FALSE;
  const UINT count = item->m_menu.GetMenuItemCount();
  if (count == 0 || count == static_cast<UINT>(-1)) return FALSE;
  g_pActiveMenu = this;
  // Forgets the last position, so that the first move over the new menu is examined.
  m_ptLast = CPoint(-1, -1);
  UINT flags = 0;
  const CPoint at = TitleMenuPosition(*item, &flags);
  CWnd* owner = AfxGetMainWnd();
  if (owner == nullptr && m_pHost != nullptr) owner = m_pHost->GetTopLevelParent();
  {
    MenuModeFilter filter(this);
    item->m_menu.TrackPopupMenu(flags | TPM_LEFTBUTTON, at.x, at.y, owner);
  }
  if (g_pActiveMenu == this) g_pActiveMenu = nullptr;
  return TRUE;
}

void CPicMenu::CancelMenu(QObject* menu) {
  if (auto* open = qobject_cast<QMenu*>(menu)) open->close();
}

bool CPicMenu::FilterMenuMessage(UINT message, CPoint screen, QObject* menu) {
  CPoint point = screen;
  if (m_pHost != nullptr && m_pHost->GetSafeHwnd() != nullptr) m_pHost->ScreenToClient(&point);
  const int code = HitTest(point);
  switch (message) {
    case WM_MOUSEMOVE: {
      // A repeated event at the same place must not switch menus again.
      if (point == m_ptLast) return false;
      m_ptLast = point;
      CPicMenuItem* item = ItemOfCode(code);
      if (item == nullptr || item->IsEntry() || code == m_nHot) return false;
      CancelMenu(menu);
      // m_nHot is set before the message is handled, as OnHotItemMsg reads it. Posting lets the
      // old menu finish closing, since this code runs inside its event handling.
      m_nHot = code;
      if (m_pHost != nullptr) m_pHost->PostMessage(MsgPicMenuHot, 0, 0);
      item->m_nState = CPicMenuItem::kHot;
      RepaintItems();
      return true;
    }
    case WM_LBUTTONDOWN:
      if (code < 0) {
        // Off the strip the press is left to the menu itself.
        m_nHot = -1;
        return false;
      }
      // A press on the title whose menu is open is used up without closing it; a press on another
      // item closes the menu first.
      if (code != m_nHot) {
        CancelMenu(menu);
        m_nHot = code;
      }
      m_nPressed = m_nHot;
      return true;
    case WM_LBUTTONUP: {
      if (code < 0) return false;
      if (CPicMenuItem* hot = ItemOfCode(m_nHot); hot != nullptr && !hot->IsEntry()) {
        hot->m_nState = CPicMenuItem::kNormal;
        RepaintItems();
      }
      return true;
    }
    default: return false;
  }
}

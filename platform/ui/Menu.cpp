/*
 * Keeps menus as plain data in a table keyed by handle, independent of the toolkit that shows
 * them. CMenu methods look their handle up on each call, so a null or destroyed handle ends in a
 * failure result and not in a bad pointer. A pop-up is an item that holds another menu's handle,
 * and a count of holders decides when that menu can go. TrackPopupMenu passes the menu to the UI
 * runner and turns the choice into a return value or a posted WM_COMMAND.
 */
#include "platform/ui/Menu.h"

#include <atomic>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Resources.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/Wnd.h"

namespace {

struct Item {
  UINT id = 0;
  UINT flags = 0;
  std::string text;
  // Set for a pop-up item, whose id then stays 0; null for commands and separators.
  HMENU popup = nullptr;
  // Kept apart from flags: MFT_RADIOCHECK passed in flags has no effect on the reported state,
  // which takes it from here.
  bool radio = false;
};

struct MenuData {
  std::vector<Item> items;
  // Raised by MakeItem and lowered by Release or Destroy; while it is above 0, Destroy leaves the
  // entry in the table.
  int holders = 0;  // menus holding this one as a pop-up
  std::unique_ptr<CMenu> wrapper;  // FromHandle's object
};

// Each MenuData has its own allocation, so pointers to it survive the adding and erasing of other
// menus. Pointers to an Item do not survive a change to its items vector.
std::map<std::uintptr_t, std::unique_ptr<MenuData>>& Menus() {
  static std::map<std::uintptr_t, std::unique_ptr<MenuData>> menus;
  return menus;
}

std::uintptr_t g_nextMenu = 0x1000;

MenuData* Data(HMENU h) {
  auto it = Menus().find(reinterpret_cast<std::uintptr_t>(h));
  return it == Menus().end() ? nullptr : it->second.get();
}

HMENU NewMenu() {
  // Handles come from a counter and are not reused, the first being 0x1001, so a stale handle does
  // not come to name a newer menu.
  const std::uintptr_t h = ++g_nextMenu;
  Menus()[h] = std::make_unique<MenuData>();
  return reinterpret_cast<HMENU>(h);
}

void Destroy(HMENU h) {
  MenuData* d = Data(h);
  if (d == nullptr) return;
  for (Item& item : d->items) {
    if (item.popup == nullptr) continue;
    // The count drops before the recursion; otherwise the pop-up would still see this menu as its
    // holder and stay in the table.
    if (MenuData* sub = Data(item.popup)) --sub->holders;
    Destroy(item.popup);
  }
  if (d->holders > 0) return;  // still held by another menu, which destroys it with itself
  // Erasing the entry deletes the wrapper, whose destructor calls DestroyMenu. With its handle
  // cleared that call returns at once and does not search the table in the middle of the erase.
  if (d->wrapper) d->wrapper->m_hMenu = nullptr;
  Menus().erase(reinterpret_cast<std::uintptr_t>(h));
}

// The position of item (by command, searching sub-menus, or by position); the menu that holds it.
Item* Find(HMENU h, UINT item, UINT flags, MenuData** owner = nullptr) {
  MenuData* d = Data(h);
  if (d == nullptr) return nullptr;
  // A position refers to this menu alone; sub-menus are searched for command ids only.
  if (flags & MF_BYPOSITION) {
    if (item >= d->items.size()) return nullptr;
    if (owner != nullptr) *owner = d;
    return &d->items[item];
  }
  // This menu's own commands are tried before those of its sub-menus, so with a duplicate id the
  // outer item wins. Pop-ups and separators are skipped, as their id is no command.
  for (Item& i : d->items) {
    if (i.popup == nullptr && i.id == item && !(i.flags & MF_SEPARATOR)) {
      if (owner != nullptr) *owner = d;
      return &i;
    }
  }
  for (Item& i : d->items)
    if (i.popup != nullptr)
      if (Item* found = Find(i.popup, item, flags, owner)) return found;
  return nullptr;
}

Item MakeItem(UINT flags, UINT_PTR idOrPopup, const std::string& text) {
  Item item;
  // MF_BYPOSITION says how to find an item and is no part of its state, so it is not stored.
  item.flags = flags & ~(MF_BYPOSITION);
  item.text = text;
  if (flags & MF_POPUP) {
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
    // Building the item already counts it as a holder, so an item made here must end up in a menu.
    // An unknown handle leaves an item without a pop-up.
    if (MenuData* sub = Data(item.popup)) ++sub->holders;
    else item.popup = nullptr;
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  return item;
}

// Gives up the item's hold on its pop-up without destroying it; the caller decides what becomes of
// the menu.
void Release(Item& item) {
  if (item.popup == nullptr) return;
  if (MenuData* sub = Data(item.popup)) --sub->holders;
}

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::CreateMenu() {
  DestroyMenu();
  m_hMenu = NewMenu();
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::LoadMenu(UINT resourceId) {
  CreateMenu();
  // On failure the menu stays usable: id 130 gives a pop-up titled "(130)" with one grayed line,
  // and the result is FALSE.
  if (BuildMenuResource(resourceId, *this)) return TRUE;
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING | MF_GRAYED, 0, "(菜单 " + std::to_string(resourceId) + ")");
  // Detach leaves sub without a handle, so its destructor does not destroy the pop-up that was
  // just handed over.
  AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "(" + std::to_string(resourceId) + ")");
  return FALSE;
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  // A wrapper made by FromHandle is owned by the menu's entry. Destroying the menu from here would
  // delete this very object while its method runs.
  if (MenuData* d = Data(h); d != nullptr && d->wrapper.get() == this) return FALSE;
  Destroy(h);
  return TRUE;
}

// Accepts live handles only. From then on this object's destructor destroys the menu, unless
// Detach is called first.
BOOL CMenu::Attach(HMENU menu) {
  if (Data(menu) == nullptr) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() { return std::exchange(m_hMenu, nullptr); }

CMenu* CMenu::FromHandle(HMENU menu) {
  MenuData* d = Data(menu);
  if (d == nullptr) return nullptr;
  // Made on first request and then kept, so repeated calls for a handle give the same pointer.
  if (!d->wrapper) {
    d->wrapper = std::make_unique<CMenu>();
    d->wrapper->m_hMenu = menu;
  }
  return d->wrapper.get();
}

BOOL CMenu::IsMenu(HMENU menu) { return Data(menu) != nullptr; }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const std::string& text) {
  MenuData* d = Data(m_hMenu);
  if (d == nullptr) return FALSE;
  d->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, const std::string& text) {
  MenuData* d = Data(m_hMenu);
  if (d == nullptr) return FALSE;
  std::size_t at = d->items.size();
  if (flags & MF_BYPOSITION) {
    // A position past the end appends: 99 in a menu of three items becomes 3.
    at = std::min<std::size_t>(position, d->items.size());
  } else {
    // By command, only this menu's own items are searched, not its sub-menus; an id that is not
    // found leaves the insertion point at the end.
    for (std::size_t i = 0; i < d->items.size(); ++i)
      if (d->items[i].id == position && d->items[i].popup == nullptr) {
        at = i;
        break;
      }
  }
  d->items.insert(d->items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, const std::string& text) {
  Item* item = Find(m_hMenu, position, flags);
  if (item == nullptr) return FALSE;
  // The radio mark is not among the flags, so it is carried over to the new item by hand.
  const bool radio = item->radio;
  Item next = MakeItem(flags, idOrPopup, text);
  Release(*item);
  *item = next;
  item->radio = radio;
  return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
  MenuData* owner = nullptr;
  Item* item = Find(m_hMenu, position, flags, &owner);
  if (item == nullptr) return FALSE;
  Release(*item);
  // The item pointer lies inside the vector of the menu that owns it, maybe a sub-menu, so its
  // distance from data() is the index to erase.
  owner->items.erase(owner->items.begin() + (item - owner->items.data()));
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
  MenuData* owner = nullptr;
  Item* item = Find(m_hMenu, position, flags, &owner);
  if (item == nullptr) return FALSE;
  // Saved first, because the erase invalidates item. The hold is released before Destroy, which
  // would keep a menu that is still held.
  HMENU popup = item->popup;
  Release(*item);
  owner->items.erase(owner->items.begin() + (item - owner->items.data()));
  if (popup != nullptr) Destroy(popup);
  return TRUE;
}

UINT CMenu::CheckMenuItem(UINT id, UINT flags) {
  Item* item = Find(m_hMenu, id, flags);
  if (item == nullptr) return static_cast<UINT>(-1);
  const UINT old = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

UINT CMenu::EnableMenuItem(UINT id, UINT flags) {
  Item* item = Find(m_hMenu, id, flags);
  if (item == nullptr) return static_cast<UINT>(-1);
  const UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so MF_ENABLED, being 0, clears them; a grayed item set to
  // MF_DISABLED returns MF_GRAYED and ends with MF_DISABLED alone.
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT id, UINT flags) {
  MenuData* d = Data(m_hMenu);
  if (d == nullptr) return FALSE;
  bool found = false;
  for (std::size_t i = 0; i < d->items.size(); ++i) {
    Item& item = d->items[i];
    const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
    // Items outside the range keep their check. With the range 10 to 12 and id 11, items 10 and 12
    // are cleared and 11 is checked; an id outside the range clears them all and gives FALSE.
    if (key < first || key > last || item.popup != nullptr) continue;
    item.radio = true;
    const bool on = key == id;
    found |= on;
    item.flags = (item.flags & ~MF_CHECKED) | (on ? MF_CHECKED : 0);
  }
  return found;
}

void CMenu::SetItemRadio(UINT position, BOOL radio) {
  if (Item* item = Find(m_hMenu, position, MF_BYPOSITION)) item->radio = radio != FALSE;
}

BOOL CMenu::SetDefaultItem(UINT id, BOOL byPosition) {
  MenuData* d = Data(m_hMenu);
  if (d == nullptr) return FALSE;
  for (std::size_t i = 0; i < d->items.size(); ++i) {
    Item& item = d->items[i];
    const bool match = byPosition ? i == id : item.id == id;
    // One pass clears the old default and sets the new one, so an id that matches nothing leaves
    // the menu without a default and still returns TRUE.
    item.flags = (item.flags & ~MF_DEFAULT) | (match ? MF_DEFAULT : 0);
  }
  return TRUE;
}

UINT CMenu::GetMenuItemCount() const {
  MenuData* d = Data(m_hMenu);
  return d == nullptr ? static_cast<UINT>(-1) : static_cast<UINT>(d->items.size());
}

UINT CMenu::GetMenuItemID(int position) const {
  MenuData* d = Data(m_hMenu);
  if (d == nullptr || position < 0 || static_cast<std::size_t>(position) >= d->items.size()) return 0;
  const Item& item = d->items[static_cast<std::size_t>(position)];
  if (item.popup != nullptr) return static_cast<UINT>(-1);
  return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

UINT CMenu::GetMenuState(UINT id, UINT flags) const {
  Item* item = Find(m_hMenu, id, flags);
  if (item == nullptr) return static_cast<UINT>(-1);
  UINT state = item->flags &
               (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_DEFAULT | MF_MENUBARBREAK | MF_MENUBREAK);
  if (item->popup != nullptr) state |= MF_POPUP;
  if (item->radio) state |= MFT_RADIOCHECK;
  return state;
}

int CMenu::GetMenuString(UINT id, std::string& text, UINT flags) const {
  Item* item = Find(m_hMenu, id, flags);
  // A missing item empties text and gives 0. The length counts bytes, not characters.
  text = item != nullptr ? item->text : std::string();
  return static_cast<int>(text.size());
}

std::string CMenu::GetMenuString(UINT id, UINT flags) const {
  std::string text;
  GetMenuString(id, text, flags);
  return text;
}

CMenu* CMenu::GetSubMenu(int position) const {
  MenuData* d = Data(m_hMenu);
  if (d == nullptr || position < 0 || static_cast<std::size_t>(position) >= d->items.size()) return nullptr;
  // An item that is no pop-up has a null handle, for which FromHandle returns null.
  return FromHandle(d->items[static_cast<std::size_t>(position)].popup);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect*) {
  if (m_hMenu == nullptr) return FALSE;
  HWND ownerHandle = owner != nullptr ? owner->m_hWnd : nullptr;
  const UINT command = GetUiRunner().TrackPopup(*this, flags, CPoint(x, y), owner);
  // With TPM_RETURNCMD nothing is posted, and 0 means that nothing was chosen.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  if (command != 0 && !(flags & TPM_NONOTIFY)) ::PostMessage(ownerHandle, WM_COMMAND, command, 0);
  return command != 0;
}

void SendInitMenuPopup(CWnd* owner, CMenu& menu, UINT index) {
  if (owner == nullptr || owner->m_hWnd == nullptr) return;
  // Sent, not posted, so the owner has updated the items by the time this returns and the caller
  // can read their new state.
  owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), MAKELPARAM(static_cast<WORD>(index), 0));
}

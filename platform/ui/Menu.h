#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/ui/Messages.h"

class CWnd;

// Menu item flags.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MFT_RADIOCHECK = 0x0200;
inline constexpr UINT MF_DEFAULT = 0x1000;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// A menu: items with command ids, texts and states, and pop-up sub-menus. The handle stays valid
// until DestroyMenu; a sub-menu belongs to the menu that holds it and goes with it.
class CMenu {
 public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  virtual ~CMenu();

  HMENU m_hMenu = nullptr;

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // The menu registered under a resource id; an unknown id gives a menu with one grayed item
  // naming the id.
  BOOL LoadMenu(UINT resourceId);
  BOOL DestroyMenu();
  BOOL Attach(HMENU menu);
  HMENU Detach();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  // A wrapper of the handle that lives as long as the menu (never delete it).
  static CMenu* FromHandle(HMENU menu);
  static BOOL IsMenu(HMENU menu);

  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const std::string& text = {});
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const std::string& text = {});
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const std::string& text = {});
  BOOL RemoveMenu(UINT position, UINT flags);
  BOOL DeleteMenu(UINT position, UINT flags);

  // Return the previous state (MF_CHECKED / MF_GRAYED bits), or -1 (as UINT) without such item.
  UINT CheckMenuItem(UINT item, UINT flags);
  UINT EnableMenuItem(UINT item, UINT flags);
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
  // Marks an item as a radio item (drawn with a bullet when checked).
  void SetItemRadio(UINT position, BOOL radio);
  BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);

  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;  // 0 separator, -1 (as UINT) pop-up
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuString(UINT item, std::string& text, UINT flags) const;
  std::string GetMenuString(UINT item, UINT flags) const;
  CMenu* GetSubMenu(int position) const;

  // Shows the menu at the screen point; with TPM_RETURNCMD returns the chosen command (0 for none),
  // otherwise posts WM_COMMAND with it to the owner and returns TRUE when one was chosen. Before
  // each pop-up opens, the owner gets WM_INITMENUPOPUP.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect* exclude = nullptr);
};

// Sends WM_INITMENUPOPUP for menu (at index of its parent) to owner: the owner's update pass.
void SendInitMenuPopup(CWnd* owner, CMenu& menu, UINT index);

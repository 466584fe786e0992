#pragma once

#include <string>

#include "platform/ui/HoverButton.h"  // BN_CLICKED
#include "platform/ui/controls/CtrlBase.h"

class CImage;

// Button types (the style's low four bits) and other button styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_3STATE = 0x5;
inline constexpr DWORD BS_AUTO3STATE = 0x6;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_OWNERDRAW = 0xB;
inline constexpr DWORD BS_TYPEMASK = 0xF;
inline constexpr DWORD BS_LEFT = 0x100;
inline constexpr DWORD BS_RIGHT = 0x200;
inline constexpr DWORD BS_CENTER = 0x300;
inline constexpr DWORD BS_TOP = 0x400;
inline constexpr DWORD BS_BOTTOM = 0x800;
inline constexpr DWORD BS_VCENTER = 0xC00;
inline constexpr DWORD BS_BITMAP = 0x80;
inline constexpr DWORD BS_MULTILINE = 0x2000;
inline constexpr DWORD BS_FLAT = 0x8000;
inline constexpr DWORD BS_PUSHLIKE = 0x1000;

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;

inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT BN_SETFOCUS = 6;
inline constexpr UINT BN_KILLFOCUS = 7;

// Owner drawing of a button.
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODA_DRAWENTIRE = 0x1;
inline constexpr UINT ODS_SELECTED = 0x1;
inline constexpr UINT ODS_DISABLED = 0x4;
inline constexpr UINT ODS_FOCUS = 0x10;
inline constexpr UINT ODS_DEFAULT = 0x20;

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  CRect rcItem;
  UINT_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Push button, check box (two and three states), radio button and group box, by the button type.
// A click reaches the parent as BN_CLICKED. Auto radio buttons form a group from a button with
// WS_GROUP (or the first radio button) up to the next one with WS_GROUP: one of a group is checked.
class CButton : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(const std::string& caption, DWORD style, const CRect& rect, CWnd* parent, UINT id);

  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
  // The image is copied (BS_BITMAP buttons).
  void SetBitmap(const CImage* image);
  // Clicks the button as a user would (BN_CLICKED to the parent).
  void Click();

  // Owner-drawn buttons paint here; the default sends WM_DRAWITEM to the parent.
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
};

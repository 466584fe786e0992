#pragma once

#include <memory>

#include "app/navigation/KeyboardDropDown.h"
#include "app/navigation/KeyboardSearch.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"

class CImage;

// A keyboard box acts on its chosen match.
inline constexpr UINT UM_WIZARD_GO = 0x8065;
// The box or its drop-down lost the keyboard: once the focus has settled the box checks where it
// went.
inline constexpr UINT UM_KBD_FOCUS_CHECK = 0x8646;
// The colour of the box's background image that is see-through.
inline constexpr COLORREF kKeyboardColorKey = RGB(181, 203, 246);

// The layered input box of the keyboard search: codes and pinyin initials typed here (or
// anywhere in the main window, which hands the characters on) list their matches in the
// drop-down; Enter hands the chosen match on with UM_WIZARD_GO.
class CDlgKeyboardNew : public CDialog, public IKeyboardSearchOwner {
 public:
  enum { IDD = 269, kEditId = 1048 };
  CDlgKeyboardNew();
  ~CDlgKeyboardNew() override;

  // Creates the box as a child of parent (the main window's menu bar, the add-to-watch-list
  // dialog).
  BOOL CreateOn(CWnd* parent);
  void LoadBackground(BOOL reload);
  // A character typed in the box or anywhere in the main window: true when the box took it
  // (letters, digits, "." and "/", Backspace); other characters are swallowed too, so the
  // result says only whether anything changed. The box takes the keyboard with the first
  // character, so that Enter and Esc come to it; after a choice shown in the edit the character
  // starts a new text.
  bool HandleChar(UINT ch);
  // Shows the prompt in the edit.
  void ShowPrompt();
  bool ShowsPrompt() const;
  // Shows the current match in the edit, as a click in the drop-down chose it.
  void ShowChoice();
  // Ends the search: the prompt again, the drop-down hidden, no matches kept.
  void Dismiss();
  // Hides the drop-down (the main window moved or changed its size).
  void HideDropDown();

  CKeyboardSearch& GetSearch() { return *m_pSearch; }
  CEdit& GetEdit() { return m_edit; }
  CDlgKeyBoradList& GetDropDown() { return m_list; }

  void OnKeyboardResults(int count) override;
  void OnKeyboardReset() override;
  // The main window's box lists the shortcut codes as well: its choice runs as a shortcut.
  bool ListsShortcutCodes() const override { return IsMainWindowBox(); }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  // Esc: the search ends and the keyboard goes back to the page.
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  CBrush* OnCtlColor(CDC* dc, CWnd* ctrl, UINT ctlColor) override;

  // Set by the add-to-watch-list dialog before creation: the other image and a white edit.
  BYTE m_bDialogStyle = 0;

 private:
  // The box of the main window (in it or in its menu bar, or of no window), whose choice goes to
  // the main window.
  bool IsMainWindowBox() const;
  // Up, Down, PgUp and PgDn move the drop-down's highlight while it lists matches; true when the
  // key was one of them.
  bool MoveHighlight(UINT vk);
  // In the main window the keyboard goes back to the page after a choice or Esc.
  void ReturnKeyboard();
  // Dismisses the search when the keyboard is neither in the edit nor in the drop-down.
  void CheckKeyboard();

  CEdit m_edit;
  std::unique_ptr<CKeyboardSearch> m_pSearch;
  CDlgKeyBoradList m_list;
  CImage* m_pBkImage = nullptr;
  CRect m_rcPicture;
  COLORREF m_crKey = kKeyboardColorKey;
  CFont m_font;
  // The edit shows a choice made in the drop-down, which typing replaces.
  bool m_bShowsChoice = false;
  CBrush m_whiteBrush;
  CBrush m_schemeBrush;
  COLORREF m_crScheme = 0;
};

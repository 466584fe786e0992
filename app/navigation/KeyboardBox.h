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
  // result says only whether anything changed.
  bool HandleChar(UINT ch);
  // Shows the prompt in the edit.
  void ShowPrompt();
  bool ShowsPrompt() const;

  CKeyboardSearch& GetSearch() { return *m_pSearch; }
  CEdit& GetEdit() { return m_edit; }
  CDlgKeyBoradList& GetDropDown() { return m_list; }

  void OnKeyboardResults(int count) override;
  void OnKeyboardReset() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override {}
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  CBrush* OnCtlColor(CDC* dc, CWnd* ctrl, UINT ctlColor) override;

  // Set by the add-to-watch-list dialog before creation: the other image and a white edit.
  BYTE m_bDialogStyle = 0;

 private:
  CEdit m_edit;
  std::unique_ptr<CKeyboardSearch> m_pSearch;
  CDlgKeyBoradList m_list;
  CImage* m_pBkImage = nullptr;
  CRect m_rcPicture;
  COLORREF m_crKey = kKeyboardColorKey;
  CFont m_font;
  CBrush m_whiteBrush;
  CBrush m_schemeBrush;
  COLORREF m_crScheme = 0;
};

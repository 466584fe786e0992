#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;
inline constexpr UINT MB_TOPMOST = 0x40000;

// A message box: a modal dialog (class "#32770") with the text as given, the icon and the buttons
// of type. It runs through the user-interface runner, so tests answer it with the id of a button.
// Esc and the close box answer IDCANCEL where there is a Cancel button and IDOK for a lone OK.
class CMessageBox : public CDialog {
 public:
  CMessageBox(CWnd* owner, std::string text, std::string caption, UINT type);
  const std::string& GetText() const { return m_text; }
  const std::string& GetCaption() const { return m_caption; }
  UINT GetType() const { return m_type; }
  // Ids of the buttons, left to right.
  std::vector<int> GetButtonIds() const;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::string m_text;
  std::string m_caption;
  UINT m_type;
};

// The application's title is the caption; the owner is the active window or the main window.
int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);
int MessageBox(CWnd* owner, const std::string& text, const std::string& caption = {}, UINT type = MB_OK);
int MessageBox(HWND owner, const std::string& text, const std::string& caption = {}, UINT type = MB_OK);

#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/ui/Wnd.h"

class QDialog;
class QFileDialog;
class QColorDialog;

inline constexpr DWORD OFN_READONLY = 0x1;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_EXPLORER = 0x80000;

inline constexpr DWORD CC_RGBINIT = 0x1;
inline constexpr DWORD CC_FULLOPEN = 0x2;
inline constexpr DWORD CC_ANYCOLOR = 0x100;

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x1;
inline constexpr UINT BIF_EDITBOX = 0x10;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x40;

// A system dialog over a Qt dialog, run modally through the user-interface runner: tests reach
// the Qt dialog, fill it in and answer IDOK or IDCANCEL.
class CCommonDialog : public CWnd {
 public:
  explicit CCommonDialog(CWnd* parent) : m_pParentWnd(parent) {}
  virtual INT_PTR DoModal();
  QDialog* GetQDialog() const;
  CWnd* m_pParentWnd;

 protected:
  virtual QDialog* MakeDialog() = 0;
  // After OK: false keeps the dialog open (a refused name).
  virtual bool AcceptResult() { return true; }
};

// The open and save dialogs. Filters come as the system writes them ("说明|*.TST;*.OPT|...||");
// the default extension may be written "CHT", ".CHT" or "*.CHT". A save dialog with
// OFN_OVERWRITEPROMPT asks before a file is replaced; an open one with OFN_FILEMUSTEXIST refuses a
// missing file; OnFileNameOK may refuse a name, which keeps the dialog open.
class CFileDialog : public CCommonDialog {
 public:
  CFileDialog(BOOL openFileDialog, const char* defExt = nullptr, const char* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr, CWnd* parent = nullptr);

  struct OpenFileName {
    DWORD Flags = 0;
    std::string lpstrInitialDir;
    std::string lpstrTitle;
    int nFilterIndex = 1;
  } m_ofn;

  std::string GetPathName() const;
  std::string GetFileName() const;
  std::string GetFileTitle() const;
  std::string GetFileExt() const;
  std::string GetFolderPath() const;
  std::vector<std::string> GetPathNames() const { return m_paths; }
  QFileDialog* GetQFileDialog() const;

  // Nonzero refuses the chosen name: the dialog stays open and shows nothing.
  virtual BOOL OnFileNameOK();

  // "说明 (*.a;*.b)|*.a;*.b|说明2|*.c||" as Qt's filters ("说明 (*.a *.b)", "说明2 (*.c)").
  static std::vector<std::string> ParseFilter(const std::string& filter);

 protected:
  QDialog* MakeDialog() override;
  bool AcceptResult() override;

 private:
  bool m_open;
  std::string m_defExt;
  std::string m_fileName;
  std::string m_filter;
  std::vector<std::string> m_paths;
};

// The colour chooser: starts at the colour (with CC_RGBINIT) and offers the 16 custom colours of
// m_cc.lpCustColors, which it writes back on OK.
class CColorDialog : public CCommonDialog {
 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
  struct ChooseColor {
    DWORD Flags = 0;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;
  } m_cc;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF color) { m_cc.rgbResult = color; }
  QColorDialog* GetQColorDialog() const;

 protected:
  QDialog* MakeDialog() override;
  bool AcceptResult() override;
};

// The folder browser with its prompt text; the chosen folder, or empty when cancelled.
class CFolderDialog : public CCommonDialog {
 public:
  CFolderDialog(std::string prompt, std::string start = {}, UINT flags = BIF_NEWDIALOGSTYLE, CWnd* parent = nullptr);
  std::string GetFolderPath() const { return m_folder; }
  const std::string& GetPrompt() const { return m_prompt; }
  QFileDialog* GetQFileDialog() const;

 protected:
  QDialog* MakeDialog() override;
  bool AcceptResult() override;

 private:
  std::string m_prompt;
  std::string m_start;
  std::string m_folder;
};

std::string BrowseForFolder(CWnd* owner, const std::string& prompt, const std::string& start = {},
                            UINT flags = BIF_NEWDIALOGSTYLE);

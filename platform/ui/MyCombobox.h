#pragma once

#include <memory>
#include <string>

#include "platform/ui/Wnd.h"

class CImage;
class QComboBox;

inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_KILLFOCUS = 4;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr int CB_ERR = -1;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_SORT = 0x0100;

// A combo box over QComboBox with the calls of the system's. Its parent hears, as WM_COMMAND, a
// selection change the user makes (CBN_SELCHANGE), an edit change (CBN_EDITCHANGE), the list
// opening (CBN_DROPDOWN) and the loss of the focus (CBN_KILLFOCUS). With CBS_SORT, AddString
// keeps the items in the order of their GBK bytes, letter case ignored. Up and Down without a
// chosen entry choose the first.
class CComboBox : public CWnd {
 public:
  using CWnd::Create;
  virtual BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, std::string& text) const;
  std::string GetLBText(int index) const;
  int FindStringExact(int start, const std::string& text) const;
  int SelectString(int start, const std::string& text);
  int SetItemData(int index, UINT_PTR data);
  UINT_PTR GetItemData(int index) const;

 protected:
  QComboBox* Box() const;
};

// The owner-drawn combo box whose drop button is an image.
class CMyCombobox : public CComboBox {
 public:
  using CWnd::Create;
  CMyCombobox();
  ~CMyCombobox() override;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) override;
  // The image is copied; a width that divides by four holds four looks side by side (the first
  // one is drawn), any other is one look.
  BOOL LoadBitmap(const CImage* image);

 private:
  std::shared_ptr<CImage> m_button;
};

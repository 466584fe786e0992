#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/CtrlBase.h"

inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr int LB_ERR = -1;

// A list box over QListWidget; items in insertion order or sorted (LBS_SORT), with item data;
// with LBS_MULTICOLUMN the items run down each column and on into the next one.
// With LBS_NOTIFY the parent gets LBN_SELCHANGE when the user changes the selection and
// LBN_DBLCLK; a selection set by code sends nothing.
class CListBox : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetText(int index, std::string& text) const;
  std::string GetText(int index) const;
  int SetItemData(int index, UINT_PTR data);
  UINT_PTR GetItemData(int index) const;
  int FindStringExact(int start, const std::string& text) const;
  // Multiple-selection boxes.
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  std::vector<int> GetSelItems() const;
  int GetTopIndex() const;
  int SetTopIndex(int index);
};

#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/CtrlBase.h"

inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
inline constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

// A tab control over QTabBar: the tabs only; the owner shows the page of the selected tab. A tab
// the user picks is announced with TCN_SELCHANGING (while the old tab is still selected; a
// nonzero answer keeps it) and TCN_SELCHANGE; SetCurSel sends nothing.
class CTabCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  int InsertItem(int index, const std::string& text, LPARAM param = 0);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  std::string GetItemText(int index) const;
  LPARAM GetItemData(int index) const;
  BOOL GetItemRect(int index, CRect* rect) const;
  // The display area under the tabs from the window rectangle (larger: the other way).
  void AdjustRect(BOOL larger, CRect* rect) const;

 private:
  std::shared_ptr<int> m_previous;  // the tab selected before the change under way
};

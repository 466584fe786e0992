#pragma once

#include "platform/ui/controls/Dialog.h"
#include "skin/lists/BaseListCtrl.h"

class CDlgKeyboardNew;

// The drop-down result list of a keyboard box: a virtual list whose rows are the box's matches.
class CDlgKeyBoradList : public CDialog {
 public:
  enum { IDD = 292, kListId = 1049 };
  CDlgKeyBoradList();

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;
  // Esc in the list ends the search as in the box.
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  // Without a match the list gives way to a line that says so.
  void ShowNoMatch(bool noMatch);
  bool ShowsNoMatch() const { return m_bNoMatch; }

  CBaseListCtrl m_list;
  CDlgKeyboardNew* m_pOwner = nullptr;

 private:
  bool m_bNoMatch = false;
};

inline constexpr char kKeyboardNoMatch[] = "没有找到匹配的股票";

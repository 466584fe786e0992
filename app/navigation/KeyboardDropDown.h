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
  void OnCancel() override {}
  void OnSize(UINT type, int cx, int cy) override;

  CBaseListCtrl m_list;
  CDlgKeyboardNew* m_pOwner = nullptr;
};

#pragma once

#include <string>

#include "formula/condition/IndConditionGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/TreeCtrl.h"

// "组合条件": edits a copy of a combined condition: its name, whether all or one of its conditions
// must hold, and the conditions themselves through the condition editor.
class CDlgCombineCond : public CDialog {
 public:
  static constexpr UINT IDD = 199;
  enum : UINT {
    kName = 1007,
    kTree = 1009,
    kAnd = 1040,
    kOr = 1041,
    kEdit = 1003,
    kAdd = 1010,
    kDelete = 1004,
  };
  // Item data of the tree's items.
  static constexpr UINT_PTR kRootData = 0;
  static constexpr UINT_PTR kConditionData = 10;

  explicit CDlgCombineCond(CWnd* parent = nullptr);

  // Runs the dialog on a copy of group; on OK the copy is assigned back and true returned.
  static bool EditModal(CIndConditionGroup& group, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // A double click in the tree edits the condition.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnAllMustHold(bool all);
  void OnAddCondition();
  void OnEditCondition();
  void OnDeleteCondition();

  CIndConditionGroup m_group;
  CTreeCtrl m_tree;

 private:
  HTREEITEM AddConditionItem(CIndCondition& condition);
  // The condition of the selected item, or -1.
  int SelectedCondition() const;
  void ShowRoot();

  std::string m_strOpenedName;
  CEdit m_name;
  CButton m_and, m_or, m_edit, m_add, m_delete;
};

#pragma once

#include "formula/IndInstance.h"
#include "formula/dialogs/conditions/ParamBoxControls.h"
#include "formula/dialogs/tree/FormulaTree.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/TabCtrl.h"

// "选择指标": a technical indicator with its parameters, one of its drawn lines and the period,
// as an indicator instance. The caller sets m_ind (its period days, multiplier 1) and copies it
// out after IDOK.
class CDlgSelectIndLine : public CDialog {
 public:
  static constexpr UINT IDD = 237;
  enum : UINT { kTabs = 1015, kTree = 1009, kPeriod = 1056, kLine = 1294 };

  explicit CDlgSelectIndLine(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnTreeSelChanged(HTREEITEM item);
  LRESULT OnParamEdited(WPARAM index);

  CIndInstance m_ind;
  int m_bPeriodSelectable = 1;

  CTabCtrl m_tabs;
  CFormulaTree m_tree;
  CComboBox m_period;
  CComboBox m_line;
  CParamBoxControls m_params;

 private:
  bool m_bTreeReady = false;
};

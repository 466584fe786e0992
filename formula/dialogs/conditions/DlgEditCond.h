#pragma once

#include <string>

#include "formula/condition/IndCondition.h"
#include "formula/dialogs/conditions/ComparisonControls.h"
#include "formula/dialogs/conditions/ParamBoxControls.h"
#include "formula/dialogs/tree/FormulaTree.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/TabCtrl.h"

// "修改条件": one condition picked in a formula tree (or the fundamentals node) with its period,
// its formula's parameter values and its comparison. The caller copies its condition in before
// DoModal and out after IDOK. With a fixed period (the chart's system indicators) the period
// controls stay hidden, the fundamentals node is not offered and the formula takes the
// alternate parameters.
class CDlgEditCond : public CDialog {
 public:
  static constexpr UINT IDD = 3014;
  enum : UINT { kTabs = 1015, kTree = 1009, kPeriodLabel = 1124, kPeriod = 1056 };

  explicit CDlgEditCond(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnTreeSelChanged(HTREEITEM item);
  void OnTabChanged();

  CIndCondition m_condition;
  int m_bFixedPeriod = 0;
  std::string m_strTitle = "修改条件";

  CFormulaTree m_tree;
  CTabCtrl m_tabs;
  CComboBox m_period;
  CParamBoxControls m_params;
  CComparisonControls m_compare;

 private:
  void ShowPeriodControls(bool show);
  // The parameter rows and the comparison for the condition as it stands.
  void Rebuild();

  CStatic m_periodLabel;
  bool m_bInitialised = false;
  bool m_bPeriodShown = false;
};

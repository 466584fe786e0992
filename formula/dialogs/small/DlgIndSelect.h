#pragma once

#include "formula/IndLineDesc.h"
#include "formula/dialogs/conditions/ParamBoxControls.h"
#include "formula/dialogs/tree/FormulaTree.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/TabCtrl.h"

// "选择指标": a technical indicator, its period, one of its drawn lines and its parameter values,
// as a line description (the quote list's indicator column). The caller copies its description
// into m_desc and back after IDOK. The chosen line is kept by its position among all the
// formula's output lines, as evaluating the description reads it.
class CDlgIndSelect : public CDialog {
 public:
  static constexpr UINT IDD = 3036;
  enum : UINT {
    kTabs = 1015,
    kTree = 1152,
    kPeriodLabel = 1124,
    kPeriod = 1056,
    kLineLabel = 1363,
    kLine = 1294,
    kUsage = 1209,
    kEditFormula = 1012,
  };
  static constexpr UINT_PTR kNamedLine = static_cast<UINT_PTR>(-1);

  explicit CDlgIndSelect(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnTreeSelChanged(HTREEITEM item);
  LRESULT OnParamEdited(WPARAM index);

  CIndLineDesc m_desc;

  CTabCtrl m_tabs;
  CFormulaTree m_tree;
  CStatic m_periodLabel, m_lineLabel;
  CComboBox m_period;
  CComboBox m_line;
  CParamBoxControls m_params;

 private:
  void ShowLineControls(bool show);
  bool m_bInitialised = false;
};

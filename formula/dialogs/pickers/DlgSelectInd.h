#pragma once

#include <cstdint>
#include <string>

#include "formula/StockInd.h"
#include "formula/dialogs/tree/FormulaTree.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/TabCtrl.h"

// "选择指标": one formula of the library picked in the formula tree. The caller sets the group
// filter, the class mask, the overlay-only flag and the formula to mark; after IDOK m_formula is
// a copy of the chosen library formula.
class CDlgSelectInd : public CDialog {
 public:
  static constexpr UINT IDD = 3008;
  enum : UINT { kTabs = 1015, kTree = 1009 };

  explicit CDlgSelectInd(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  std::string m_strGroupFilter;
  std::uint8_t m_nClassMask = 255;
  int m_bListedOnly = 0;  // only formulas drawn over the main chart
  CStockInd m_formula;

  CTabCtrl m_tabs;
  CFormulaTree m_tree;
};

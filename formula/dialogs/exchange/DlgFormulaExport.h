#pragma once

#include "formula/dialogs/exchange/FormulaFileDialog.h"

// "输出公式": the ticked formulas of the library written to a formula file, optionally with a
// file password and as registered formulas (a number of 100 or more and a name). The dialog
// stays open after each export; "关闭" closes it.
class CDlgFormulaExport : public CFormulaFileDialog {
 public:
  static constexpr UINT IDD = 202;
  enum : UINT { kProtect = 1017, kPassword = 1018, kRegistered = 1019, kNumber = 1045, kName = 1046 };

  explicit CDlgFormulaExport(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // "输出".
  void OnOK() override;

 protected:
  const CQRIndArray& Formulas() const override;
  void OnClassChecked(HTREEITEM node, bool checked) override;
  void OnFormulaChecked(HTREEITEM item) override;

 private:
  // Ticking a protected formula asks its password; the box stays ticked only when it was given.
  void ExportCheck(HTREEITEM item, bool checked);
  void OnToggle(UINT check, std::initializer_list<UINT> edits);
};

#pragma once

#include "formula/dialogs/exchange/FormulaFileDialog.h"
#include "platform/ui/controls/Static.h"

// "引入公式": the formulas of a formula file, ticked for import. The caller fills m_arrInd with
// the file's formulas; after IDOK it holds the ticked ones, and m_bOverwrite says whether those
// the library has already replace the library's.
class CDlgFormulaImport : public CFormulaFileDialog {
 public:
  static constexpr UINT IDD = 3017;
  static constexpr UINT kExists = 1014;

  explicit CDlgFormulaImport(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CQRIndArray m_arrInd;
  int m_bOverwrite = 0;

 protected:
  const CQRIndArray& Formulas() const override { return m_arrInd; }
  void OnClassChecked(HTREEITEM node, bool checked) override;
  void OnSelected(const CStockInd* formula) override;

 private:
  CStatic m_exists;
};

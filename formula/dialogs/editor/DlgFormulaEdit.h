#pragma once

#include <string>

#include "formula/StockInd.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RichEditCtrl.h"

// "公式编辑器": one formula's name, description, parameters, axis lines and text, its display
// flags, password, comments and parameter explanation, and the buy rule (technical indicators)
// or close conditions (trading systems). The caller sets the class caption and the formula (a
// copy of the one to change, taken out of the library, or a new one with its group and file
// number) and, after IDOK, takes the formula back; the editor writes nothing to the library.
class CDlgFormulaEdit : public CDialog {
 public:
  static constexpr UINT IDD = 154;
  enum : UINT {
    kName = 1007,
    kProtect = 1017,
    kPassword = 1018,
    kDescribe = 1008,
    kMainChart = 1024,
    kDecimals = 1025,
    kComment = 1019,
    kParamHelp = 1021,
    kTest = 1023,
    kAxis = 1030,
    kStatus = 1014,
    kParams = 1029,
    kRule = 1076,
    kCopy = 1038,
    kInsert = 1039,
    kFormula = 1031,
  };

  explicit CDlgFormulaEdit(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;

  // Compiles the parameter text, the axis lines and the formula text, in that order, each without
  // its trailing blanks: 0 when all three compile; otherwise the engine's code and message, with
  // the faulty span selected in its edit, which gets the focus.
  int TestFormula(std::string& message);

  std::string m_strClassCaption;
  std::string m_strPassword;  // the password edit's text
  CStockInd m_formula;

  CEdit m_name, m_password, m_describe, m_axis;
  CRichEditCtrl m_params, m_text;

 private:
  void OnProtectClicked();
  void OnTest();
  void OnEditText(bool comments);
  void OnCopyFormula();
  void OnInsertFunction();
  void OnRule();
  void ShowStatus(const std::string& text);

  CRect m_rcClient;
  CRect m_rcFormula;
};

// The formula the editor accepted last, which the charts showing it take up again; null before
// the first.
const CStockInd* LastEditedFormula();

#pragma once

#include <string>
#include <vector>

#include "calc/model/Records.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Static.h"

class CQRIndBase;

// "指标买入规则", read as one sentence: 当条件 [line] [operator] [value] (与 [value]之间) 满足时买入.
// It edits the buy rule of a compiled technical indicator; the candidate lines are its drawn
// output lines. OK stores the rule into the formula; Cancel leaves the formula's rule as it was.
class CDlgIndBuyRule : public CDialog {
 public:
  static constexpr UINT IDD = 230;
  enum : UINT { kLine = 1057, kOperator = 1081, kValue1 = 1082, kJoin = 1110, kValue2 = 1083, kBetween = 1114 };

  CDlgIndBuyRule(CWnd* parent, CQRIndBase& formula);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The rule as the dialog holds it (the formula's until OK).
  CInd_MRTJ m_rule;

  CComboBox m_line, m_operator, m_value1, m_value2;
  CStatic m_join, m_between;

 private:
  void OnOperatorChanged(bool opening);
  void OnLineChanged(bool opening);
  std::vector<std::string> OtherLines() const;

  CQRIndBase& m_formula;
  std::vector<std::string> m_lines;
};

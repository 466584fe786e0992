/*
 * Edits a buy rule as a sentence made of a line, a comparison operator and one or two values.
 * Opening fills the lists from the formula and shows the stored rule. Later changes of line or
 * operator end in OnOperatorChanged, which hands the value controls to ShowComparisonOperator
 * together with m_rule. The formula itself is written only in OnOK.
 */
#include "formula/dialogs/editor/DlgIndBuyRule.h"

#include "calc/model/QRIndBase.h"
#include "formula/dialogs/conditions/ComparisonControls.h"
#include "platform/ui/controls/Button.h"

// m_rule starts as a copy of the formula's rule while m_formula stays a reference, so the formula
// must outlive the dialog.
CDlgIndBuyRule::CDlgIndBuyRule(CWnd* parent, CQRIndBase& formula)
    : CDialog(IDD, parent), m_rule(formula.m_mrtj), m_formula(formula) {
  using L = CDialogLayout;
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  // The value boxes accept typed text as well as a listed line; the kList boxes only allow a
  // choice.
  constexpr DWORD kValue = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
  Layout()
      .Caption("指标买入规则")
      .Size(368, 58)
      .Static(0xFFFF, "当条件", L::At(6, 12, 26, 9))
      .Combo(kLine, L::At(32, 10, 56, 120), kList, &m_line)
      .Combo(kOperator, L::At(92, 10, 40, 120), kList, &m_operator)
      .Combo(kValue1, L::At(136, 10, 52, 120), kValue, &m_value1)
      .Static(kJoin, "与", L::At(190, 12, 44, 9), SS_CENTER, &m_join)
      .Combo(kValue2, L::At(236, 10, 52, 120), kValue, &m_value2)
      .Static(kBetween, "之间", L::At(291, 12, 18, 9), 0, &m_between)
      .Static(0xFFFF, "满足时买入", L::At(311, 12, 48, 9))
      .Button(IDOK, "确认", L::At(254, 38, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(310, 38, 50, 14), WS_TABSTOP);
  OnControlNotify(CBN_SELCHANGE, kOperator, [this] { OnOperatorChanged(false); });
  OnControlNotify(CBN_SELCHANGE, kLine, [this] { OnLineChanged(false); });
}

std::vector<std::string> CDlgIndBuyRule::OtherLines() const {
  std::vector<std::string> others;
  // Matching is by name: with lines A, B, C and B as the rule's line, the result is A, C.
  for (const std::string& line : m_lines)
    if (line != m_rule.m_strLine) others.push_back(line);
  return others;
}

BOOL CDlgIndBuyRule::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_lines.clear();
  for (const CQRExp& exp : m_formula.m_arrExp)
    if (exp.m_nDrawStyle > 0) m_lines.push_back(exp.m_strName);
  for (const std::string& line : m_lines) m_line.AddString(line);
  const int found = m_line.FindStringExact(-1, m_rule.m_strLine);
  m_line.SetCurSel(found >= 0 ? found : 0);
  // The line shown is the rule's: the value lists leave it out.
  if (found < 0 && !m_lines.empty()) m_rule.m_strLine = m_lines.front();
  for (const char* text : kComparisonOperators) m_operator.AddString(text);
  // Codes from 128 up become 0 in the rule itself; a smaller code past the operator count merely
  // displays operator 0.
  if (m_rule.m_nCode >= 128) m_rule.m_nCode = 0;
  m_operator.SetCurSel(m_rule.m_nCode < kComparisonOperatorCount ? m_rule.m_nCode : 0);
  // SetCurSel sends no CBN_SELCHANGE, so the value controls need this explicit first call.
  OnOperatorChanged(true);
  return TRUE;
}

void CDlgIndBuyRule::OnOperatorChanged(bool opening) {
  const int code = m_operator.GetCurSel();
  if (code < 0 || code >= kComparisonOperatorCount) return;
  ShowComparisonOperator(code, !opening, true, OtherLines(), m_rule, {m_value1, m_join, m_value2, m_between});
}

void CDlgIndBuyRule::OnLineChanged(bool opening) {
  if (!opening) {
    const int at = m_line.GetCurSel();
    // The new line must be in m_rule before OnOperatorChanged runs, because OtherLines filters by
    // it.
    m_rule.m_strLine = at >= 0 ? m_line.GetLBText(at) : std::string();
  }
  OnOperatorChanged(opening);
}

void CDlgIndBuyRule::OnOK() {
  const int line = m_line.GetCurSel();
  m_rule.m_strLine = line >= 0 ? m_line.GetLBText(line) : std::string();
  m_rule.m_strValue1 = m_value1.GetWindowText();
  // A disabled second value is not read, so m_strValue2 keeps what the rule held before.
  if (m_value2.IsWindowEnabled()) m_rule.m_strValue2 = m_value2.GetWindowText();
  const int code = m_operator.GetCurSel();
  m_rule.m_nCode = static_cast<uint8_t>(code >= 0 && code < kComparisonOperatorCount ? code : 0);
  m_formula.m_mrtj = m_rule;
  EndDialog(IDOK);
}

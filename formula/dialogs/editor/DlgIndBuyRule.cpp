#include "formula/dialogs/editor/DlgIndBuyRule.h"

#include "calc/model/QRIndBase.h"
#include "platform/ui/controls/Button.h"

namespace {

constexpr const char* kOperators[] = {"大于", "小于", "等于", "介于", "上穿", "下破", "维持", "保持"};
constexpr int kOperatorCount = 8;

void Show(CWnd& control, bool show) {
  control.EnableWindow(show ? TRUE : FALSE);
  control.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The box lists the lines and shows the value: selected when listed, else as typed text; an empty
// value first becomes the fallback.
void ShowValue(CComboBox& box, const std::vector<std::string>& lines, std::string& value, const char* fallback) {
  box.ResetContent();
  for (const std::string& line : lines) box.AddString(line);
  if (value.empty()) value = fallback;
  const int found = box.FindStringExact(-1, value);
  if (found >= 0)
    box.SetCurSel(found);
  else
    box.SetWindowText(value);
}

}  // namespace

CDlgIndBuyRule::CDlgIndBuyRule(CWnd* parent, CQRIndBase& formula)
    : CDialog(IDD, parent), m_rule(formula.m_mrtj), m_formula(formula) {
  using L = CDialogLayout;
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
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
  for (const char* text : kOperators) m_operator.AddString(text);
  if (m_rule.m_nCode >= 128) m_rule.m_nCode = 0;
  m_operator.SetCurSel(m_rule.m_nCode < kOperatorCount ? m_rule.m_nCode : 0);
  OnOperatorChanged(true);
  return TRUE;
}

void CDlgIndBuyRule::OnOperatorChanged(bool opening) {
  const int code = m_operator.GetCurSel();
  if (code < 0 || code >= kOperatorCount) return;
  m_rule.m_nCode = static_cast<uint8_t>(code);
  if (!opening) {
    // Typed values survive a change of operator.
    m_rule.m_strValue1 = m_value1.GetWindowText();
    if (m_value2.IsWindowEnabled()) m_rule.m_strValue2 = m_value2.GetWindowText();
  }
  const std::vector<std::string> others = OtherLines();
  const bool between = code == 3, later = code == 6 || code == 7;
  Show(m_join, between || later);
  m_join.SetWindowText(between ? "与" : code == 6 ? "周期后上穿" : code == 7 ? "周期后下破" : "");
  Show(m_between, between);
  if (later) {
    m_value1.ResetContent();
    m_rule.m_strValue1 = "5";
    m_value1.SetWindowText(m_rule.m_strValue1);
  } else {
    ShowValue(m_value1, others, m_rule.m_strValue1, "5");
  }
  Show(m_value2, between || later);
  if (between || later) ShowValue(m_value2, others, m_rule.m_strValue2, "10");
}

void CDlgIndBuyRule::OnLineChanged(bool opening) {
  if (!opening) {
    const int at = m_line.GetCurSel();
    m_rule.m_strLine = at >= 0 ? m_line.GetLBText(at) : std::string();
  }
  OnOperatorChanged(opening);
}

void CDlgIndBuyRule::OnOK() {
  const int line = m_line.GetCurSel();
  m_rule.m_strLine = line >= 0 ? m_line.GetLBText(line) : std::string();
  m_rule.m_strValue1 = m_value1.GetWindowText();
  if (m_value2.IsWindowEnabled()) m_rule.m_strValue2 = m_value2.GetWindowText();
  const int code = m_operator.GetCurSel();
  m_rule.m_nCode = static_cast<uint8_t>(code >= 0 && code < kOperatorCount ? code : 0);
  m_formula.m_mrtj = m_rule;
  EndDialog(IDOK);
}

#include "formula/dialogs/conditions/ComparisonControls.h"

#include <algorithm>

#include "core/goods/Fundamentals.h"
#include "formula/condition/IndCondition.h"
#include "platform/ui/controls/Dialog.h"

namespace {

constexpr const char* kOperators[] = {"大于", "小于", "等于", "介于", "上穿", "下破", "维持", "保持"};
constexpr int kValueOperators = 4;  // a fundamentals condition offers only the first four
constexpr const char* kSignals[] = {"任意交易信号", "多头买入信号", "多头卖出信号"};
constexpr int kJbmFields = 38;

void Show(CWnd& control, bool show) {
  control.EnableWindow(show ? TRUE : FALSE);
  control.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void Fill(CComboBox& box, const std::vector<std::string>& items) {
  box.ResetContent();
  for (const std::string& item : items) box.AddString(item);
}

// Selects text in the list, else the first entry.
void SelectOrFirst(CComboBox& box, const std::string& text) {
  const int found = box.FindStringExact(-1, text);
  box.SetCurSel(found >= 0 ? found : (box.GetCount() > 0 ? 0 : -1));
}

bool IsFundamentals(const CIndCondition& c) { return c.m_nPeriod == 0; }

// The chosen entry of a drop-down list.
std::string ChosenText(const CComboBox& box) {
  const int i = box.GetCurSel();
  return i >= 0 ? box.GetLBText(i) : std::string();
}

}  // namespace

std::vector<std::string> DrawnLineNames(const CIndCondition& condition) {
  std::vector<std::string> names;
  for (const CQRExp& exp : condition.m_ind.m_arrExp)
    if (exp.m_nDrawStyle > 0) names.push_back(exp.m_strName);
  return names;
}

void CComparisonControls::AddToLayout(CDialogLayout& layout, int x, int y) {
  using L = CDialogLayout;
  const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL;
  const DWORD edit = CBS_DROPDOWN | WS_VSCROLL;
  layout.Static(kLineLabel, "指标线", L::At(x, y + 2, 30, 10), 0, &m_lineLabel)
      .Combo(kLine, L::At(x + 32, y, 78, 160), list, &m_line)
      .Static(kLineUnit, "满足下列条件", L::At(x + 114, y + 2, 70, 10), 0, &m_lineUnit)
      .Combo(kOperator, L::At(x, y + 18, 44, 120), list, &m_operator)
      .Combo(kValue1, L::At(x + 48, y + 18, 52, 120), edit, &m_value1)
      .Static(kBetween, "与", L::At(x + 103, y + 20, 38, 10), SS_CENTER, &m_between)
      .Combo(kValue2, L::At(x + 143, y + 18, 52, 120), edit, &m_value2)
      .Static(kBetweenEnd, "之间", L::At(x + 198, y + 20, 20, 10), 0, &m_betweenEnd);
}

void CComparisonControls::HideAll() {
  for (CWnd* c : {static_cast<CWnd*>(&m_lineLabel), static_cast<CWnd*>(&m_line), static_cast<CWnd*>(&m_lineUnit),
                  static_cast<CWnd*>(&m_operator), static_cast<CWnd*>(&m_value1), static_cast<CWnd*>(&m_between),
                  static_cast<CWnd*>(&m_value2), static_cast<CWnd*>(&m_betweenEnd)})
    ::Show(*c, false);
}

std::vector<std::string> CComparisonControls::OtherLines(const CIndCondition& condition) const {
  std::vector<std::string> lines;
  if (IsFundamentals(condition)) return lines;
  for (const std::string& name : DrawnLineNames(condition))
    if (name != condition.m_comparison.m_strLine) lines.push_back(name);
  return lines;
}

void CComparisonControls::FillValue(CComboBox& box, const std::vector<std::string>& lines, std::string& value,
                                    const char* fallback) {
  Fill(box, lines);
  if (fallback != nullptr && value.empty()) value = fallback;
  const int found = value.empty() ? -1 : box.FindStringExact(-1, value);
  if (found >= 0)
    box.SetCurSel(found);
  else
    box.SetWindowText(value);
}

void CComparisonControls::Show(CIndCondition& c) {
  const bool indicator = !IsFundamentals(c);
  const CStockInd& ind = c.m_ind;
  if (indicator && (ind.m_strExp.empty() || ind.m_group.m_nClass != 0)) {
    HideAll();
    if (!ind.m_strExp.empty() && ind.m_group.m_nClass == 2) {
      m_lineLabel.SetWindowText("发出");
      ::Show(m_lineLabel, true);
      Fill(m_line, {std::begin(kSignals), std::end(kSignals)});
      SelectOrFirst(m_line, c.m_comparison.m_strLine);
      ::Show(m_line, true);
    }
    return;
  }
  m_lineLabel.SetWindowText("指标线");
  for (CWnd* w : {static_cast<CWnd*>(&m_lineLabel), static_cast<CWnd*>(&m_lineUnit), static_cast<CWnd*>(&m_line),
                  static_cast<CWnd*>(&m_operator), static_cast<CWnd*>(&m_value1)})
    ::Show(*w, true);
  std::vector<std::string> lines;
  if (indicator) {
    lines = DrawnLineNames(c);
  } else {
    for (int i = 0; i < kJbmFields; ++i) lines.push_back(GetJbmFieldName(i));
  }
  Fill(m_line, lines);
  SelectOrFirst(m_line, c.m_comparison.m_strLine);
  Fill(m_operator, {std::begin(kOperators), std::begin(kOperators) + (indicator ? 8 : kValueOperators)});
  int code = static_cast<std::int8_t>(c.m_comparison.m_nCode);
  if (code < 0 || code >= m_operator.GetCount()) code = 0;
  c.m_comparison.m_nCode = static_cast<std::uint8_t>(code);
  m_operator.SetCurSel(code);
  m_bFilling = true;
  OnLineChanged(c);
  m_bFilling = false;
}

void CComparisonControls::OnLineChanged(CIndCondition& c) {
  if (!m_bFilling) c.m_comparison.m_strLine = ChosenText(m_line);
  if (IsFundamentals(c)) {
    const int i = m_line.GetCurSel();
    m_lineUnit.SetWindowText(i >= 0 && i < kJbmFields ? GetJbmFieldUnit(i) : std::string());
  } else {
    m_lineUnit.SetWindowText("满足下列条件");
  }
  OnOperatorChanged(c);
}

void CComparisonControls::OnOperatorChanged(CIndCondition& c) {
  const int code = m_operator.GetCurSel();
  if (code < 0 || code > 7) return;
  c.m_comparison.m_nCode = static_cast<std::uint8_t>(code);
  if (!m_bFilling) {
    c.m_comparison.m_strValue1 = m_value1.GetWindowText();
    if (m_value2.IsWindowEnabled()) c.m_comparison.m_strValue2 = m_value2.GetWindowText();
  }
  const bool indicator = !IsFundamentals(c);
  const std::vector<std::string> lines = OtherLines(c);
  std::string& v1 = c.m_comparison.m_strValue1;
  std::string& v2 = c.m_comparison.m_strValue2;
  switch (code) {
    case 3:
      m_between.SetWindowText("与");
      ::Show(m_between, true);
      ::Show(m_betweenEnd, true);
      FillValue(m_value1, lines, v1, indicator ? "5" : nullptr);
      FillValue(m_value2, lines, v2, indicator ? "10" : nullptr);
      ::Show(m_value2, true);
      break;
    case 6:
    case 7:
      m_between.SetWindowText(code == 6 ? "周期后上穿" : "周期后下破");
      ::Show(m_between, true);
      ::Show(m_betweenEnd, false);
      m_value1.ResetContent();
      v1 = "5";
      m_value1.SetWindowText(v1);
      FillValue(m_value2, lines, v2, "10");
      ::Show(m_value2, true);
      break;
    default:
      ::Show(m_between, false);
      ::Show(m_betweenEnd, false);
      FillValue(m_value1, lines, v1, indicator ? "5" : nullptr);
      ::Show(m_value2, false);
      break;
  }
}

void CComparisonControls::ReadInto(CIndCondition& c) const {
  c.m_comparison.m_strLine = ChosenText(m_line);
  c.m_comparison.m_strValue1 = m_value1.GetWindowText();
  if (m_value2.IsWindowEnabled()) c.m_comparison.m_strValue2 = m_value2.GetWindowText();
  const int code = m_operator.GetCurSel();
  c.m_comparison.m_nCode = static_cast<std::uint8_t>(code >= 0 && code <= 7 ? code : 0);
}

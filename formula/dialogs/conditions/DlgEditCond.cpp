#include "formula/dialogs/conditions/DlgEditCond.h"

#include "core/paint/PeriodCombo.h"
#include "formula/IndLibrary.h"
#include "formula/dialogs/tree/FormulaTreeTabs.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kProfileSection = "SetTJ";

}  // namespace

CDlgEditCond::CDlgEditCond(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("修改条件")
      .Size(364, 252)
      .Control(L::At(7, 7, 124, 14),
               [this](CDialog& d, const CRect& r) {
                 return m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kTabs);
               })
      .Control(L::At(7, 21, 124, 224),
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      r, &d, kTree);
               })
      .Static(kPeriodLabel, "分析周期", L::At(138, 9, 34, 10), 0, &m_periodLabel)
      .Combo(kPeriod, L::At(174, 7, 70, 160), CBS_DROPDOWNLIST | WS_VSCROLL, &m_period);
  m_params.AddToLayout(Layout(), L::At(140, 28, 214, 110));
  m_compare.AddToLayout(Layout(), 138, 150);
  Layout()
      .Button(IDOK, "确定", L::At(246, 231, 52, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(304, 231, 52, 14));
  OnControlNotify(CBN_SELCHANGE, CComparisonControls::kLine, [this] { m_compare.OnLineChanged(m_condition); });
  OnControlNotify(CBN_SELCHANGE, CComparisonControls::kOperator, [this] { m_compare.OnOperatorChanged(m_condition); });
  OnMessage(UM_PARAMBOX_CHANGED, [this](WPARAM w, LPARAM) -> LRESULT {
    SetEditedParam(m_condition, static_cast<int>(w), m_params.EditedText());
    return 0;
  });
}

BOOL CDlgEditCond::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetWindowText(m_strTitle);
  if (m_condition.m_ind.m_strName.empty()) {
    CStockInd last;
    const auto cls = static_cast<std::int16_t>(GetProfileInt(kProfileSection, "Class", 1));
    if (IndLibrary().CopyFormula(cls, GetProfileString(kProfileSection, "Ind"), last)) {
      m_condition.m_ind = last;
      m_condition.m_comparison = last.m_mrtj;
      m_condition.m_arrOverrides.RemoveAll();
    }
  }
  m_params.Create(*this);
  // A fundamentals condition has no period of its own: the combo offers days.
  const bool fundamentals = m_condition.m_nPeriod == 0;
  FillPeriodCombo(m_period, fundamentals ? 4 : m_condition.m_nPeriod, fundamentals ? 1 : m_condition.m_nMultiplier);
  AddFormulaTreeTabs(m_tabs);
  m_tree.m_pOwner = this;
  m_tree.m_nClassMask = 15;
  m_tree.m_bFundamentalsNode = m_bFixedPeriod != 0 ? 0 : 1;
  m_tree.m_indCurrent = m_condition.m_ind;
  m_tree.Fill(0);
  if (m_tree.GetSelectedItem() == nullptr) Rebuild();
  m_bInitialised = true;
  return TRUE;
}

void CDlgEditCond::ShowPeriodControls(bool show) {
  m_bPeriodShown = show;
  for (CWnd* w : {static_cast<CWnd*>(&m_periodLabel), static_cast<CWnd*>(&m_period)}) {
    w->EnableWindow(show ? TRUE : FALSE);
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

void CDlgEditCond::OnTabChanged() { m_tree.Fill(m_tabs.GetCurSel()); }

void CDlgEditCond::OnTreeSelChanged(HTREEITEM item) {
  CIndCondition& c = m_condition;
  if (m_bInitialised) c.m_ind = CStockInd();
  const UINT_PTR data = item != nullptr ? m_tree.GetItemData(item) : kTreeClassNode;
  const bool fixed = m_bFixedPeriod != 0;
  if (item != nullptr && data % 10000 == kTreeFundamentals) {
    if (c.m_nPeriod != 0) {
      c.m_nPeriod = 0;
      c.m_ind.m_strExp = kFundamentalsNode;
      c.m_comparison.m_strLine = "总股本";
      c.m_comparison.m_nCode = 0;
      c.m_comparison.m_strValue1 = "5";
      c.m_comparison.m_strValue2 = "10";
    }
    ShowPeriodControls(false);
  } else {
    // A formula, or a node: the period is the combo's (a fundamentals condition left before
    // leaves its period 0 behind).
    if (!fixed) {
      int code = 0, multiplier = 0;
      GetPeriodComboSel(m_period, code, multiplier);
      c.m_nPeriod = static_cast<std::int16_t>(code);
      c.m_nMultiplier = static_cast<std::int16_t>(multiplier);
    }
    const std::int16_t index = IsFormulaItem(data) ? m_tree.GetItemFormula(item) : -1;
    if (index >= 0) {
      const CStockInd& formula = IndLibrary().m_arrInd.GetAt(index);
      if (!(formula == c.m_ind)) {
        c.m_ind = formula;
        if (formula.m_group.m_nClass == 0) c.m_comparison = formula.m_mrtj;
      }
    }
    ShowPeriodControls(IsFormulaItem(data) && !fixed);
  }
  c.m_ind.m_bAltParam = fixed ? 1 : 0;
  Rebuild();
}

void CDlgEditCond::Rebuild() {
  m_condition.PrepareIndicator();
  m_params.Show(this, m_condition.GetParamText(), m_condition);
  m_compare.Show(m_condition);
}

BOOL CDlgEditCond::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kTree && hdr->code == TVN_SELCHANGED) {
    OnTreeSelChanged(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
    return TRUE;
  }
  if (hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    OnTabChanged();
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgEditCond::OnPaint() {
  CPaintDC dc(this);
  m_params.PaintFrame(&dc);
}

void CDlgEditCond::OnOK() {
  CIndCondition& c = m_condition;
  if (c.m_ind.m_strExp.empty()) {
    MessageBox("请选择指标！", "", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (m_bPeriodShown && c.m_nPeriod != 0) {
    int code = 0, multiplier = 0;
    GetPeriodComboSel(m_period, code, multiplier);
    c.m_nPeriod = static_cast<std::int16_t>(code);
    c.m_nMultiplier = static_cast<std::int16_t>(multiplier);
  }
  m_compare.ReadInto(c);
  WriteProfileInt(kProfileSection, "Class", c.m_ind.m_group.m_nClass);
  WriteProfileString(kProfileSection, "Ind", c.m_ind.m_strName);
  EndDialog(IDOK);
}

/*
 * Builds an indicator instance in m_ind from a tree selection, edited parameters, a drawn line and
 * a period. A new tree selection goes through OnTreeSelChanged, which loads the formula and
 * refills the parameter box and the line combo. Parameter edits arrive as UM_PARAMBOX_CHANGED and
 * are stored as overrides at once, while the line, title and final period are taken in OnOK. m_ind
 * is edited in place, so it can have changed even when the dialog is cancelled.
 */
#include "formula/dialogs/pickers/DlgSelectIndLine.h"

#include <cstdlib>

#include "core/paint/PeriodCombo.h"
#include "formula/IndLibrary.h"
#include "formula/ParamSources.h"
#include "formula/dialogs/tree/FormulaTreeTabs.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"

CDlgSelectIndLine::CDlgSelectIndLine(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("选择指标")
      .Size(330, 210)
      .Control(L::At(7, 7, 130, 14),
               [this](CDialog& d, const CRect& r) { return m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kTabs); })
      .Control(L::At(7, 21, 130, 182),
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      r, &d, kTree);
               })
      .Static(0xFFFF, "分析周期", L::At(146, 9, 36, 9))
      .Combo(kPeriod, L::At(184, 7, 70, 160), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &m_period)
      .Static(0xFFFF, "指标线", L::At(146, 27, 36, 9))
      .Combo(kLine, L::At(184, 25, 70, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &m_line);
  m_params.AddToLayout(Layout(), L::At(146, 46, 176, 134));
  Layout()
      .Button(IDOK, "确定", L::At(216, 189, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(272, 189, 50, 14), WS_TABSTOP);
  OnMessage(UM_PARAMBOX_CHANGED, [this](WPARAM w, LPARAM) -> LRESULT { return OnParamEdited(w); });
}

BOOL CDlgSelectIndLine::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_params.Create(*this);
  FillPeriodCombo(m_period, m_ind.m_nPeriod, m_ind.m_nSubPeriod);
  m_period.EnableWindow(m_bPeriodSelectable != 0);
  AddFormulaTreeTabs(m_tabs);
  m_tree.m_pOwner = this;
  m_tree.m_nClassMask = 1;
  m_tree.m_bFundamentalsNode = 0;
  m_tree.m_indCurrent = m_ind.m_ind;
  // Filling the tree can select the caller's formula and so call OnTreeSelChanged. While the flag
  // is false, that call keeps the caller's parameters and overrides instead of clearing them.
  m_bTreeReady = false;
  m_tree.Fill(0);
  m_bTreeReady = true;
  // With nothing selected, the parameter box and the line combo are still filled, here from the
  // instance the caller passed in.
  if (m_tree.GetSelectedItem() == nullptr) OnTreeSelChanged(nullptr);
  return TRUE;
}

void CDlgSelectIndLine::OnPaint() {
  CPaintDC dc(this);
  m_params.PaintFrame(&dc);
}

void CDlgSelectIndLine::OnTreeSelChanged(HTREEITEM item) {
  if (m_bTreeReady) {
    // A selection made after the first fill starts from an empty formula without overrides, since
    // overrides belong to the parameters of the previous one.
    m_ind.m_ind = CStockInd();
    m_ind.m_arrOverrides.RemoveAll();
  }
  const std::int16_t index = item != nullptr ? m_tree.GetItemFormula(item) : -1;
  if (index >= 0) {
    if (m_bPeriodSelectable != 0) {
      int code = 0, multiplier = 0;
      GetPeriodComboSel(m_period, code, multiplier);
      m_ind.m_nPeriod = static_cast<std::int16_t>(code);
      m_ind.m_nSubPeriod = static_cast<std::int16_t>(multiplier);
    }
    const CStockInd& formula = IndLibrary().m_arrInd.GetAt(index);
    if (!(formula == m_ind.m_ind)) m_ind.m_ind = formula;
  }
  // Formula, overrides and period must be settled before this point, as the parameter box and the
  // line list below are built from the result.
  m_ind.ApplyParams();
  COverriddenParamSource source(m_ind.m_ind, m_ind.m_arrOverrides, m_ind.m_nPeriod);
  m_params.Show(this, m_ind.m_ind.GetParamDescribe(), source, false);
  m_line.ResetContent();
  for (const CQRExp& exp : m_ind.m_ind.m_arrExp)
    if (exp.m_nDrawStyle > 0) m_line.AddString(exp.m_strName);
  m_line.SetCurSel(m_ind.m_nLine >= 0 && m_ind.m_nLine < m_line.GetCount() ? m_ind.m_nLine : -1);
}

LRESULT CDlgSelectIndLine::OnParamEdited(WPARAM index) {
  // atof reads a leading number, so "12x" is stored as 12 and text without a number as 0.
  SetParamOverride(m_ind.m_ind.m_arrParam, m_ind.m_arrOverrides, static_cast<int>(index),
                   std::atof(m_params.EditedText().c_str()));
  return 0;
}

BOOL CDlgSelectIndLine::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kTree && hdr->code == TVN_SELCHANGED) {
    OnTreeSelChanged(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
    return TRUE;
  }
  if (hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    m_tree.Fill(m_tabs.GetCurSel());
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgSelectIndLine::OnOK() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item != nullptr) {
    // The node kind is the item data modulo 10000; class and group nodes carry no formula to
    // accept.
    const UINT_PTR data = m_tree.GetItemData(item) % 10000;
    if (data == kTreeClassNode || data == kTreeGroupNode) {
      MessageBox("请选择指标!", "", MB_OK | MB_ICONWARNING);
      m_tree.SetFocus();
      return;
    }
    const int line = m_line.GetCurSel();
    if (line < 0) {
      MessageBox("请选择指标线!", "", MB_OK | MB_ICONWARNING);
      m_line.SetFocus();
      return;
    }
    m_ind.m_nLine = line;
    const std::string text = m_line.GetLBText(line);
    // The line name is appended only when there is a choice: an indicator X with lines A and B
    // gives "X.A", with a single line just "X".
    m_ind.m_strTitle = m_line.GetCount() < 2 || text.empty() ? m_ind.m_ind.m_strName : m_ind.m_ind.m_strName + "." + text;
    // The period is read again because changing the combo has no handler of its own; a choice made
    // after the last tree selection would otherwise be lost.
    if (m_bPeriodSelectable != 0) {
      int code = 0, multiplier = 0;
      GetPeriodComboSel(m_period, code, multiplier);
      m_ind.m_nPeriod = static_cast<std::int16_t>(code);
      m_ind.m_nSubPeriod = static_cast<std::int16_t>(multiplier);
    }
  }
  EndDialog(IDOK);
}

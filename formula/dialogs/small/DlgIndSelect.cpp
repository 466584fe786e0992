/*
 * Gathers a formula, a period, one of the formula's drawn lines and its parameter values in
 * m_desc. The tree selection drives the rest: an item with a formula loads it from the library,
 * rebuilds the line list and shows its parameters. Parameter edits go into m_desc at once, while
 * OnOK settles the period and the line. The tabs only refill the tree. OnInitDialog starts from
 * m_desc, so the caller fills it before the dialog opens.
 */
#include "formula/dialogs/small/DlgIndSelect.h"

#include <fmt/format.h>

#include <cstdlib>

#include "core/paint/PeriodCombo.h"
#include "formula/IndLibrary.h"
#include "formula/ParamSources.h"
#include "formula/dialogs/tree/FormulaTreeTabs.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/Button.h"

CDlgIndSelect::CDlgIndSelect(CWnd* parent) : CDialog(IDD, parent) {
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
      .Static(kPeriodLabel, "分析周期", L::At(146, 9, 36, 9), 0, &m_periodLabel)
      .Combo(kPeriod, L::At(184, 7, 70, 160), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &m_period)
      .Static(kLineLabel, "指标线", L::At(146, 27, 36, 9), 0, &m_lineLabel)
      .Combo(kLine, L::At(184, 25, 70, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &m_line);
  m_params.AddToLayout(Layout(), L::At(146, 46, 176, 134));
  Layout()
      // The usage and edit buttons do nothing here and stay hidden.
      .Button(kUsage, "用法注释", L::At(146, 189, 50, 14))
      .Button(kEditFormula, "修改公式", L::At(146, 189, 50, 14))
      .Button(IDOK, "确认", L::At(216, 189, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(272, 189, 50, 14), WS_TABSTOP);
  OnMessage(UM_PARAMBOX_CHANGED, [this](WPARAM w, LPARAM) -> LRESULT { return OnParamEdited(w); });
}

BOOL CDlgIndSelect::OnInitDialog() {
  // While this is false, a selection change to an item without a formula leaves the caller's
  // indicator in place instead of clearing it.
  m_bInitialised = false;
  CDialog::OnInitDialog();
  CenterWindow();
  GetDlgItem(kUsage)->ShowWindow(SW_HIDE);
  GetDlgItem(kEditFormula)->ShowWindow(SW_HIDE);
  // The period box is filled before the tree, because OnTreeSelChanged reads the period from it
  // back into m_desc.
  FillPeriodCombo(m_period, m_desc.m_nPeriod, m_desc.m_nMultiplier);
  AddFormulaTreeTabs(m_tabs);
  m_params.Create(*this);
  m_tree.m_pOwner = this;
  m_tree.m_nClassMask = 1;
  m_tree.m_indCurrent = m_desc.m_ind;
  m_tree.Fill(0);
  m_tree.Expand(m_tree.GetClassNode(0), TVE_EXPAND);
  // With nothing selected after the fill, the handler is called with null to hide the period and
  // line boxes and to show the parameter area.
  if (m_tree.GetSelectedItem() == nullptr) OnTreeSelChanged(nullptr);
  m_bInitialised = true;
  return TRUE;
}

void CDlgIndSelect::OnPaint() {
  CPaintDC dc(this);
  m_params.PaintFrame(&dc);
}

void CDlgIndSelect::ShowLineControls(bool show) {
  for (CWnd* w : {static_cast<CWnd*>(&m_periodLabel), static_cast<CWnd*>(&m_period), static_cast<CWnd*>(&m_lineLabel),
                  static_cast<CWnd*>(&m_line)}) {
    w->EnableWindow(show ? TRUE : FALSE);
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

void CDlgIndSelect::OnTreeSelChanged(HTREEITEM item) {
  // Once setup is over, moving to an item without a formula leaves an empty indicator, and the
  // line list stays empty.
  if (m_bInitialised) m_desc.m_ind = CStockInd();
  const std::int16_t index = item != nullptr ? m_tree.GetItemFormula(item) : -1;
  if (index >= 0) {
    int code = 0, multiplier = 0;
    GetPeriodComboSel(m_period, code, multiplier);
    m_desc.m_nPeriod = static_cast<std::int16_t>(code);
    m_desc.m_nMultiplier = static_cast<std::int16_t>(multiplier);
    m_desc.m_ind = IndLibrary().m_arrInd.GetAt(index);
  }
  ShowLineControls(index >= 0);
  m_desc.Prepare();
  m_line.ResetContent();
  if (index >= 0) {
    int drawn = 0;
    const auto& lines = m_desc.m_ind.m_arrExp;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const CQRExp& exp = lines[k];
      // Outputs without a positive draw style are not offered, so the number shown and the output
      // position can differ. Three unnamed outputs with styles 0, 1, 1 give the rows @第1条指标线 and
      // @第2条指标线, which carry the positions 1 and 2.
      if (exp.m_nDrawStyle <= 0) continue;
      const bool named = !exp.m_strName.empty();
      const int at = m_line.AddString(named ? exp.m_strName : fmt::format("@第{}条指标线", drawn + 1));
      m_line.SetItemData(at, named ? kNamedLine : static_cast<UINT_PTR>(k));
      // A named line is found again by its name, an unnamed one by its position and only when no
      // name is stored.
      if (named ? m_desc.m_strLine == exp.m_strName : m_desc.m_strLine.empty() && m_desc.m_nLine == static_cast<int>(k))
        m_line.SetCurSel(at);
      ++drawn;
    }
    // If the remembered line is not in this formula, the first row is chosen, so a formula with a
    // drawn line has one selected.
    if (m_line.GetCurSel() < 0 && m_line.GetCount() > 0) m_line.SetCurSel(0);
  }
  COverriddenParamSource source(m_desc.m_ind, m_desc.m_arrOverrides, m_desc.m_nPeriod);
  m_params.Show(this, m_desc.m_ind.GetParamDescribe(), source, false);
}

LRESULT CDlgIndSelect::OnParamEdited(WPARAM index) {
  // atof yields 0 for text that does not begin with a number, and that 0 is passed on as the
  // override.
  SetParamOverride(m_desc.m_ind.m_arrParam, m_desc.m_arrOverrides, static_cast<int>(index),
                   std::atof(m_params.EditedText().c_str()));
  return 0;
}

BOOL CDlgIndSelect::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kTree && hdr->code == TVN_SELCHANGED) {
    OnTreeSelChanged(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
    return TRUE;
  }
  if (hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    m_tree.Fill(m_tabs.GetCurSel());
    m_tree.Expand(m_tree.GetClassNode(0), TVE_EXPAND);
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgIndSelect::OnOK() {
  int code = 0, multiplier = 0;
  GetPeriodComboSel(m_period, code, multiplier);
  m_desc.m_nPeriod = static_cast<std::int16_t>(code);
  m_desc.m_nMultiplier = static_cast<std::int16_t>(multiplier);
  const int at = m_line.GetCurSel();
  // Without a chosen line, as when the tree item has no formula or the formula draws nothing, OK
  // leaves the dialog open.
  if (at < 0) return;
  const UINT_PTR data = m_line.GetItemData(at);
  // A named line is stored by its text with position -1. A position with bit 15 set takes this way
  // too, since the 16-bit cast below would turn 32768 into -32768.
  if (data == kNamedLine || (data & 0x8000) != 0) {
    m_desc.m_strLine = m_line.GetLBText(at);
    m_desc.m_nLine = -1;
  } else {
    m_desc.m_strLine.clear();
    m_desc.m_nLine = static_cast<std::int16_t>(data);
  }
  EndDialog(IDOK);
}

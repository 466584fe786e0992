/*
 * Builds a dialog that asks for two dates and one of eight statistics. The caller sets the public
 * fields before the dialog opens, OnInitDialog copies them into the controls, and OnOK copies the
 * controls back before closing.
 */
#include "panels/interval/DlgStageSort.h"

#include "platform/ui/controls/Button.h"

CDlgStageSort::CDlgStageSort(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  static const char* const kKinds[] = {"换手率排序", "涨跌幅排序", "振幅排序",     "成交量排序",
                                       "成交额排序", "均价排序",   "最大涨幅排序", "最大跌幅排序"};
  Layout()
      .Caption("阶段统计排序")
      .Size(200, 112)
      .Static(65535, "统计时间", L::At(8, 10, 34, 10))
      .Control(L::At(44, 8, 66, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_from.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, r, &d, kFromDate);
               })
      .Static(65535, "--", L::At(113, 10, 10, 10))
      .Control(L::At(126, 8, 66, 13), [this](CDialog& d, const CRect& r) {
        return m_to.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, r, &d, kToDate);
      });
  // Two columns, filled row by row: button 5 lands at x = 106, y = 58. WS_GROUP on the first
  // button, and again on OK, bounds the radio group.
  for (int i = 0; i < 8; ++i)
    Layout().Button(kKindButtons[i], kKinds[i], L::At(14 + (i % 2) * 92, 30 + (i / 2) * 14, 84, 10),
                    BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
  Layout()
      .Button(IDOK, "确定", L::At(46, 92, 50, 14), BS_DEFPUSHBUTTON | WS_GROUP)
      .Button(IDCANCEL, "取消", L::At(104, 92, 50, 14));
}

BOOL CDlgStageSort::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_from.SetDate(m_nFromDate);
  m_to.SetDate(m_nToDate);
  // The ids skip 1373, so the button comes from the table, not from adding the kind to 1366.
  if (m_nKind >= 0 && m_nKind < 8) CheckRadioButton(kKindButtons[0], kKindButtons[7], kKindButtons[m_nKind]);
  return TRUE;
}

void CDlgStageSort::OnOK() {
  m_nFromDate = m_from.GetDate();
  m_nToDate = m_to.GetDate();
  // Stays -1 when no button is checked.
  m_nKind = -1;
  for (int i = 0; i < 8; ++i)
    if (IsDlgButtonChecked(static_cast<int>(kKindButtons[i])) != 0) m_nKind = i;
  EndDialog(IDOK);
}

/*
 * Lays out the distribution settings dialog in code and ties its controls to the public member
 * fields. DoDataExchange serves both directions, filling the controls from the fields and reading
 * them back.
 */
#include "level2/chip/DlgCostSet.h"

#include "net/dialogs/DialogSkin.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

CDlgCostSet::CDlgCostSet(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  // WS_GROUP on the first radio button and again on the decay field bounds the radio group to the
  // three shapes between them. The labels and frames share the id 65535 because they are not
  // addressed later.
  Layout()
      .Caption("成本分布设置")
      .Size(196, 150)
      .Button(65535, "当日成本计算", L::At(7, 4, 182, 28), BS_GROUPBOX)
      .Button(kNormal, "正态分布", L::At(14, 16, 52, 10), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP)
      .Button(kEven, "平均分布", L::At(72, 16, 52, 10), BS_AUTORADIOBUTTON)
      .Button(kTriangular, "三角分布", L::At(130, 16, 52, 10), BS_AUTORADIOBUTTON)
      .Static(65535, "历史换手衰减系数", L::At(10, 42, 90, 10))
      .Edit(kDecay, L::At(104, 40, 40, 13), ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP)
      .Static(65535, "%90成本集中度小于", L::At(10, 60, 90, 10))
      .Edit(kConcentration, L::At(104, 58, 40, 13), ES_AUTOHSCROLL | WS_TABSTOP)
      .Button(65535, "火焰山周期", L::At(7, 76, 182, 46), BS_GROUPBOX)
      .Edit(kPeriod1, L::At(16, 92, 36, 13), ES_AUTOHSCROLL | WS_TABSTOP)
      .Edit(kPeriod2, L::At(58, 92, 36, 13), ES_AUTOHSCROLL | WS_TABSTOP)
      .Edit(kPeriod3, L::At(100, 92, 36, 13), ES_AUTOHSCROLL | WS_TABSTOP)
      .Edit(kPeriod4, L::At(142, 92, 36, 13), ES_AUTOHSCROLL | WS_TABSTOP);
  AddSkinButton(Layout(), IDOK, "确定", L::At(40, 128, 50, 14), BS_DEFPUSHBUTTON, m_ok);
  AddSkinButton(Layout(), IDCANCEL, "取消", L::At(106, 128, 50, 14), 0, m_cancel);
}

BOOL CDlgCostSet::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SkinOkCancel(m_ok, m_cancel);
  return TRUE;
}

void CDlgCostSet::DoDataExchange(CDataExchange* dx) {
  // The value is the button's position in its group, so the order of the three buttons must match
  // the numbering of CChipSettings::type.
  DDX_Radio(dx, kNormal, m_nShape);
  DDX_Text(dx, kDecay, m_nDecay);
  DDX_Text(dx, kConcentration, m_nConcentration);
  // The four ids are not consecutive, hence the table in place of kPeriod1 + i.
  const UINT periods[4] = {kPeriod1, kPeriod2, kPeriod3, kPeriod4};
  for (int i = 0; i < 4; ++i) DDX_Text(dx, static_cast<int>(periods[i]), m_nPeriods[i]);
}

/*
 * Lets the user pick a one- or two-level background and four edge distances. The caller sets the
 * public members before the dialog opens; DoDataExchange, in the MFC manner, carries them to the
 * controls and back.
 */
#include "app/navigation/DlgSetBkStyle.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

CDlgSetBkStyle::CDlgSetBkStyle(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  // WS_GROUP on the first radio button and on the first edit limits the radio group to the two
  // buttons. DDX_Radio counts from kLevel1 in layout order, although kLevel2 has the lower id, so
  // swapping the buttons would change the meaning of m_nStyle.
  Layout()
      .Caption("编辑背景风格")
      .Size(212, 138)
      .Button(kLevel1, "一级背景", L::At(12, 10, 70, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(kLevel2, "二级背景", L::At(100, 10, 70, 10), BS_AUTORADIOBUTTON)
      .Static(0, "二级背景左边缘距左边框距离", L::At(12, 30, 130, 10))
      .Edit(kLeft, L::At(150, 28, 50, 12), ES_NUMBER | WS_GROUP)
      .Static(0, "二级背景右边缘距右边框距离", L::At(12, 48, 130, 10))
      .Edit(kRight, L::At(150, 46, 50, 12), ES_NUMBER)
      .Static(0, "二级背景上边缘距上边框距离", L::At(12, 66, 130, 10))
      .Edit(kTop, L::At(150, 64, 50, 12), ES_NUMBER)
      .Static(0, "二级背景下边缘距下边框距离", L::At(12, 84, 130, 10))
      .Edit(kBottom, L::At(150, 82, 50, 12), ES_NUMBER)
      .Button(IDOK, "确定", L::At(44, 112, 50, 14), BS_DEFPUSHBUTTON | WS_GROUP)
      .Button(IDCANCEL, "取消", L::At(118, 112, 50, 14));
}

BOOL CDlgSetBkStyle::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CDlgSetBkStyle::DoDataExchange(CDataExchange* dx) {
  // The radio group runs from 一级背景 (0) to 二级背景 (1) in the order of the layout.
  DDX_Radio(dx, kLevel1, m_nStyle);
  DDX_Text(dx, kLeft, m_nLeft);
  DDX_Text(dx, kRight, m_nRight);
  DDX_Text(dx, kTop, m_nTop);
  DDX_Text(dx, kBottom, m_nBottom);
}

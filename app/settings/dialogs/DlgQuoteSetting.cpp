/*
 * Edits the display options of a quote window through check boxes, a title text, a number of fixed
 * rows and a choice of three font sizes. The controls are exchanged with the dialog's members, and
 * the title text can be edited only while the title box is ticked.
 */
#include "app/settings/dialogs/DlgQuoteSetting.h"

#include "platform/ui/controls/Button.h"

CDlgQuoteSetting::CDlgQuoteSetting(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("报价窗设置")
      .Size(200, 160)
      .Button(kLargeFont, "显示大字体", L::At(10, 10, 80, 10), BS_AUTOCHECKBOX)
      .Button(kPageRoll, "支持自动翻页", L::At(100, 10, 80, 10), BS_AUTOCHECKBOX)
      .Button(kPaging, "支持翻页", L::At(10, 26, 80, 10), BS_AUTOCHECKBOX)
      .Button(kHeader, "显示列标题", L::At(100, 26, 80, 10), BS_AUTOCHECKBOX)
      .Button(kTwoColumns, "分两列显示", L::At(10, 42, 80, 10), BS_AUTOCHECKBOX)
      .Button(kTitle, "显示窗口标题", L::At(100, 42, 80, 10), BS_AUTOCHECKBOX)
      .Edit(kTitleText, L::At(100, 56, 90, 12))
      .Button(kRowNumbers, "显示序号", L::At(10, 58, 80, 10), BS_AUTOCHECKBOX)
      .Static(0xFFFF, "前", L::At(10, 78, 12, 10))
      .Edit(kFixedRows, L::At(24, 76, 30, 12))
      .Static(0xFFFF, "项固定", L::At(58, 78, 40, 10))
      .Button(kFirstFontSize, "中字体", L::At(10, 100, 50, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(kFirstFontSize + 1, "大字体", L::At(66, 100, 50, 10), BS_AUTORADIOBUTTON)
      .Button(kFirstFontSize + 2, "小字体", L::At(122, 100, 50, 10), BS_AUTORADIOBUTTON)
      .Button(IDOK, "确定", L::At(80, 138, 50, 14), BS_DEFPUSHBUTTON | WS_GROUP)
      .Button(IDCANCEL, "取消", L::At(140, 138, 50, 14));
  // Repeats the check at each click, so the edit follows the box while the dialog is open.
  OnControlNotify(BN_CLICKED, kTitle, [this] { EnableTitle(); });
}

BOOL CDlgQuoteSetting::OnInitDialog() {
  CDialog::OnInitDialog();
  // Runs after the base class has set up the dialog, because it reads the state of the title check
  // box.
  EnableTitle();
  return TRUE;
}

void CDlgQuoteSetting::EnableTitle() {
  // Disabling only blocks input; the text stays in the edit and is still exchanged.
  if (CWnd* text = GetDlgItem(kTitleText)) text->EnableWindow(IsDlgButtonChecked(kTitle) == BST_CHECKED);
}

void CDlgQuoteSetting::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, kLargeFont, m_bLargeFont);
  DDX_Check(dx, kPageRoll, m_bPageRoll);
  DDX_Check(dx, kPaging, m_bPaging);
  DDX_Check(dx, kHeader, m_bHeader);
  DDX_Check(dx, kTwoColumns, m_bTwoColumns);
  DDX_Check(dx, kTitle, m_bTitle);
  DDX_Text(dx, kTitleText, m_strTitle);
  DDX_Check(dx, kRowNumbers, m_bRowNumbers);
  DDX_Text(dx, kFixedRows, m_nFixedRows);
  // Stores the position within the radio group: 0 for 中字体, 1 for 大字体, 2 for 小字体. This relies on
  // WS_GROUP standing on the first radio button and on the OK button after the last, so both must
  // stay in the layout.
  DDX_Radio(dx, kFirstFontSize, m_nFontSize);
}

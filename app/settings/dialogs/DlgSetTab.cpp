#include "app/settings/dialogs/DlgSetTab.h"

#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

namespace {
constexpr char kTabSelectedText[] = "选中";
constexpr char kTabUnselectedText[] = "未选中";
}  // namespace

CDlgSetTab::CDlgSetTab(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("添加tab按钮")
      .Size(196, 164)
      .Static(0, "按钮级别:", L::At(12, 12, 60, 10))
      .Edit(kLevel, L::At(80, 10, 100, 12), WS_GROUP)
      .Static(0, "按钮标题:", L::At(12, 30, 60, 10))
      .Edit(kTitle, L::At(80, 28, 100, 12))
      .Static(0, "关联窗口ID:", L::At(12, 48, 60, 10))
      .Edit(kWndId, L::At(80, 46, 100, 12))
      .Static(0, "关联版面ID:", L::At(12, 66, 60, 10))
      .Edit(kPageId, L::At(80, 64, 100, 12))
      .Static(0, "左边间隔", L::At(12, 84, 60, 10))
      .Edit(kLeftSpacing, L::At(80, 82, 100, 12))
      .Static(0, "设置显示的ID", L::At(12, 102, 60, 10))
      .Edit(kShownId, L::At(80, 100, 100, 12))
      .Static(0, "按钮状态：", L::At(12, 120, 60, 10))
      .Combo(kState, L::At(80, 118, 100, 60), CBS_DROPDOWN | CBS_SORT | WS_VSCROLL)
      .Button(IDOK, "确定", L::At(36, 142, 50, 14), BS_DEFPUSHBUTTON | WS_GROUP)
      .Button(IDCANCEL, "取消", L::At(110, 142, 50, 14));
}

BOOL CDlgSetTab::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  if (auto* state = dynamic_cast<CComboBox*>(GetDlgItem(kState))) {
    // Sorted: 未选中 is item 0 and 选中 item 1, so the flag's bit is the index to show.
    state->AddString(kTabSelectedText);
    state->AddString(kTabUnselectedText);
    state->SetCurSel((m_nState & kSelectedFlag) != 0 ? 1 : 0);
  }
  if (m_bSpacingOnly) {
    for (UINT id : {kLevel, kTitle, kWndId, kPageId, kShownId, kState})
      if (CWnd* field = GetDlgItem(static_cast<int>(id))) field->EnableWindow(FALSE);
    if (CWnd* gap = GetDlgItem(kLeftSpacing)) gap->SetFocus();
    return FALSE;
  }
  return TRUE;
}

void CDlgSetTab::DoDataExchange(CDataExchange* dx) {
  if (dx->m_bSaveAndValidate) {
    std::string state;
    DDX_CBString(dx, kState, state);
    if (state == kTabSelectedText) m_nState |= kSelectedFlag;
    else if (state == kTabUnselectedText) m_nState &= ~kSelectedFlag;
  }
  DDX_Text(dx, kLevel, m_nLevel);
  DDX_Text(dx, kTitle, m_strTitle);
  DDX_Text(dx, kWndId, m_nWndId);
  DDX_Text(dx, kPageId, m_nPageId);
  DDX_Text(dx, kLeftSpacing, m_nLeftSpacing);
  DDX_Text(dx, kShownId, m_nShownId);
}

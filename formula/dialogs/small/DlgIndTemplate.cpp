/*
 * Asks for a template name, typed or taken from the list of existing ones with a click.
 * OnInitDialog shows the caller's names and the current name, and OnNotify copies a clicked row
 * into the edit. OnOK checks the text and writes m_strName only when the name is accepted, so a
 * refusal or Cancel leaves it unchanged.
 */
#include "formula/dialogs/small/DlgIndTemplate.h"

#include <algorithm>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"

CDlgIndTemplate::CDlgIndTemplate(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("保存指标模板")
      .Size(206, 178)
      .Button(0xFFFF, "模板名称", L::At(6, 4, 194, 146), BS_GROUPBOX)
      .Static(0xFFFF, "名称", L::At(14, 19, 20, 8))
      .Edit(kName, L::At(38, 17, 154, 13), ES_AUTOHSCROLL | WS_TABSTOP, &m_edit)
      .Control(L::At(14, 36, 178, 106),
               [this](CDialog& d, const CRect& r) {
                 return m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                          LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                                      r, &d, kList);
               })
      .Button(IDOK, "确定", L::At(94, 158, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(150, 158, 50, 14));
}

BOOL CDlgIndTemplate::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect inside;
  m_list.GetClientRect(&inside);
  m_list.InsertColumn(0, "", LVCFMT_LEFT, inside.Width() - 4);
  for (std::size_t i = 0; i < m_arrNames.size(); ++i) m_list.InsertItem(static_cast<int>(i), m_arrNames[i]);
  m_edit.SetWindowText(m_strName);
  return TRUE;
}

BOOL CDlgIndTemplate::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kList && hdr->code == NM_CLICK) {
    const int at = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
    // A click in the empty space below the rows reports item -1 and must not touch the typed name.
    if (at >= 0) m_edit.SetWindowText(m_list.GetItemText(at, 0));
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgIndTemplate::OnOK() {
  const std::string name = m_edit.GetWindowText();
  // Keeps the dialog open and selects the whole text, so that the next typing replaces it.
  auto refuse = [this](const std::string& text, UINT icon) {
    MessageBox(text, "", MB_OK | icon);
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
  };
  if (name.empty()) return refuse("请输入名称", MB_ICONINFORMATION);
  // The typed filter sees no pasted text: the whole name passes the rule here.
  if (m_isNameAllowed && !m_isNameAllowed(name)) return refuse("模板名称不能含有路径或特殊字符,请重新输入!", MB_ICONWARNING);
  // The question comes last, so it is asked only for a name that passed the other checks.
  // Answering no returns to the edit with the text kept.
  if (std::find(m_arrNames.begin(), m_arrNames.end(), name) != m_arrNames.end() &&
      MessageBox("模板文件已存在, 是否覆盖?", "", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    m_edit.SetFocus();
    return;
  }
  m_strName = name;
  EndDialog(IDOK);
}

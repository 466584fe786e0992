#include "skin/dialogs/DlgFloatEdit.h"

#include "platform/ui/controls/Edit.h"

CDlgFloatEdit::CDlgFloatEdit(CWnd* owner) : CDialog(IDD, owner) {
  m_dialogStyle = WS_POPUP;
  Layout().Size(80, 9);
  // Borderless: the edit is the whole box.
  Layout().Control(CDialogLayout::At(0, 0, 80, 12), [](CDialog& dialog, const CRect& pixels) {
    auto& edit = dialog.AdoptControl(std::make_unique<CEdit>());
    return edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, pixels, &dialog, kEditId);
  });
}

BOOL CDlgFloatEdit::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect box;
  GetWindowRect(&box);
  SetWindowPos(nullptr, m_x, m_y - box.Height(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void CDlgFloatEdit::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kEditId, m_text);
}

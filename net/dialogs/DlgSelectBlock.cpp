#include "net/dialogs/DlgSelectBlock.h"

#include <vector>

#include "core/boards/BoardStore.h"
#include "platform/ui/controls/Button.h"

CDlgSelectBlock::CDlgSelectBlock(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("选择板块")
      .Size(170, 70)
      .Static(65535, "板块类:", L::At(8, 9, 36, 10))
      .Combo(kClass, L::At(46, 7, 116, 120), WS_VSCROLL | CBS_DROPDOWNLIST, &m_classes)
      .Static(65535, "板块:", L::At(8, 27, 36, 10))
      .Combo(kBoard, L::At(46, 25, 116, 120), WS_VSCROLL | CBS_DROPDOWNLIST, &m_boards)
      .Button(IDOK, "确认", L::At(46, 48, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(108, 48, 50, 14));
  OnControlNotify(CBN_SELCHANGE, kClass, [this] { FillBoards(); });
}

BOOL CDlgSelectBlock::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  std::vector<std::string> classes;
  ListBoardClasses(classes);
  for (const std::string& c : classes) m_classes.AddString(c);
  if (m_classes.SelectString(-1, m_className) < 0) m_classes.SetCurSel(0);
  FillBoards();
  m_boards.SelectString(-1, m_boardName);
  return TRUE;
}

void CDlgSelectBlock::FillBoards() {
  m_boards.ResetContent();
  const int c = m_classes.GetCurSel();
  if (c < 0) return;
  std::vector<std::string> boards;
  ListBoards(m_classes.GetLBText(c), boards);
  for (const std::string& b : boards) m_boards.AddString(b);
  m_boards.SetCurSel(0);
}

void CDlgSelectBlock::OnOK() {
  const int c = m_classes.GetCurSel();
  const int b = m_boards.GetCurSel();
  if (c < 0 || b < 0) {
    EndDialog(IDCANCEL);
    return;
  }
  m_className = m_classes.GetLBText(c);
  m_boardName = m_boards.GetLBText(b);
  EndDialog(IDOK);
}

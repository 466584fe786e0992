/*
 * Picks a board class, or a block in one, through a modal dialog. GetBlockPicker hands out the
 * installed picker or a static fallback that builds a new dialog per request. PickBlocks stores
 * the request before DoModal, OnInitDialog shapes the controls from it, and OnOK fills the result
 * that PickBlocks copies out.
 */
#include "watch/dialogs/DlgPickBlock.h"

#include "core/boards/BoardStore.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

IBlockPicker* g_blockPicker = nullptr;

class PlainBlockPicker : public IBlockPicker {
 public:
  INT_PTR PickBlocks(CWnd* parent, const BlockPickRequest& request, BlockPickResult& result) override {
    CDlgPickBlock dialog(parent);
    return dialog.PickBlocks(parent, request, result);
  }
};

}  // namespace

IBlockPicker& GetBlockPicker() {
  static PlainBlockPicker plain;
  return g_blockPicker != nullptr ? *g_blockPicker : plain;
}

// Only the pointer is kept, so the picker must outlive its installation.
void SetBlockPicker(IBlockPicker* picker) { g_blockPicker = picker; }

CDlgPickBlock::CDlgPickBlock(CWnd* parent) : CDialog(3002, parent) {
  using L = CDialogLayout;
  Layout()
      .Size(180, 200)
      .Control(L::At(7, 7, 166, 140),
               [this](CDialog& d, const CRect& r) {
                 // TVS_SHOWSELALWAYS keeps the chosen class marked while the focus is in the name
                 // box.
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      r, &d, kTreeId);
               })
      .Static(65535, "板块名称:", L::At(7, 154, 40, 10))
      .Edit(kNameId, L::At(50, 152, 123, 13), WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, &m_name)
      .Button(IDOK, "确定", L::At(62, 176, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(123, 176, 50, 14));
}

INT_PTR CDlgPickBlock::PickBlocks(CWnd*, const BlockPickRequest& request, BlockPickResult& result) {
  m_request = request;
  Layout().Caption(request.caption);
  const INT_PTR answer = DoModal();
  // Copied on cancel too, so the caller's result is overwritten whatever the answer.
  result = m_result;
  return answer;
}

BOOL CDlgPickBlock::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_tree.m_bShowBlocks = 0;
  m_tree.m_bShowSystemClasses = 0;
  // Set before Fill, which selects this class. The member is written directly, so the profile's
  // default class stays as it was.
  if (!m_request.suggestedClass.empty()) m_tree.m_strDefaultClass = m_request.suggestedClass;
  m_tree.Fill();
  m_name.SetWindowText(m_request.suggestedName);
  m_name.ShowWindow(m_request.mode == 0 ? SW_SHOW : SW_HIDE);
  if (CWnd* label = GetDlgItem(65535)) label->ShowWindow(m_request.mode == 0 ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void CDlgPickBlock::OnOK() {
  const HTREEITEM caret = m_tree.GetSelectedItem();
  if (caret == nullptr) return;
  const std::string cls = m_tree.GetItemText(caret);
  std::string name;
  if (m_request.mode == 0) {
    name = m_name.GetWindowText();
    if (name.empty() || !CBlockTree::IsValidName(name)) {
      MessageBox("请输入名称！", "信息提示", MB_OK | MB_ICONINFORMATION);
      return;
    }
    // An existing block is picked as it is, and changedStore then stays false.
    if (!BoardExists(cls, name)) {
      if (!CreateBoard(cls, name)) {
        MessageBox("创建板块失败！", "信息提示", MB_OK | MB_ICONERROR);
        return;
      }
      m_result.changedStore = true;
    }
  }
  // Outside mode 0 the name is still empty: class "A" gives ("A", "").
  m_result.picks.emplace_back(cls, name);
  EndDialog(IDOK);
}

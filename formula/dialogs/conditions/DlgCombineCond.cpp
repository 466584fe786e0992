#include "formula/dialogs/conditions/DlgCombineCond.h"

#include "formula/IndLibrary.h"
#include "formula/dialogs/conditions/DlgEditCond.h"
#include "formula/dialogs/tree/FormulaTree.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kAllText = "下列条件同时成立";
constexpr const char* kAnyText = "下列条件之一成立";

HTREEITEM ItemOf(const CIndCondition& c) { return reinterpret_cast<HTREEITEM>(c.m_hTreeItem); }

}  // namespace

CDlgCombineCond::CDlgCombineCond(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("组合条件")
      .Size(300, 196)
      .Static(65535, "组合条件名称", L::At(8, 10, 50, 10))
      .Edit(kName, L::At(60, 8, 170, 13), ES_AUTOHSCROLL, &m_name)
      .Static(65535, "当前组合条件", L::At(8, 28, 60, 10))
      .Control(L::At(8, 40, 222, 148),
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      r, &d, kTree);
               })
      .Button(kAnd, "条件相与", L::At(238, 40, 54, 14), 0, &m_and)
      .Button(kOr, "条件相或", L::At(238, 58, 54, 14), 0, &m_or)
      .Button(kEdit, "修改条件", L::At(238, 84, 54, 14), 0, &m_edit)
      .Button(kAdd, "新增条件", L::At(238, 102, 54, 14), 0, &m_add)
      .Button(kDelete, "删除条件", L::At(238, 120, 54, 14), 0, &m_delete)
      .Button(IDOK, "确定", L::At(238, 156, 54, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(238, 174, 54, 14));
  OnCommandId(kAnd, [this] { OnAllMustHold(true); });
  OnCommandId(kOr, [this] { OnAllMustHold(false); });
  OnCommandId(kEdit, [this] { OnEditCondition(); });
  OnCommandId(kAdd, [this] { OnAddCondition(); });
  OnCommandId(kDelete, [this] { OnDeleteCondition(); });
}

bool CDlgCombineCond::EditModal(CIndConditionGroup& group, CWnd* parent) {
  CDlgCombineCond dialog(parent);
  dialog.m_group = group;
  if (dialog.DoModal() != IDOK) return false;
  group = dialog.m_group;
  return true;
}

void CDlgCombineCond::ShowRoot() {
  const HTREEITEM root = m_tree.GetRootItem();
  if (root == nullptr) return;
  m_tree.SetItemText(root, m_group.m_bAllMustHold != 0 ? kAllText : kAnyText);
  m_tree.Expand(root, TVE_EXPAND);
}

HTREEITEM CDlgCombineCond::AddConditionItem(CIndCondition& condition) {
  condition.PrepareIndicator();
  const int image = condition.m_nPeriod != 0 ? condition.m_ind.GetImage() : kImageFundamentals;
  const HTREEITEM item =
      m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, condition.GetText(), image, image, 0,
                        0, kConditionData, m_tree.GetRootItem(), TVI_LAST);
  condition.m_hTreeItem = reinterpret_cast<std::uintptr_t>(item);
  return item;
}

BOOL CDlgCombineCond::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_name.SetWindowText(m_group.m_strName);
  m_strOpenedName = m_group.m_strName;
  const int image = m_group.m_bAllMustHold != 0 ? kImageAllMustHold : kImageOneMustHold;
  m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, kAllText, image, image, 0, 0, kRootData,
                    TVI_ROOT, TVI_LAST);
  for (CIndCondition& condition : m_group.m_arrConditions) AddConditionItem(condition);
  ShowRoot();
  return TRUE;
}

BOOL CDlgCombineCond::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kTree && hdr->code == NM_DBLCLK) {
    OnEditCondition();
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgCombineCond::OnAllMustHold(bool all) {
  if ((m_group.m_bAllMustHold != 0) == all) return;
  m_group.m_bAllMustHold = all ? 1 : 0;
  ShowRoot();
}

int CDlgCombineCond::SelectedCondition() const {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item == nullptr || m_tree.GetItemData(item) != kConditionData) return -1;
  for (std::size_t i = 0; i < m_group.m_arrConditions.size(); ++i)
    if (ItemOf(m_group.m_arrConditions[i]) == item) return static_cast<int>(i);
  return -1;
}

void CDlgCombineCond::OnAddCondition() {
  CDlgEditCond editor(this);
  if (editor.DoModal() != IDOK) return;
  m_group.m_arrConditions.push_back(editor.m_condition);
  AddConditionItem(m_group.m_arrConditions.back());
  ShowRoot();
}

void CDlgCombineCond::OnEditCondition() {
  const int i = SelectedCondition();
  if (i < 0) return;
  CIndCondition& old = m_group.m_arrConditions[static_cast<std::size_t>(i)];
  CDlgEditCond editor(this);
  editor.m_condition = old;
  if (editor.DoModal() != IDOK) return;
  const HTREEITEM item = ItemOf(old);
  old = editor.m_condition;
  old.m_hTreeItem = reinterpret_cast<std::uintptr_t>(item);
  old.PrepareIndicator();
  m_tree.SetItemText(item, old.GetText());
}

void CDlgCombineCond::OnDeleteCondition() {
  const int i = SelectedCondition();
  if (i < 0) return;
  const HTREEITEM item = ItemOf(m_group.m_arrConditions[static_cast<std::size_t>(i)]);
  m_group.m_arrConditions.erase(m_group.m_arrConditions.begin() + i);
  m_tree.DeleteItem(item);
}

void CDlgCombineCond::OnOK() {
  const std::string name = m_name.GetWindowText();
  if (name.empty()) {
    MessageBox("请填写名称!", "", MB_OK | MB_ICONWARNING);
    return;
  }
  if (name != m_strOpenedName && IndLibrary().FindConditionGroup(name) != nullptr) {
    MessageBox(name + "组合条件已存在, 不能保存!", "", MB_OK | MB_ICONWARNING);
    return;
  }
  m_group.m_strName = name;
  EndDialog(IDOK);
}

// The commands of the formula tree's context menu. Each changes the library first (under its
// lock, where workers may copy from it) and then the items; formulas, combined conditions and
// patterns are saved at once, formula groups reach the formula files when these are next saved.
#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "core/goods/Folders.h"
#include "formula/IndLibrary.h"
#include "formula/condition/IndConditionGroup.h"
#include "formula/dialogs/conditions/DlgCombineCond.h"
#include "formula/dialogs/tree/FormulaTree.h"
#include "formula/dialogs/tree/FormulaTreeDialogs.h"
#include "formula/match/MatchPatternList.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/dialogs/DlgEditLine.h"

namespace {

// Deleting a group moves its formulas here, so the handlers refuse to rename or delete the group
// of this name.
constexpr const char* kOtherGroup = "其他";

// Adds nothing: the base class already supplies the cancelled answers and the message box.
class CDefaultTreeDialogs : public IFormulaTreeDialogs {};

// Not owned and not deleted here; the installed object must live until another one, or null, is
// set.
IFormulaTreeDialogs* g_dialogs = nullptr;

// Relies on m_arrGroup being sorted, which AddGroup and RemoveGroup maintain.
bool HasGroup(const CQRIndGroup& group) {
  const auto& groups = IndLibrary().m_arrGroup;
  return std::binary_search(groups.begin(), groups.end(), group);
}

void AddGroup(const CQRIndGroup& group) {
  auto& groups = IndLibrary().m_arrGroup;
  const auto at = std::lower_bound(groups.begin(), groups.end(), group);
  // lower_bound gives the first group not less than this one: either the group itself, and then
  // nothing is added, or the place that keeps the order.
  if (at != groups.end() && *at == group) return;
  std::lock_guard lock(IndLibrary().Lock());
  groups.insert(at, group);
}

void RemoveGroup(const CQRIndGroup& group) {
  auto& groups = IndLibrary().m_arrGroup;
  const auto at = std::lower_bound(groups.begin(), groups.end(), group);
  // lower_bound also returns a position for a group that is absent, so without the equality test a
  // neighbour would be erased.
  if (at == groups.end() || !(*at == group)) return;
  std::lock_guard lock(IndLibrary().Lock());
  groups.erase(at);
}

CQRIndGroup Group(int cls, const std::string& name) {
  CQRIndGroup group;
  group.m_nClass = static_cast<std::int16_t>(cls);
  group.m_strName = name;
  return group;
}

}  // namespace

void IFormulaTreeDialogs::ShowText(CWnd* parent, const std::string& caption, const std::string& text) {
  MessageBox(parent, text, caption, MB_OK | MB_ICONINFORMATION);
}

void SetFormulaTreeDialogs(IFormulaTreeDialogs* dialogs) { g_dialogs = dialogs; }

IFormulaTreeDialogs& FormulaTreeDialogs() {
  static CDefaultTreeDialogs none;
  return g_dialogs != nullptr ? *g_dialogs : none;
}

// The formula is out of the library for as long as the editor is open, and goes back either edited
// or unchanged. Password and system formula warning come before the removal, so a refusal there
// leaves the library untouched. A formula that was not found skips these checks and is inserted
// only on OK.
void CFormulaTree::OnEditFormula() {
  CIndLibrary& library = IndLibrary();
  std::string password;
  const int found = library.m_arrInd.Find(m_indCurrent);
  if (found >= 0) {
    const CStockInd& stored = library.m_arrInd.GetAt(found);
    if (!stored.m_strPassword.empty() &&
        !FormulaTreeDialogs().AskPassword(this, "校验密码", "该公式需要输入密码:", stored.m_strPassword, password))
      return;
    if (stored.m_nIndID == 1 &&
        MessageBox(this, "系统公式,建议不要随意改变!\r\n是否继续?", "", MB_YESNO | MB_ICONINFORMATION) != IDYES)
      return;
    // stored refers into the array and is invalid once the element is removed, so the copy must be
    // taken first. It is also what a cancelled edit puts back.
    m_indCurrent = stored;
    // The lock ends with this block, before the modal editor opens; otherwise workers would be
    // blocked until the user closes it.
    std::lock_guard lock(library.Lock());
    library.m_arrInd.RemoveAt(found);
  }
  // The editor gets a second copy, which keeps m_indCurrent intact for the way back.
  CStockInd edited = m_indCurrent;
  if (!FormulaTreeDialogs().EditFormula(this, CQRIndBase::Class2Name(m_indCurrent.m_group.m_nClass), password,
                                        edited)) {
    // The formula taken out goes back as it was; one that was not in the library stays out.
    if (found >= 0) {
      std::lock_guard lock(library.Lock());
      library.m_arrInd.InsertSorted(m_indCurrent);
    }
    return;
  }
  {
    std::lock_guard lock(library.Lock());
    library.m_arrInd.InsertSorted(edited);
  }
  // The tree may have been refilled while the editor was open, so the handle is checked before
  // use.
  if (m_hCommandItem != nullptr && HasItem(m_hCommandItem)) {
    SetItemText(m_hCommandItem, edited.GetText());
    // A new text can change the item's place, because siblings were sorted by text when inserted.
    SortChildren(GetParentItem(m_hCommandItem));
  }
  m_indCurrent = edited;
  // Id 1 goes to the system file and id 2 to the user's file; for another id file stays null and
  // nothing is written. A failed save only warns, and the edit remains in memory.
  const char* file = edited.m_nIndID == 1 ? "Sys2.daf" : edited.m_nIndID == 2 ? "Self\\Self.daf" : nullptr;
  if (file != nullptr && !library.SaveDaf(ProgramFile(file), edited.m_nIndID, ""))
    MessageBox(this, fmt::format("公式文件{}保存失败!", file), "", MB_OK | MB_ICONWARNING);
}

// Shows the copy taken when the menu was built, so the library is not searched again.
void CFormulaTree::OnFormulaUsage() {
  const std::string caption =
      fmt::format("{} {}用法", m_indCurrent.m_strName, CQRIndBase::Class2Name(m_indCurrent.m_group.m_nClass));
  FormulaTreeDialogs().ShowText(this, caption, m_indCurrent.m_strComment);
}

void CFormulaTree::OnToggleCommon() {
  CIndLibrary& library = IndLibrary();
  // m_indCurrent is only a copy, so the stored formula is looked up again and the flag is flipped
  // there.
  const int found = library.m_arrInd.Find(m_indCurrent);
  if (found < 0) return;
  CStockInd& formula = library.m_arrInd.GetAt(found);
  {
    std::lock_guard lock(library.Lock());
    formula.m_bCommon = formula.m_bCommon != 0 ? 0 : 1;
  }
  // Keeps the copy in step, since InsertFormula compares against it and the menu handlers read it.
  m_indCurrent.m_bCommon = formula.m_bCommon;
  if (m_hCommandItem == nullptr || !HasItem(m_hCommandItem)) return;
  // This view lists marked formulas only, so the item that has just lost its mark leaves the tree,
  // and its handle is forgotten.
  if (m_bCommonMode != 0) {
    DeleteItem(m_hCommandItem);
    m_hCommandItem = nullptr;
    return;
  }
  SetItemText(m_hCommandItem, formula.GetText());
  // The item data is derived from the formula, so it is renewed together with the text.
  SetItemData(m_hCommandItem, static_cast<UINT_PTR>(formula.Ind2Param()));
}

void CFormulaTree::OnNewGroup() {
  if (m_hCommandItem == nullptr) return;
  const std::string node = GetItemText(m_hCommandItem);
  std::string name = "新组";
  if (!CDlgEditLine::Ask(this, "新增公式组", fmt::format("在'{}'下新增公式组", node), name)) return;
  // The command item is a class node here, so its text converts back to the class number.
  const CQRIndGroup group = Group(CQRIndBase::Name2Class(node), name);
  // Checked before the item is made, because AddGroup ignores a duplicate silently and the tree
  // would then show two nodes for one group.
  if (HasGroup(group)) {
    MessageBox(this, fmt::format("在'{}'下的公式组'{}'已存在,操作取消!", node, name));
    return;
  }
  const HTREEITEM item =
      InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE, name, kImageGroup, kImageGroup,
                 TVIS_BOLD, TVIS_BOLD, kTreeGroupNode, m_hCommandItem, TVI_SORT);
  Expand(m_hCommandItem, TVE_EXPAND);
  SelectItem(item);
  EnsureVisible(item);
  AddGroup(group);
}

void CFormulaTree::OnRenameGroup() {
  if (m_hCommandItem == nullptr) return;
  const std::string old = GetItemText(m_hCommandItem);
  if (old == kOtherGroup) {
    MessageBox(this, "不能修改'其他'公式组", "", MB_OK | MB_ICONWARNING);
    return;
  }
  const HTREEITEM classNode = GetParentItem(m_hCommandItem);
  const std::string node = GetItemText(classNode);
  const CQRIndGroup oldGroup = Group(CQRIndBase::Name2Class(node), old);
  if (!HasGroup(oldGroup)) return;
  std::string name = old;
  // An unchanged name counts as a cancel; otherwise the duplicate test below would report the
  // group's own name.
  if (!CDlgEditLine::Ask(this, "修改公式组", fmt::format("在'{}'下修改公式组", node), name) || name == old) return;
  const CQRIndGroup newGroup = Group(oldGroup.m_nClass, name);
  if (HasGroup(newGroup)) {
    MessageBox(this, fmt::format("在'{}'下的公式组'{}'已存在,操作取消!", node, name), "", MB_OK | MB_ICONWARNING);
    return;
  }
  // The groups are kept sorted, so a rename is a removal and a new insertion rather than a change
  // in place.
  RemoveGroup(oldGroup);
  AddGroup(newGroup);
  // No reinsertion: the formula items already hang under this node, which only gets a new text.
  MoveFormulasToGroup(newGroup, oldGroup, false);
  SetItemText(m_hCommandItem, name);
  SortChildren(classNode);
}

void CFormulaTree::OnDeleteGroup() {
  if (m_hCommandItem == nullptr) return;
  const std::string name = GetItemText(m_hCommandItem);
  if (name == kOtherGroup) {
    MessageBox(this, "不能删除'其他'公式组", "", MB_OK | MB_ICONWARNING);
    return;
  }
  const std::string node = GetItemText(GetParentItem(m_hCommandItem));
  const CQRIndGroup group = Group(CQRIndBase::Name2Class(node), name);
  if (!HasGroup(group)) return;
  // The target is checked before anything is removed; without it the formulas would be left in a
  // group that the library does not hold, and InsertFormula would skip them.
  const CQRIndGroup other = Group(group.m_nClass, kOtherGroup);
  if (!HasGroup(other)) {
    MessageBox(this, fmt::format("在'{}'下的公式组'其他'不存在,操作取消!", node), "", MB_OK | MB_ICONWARNING);
    return;
  }
  if (MessageBox(this, fmt::format("是否删除公式组:{}?\n如果删除,本组公式将移到'其他'组", name), "",
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  RemoveGroup(group);
  // Deleting the node deletes the formula items below it as well, which is why the move that
  // follows inserts them again under the other group.
  DeleteItem(m_hCommandItem);
  m_hCommandItem = nullptr;
  MoveFormulasToGroup(other, group, true);
}

void CFormulaTree::OnNewCombined() {
  CIndConditionGroup group;
  // The dialog fills the local object, so a cancel leaves tree and library as they were.
  if (!CDlgCombineCond::EditModal(group, this)) return;
  InsertCombined(group);
  CIndLibrary& library = IndLibrary();
  {
    std::lock_guard lock(library.Lock());
    // The library owns a copy of its own, appended at the end; only the tree item is sorted by
    // name.
    library.m_arrConditionGroups.push_back(std::make_unique<CIndConditionGroup>(group));
  }
  library.SaveConditionGroups();
}

void CFormulaTree::OnEditCombined() {
  if (m_hCommandItem == nullptr) return;
  CIndLibrary& library = IndLibrary();
  CIndConditionGroup* stored = library.FindConditionGroup(GetItemText(m_hCommandItem));
  if (stored == nullptr) return;
  // Editing a copy keeps half-made changes away from the library until OK.
  CIndConditionGroup copy = *stored;
  if (!CDlgCombineCond::EditModal(copy, this)) return;
  // The library's object may have gone while the dialog was open.
  stored = library.FindConditionGroup(GetItemText(m_hCommandItem));
  if (stored == nullptr) return;
  // The names are compared before the assignment below, which would make them equal and leave the
  // old name in the tree.
  if (copy.m_strName != stored->m_strName) SetItemText(m_hCommandItem, copy.m_strName);
  {
    std::lock_guard lock(library.Lock());
    *stored = copy;
  }
  library.SaveConditionGroups();
  // Posted, so the owner reacts after this handler has finished and the groups have been saved.
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) m_pOwner->PostMessage(WM_COMMAND, kCmdEditCombined, 0);
}

void CFormulaTree::OnDeleteCombined() {
  if (m_hCommandItem == nullptr) return;
  if (MessageBox(this, "是否真的删除该组合条件？", "", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
  // The item's text is the key, so the library entry goes before the item is deleted; if the
  // library does not have it, the item stays.
  if (!IndLibrary().RemoveConditionGroup(GetItemText(m_hCommandItem))) return;
  DeleteItem(m_hCommandItem);
  m_hCommandItem = nullptr;
  IndLibrary().SaveConditionGroups();
}

void CFormulaTree::OnNewPattern() {
  CMatchPattern pattern;
  // The dialog starts from a complete drawn trend with its default method, not from an empty
  // pattern.
  pattern.m_nKind = CMatchPattern::kDrawnTrend;
  pattern.ResetTrend();
  pattern.UseDefaultMethod();
  if (!FormulaTreeDialogs().DesignPattern(this, pattern, CMatchPattern::kDrawnTrend)) return;
  CMatchPatternList& list = MatchPatternList();
  // A negative result means the list did not take the pattern, so nothing is saved and no item
  // appears.
  if (list.InsertSorted(pattern) < 0) return;
  list.SaveMatchPatterns();
  InsertPattern(pattern);
}

void CFormulaTree::OnEditPattern() {
  if (m_hCommandItem == nullptr) return;
  CMatchPatternList& list = MatchPatternList();
  const std::string name = GetItemText(m_hCommandItem);
  CMatchPattern pattern;
  if (!list.Get(name, &pattern)) return;
  // The pattern is out of the list while it is being designed; a cancel puts the unchanged copy
  // back. Nothing is saved on that path, since the file still holds the old state.
  list.Remove(name);
  const CMatchPattern unchanged = pattern;
  if (!FormulaTreeDialogs().DesignPattern(this, pattern, pattern.m_nKind)) {
    list.InsertSorted(unchanged);
    return;
  }
  list.InsertSorted(pattern);
  list.SaveMatchPatterns();
  if (pattern.m_strName != name) SetItemText(m_hCommandItem, pattern.m_strName);
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) m_pOwner->PostMessage(WM_COMMAND, kCmdEditPattern, 0);
}

void CFormulaTree::OnDeletePattern() {
  if (m_hCommandItem == nullptr) return;
  if (MessageBox(this, "是否真的删除该形态匹配？", "", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
  // The item's text is the key here, so the list is changed while the item still exists, and the
  // file is written only after a successful removal.
  if (!MatchPatternList().Remove(GetItemText(m_hCommandItem))) return;
  DeleteItem(m_hCommandItem);
  m_hCommandItem = nullptr;
  MatchPatternList().SaveMatchPatterns();
}

/*
 * Shows the board store as a tree and turns label edits into store changes. A command or the
 * control itself starts an edit, recorded in m_nPendingEdit (1 new item, 2 rename) and
 * m_hEditItem. The end of the edit leads through OnEndLabelEdit to a commit method, which changes
 * the store and lets FinishEdit tell the parent. A rejected name keeps the edit pending and comes
 * back as a posted message that reopens the label. Selection changes reach the parent unless
 * m_bNotify is 0 or an edit is pending.
 */
#include "watch/tree/BlockTree.h"

#include <fmt/format.h>

#include <vector>

#include "core/boards/BoardStore.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kBlockTreeSystemClass = "系统板块类";
constexpr const char* kBlockTreeUserClass = "自定义板块";
constexpr const char* kBlockTreeCaption = "信息提示";

void TellBlockTreeUser(CWnd* owner, const std::string& text, UINT icon) {
  MessageBox(owner, text, kBlockTreeCaption, MB_OK | icon);
}

}  // namespace

CBlockTree::CBlockTree() : m_strDefaultClass(GetProfileString("GroupSet", "DefaultClass", kBlockTreeUserClass)) {
  OnMessage(UM_BLOCKTREE_EDIT_ERROR, [this](WPARAM code, LPARAM) {
    OnEditError(static_cast<int>(code));
    return LRESULT(0);
  });
}

// Tests characters alone: "a/b" fails, but an empty name passes, so callers check for that
// themselves.
bool CBlockTree::IsValidName(const std::string& name) { return name.find_first_of("\\/:*?\"<>|") == std::string::npos; }

// Changes the member and the profile together, so the next tree constructed starts with the same
// class.
void CBlockTree::SetDefaultClass(const std::string& name) {
  m_strDefaultClass = name;
  WriteProfileString("GroupSet", "DefaultClass", name);
}

void CBlockTree::Fill() {
  // Rebuilding moves the selection about; with the flag down OnSelChanged posts nothing to the
  // parent meanwhile.
  m_bNotify = 0;
  DeleteAllItems();
  std::vector<std::string> classes;
  ListBoardClasses(classes);
  for (const std::string& c : classes) {
    const bool system = IsSystemBoardClass(c) != 0;
    if ((!m_bShowUserClasses && !system) || (!m_bShowSystemClasses && system)) continue;
    AddClassNode(c);
  }
  m_bNotify = 1;
  // A default class missing from the store is created on the spot, so that SelectClass below has a
  // class to look for.
  if (!BoardClassExists(m_strDefaultClass)) {
    CreateBoardClass(m_strDefaultClass);
    AddClassNode(m_strDefaultClass);
    RefillClass(m_strDefaultClass);
  }
  SelectClass(m_strDefaultClass);
}

// Looks at root items only, so a block with the same text as a class is not found by mistake.
HTREEITEM CBlockTree::FindClassNode(const std::string& className) const {
  for (HTREEITEM i = GetRootItem(); i != nullptr; i = GetNextSiblingItem(i))
    if (GetItemText(i) == className) return i;
  return nullptr;
}

HTREEITEM CBlockTree::AddClassNode(const std::string& className) {
  const UINT mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  const HTREEITEM node = InsertItem(mask, className, kClassImage, kClassImage, 0, 0, kClassData, TVI_ROOT,
                                    className == kBlockTreeSystemClass ? TVI_FIRST : TVI_LAST);
  if (node == nullptr || !m_bShowBlocks) return node;
  // With a filter set, a class without a matching block is taken out again and null is returned.
  // Without a filter an empty class stays.
  if (!FillBlocks(node) && m_nFilterId != 0) {
    DeleteItem(node);
    return nullptr;
  }
  return node;
}

// Appends without clearing; RefillClass removes the old children first. The result says whether
// any block was inserted, which AddClassNode uses to drop empty classes under a filter.
BOOL CBlockTree::FillBlocks(HTREEITEM classNode) {
  if (classNode == nullptr) return TRUE;
  const std::string className = GetItemText(classNode);
  std::vector<std::string> blocks;
  ListBoards(className, blocks);
  BOOL inserted = FALSE;
  for (const std::string& b : blocks) {
    // These two blocks are left out of the user class only; in another class they are listed.
    if (className == kBlockTreeUserClass && (b == "常用指数" || b == "重点指数")) continue;
    if (m_nFilterId != 0 && !BoardContains(className, b, m_nFilterId)) continue;
    InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, b, kBlockImage, kBlockImage, 0, 0, kBlockData,
               classNode, TVI_LAST);
    inserted = TRUE;
  }
  return inserted;
}

HTREEITEM CBlockTree::RefillClass(const std::string& className) {
  const HTREEITEM node = FindClassNode(className);
  if (node == nullptr) return nullptr;
  // Deleting a selected child makes the control select something else, which the parent should not
  // hear of.
  m_bNotify = 0;
  while (HTREEITEM child = GetChildItem(node)) DeleteItem(child);
  m_bNotify = 1;
  FillBlocks(node);
  SelectOnly(node);
  return node;
}

// Returns null for an unknown class and then leaves the selection alone.
HTREEITEM CBlockTree::SelectClass(const std::string& className) {
  const HTREEITEM node = FindClassNode(className);
  if (node != nullptr) {
    Expand(node, TVE_EXPAND);
    SelectOnly(node);
  }
  return node;
}

void CBlockTree::SelectBlock(const std::string& className, const std::string& blockName) {
  const HTREEITEM node = FindClassNode(className);
  HTREEITEM block = nullptr;
  if (node != nullptr) {
    Expand(node, TVE_EXPAND);
    for (HTREEITEM c = GetChildItem(node); c != nullptr && block == nullptr; c = GetNextSiblingItem(c))
      if (GetItemText(c) == blockName) block = c;
  }
  // When the class or block is not found this passes null, which drops the extra selections but
  // leaves the caret where it is.
  SelectOnly(block);
}

void CBlockTree::AddClass() {
  std::string name = "新建板块类";
  // Counts up from 2 to the first free name: with the plain name and "(2)" taken, the new class is
  // offered as "(3)".
  for (int n = 2; BoardClassExists(name); ++n) name = fmt::format("新建板块类({})", n);
  const HTREEITEM node = InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, name, kClassImage,
                                    kClassImage, 0, 0, kClassData, TVI_ROOT, TVI_LAST);
  // The edit state must be set before EditLabel, because the control sends TVN_BEGINLABELEDIT from
  // inside it, and OnBeginLabelEdit would take an edit with nothing pending for a rename. The
  // class is so far only a tree item; CommitNewClass puts it into the store.
  m_hEditItem = node;
  m_nPendingEdit = 1;
  EditLabel(node);
}

BOOL CBlockTree::AddBlock(const std::string& className, const std::string& blockName) {
  HTREEITEM classNode = nullptr;
  if (className.empty()) {
    if (GetSelectedCount() != 1) {
      TellBlockTreeUser(this, "请确定要增加的板块所在的板块类！", MB_ICONINFORMATION);
      return FALSE;
    }
    const HTREEITEM caret = GetSelectedItem();
    // With a block as the caret, the new block becomes its sibling.
    classNode = IsBlock(caret) ? GetParentItem(caret) : caret;
  } else {
    classNode = FindClassNode(className);
    // A named class is created when it is missing from the tree or the store, so callers need not
    // prepare it.
    if (classNode == nullptr || !BoardClassExists(className)) {
      CreateBoardClass(className);
      classNode = AddClassNode(className);
    }
  }
  if (classNode == nullptr) return FALSE;
  const std::string cls = GetItemText(classNode);
  if (IsSystemBoardClass(cls)) {
    TellBlockTreeUser(this, "不能修改系统板块类!", MB_ICONINFORMATION);
    return FALSE;
  }
  Expand(classNode, TVE_EXPAND);
  std::string name = blockName.empty() ? "新建板块" : blockName;
  // A taken name gives way to the generic numbered one: if "X" exists, the label opens with
  // "新建板块(2)", not "X(2)".
  for (int n = 2; BoardExists(cls, name); ++n) name = fmt::format("新建板块({})", n);
  const HTREEITEM node = InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, name, kBlockImage,
                                    kBlockImage, 0, 0, kBlockData, classNode, TVI_LAST);
  m_hEditItem = node;
  // Selected before the edit becomes pending, since OnSelChanged ignores changes during an edit
  // and the parent would not hear of the new caret.
  SelectOnly(node);
  m_nPendingEdit = 1;
  EditLabel(node);
  return TRUE;
}

BOOL CBlockTree::RenameSelected() {
  if (GetSelectedCount() != 1) {
    TellBlockTreeUser(this, "请确定要重命名的板块或板块类！", MB_ICONINFORMATION);
    return FALSE;
  }
  m_hEditItem = GetSelectedItem();
  // Kept for the store's rename call and for putting the label back after a cancel or failure.
  m_strOldName = GetItemText(m_hEditItem);
  const bool system = IsBlock(m_hEditItem) ? GetItemText(GetParentItem(m_hEditItem)) == kBlockTreeSystemClass
                                           : m_strOldName == kBlockTreeSystemClass;
  if (system) {
    TellBlockTreeUser(this, "不能修改系统板块类！", MB_ICONINFORMATION);
    return FALSE;
  }
  m_nPendingEdit = 2;
  EditLabel(m_hEditItem);
  return TRUE;
}

BOOL CBlockTree::DeleteSelected() {
  if (GetFirstSelectedItem() == nullptr) return FALSE;
  if (MessageBox(this, "是否删除所选板块类或板块?", kBlockTreeCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  HTREEITEM item = GetFirstSelectedItem();
  while (item != nullptr) {
    // Fetched before the deletion, because a deleted item's handle cannot be used to continue the
    // walk.
    HTREEITEM next = GetNextSelectedItem(item);
    const bool block = IsBlock(item);
    const std::string name = GetItemText(item);
    const std::string cls = block ? GetItemText(GetParentItem(item)) : name;
    // Ends the whole command, not just this item; what was deleted earlier in the walk stays
    // deleted.
    if (cls == kBlockTreeSystemClass) {
      TellBlockTreeUser(this, "不能删除系统板块类!", MB_ICONINFORMATION);
      return FALSE;
    }
    if (!block) {
      // Selected blocks of this class vanish with its node, so next has to move past them before
      // DeleteItem, or it would be a dead handle.
      if (DeleteBoardClass(cls)) {
        // Its blocks went with it.
        while (next != nullptr && GetParentItem(next) == item) next = GetNextSelectedItem(next);
        DeleteItem(item);
        // The default class must name an existing class, so it falls back to the user class.
        if (cls == m_strDefaultClass) SetDefaultClass(kBlockTreeUserClass);
      }
    } else if (DeleteBoard(cls, name)) {
      DeleteItem(item);
    }
    item = next;
  }
  return TRUE;
}

// Returns 1 when no edit was open. Otherwise the control ends the edit keeping the text, which
// runs OnEndLabelEdit, and 0 is returned whether or not the name was accepted.
int CBlockTree::EndPendingEdit() {
  if (m_nPendingEdit == 0) return 1;
  EndEditLabelNow(FALSE);
  return 0;
}

BOOL CBlockTree::CancelPendingEdit() {
  if (m_nPendingEdit == 0) return FALSE;
  const int pending = m_nPendingEdit;
  const HTREEITEM item = m_hEditItem;
  // Cleared before the control is told to cancel: its end notification carries null text and calls
  // this method again, and that inner call must return at once.
  m_nPendingEdit = 0;
  m_hEditItem = nullptr;
  EndEditLabelNow(TRUE);
  if (HasItem(item)) {
    // A new item was never stored and is removed; a renamed one gets its old label back.
    if (pending == 1) DeleteItem(item);
    else SetItemText(item, m_strOldName);
  }
  return TRUE;
}

BOOL CBlockTree::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (message == WM_NOTIFY && hdr != nullptr) {
    if (hdr->code == TVN_BEGINLABELEDIT) {
      OnBeginLabelEdit(reinterpret_cast<NMTVDISPINFO*>(lParam)->item.hItem);
      *result = 0;
      return TRUE;
    }
    if (hdr->code == TVN_ENDLABELEDIT) {
      // Null text means the user cancelled. Otherwise the zero result keeps the control from
      // setting the label, as OnEndLabelEdit does that itself.
      if (reinterpret_cast<NMTVDISPINFO*>(lParam)->item.pszText == nullptr) CancelPendingEdit();
      else OnEndLabelEdit();
      *result = 0;
      return TRUE;
    }
    if (hdr->code == TVN_SELCHANGED) {
      OnSelChanged(*reinterpret_cast<NMTREEVIEW*>(lParam));
      *result = 0;
      return TRUE;
    }
  }
  return CTreeMulti::OnChildNotify(message, wParam, lParam, result);
}

void CBlockTree::OnBeginLabelEdit(HTREEITEM item) {
  // On a retry the label already shows the rejected text. Renaming "A" to "B/C" and cancelling the
  // retry must restore "A", so m_strOldName is not read again.
  if (m_nPendingEdit != 0) return;
  // The control started the edit itself: a rename.
  m_nPendingEdit = 2;
  m_strOldName = GetItemText(item);
  m_hEditItem = item;
}

void CBlockTree::OnEndLabelEdit() {
  if (m_nPendingEdit == 0) return;
  if (!HasItem(m_hEditItem)) {
    m_nPendingEdit = 0;
    return;
  }
  // The edit box still exists during the end notification and holds the typed text, while the item
  // still has its former label.
  const std::string name = GetEditControl() != nullptr ? GetEditControl()->GetWindowText() : GetItemText(m_hEditItem);
  SetItemText(m_hEditItem, name);
  // The error returns leave m_nPendingEdit set, so the reopened label goes on with the same new
  // item or rename.
  if (name.empty()) return PostEditError(kNoName);
  if (!IsValidName(name)) return PostEditError(kBadChar);
  if (m_nPendingEdit == 1) {
    if (IsBlock(m_hEditItem)) CommitNewBlock();
    else CommitNewClass();
    return;
  }
  // An unchanged name must leave before the commit methods, whose existence check would find the
  // item itself and report it as taken.
  if (name == m_strOldName) return FinishEdit(0);
  if (IsBlock(m_hEditItem)) CommitBlockRename(name);
  else CommitClassRename(name);
}

void CBlockTree::CommitNewBlock() {
  const std::string cls = GetItemText(GetParentItem(m_hEditItem));
  const std::string name = GetItemText(m_hEditItem);
  if (BoardExists(cls, name)) return PostEditError(kBlockTaken);
  if (!CreateBoard(cls, name)) {
    // The tree shows no block that is not on disk.
    DeleteItem(m_hEditItem);
    m_hEditItem = nullptr;
    PostEditError(kBlockNotCreated);
    // The item is gone, so the edit is closed here; the error posted before it is only reported,
    // not retried.
    return FinishEdit(0);
  }
  FinishEdit(1);
}

void CBlockTree::CommitNewClass() {
  const std::string name = GetItemText(m_hEditItem);
  // Selected while the edit is still pending, so OnSelChanged posts nothing for it.
  SelectOnly(m_hEditItem);
  if (BoardClassExists(name)) return PostEditError(kClassTaken);
  if (!CreateBoardClass(name)) {
    DeleteItem(m_hEditItem);
    m_hEditItem = nullptr;
    PostEditError(kClassNotCreated);
  }
  FinishEdit(0);
}

void CBlockTree::CommitBlockRename(const std::string& name) {
  const std::string cls = GetItemText(GetParentItem(m_hEditItem));
  if (BoardExists(cls, name)) return PostEditError(kBlockTaken);
  // If the store refuses, the label returns to the old name so that tree and store agree.
  if (!RenameBoard(cls, m_strOldName, name)) SetItemText(m_hEditItem, m_strOldName);
  FinishEdit(0);
}

void CBlockTree::CommitClassRename(const std::string& name) {
  if (BoardClassExists(name)) return PostEditError(kClassTaken);
  if (RenameBoardClass(m_strOldName, name)) {
    // The default class follows its rename; otherwise the next Fill would create the old name
    // anew.
    if (m_strOldName == m_strDefaultClass) SetDefaultClass(name);
  } else {
    SetItemText(m_hEditItem, m_strOldName);
  }
  FinishEdit(0);
}

// Posting lets the control finish its end-of-edit notification before the parent reacts, for
// instance by refilling the tree. The parameter is 1 only from CommitNewBlock's success.
void CBlockTree::FinishEdit(WPARAM createdBlock) {
  m_nPendingEdit = 0;
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_BLOCKTREE_EDIT_DONE, createdBlock);
}

// Posted to the tree itself, so that the message box and a new EditLabel run after the control has
// closed the current edit.
void CBlockTree::PostEditError(int code) { PostMessage(UM_BLOCKTREE_EDIT_ERROR, static_cast<WPARAM>(code)); }

// Codes 0 to 3 concern the name and reopen the label; 4 and 5 are only reported. The item is
// checked again after the box, since messages handled while it was open may have removed it.
void CBlockTree::OnEditError(int code) {
  std::string text;
  switch (code) {
    case kNoName: text = "请输入名称！"; break;
    case kBadChar: text = "名称不能包括以下字符\n\t\\ / : * ? \" < > |"; break;
    case kClassTaken: text = "该板块类已存在！"; break;
    case kBlockTaken: text = "该板块已存在！"; break;
    case kClassNotCreated: text = "创建板块类失败！"; break;
    case kBlockNotCreated: text = "创建板块失败！"; break;
    default: return;
  }
  MessageBox(this, text, kBlockTreeCaption, MB_OK | MB_ICONERROR);
  // The user corrects the name in place.
  if (code <= kBlockTaken && m_nPendingEdit != 0 && HasItem(m_hEditItem)) EditLabel(m_hEditItem);
}

void CBlockTree::OnSelChanged(const NMTREEVIEW& nm) {
  if (!m_bNotify || m_nPendingEdit != 0) return;
  const HTREEITEM now = nm.itemNew.hItem;
  // A deselected block is not reported, whereas a deselected class goes on and posts a null item.
  if (now == nullptr && nm.itemOld.lParam == static_cast<LPARAM>(kBlockData)) return;
  // A class is selected alone, and a block beside a class alone too. The new item keeps its
  // selection also when it is not the caret yet (a Ctrl-click selects before it moves the caret).
  if (now != nullptr && !IsBlock(now)) {
    SelectOnly(now);
  } else if (now != nullptr) {
    // Several blocks may stay selected together; one selected class among them is enough to reduce
    // the selection to the new block.
    for (HTREEITEM i = GetFirstSelectedItem(); i != nullptr; i = GetNextSelectedItem(i)) {
      if (!IsBlock(i)) {
        SelectOnly(now);
        break;
      }
    }
  }
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_BLOCKTREE_SELCHANGE, reinterpret_cast<WPARAM>(now));
}

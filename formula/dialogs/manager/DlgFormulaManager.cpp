/*
 * Manages the formula library through a tabbed tree and a column of buttons. Each button handler
 * works from the selected item: the item data gives its kind, and from that the handler either
 * changes the library itself or posts a command to the tree. Changes made here go into the library
 * under its lock and then into the tree. In the grouped view a formula can also be dragged to
 * another group of its class, from PreTranslateMessage through BeginDrag and OnMouseMove to
 * EndDrag.
 */
#include "formula/dialogs/manager/DlgFormulaManager.h"

#include <cstdlib>

#include "formula/ImportedFormulas.h"
#include "formula/IndLibrary.h"
#include "formula/dialogs/editor/DlgFormulaEdit.h"
#include "formula/dialogs/editor/DlgFormulaPassword.h"
#include "formula/dialogs/exchange/DlgFormulaExport.h"
#include "formula/dialogs/exchange/DlgFormulaImport.h"
#include "formula/dialogs/manager/DropCursors.h"
#include "formula/dialogs/tree/FormulaTreeTabs.h"
#include "panels/base/BlockWnd.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// A new formula goes into this group when the selection names no group of its own.
constexpr const char* kOtherGroup = "其他";
// View numbers equal tab positions, since OnNotify passes the selected tab straight to Fill.
constexpr int kGroupedView = 0;
constexpr int kUserView = 3;

// The kind sits in the lowest four decimal digits: 30215 gives 215. Compare kinds only after this
// reduction.
UINT_PTR Kind(UINT_PTR data) { return data % 10000; }

}  // namespace

CDlgFormulaManager::CDlgFormulaManager(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("公式编辑")
      .Size(312, 209)
      .Control(L::At(7, 7, 238, 14),
               [this](CDialog& d, const CRect& r) { return m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kTabs); })
      .Control(L::At(7, 21, 238, 181),
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      r, &d, kTree);
               })
      .Button(kNew, "新建", L::At(254, 21, 50, 14), WS_TABSTOP)
      .Button(kModify, "修改", L::At(254, 39, 50, 14), WS_TABSTOP)
      .Button(kDelete, "删除", L::At(254, 57, 50, 14), WS_TABSTOP)
      .Button(kCommon, "常用", L::At(254, 75, 50, 14), WS_TABSTOP)
      .Button(kSystem, "系统", L::At(254, 93, 50, 14), WS_TABSTOP)
      .Button(kExport, "输出", L::At(254, 125, 50, 14), WS_TABSTOP)
      .Button(kImport, "引入", L::At(254, 143, 50, 14), WS_TABSTOP)
      .Button(IDOK, "退出", L::At(254, 188, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP);
  OnCommandId(kNew, [this] { OnNew(); });
  OnCommandId(kModify, [this] { OnModify(); });
  OnCommandId(kDelete, [this] { OnDelete(); });
  OnCommandId(kCommon, [this] { OnCommon(); });
  OnCommandId(kSystem, [this] { OnSystem(); });
  OnCommandId(kExport, [this] { OnExport(); });
  OnCommandId(kImport, [this] { OnImport(); });
}

BOOL CDlgFormulaManager::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  CWnd* system = GetDlgItem(kSystem);
  // m_bSystemUsers is read once here, so it must be set before the dialog opens.
  system->ShowWindow(m_bSystemUsers != 0 ? SW_SHOW : SW_HIDE);
  system->EnableWindow(m_bSystemUsers != 0);
  AddFormulaTreeTabs(m_tabs);
  // Owner and class mask are in place before Fill builds the first view.
  m_tree.m_pOwner = this;
  m_tree.m_nClassMask = 0xFF;
  m_tree.Fill(kGroupedView);
  m_hDropCursor = FormulaDropCursor(true);
  m_hNoDropCursor = FormulaDropCursor(false);
  UpdateButtons(nullptr);
  m_tree.SetFocus();
  // FALSE keeps the focus set on the tree; TRUE would let the dialog move it to its first control.
  return FALSE;
}

// Gives the library index of a formula that may be edited or deleted, or -1 for no item, an item
// that is no formula, one missing from the library, or a registered one (number at or above
// kFirstRegisteredNumber).
int CDlgFormulaManager::UnlockedFormula(HTREEITEM item) const {
  if (item == nullptr || !IsFormulaItem(m_tree.GetItemData(item))) return -1;
  const int index = m_tree.GetItemFormula(item);
  if (index < 0 || IndLibrary().m_arrInd.GetAt(index).m_nIndID >= kFirstRegisteredNumber) return -1;
  return index;
}

void CDlgFormulaManager::UpdateButtons(HTREEITEM item) {
  // No selection is treated as a class node, which disables all three buttons set below.
  const UINT_PTR kind = item != nullptr ? Kind(m_tree.GetItemData(item)) : kTreeClassNode;
  const bool node = item == nullptr || kind == kTreeClassNode || kind == kTreeGroupNode;
  const bool other = kind == kTreeCombined || kind == kTreePattern;
  const bool changeable = !node && (UnlockedFormula(item) >= 0 || other);
  GetDlgItem(kModify)->EnableWindow(changeable);
  GetDlgItem(kDelete)->EnableWindow(changeable);
  // Registered formulas can still be marked as common, so this button does not depend on
  // UnlockedFormula.
  GetDlgItem(kCommon)->EnableWindow(!node && !other);
}

void CDlgFormulaManager::PostTreeCommand(UINT command, HTREEITEM item) {
  // The item must be stored before the command is posted. The tree then runs the command after the
  // present handler has returned.
  m_tree.m_hCommandItem = item;
  m_tree.PostMessage(WM_COMMAND, command, 0);
}

// Works out class and group from the selection, then opens the editor for a new formula. Combined
// and pattern entries go to the tree's own commands instead.
void CDlgFormulaManager::OnNew() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item == nullptr) return;
  const UINT_PTR kind = Kind(m_tree.GetItemData(item));
  const std::string text = m_tree.GetItemText(item);
  // The nodes of classes 4 and 5 are recognised by their caption, so these comparisons depend on
  // Class2Name giving the very text the tree shows.
  if ((kind == kTreeClassNode && text == CQRIndBase::Class2Name(4)) || kind == kTreeCombined)
    return PostTreeCommand(kCmdNewCombined, item);
  if ((kind == kTreeClassNode && text == CQRIndBase::Class2Name(5)) || kind == kTreePattern)
    return PostTreeCommand(kCmdNewPattern, item);
  HTREEITEM classNode = nullptr;
  std::string groupName = kOtherGroup;
  if (kind == kTreeGroupNode) {
    classNode = m_tree.GetParentItem(item);
    groupName = text;
  } else if (kind == kTreeClassNode) {
    // A class node supplies only the class, so the group stays the default one.
    classNode = item;
  } else if (m_tree.m_bGrouped != 0) {
    // In a grouped tree a formula lies two levels below its class: the parent gives the group and
    // the grandparent the class.
    const HTREEITEM groupNode = m_tree.GetParentItem(item);
    if (groupNode == nullptr) return;
    classNode = m_tree.GetParentItem(groupNode);
    groupName = m_tree.GetItemText(groupNode);
  } else {
    // Without group nodes the parent is already the class, and the default group applies.
    classNode = m_tree.GetParentItem(item);
  }
  if (classNode == nullptr) return;
  CQRIndGroup group;
  group.m_nClass = static_cast<int16_t>(m_tree.GetItemClass(classNode));
  group.m_strName = groupName;
  CIndLibrary& library = IndLibrary();
  // The group must exist in the library for this class; otherwise no editor opens.
  if (library.m_arrGroup.Find(group) < 0) return;
  CDlgFormulaEdit editor(this);
  editor.m_strClassCaption = m_tree.GetItemText(classNode);
  editor.m_formula.m_group = group;
  editor.m_formula.SetIndID(kUserFormulaNumber, "");
  if (editor.DoModal() != IDOK) return;
  {
    // The lock is taken only for the insertion, not while the editor is open, so other users of
    // the lock need not wait for the user.
    std::lock_guard lock(library.Lock());
    library.m_arrInd.InsertSorted(editor.m_formula);
  }
  m_tree.m_indCurrent = editor.m_formula;
  // The library comes first, so the new item has a formula behind it as soon as it appears.
  m_tree.InsertFormula(editor.m_formula);
}

void CDlgFormulaManager::OnModify() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item == nullptr) return;
  const UINT_PTR kind = Kind(m_tree.GetItemData(item));
  if (kind == kTreeCombined) return PostTreeCommand(kCmdEditCombined, item);
  if (kind == kTreePattern) return PostTreeCommand(kCmdEditPattern, item);
  // A registered or missing formula gives -1 and ends here, even when the call comes from a double
  // click instead of the disabled button.
  const int index = UnlockedFormula(item);
  if (index < 0) return;
  m_tree.m_indCurrent = IndLibrary().m_arrInd.GetAt(index);
  PostTreeCommand(kCmdEditFormula, item);
}

void CDlgFormulaManager::OnDelete() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item == nullptr) return;
  const UINT_PTR kind = Kind(m_tree.GetItemData(item));
  if (kind == kTreeCombined) return PostTreeCommand(kCmdDeleteCombined, item);
  if (kind == kTreePattern) return PostTreeCommand(kCmdDeletePattern, item);
  const int index = UnlockedFormula(item);
  // The question appears only for a formula that may be deleted, and No and Cancel both keep it.
  if (index < 0 || MessageBox("是否真的删除该指标？", "", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
  CIndLibrary& library = IndLibrary();
  {
    std::lock_guard lock(library.Lock());
    library.m_arrInd.RemoveAt(index);
  }
  m_tree.DeleteItem(item);
}

void CDlgFormulaManager::OnCommon() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item == nullptr || !IsFormulaItem(m_tree.GetItemData(item))) return;
  // GetItemFormula is used directly, without the registration test that editing and deleting
  // apply.
  const int index = m_tree.GetItemFormula(item);
  if (index < 0) return;
  m_tree.m_indCurrent = IndLibrary().m_arrInd.GetAt(index);
  PostTreeCommand(kCmdToggleCommon, item);
}

void CDlgFormulaManager::OnSystem() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item == nullptr || !IsFormulaItem(m_tree.GetItemData(item))) return;
  const int index = m_tree.GetItemFormula(item);
  if (index < 0) return;
  CIndLibrary& library = IndLibrary();
  CStockInd& formula = library.m_arrInd.GetAt(index);
  // Only numbers 1 and 2 trade places: 1 becomes 2 and 2 becomes 1. A formula with another number
  // keeps it, and its item is merely refreshed.
  if (formula.m_nIndID == 1 || formula.m_nIndID == 2) {
    std::lock_guard lock(library.Lock());
    formula.SetIndID(formula.m_nIndID == 1 ? 2 : 1, "");
  }
  // A formula that has just become number 1 no longer belongs in the user view, so its item goes
  // instead of being refreshed.
  if (formula.m_nIndID == 1 && m_tabs.GetCurSel() == kUserView) {
    m_tree.DeleteItem(item);
    return;
  }
  m_tree.SetItemText(item, formula.GetText());
  // The item data is derived from the formula, so it is renewed along with the text after the
  // number changes.
  m_tree.SetItemData(item, static_cast<UINT_PTR>(formula.Ind2Param()));
  UpdateButtons(item);
}

void CDlgFormulaManager::OnExport() {
  CDlgFormulaExport dialog(this);
  dialog.DoModal();
}

void CDlgFormulaManager::OnImport() {
  CFileDialog open(TRUE, "*.DAF", GetProfileString("IndIn", "File", DefaultFormulaFile()).c_str(),
                   OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFormulaFileFilter, this);
  if (open.DoModal() != IDOK) return;
  const std::string path = open.GetPathName();
  WriteProfileString("IndIn", "File", path);
  CIndLibrary file;
  LoadImportedFormulas(path, file);
  // The file's password is checked before any of its formulas are listed; a refused or cancelled
  // entry ends the import.
  if (!file.m_strPassword.empty() && !AskFormulaPassword(this, "输入密码", "该文件已加密!", file.m_strPassword)) return;
  if (file.m_arrInd.GetSize() == 0) return;
  CDlgFormulaImport chooser(this);
  // The chooser receives all formulas of the file and holds only the ticked ones after IDOK.
  chooser.m_arrInd = file.m_arrInd;
  if (chooser.DoModal() != IDOK) return;
  CIndLibrary& library = IndLibrary();
  for (int i = 0; i < chooser.m_arrInd.GetSize(); ++i) {
    const CStockInd& formula = chooser.m_arrInd.GetAt(i);
    const int existing = library.m_arrInd.Find(formula);
    if (existing >= 0) {
      // With overwriting refused, the library's formula stays and the loop goes on with the next
      // one.
      if (chooser.m_bOverwrite == 0) continue;
      // The tree item is looked up through the old library entry, so this must happen before
      // RemoveAt.
      if (HTREEITEM old = m_tree.FindFormulaItem(library.m_arrInd.GetAt(existing))) m_tree.DeleteItem(old);
      // This lock ends with the enclosing block, before the next one is taken.
      std::lock_guard lock(library.Lock());
      library.m_arrInd.RemoveAt(existing);
    }
    // A group the library lacks is added to library and tree first, so the formula inserted below
    // finds its group in both.
    if (library.m_arrGroup.Find(formula.m_group) < 0) {
      {
        std::lock_guard lock(library.Lock());
        library.m_arrGroup.InsertSorted(formula.m_group);
      }
      m_tree.InsertGroup(formula.m_group);
    }
    {
      std::lock_guard lock(library.Lock());
      // By now an old formula of the same key has been removed, so the insertion replaces it.
      library.m_arrInd.InsertSorted(formula);
    }
    m_tree.InsertFormula(formula);
  }
}

BOOL CDlgFormulaManager::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    // Refilling the tree drops the old selection, so the buttons return to their state for no
    // item.
    UpdateButtons(nullptr);
    m_tree.Fill(m_tabs.GetCurSel());
    return TRUE;
  }
  if (hdr->idFrom == kTree && hdr->code == TVN_SELCHANGED) {
    UpdateButtons(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
    return TRUE;
  }
  if (hdr->idFrom == kTree && hdr->code == NM_DBLCLK) {
    const HTREEITEM item = m_tree.GetSelectedItem();
    const UINT_PTR data = item != nullptr ? m_tree.GetItemData(item) : 0;
    // Double clicks on class and group nodes open no editor.
    if (item != nullptr && (IsFormulaItem(data) || Kind(data) == kTreeCombined || Kind(data) == kTreePattern)) OnModify();
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

// A press on a formula of the grouped view, then a move past the drag distance, begins a drag.
BOOL CDlgFormulaManager::PreTranslateMessage(MSG* msg) {
  // Sees the tree's mouse messages before the tree does. Their coordinates belong to the tree's
  // client area, which is what HitTest expects.
  if (!m_bDragging && m_tree.GetSafeHwnd() != nullptr && msg->hwnd == m_tree.m_hWnd) {
    const CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    if (msg->message == WM_LBUTTONDOWN) {
      UINT flags = 0;
      const HTREEITEM item = m_tree.HitTest(point, &flags);
      // Only a press on text or icon can start a drag; one on the expand button cannot.
      const bool onLabel = (flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)) != 0;
      m_hPressItem = m_tabs.GetCurSel() == kGroupedView && onLabel && item != nullptr &&
                             IsFormulaItem(m_tree.GetItemData(item))
                         ? item
                         : nullptr;
      m_ptPress = point;
    } else if (msg->message == WM_LBUTTONUP) {
      // A release before the drag distance is reached makes the press an ordinary click.
      m_hPressItem = nullptr;
    } else if (msg->message == WM_MOUSEMOVE && m_hPressItem != nullptr && (msg->wParam & MK_LBUTTON) != 0) {
      // The distance is at least 3 pixels and must be exceeded: with a system value of 4, the
      // fifth pixel in either direction starts the drag.
      const int distance = std::max(GetSystemMetrics(SM_CXDRAG), 3);
      if (std::abs(point.x - m_ptPress.x) > distance || std::abs(point.y - m_ptPress.y) > distance) {
        const HTREEITEM item = m_hPressItem;
        // Cleared first, so one press starts at most one drag.
        m_hPressItem = nullptr;
        if (m_tree.HasItem(item)) BeginDrag(item);
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void CDlgFormulaManager::BeginDrag(HTREEITEM item) {
  if (m_tabs.GetCurSel() != kGroupedView || item == nullptr || !IsFormulaItem(m_tree.GetItemData(item))) return;
  m_tree.SelectItem(item);
  m_hDragItem = item;
  // The source group is remembered because IsDropTarget compares every possible target with it.
  m_hDragGroup = m_tree.GetParentItem(item);
  m_hDropTarget = nullptr;
  m_bDragging = true;
  g_bMouseCapture = TRUE;
  // With the capture set, moves and the release reach this dialog even when the pointer is over
  // the tree or outside the window.
  SetCapture();
  ::SetCursor(m_hNoDropCursor);
}

// Accepts only another group node under the same class node. From group A of class 0, group B of
// class 0 is a target; a group of class 1, a formula or A itself is not.
bool CDlgFormulaManager::IsDropTarget(HTREEITEM item) const {
  if (item == nullptr || item == m_hDragGroup || m_hDragGroup == nullptr) return false;
  if (Kind(m_tree.GetItemData(item)) != kTreeGroupNode) return false;
  return m_tree.GetParentItem(item) == m_tree.GetParentItem(m_hDragGroup);
}

void CDlgFormulaManager::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bDragging) {
    CDialog::OnMouseMove(flags, point);
    return;
  }
  // The captured point is in dialog coordinates and goes through screen coordinates into those of
  // the tree.
  CPoint at = point;
  ClientToScreen(&at);
  m_tree.ScreenToClient(&at);
  const HTREEITEM hit = m_tree.HitTest(at);
  if (IsDropTarget(hit)) {
    // Selecting only when the target changes avoids repeating the selection at each mouse move.
    if (hit != m_hDropTarget) m_tree.SelectItem(hit);
    m_hDropTarget = hit;
    ::SetCursor(m_hDropCursor);
  } else {
    // Leaving a valid group forgets it, so a release elsewhere moves nothing.
    m_hDropTarget = nullptr;
    ::SetCursor(m_hNoDropCursor);
  }
}

void CDlgFormulaManager::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_bDragging) {
    CDialog::OnLButtonUp(flags, point);
    return;
  }
  EndDrag(true);
}

// Ends the drag in every case and moves the formula only when drop is true and a valid target was
// under the pointer.
void CDlgFormulaManager::EndDrag(bool drop) {
  // Cleared before ReleaseCapture, so messages sent by that call find no drag in progress.
  m_bDragging = false;
  ReleaseCapture();
  g_bMouseCapture = FALSE;
  ::SetCursor(LoadStandardCursor(IDC_ARROW));
  // The handles are taken into locals and the members reset, so each early return below leaves no
  // drag state in them.
  const HTREEITEM target = m_hDropTarget, item = m_hDragItem;
  m_hDropTarget = m_hDragItem = nullptr;
  if (!drop || target == nullptr || target == m_hDragGroup || !m_tree.HasItem(item) || !m_tree.HasItem(target)) return;
  CQRIndGroup group;
  group.m_nClass = static_cast<int16_t>(m_tree.GetItemClass(m_tree.GetParentItem(target)));
  group.m_strName = m_tree.GetItemText(target);
  CIndLibrary& library = IndLibrary();
  const int index = m_tree.GetItemFormula(item);
  // Both formula and target group must still be in the library, or the tree and the library stay
  // as they are.
  if (index < 0 || library.m_arrGroup.Find(group) < 0) return;
  CStockInd& formula = library.m_arrInd.GetAt(index);
  {
    std::lock_guard lock(library.Lock());
    // Only the group changes; the formula keeps its place in m_arrInd, so the reference remains
    // valid for the tree update.
    formula.m_group = group;
  }
  // The old item is removed before InsertFormula adds one under the new group; otherwise the
  // formula would be listed twice.
  m_tree.DeleteItem(item);
  m_tree.m_indCurrent = formula;
  m_tree.InsertFormula(formula);
}

/*
 * Builds a tree control from the formula library and the pattern list, colours its items and opens
 * the context menu that starts the edits. Fill creates the class nodes first, then groups, then
 * formulas, combined conditions and patterns, because each insert looks for a parent that must
 * already exist. An item's kind is read back from its item data, and a formula's library index
 * from that data plus the item's text. A right click records its target in m_hCommandItem or
 * m_indCurrent, and the chosen command then travels as WM_COMMAND to the handler bound in the
 * constructor.
 */
#include "formula/dialogs/tree/FormulaTree.h"

#include <algorithm>
#include <vector>

#include "formula/IndLibrary.h"
#include "formula/condition/IndConditionGroup.h"
#include "formula/match/MatchPatternList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"

namespace {

constexpr const char* kDescribeSeparator = "\r\n-\n\r";
constexpr COLORREF kSystemFormulaColor = 0x0000FF;  // red
constexpr COLORREF kUserFormulaColor = 0xFF0000;    // blue
constexpr COLORREF kNodeColor = 0x800000;           // navy
constexpr COLORREF kWhite = 0xFFFFFF;
// The top byte is set, which no 0x00BBGGRR colour has, so this marker cannot collide with a real
// one. OnChildNotify tests for it and does not draw with it.
constexpr COLORREF kDefaultColor = 0xFF000000;  // the tree's own colours
constexpr int kCombinedClass = 4;
constexpr int kPatternClass = 5;

// The result always indexes m_hClassNodes: a class outside 0 to 4 is filed under class 0. Index 5
// is the node of the patterns and takes no formulas.
int ClassOfFormula(const CQRIndBase& formula) {
  const int cls = formula.m_group.m_nClass;
  return cls >= 0 && cls <= 4 ? cls : 0;
}

}  // namespace

CFormulaTree::CFormulaTree() {
  OnCommandId(kCmdEditFormula, [this] { OnEditFormula(); });
  OnCommandId(kCmdFormulaUsage, [this] { OnFormulaUsage(); });
  OnCommandId(kCmdToggleCommon, [this] { OnToggleCommon(); });
  OnCommandId(kCmdNewGroup, [this] { OnNewGroup(); });
  // The item is read when the command runs, not when it is bound, so Fill can aim this at the root
  // and the menu at the clicked node.
  OnCommandId(kCmdExpandAll, [this] { ExpandAll(m_hCommandItem, TVE_EXPAND); });
  OnCommandId(kCmdCollapseAll, [this] { ExpandAll(m_hCommandItem, TVE_COLLAPSE); });
  OnCommandId(kCmdRenameGroup, [this] { OnRenameGroup(); });
  OnCommandId(kCmdDeleteGroup, [this] { OnDeleteGroup(); });
  OnCommandId(kCmdNewCombined, [this] { OnNewCombined(); });
  OnCommandId(kCmdEditCombined, [this] { OnEditCombined(); });
  OnCommandId(kCmdDeleteCombined, [this] { OnDeleteCombined(); });
  OnCommandId(kCmdNewPattern, [this] { OnNewPattern(); });
  OnCommandId(kCmdEditPattern, [this] { OnEditPattern(); });
  OnCommandId(kCmdDeletePattern, [this] { OnDeletePattern(); });
}

HTREEITEM CFormulaTree::InsertNode(const std::string& text, int image, UINT_PTR data, HTREEITEM parent, bool bold) {
  const UINT mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | (bold ? TVIF_STATE : 0);
  // Root nodes are appended and so keep the order in which Fill makes them; everything below them
  // is sorted by text on insertion.
  return InsertItem(mask, text, image, image, bold ? TVIS_BOLD : 0, bold ? TVIS_BOLD : 0, static_cast<LPARAM>(data),
                    parent, parent == TVI_ROOT ? TVI_LAST : TVI_SORT);
}

void CFormulaTree::SelectAndShow(HTREEITEM item) {
  if (item == nullptr) return;
  SelectItem(item);
  EnsureVisible(item);
}

void CFormulaTree::Fill(int mode) {
  DeleteAllItems();
  // The handles died with the items. The command handlers test this one for null, so a command
  // that arrives before the next right click does not touch a deleted item.
  m_hCommandItem = nullptr;
  // Modes 1 to 3 hang the formulas directly under their class; 2 and 3 differ from 1 only in the
  // filter that InsertFormula applies.
  m_bGrouped = mode >= 1 && mode <= 3 ? 0 : 1;
  m_bCommonMode = mode == 2 ? 1 : 0;
  m_bUserMode = mode == 3 ? 1 : 0;
  // Each slot is assigned, null for a hidden class, so no handle of the previous fill survives;
  // the inserts skip a null node. A mask of 0x30 has only bits 4 and 5 set and leaves just the
  // combined conditions and the patterns.
  for (int i = 0; i < 6; ++i)
    m_hClassNodes[i] = (m_nClassMask >> i & 1) != 0
                           ? InsertNode(CQRIndBase::Class2Name(i), kImageClass, kTreeClassNode, TVI_ROOT, true)
                           : nullptr;
  if (m_bFundamentalsNode != 0) {
    const HTREEITEM node = InsertNode(kFundamentalsNode, kImageFundamentals, kTreeFundamentals, TVI_ROOT, true);
    if (m_indCurrent.m_strExp == kFundamentalsNode) SelectItem(node);
  }
  const CIndLibrary& library = IndLibrary();
  if (m_bGrouped != 0)
    for (const CQRIndGroup& group : library.m_arrGroup)
      if (m_strGroupFilter.empty() || group.m_strName == m_strGroupFilter) InsertGroup(group);
  for (int i = 0; i < library.m_arrInd.GetSize(); ++i) {
    const CStockInd& formula = library.m_arrInd.GetAt(i);
    if (m_bListedOnly != 0 && formula.m_bMainChart == 0) continue;
    InsertFormula(formula);
  }
  // Neither the mode nor the group filter applies to these two kinds; only the class mask can hide
  // them.
  for (const auto& group : library.m_arrConditionGroups) InsertCombined(*group);
  for (const CMatchPattern& pattern : MatchPatternList().m_arrPatterns) InsertPattern(pattern);
  // The inserts above may already have selected the wanted item, so the first root is only the
  // fallback.
  if (GetSelectedItem() == nullptr && GetRootItem() != nullptr) SelectItem(GetRootItem());
  if (!m_strGroupFilter.empty()) {
    // The expand handler reads this item, so it is set before the command is queued. Posting lets
    // the expansion run after the fill has returned.
    m_hCommandItem = GetRootItem();
    PostMessage(WM_COMMAND, kCmdExpandAll, 0);
  }
}

void CFormulaTree::InsertGroup(const CQRIndGroup& group) {
  if (m_bGrouped == 0) return;
  // FindGroupNode clamps in the same way and has to stay in step: a group of class 7 is put under
  // class 0 here and must be looked for there.
  const int cls = group.m_nClass >= 0 && group.m_nClass <= 4 ? group.m_nClass : 0;
  if (m_hClassNodes[cls] != nullptr) InsertNode(group.m_strName, kImageGroup, kTreeGroupNode, m_hClassNodes[cls], true);
}

void CFormulaTree::InsertFormula(const CStockInd& formula) {
  const CIndLibrary& library = IndLibrary();
  // The search needs m_arrGroup sorted. A formula whose group is not in the library gets no item,
  // so code that moves formulas must register the target group first.
  if (!std::binary_search(library.m_arrGroup.begin(), library.m_arrGroup.end(), formula.m_group)) return;
  if (!m_strGroupFilter.empty() && formula.m_group.m_strName != m_strGroupFilter) return;
  if (m_bCommonMode != 0 && formula.m_bCommon == 0) return;
  if (m_bUserMode != 0 && formula.m_nIndID != 2) return;
  // Null when the class is masked out or the group has no node; the formula is then left out of
  // the tree.
  const HTREEITEM parent = m_bGrouped != 0 ? FindGroupNode(formula.m_group) : m_hClassNodes[ClassOfFormula(formula)];
  if (parent == nullptr) return;
  const HTREEITEM item =
      InsertNode(formula.GetText(), formula.GetImage(), static_cast<UINT_PTR>(formula.Ind2Param()), parent, false);
  // Fill does not clear m_indCurrent, so the selected formula is found again after a rebuild.
  if (formula == m_indCurrent) {
    Expand(parent, TVE_EXPAND);
    SelectItem(item);
  }
}

void CFormulaTree::InsertCombined(const CIndConditionGroup& group) {
  const HTREEITEM node = m_hClassNodes[kCombinedClass];
  if (node == nullptr) return;
  const HTREEITEM item = InsertNode(group.m_strName, kImageCombined, kTreeCombined, node, false);
  // An item added from the menu passes through here too, and is selected only when its name is the
  // one asked for.
  if (group.m_strName == m_strCombinedToSelect) {
    Expand(node, TVE_EXPAND);
    SelectItem(item);
  }
}

void CFormulaTree::InsertPattern(const CMatchPattern& pattern) {
  const HTREEITEM node = m_hClassNodes[kPatternClass];
  if (node == nullptr) return;
  const HTREEITEM item = InsertNode(pattern.m_strName, kImagePattern, kTreePattern, node, false);
  if (pattern.m_strName == m_strPatternToSelect) {
    Expand(node, TVE_EXPAND);
    SelectItem(item);
  }
}

// Turns an item back into a library index by building a search key. The class comes from the item
// data: 10302 % 10000 is 302, and 302 / 100 is class 3. The name is the text in front of the
// separator, or the whole text when there is none, since find then returns npos.
std::int16_t CFormulaTree::GetItemFormula(HTREEITEM item) const {
  if (item == nullptr || !IsFormulaItem(GetItemData(item))) return -1;
  CQRIndBase probe;
  probe.m_group.m_nClass = static_cast<std::int16_t>(GetItemData(item) % 10000 / 100);
  const std::string text = GetItemText(item);
  probe.m_strName = text.substr(0, text.find(kDescribeSeparator));
  probe.SetIndName();
  return static_cast<std::int16_t>(IndLibrary().m_arrInd.Find(probe));
}

// Meaningful for a class node only, whose text Class2Name produced.
int CFormulaTree::GetItemClass(HTREEITEM item) const { return CQRIndBase::Name2Class(GetItemText(item)); }

HTREEITEM CFormulaTree::FindGroupNode(const CQRIndGroup& group) const {
  const int cls = group.m_nClass >= 0 && group.m_nClass <= 4 ? group.m_nClass : 0;
  const HTREEITEM node = m_hClassNodes[cls];
  if (node == nullptr) return nullptr;
  // The class has already chosen the node, so comparing names is enough and an equally named group
  // of another class is not hit.
  for (HTREEITEM c = GetChildItem(node); c != nullptr; c = GetNextSiblingItem(c))
    if (GetItemText(c) == group.m_strName) return c;
  return nullptr;
}

HTREEITEM CFormulaTree::FindFormulaItem(const CQRIndBase& formula) const {
  const int cls = formula.m_group.m_nClass;
  if (cls < 0 || cls > 5 || m_hClassNodes[cls] == nullptr) return nullptr;
  const std::string text = formula.GetText();
  // Depth first below the class node: the first leaf of that text.
  std::vector<HTREEITEM> stack = {GetChildItem(m_hClassNodes[cls])};
  while (!stack.empty()) {
    HTREEITEM item = stack.back();
    stack.pop_back();
    if (item == nullptr) continue;
    // The sibling goes on the stack before the child, so the child's branch is popped and finished
    // first. A null handle marks the end of a level and is dropped by the test above.
    stack.push_back(GetNextSiblingItem(item));
    if (HTREEITEM child = GetChildItem(item))
      stack.push_back(child);
    else if (GetItemText(item) == text)
      return item;
  }
  return nullptr;
}

void CFormulaTree::MoveFormulasToGroup(const CQRIndGroup& newGroup, const CQRIndGroup& oldGroup, bool reinsert) {
  CIndLibrary& library = IndLibrary();
  for (int i = 0; i < library.m_arrInd.GetSize(); ++i) {
    CStockInd& formula = library.m_arrInd.GetAt(i);
    if (!(formula.m_group == oldGroup)) continue;
    {
      // The lock covers just this assignment, so the tree work below does not hold up the workers.
      std::lock_guard lock(library.Lock());
      formula.m_group = newGroup;
    }
    // InsertFormula applies the filters of the current view, so a moved formula may end up without
    // an item.
    if (reinsert) InsertFormula(formula);
  }
  if (HTREEITEM node = FindGroupNode(newGroup)) {
    Expand(node, TVE_EXPAND);
    SelectAndShow(node);
  }
}

void CFormulaTree::ExpandAll(HTREEITEM item, UINT code) {
  if (item == nullptr) return;
  Expand(item, code);
  // Two levels are enough for a class node: its children are the groups, and theirs are the
  // formulas.
  for (HTREEITEM c = GetChildItem(item); c != nullptr; c = GetNextSiblingItem(c)) Expand(c, code);
  EnsureVisible(item);
}

COLORREF CFormulaTree::ItemColor(UINT_PTR data) const {
  if (IsFormulaItem(data)) {
    // An item value of 20302 gives 2 here and is drawn blue; a value from 10000 to 19999 gives 1
    // and is drawn red.
    const UINT_PTR library = data / 10000;
    return library == 1 ? kSystemFormulaColor : library == 2 ? kUserFormulaColor : kDefaultColor;
  }
  if (data == kTreeCombined || data == 30 || data == 40) return kDefaultColor;
  return kNodeColor;
}

BOOL CFormulaTree::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == NM_CUSTOMDRAW) {
      auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
      // The control reports single items only when this stage asks for it; without this answer the
      // branch below would not run.
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return TRUE;
      }
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const COLORREF color = ItemColor(static_cast<UINT_PTR>(cd->nmcd.lItemlParam));
        if (color != kDefaultColor) {
          // A selected item swaps the pair, white text on its own colour, so its kind stays
          // recognisable.
          const bool selected = (cd->nmcd.uItemState & CDIS_SELECTED) != 0;
          cd->clrText = selected ? kWhite : color;
          cd->clrTextBk = selected ? color : GetSysColor(COLOR_WINDOW);
        }
        *result = CDRF_DODEFAULT;
        return TRUE;
      }
    } else if (hdr->code == NM_RCLICK) {
      CPoint screen;
      // The handler takes the position from the cursor: HitTest needs it in client coordinates,
      // the menu in screen coordinates. A click beside the items gives no item and no menu.
      GetCursorPos(&screen);
      CPoint client = screen;
      ScreenToClient(&client);
      ShowContextMenu(HitTest(client), screen);
      *result = 1;
      return TRUE;
    }
  }
  return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
}

void CFormulaTree::AddFormulaMenu(CMenu& menu, HTREEITEM item) {
  // An item whose formula is no longer in the library adds no entries, and the empty menu is then
  // not shown.
  const std::int16_t index = GetItemFormula(item);
  if (index < 0) return;
  // The edit, usage and toggle handlers work from this copy, so it has to be set before a command
  // can be sent.
  m_indCurrent = IndLibrary().m_arrInd.GetAt(index);
  menu.AppendMenu(MF_STRING, kCmdToggleCommon, m_indCurrent.m_bCommon != 0 ? "取消常用" : "设为常用");
  if (m_indCurrent.m_nIndID < 100) menu.AppendMenu(MF_STRING, kCmdEditFormula, "修改公式");
  menu.AppendMenu(MF_STRING, kCmdFormulaUsage, "公式用法");
}

void CFormulaTree::ShowContextMenu(HTREEITEM item, CPoint screen) {
  if (item == nullptr) return;
  SelectItem(item);
  const UINT_PTR data = GetItemData(item);
  // The nodes of the combined conditions and the patterns carry the same item data as the other
  // class nodes; only the handle tells them apart.
  const bool combinedNode = data == kTreeClassNode && item == m_hClassNodes[kCombinedClass];
  const bool patternNode = data == kTreeClassNode && item == m_hClassNodes[kPatternClass];
  CMenu menu;
  menu.CreatePopupMenu();
  if (IsFormulaItem(data)) {
    AddFormulaMenu(menu, item);
  } else if (combinedNode) {
    menu.AppendMenu(MF_STRING, kCmdNewCombined, "新增组合条件");
  } else if (patternNode) {
    menu.AppendMenu(MF_STRING, kCmdNewPattern, "新增形态匹配");
  } else if (data == kTreeClassNode) {
    // Without groups the node gets no entries, and the menu is dropped below.
    if (m_bGrouped != 0) {
      menu.AppendMenu(MF_STRING, kCmdNewGroup, "新建公式组");
      menu.AppendMenu(MF_STRING, kCmdExpandAll, "完全展开");
      menu.AppendMenu(MF_STRING, kCmdCollapseAll, "完全缩进");
    }
  } else if (data == kTreeGroupNode) {
    menu.AppendMenu(MF_STRING, kCmdRenameGroup, "修改公式组");
    menu.AppendMenu(MF_STRING, kCmdDeleteGroup, "删除公式组");
  } else if (data == kTreeCombined) {
    menu.AppendMenu(MF_STRING, kCmdNewCombined, "新增组合条件");
    menu.AppendMenu(MF_STRING, kCmdEditCombined, "编辑组合条件");
    menu.AppendMenu(MF_STRING, kCmdDeleteCombined, "删除组合条件");
  } else if (data == kTreePattern) {
    menu.AppendMenu(MF_STRING, kCmdNewPattern, "新增形态匹配");
    menu.AppendMenu(MF_STRING, kCmdEditPattern, "编辑形态匹配");
    menu.AppendMenu(MF_STRING, kCmdDeletePattern, "删除形态匹配");
  }
  if (menu.GetMenuItemCount() == 0) return;
  // The handlers that create a combined condition or a pattern do not read the command item, so on
  // these two nodes it keeps its earlier value.
  if (!combinedNode && !patternNode) m_hCommandItem = item;
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed.
  // SendMessage then runs the handler before this method returns.
  const UINT command = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this);
  if (command != 0) SendMessage(WM_COMMAND, command, 0);
}

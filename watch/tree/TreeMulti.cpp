/*
 * Adds multiple selection to a tree control that by itself has one selected caret item. The
 * selection lives in the items' TVIS_SELECTED state, and the queries find it by walking the tree
 * in display order. Bulk changes go through SetItemStateEx, which separates caret from selection
 * and notifies the parent. SelectOnly and SetMultiSelect go back to single selection, and
 * collapsing a node first deselects what it hides.
 */
#include "watch/tree/TreeMulti.h"

#include <algorithm>

#include "panels/base/BlockWnd.h"

CTreeMulti::CTreeMulti() = default;

CTreeMulti::~CTreeMulti() {
  // A tree destroyed during mouse tracking still holds the capture, so both the capture and the
  // shared flag are given back.
  if (m_track != Track::None) {
    ReleaseCapture();
    g_bMouseCapture = FALSE;
  }
}

// Steps through visible items, so a selected item under a collapsed parent is not found.
HTREEITEM CTreeMulti::GetFirstSelectedItem() const {
  for (HTREEITEM i = GetRootItem(); i != nullptr; i = GetNextVisibleItem(i))
    if (IsSelected(i)) return i;
  return nullptr;
}

HTREEITEM CTreeMulti::GetNextSelectedItem(HTREEITEM item) const {
  for (HTREEITEM i = GetNextVisibleItem(item); i != nullptr; i = GetNextVisibleItem(i))
    if (IsSelected(i)) return i;
  return nullptr;
}

UINT CTreeMulti::GetSelectedCount() const {
  UINT n = 0;
  for (HTREEITEM i = GetFirstSelectedItem(); i != nullptr; i = GetNextSelectedItem(i)) ++n;
  return n;
}

void CTreeMulti::GetSelectedList(std::vector<HTREEITEM>& list) const {
  list.clear();
  for (HTREEITEM i = GetFirstSelectedItem(); i != nullptr; i = GetNextSelectedItem(i)) list.push_back(i);
}

// Returns the former mode so that a caller can restore it. Turning the mode off deselects
// everything but the caret, which stays selected only if it was.
BOOL CTreeMulti::SetMultiSelect(BOOL on) {
  const BOOL previous = m_bMultiSelect;
  m_bMultiSelect = on ? 1 : 0;
  if (!on) {
    const HTREEITEM caret = GetSelectedItem();
    const bool keepCaret = caret != nullptr && IsSelected(caret);
    std::vector<HTREEITEM> selected;
    // Collected first, so that changing states does not disturb the walk.
    GetSelectedList(selected);
    for (HTREEITEM i : selected)
      if (i != caret) SetItemState(i, 0, TVIS_SELECTED);
    if (keepCaret) SetItemState(caret, TVIS_SELECTED, TVIS_SELECTED);
  }
  return previous;
}

BOOL CTreeMulti::SelectOnly(HTREEITEM item) {
  // Single mode makes SelectItem act as the plain control does, moving caret and selection
  // together; the former mode is put back at the end. A null item only drops the other selections.
  const BOOL previous = SetMultiSelect(FALSE);
  if (item != nullptr) {
    SelectItem(item);
    Select(item, TVGN_FIRSTVISIBLE);
  }
  m_bMultiSelect = previous;
  return previous;
}

BOOL CTreeMulti::SetItemStateEx(HTREEITEM item, UINT state, UINT mask) {
  if (!m_bMultiSelect) {
    // In single mode the caret state is no real item state: it is carried out as SelectItem and
    // masked out of the rest.
    if ((mask & kCaretState) && (state & kCaretState) && !SelectItem(item)) return FALSE;
    return SetItemState(item, state, mask & ~kCaretState);
  }
  const bool wasSelected = IsSelected(item);
  bool changeSelection = (mask & TVIS_SELECTED) != 0;
  bool select = (state & TVIS_SELECTED) != 0;
  if ((mask & kCaretState) && (state & kCaretState)) {
    const HTREEITEM caret = GetSelectedItem();
    const bool wasCaret = caret == item;
    if (!wasCaret && caret != nullptr && IsSelected(caret)) {
      // Moving the caret never drops the old caret's selection.
      MoveCaret(nullptr);
      SetItemState(caret, TVIS_SELECTED, TVIS_SELECTED);
      UpdateWindow();
    }
    if (!MoveCaret(item)) return FALSE;
    if (changeSelection && select) {
      // Moving the caret has already selected the item. A selection change remains only for an
      // item that was the caret but not selected.
      if (!wasCaret || wasSelected) changeSelection = false;
    } else if (!changeSelection && !wasSelected && !wasCaret) {
      // Giving the caret alone does not select.
      changeSelection = true;
      select = false;
    }
  }
  if (changeSelection) {
    NMTREEVIEW nm;
    // Selecting describes the item in itemNew, deselecting in itemOld; CBlockTree::OnSelChanged
    // tells the two apart by this.
    TVITEM& half = select ? nm.itemNew : nm.itemOld;
    half.mask = TVIF_HANDLE | TVIF_PARAM;
    half.hItem = item;
    half.lParam = static_cast<LPARAM>(GetItemData(item));
    HWND self = m_hWnd;
    // The parent may refuse, destroy the window or delete the item while handling this, so all
    // three are checked before the state is touched. The handle is copied beforehand for that
    // check.
    if (NotifyParent(nm.hdr, TVN_SELCHANGING) != 0 || !IsWindow(self) || !HasItem(item)) return FALSE;
    SetItemState(item, select ? TVIS_SELECTED : 0, TVIS_SELECTED);
    NotifyParent(nm.hdr, TVN_SELCHANGED);
  }
  const UINT rest = mask & ~(kCaretState | TVIS_SELECTED);
  if (rest != 0) SetItemState(item, state, rest);
  return TRUE;
}

void CTreeMulti::SelectAll(BOOL select) { SelectAllExcept(select, nullptr); }

void CTreeMulti::SelectAllExcept(BOOL select, HTREEITEM except) {
  const UINT wanted = select ? TVIS_SELECTED : 0;
  // Items already in the wanted state are skipped, which spares the parent notifications without a
  // change.
  for (HTREEITEM i = GetRootItem(); i != nullptr; i = GetNextVisibleItem(i))
    if (i != except && GetItemState(i, TVIS_SELECTED) != wanted) SetItemStateEx(i, wanted, TVIS_SELECTED);
}

// The ends may come in either order. With a = row 4 and b = row 2, the walk enters at 2, sets end
// to 4 and selects 2 to 4; deselectOthers clears the rest. With a equal to b, the range is that
// one row.
void CTreeMulti::SelectRange(HTREEITEM a, HTREEITEM b, BOOL deselectOthers) {
  enum { Before, Inside, After } phase = Before;
  HTREEITEM end = nullptr;
  for (HTREEITEM i = GetRootItem(); i != nullptr; i = GetNextVisibleItem(i)) {
    if (phase == Before && (i == a || i == b)) {
      phase = Inside;
      end = i == a ? b : a;
    }
    if (phase == Inside) {
      if (!IsSelected(i)) SetItemStateEx(i, TVIS_SELECTED, TVIS_SELECTED);
      if (i == end) phase = After;
      continue;
    }
    if (deselectOthers && IsSelected(i)) SetItemStateEx(i, 0, TVIS_SELECTED);
  }
}

// Returns whether the caret lies among the items visited, which OnChildNotify needs when
// collapsing. Recursion enters expanded children only.
BOOL CTreeMulti::SelectChildren(HTREEITEM parent, BOOL select, BOOL recurse) {
  const HTREEITEM caret = GetSelectedItem();
  const UINT wanted = select ? TVIS_SELECTED : 0;
  BOOL caretAmong = FALSE;
  for (HTREEITEM c = GetChildItem(parent); c != nullptr; c = GetNextSiblingItem(c)) {
    if (c == caret) caretAmong = TRUE;
    if (GetItemState(c, TVIS_SELECTED) != wanted) SetItemStateEx(c, wanted, TVIS_SELECTED);
    if (recurse && GetItemState(c, TVIS_EXPANDED) != 0 && SelectChildren(c, select, TRUE)) caretAmong = TRUE;
  }
  return caretAmong;
}

BOOL CTreeMulti::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (message == WM_NOTIFY && hdr != nullptr && hdr->code == TVN_ITEMEXPANDING && m_bMultiSelect) {
    auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
    if (nm->action == TVE_COLLAPSE || nm->action == 0x8000) {
      const HTREEITEM node = nm->itemNew.hItem;
      // The control would move a caret hidden by the collapse to the node and so select it.
      // Removing the caret first keeps an unselected node unselected.
      if (SelectChildren(node, FALSE, TRUE) && !IsSelected(node)) MoveCaret(nullptr);
    }
  }
  // The parent hears of the expansion too.
  return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
}

void CTreeMulti::OnSetFocus(CWnd* oldWnd) {
  CTreeCtrl::OnSetFocus(oldWnd);
  // Selected labels are drawn differently with and without focus, and the plain control looks
  // after its caret item only.
  if (m_bMultiSelect) InvalidateSelectedLabels();
}

void CTreeMulti::OnKillFocus(CWnd* newWnd) {
  CTreeCtrl::OnKillFocus(newWnd);
  if (m_bMultiSelect) InvalidateSelectedLabels();
}

void CTreeMulti::InvalidateSelectedLabels() {
  for (HTREEITEM i = GetFirstSelectedItem(); i != nullptr; i = GetNextSelectedItem(i)) {
    CRect r;
    // Covers the text only and skips the background erase to limit flicker; an item without a
    // rectangle is passed over.
    if (GetItemRect(i, &r, TRUE)) InvalidateRect(&r, FALSE);
  }
}

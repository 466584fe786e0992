// The mouse and keys of the multi-select tree: clicks, drags and the rubber band hold the mouse
// as a tracking state driven by the tree's own mouse, key and timer messages.

#include <algorithm>
#include <cstdlib>

#include "panels/base/BlockWnd.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/SystemMetrics.h"
#include "watch/tree/TreeMulti.h"

// Decides who owns the press. m_pressPassed records whether the plain control received it, so that
// OnLButtonUp forwards only a release whose press went there too. A left press during a
// right-button click or band also goes to the plain control and leaves the tracking as it is.
void CTreeMulti::OnLButtonDown(UINT flags, CPoint point) {
  m_pressPassed = false;
  if (!m_bMultiSelect || m_track != Track::None) {
    m_pressPassed = true;
    CTreeCtrl::OnLButtonDown(flags, point);
    return;
  }
  UINT hit = 0;
  const HTREEITEM item = HitTest(point, &hit);
  // Expand buttons and check boxes stay with the plain control. Without TVS_CHECKBOXES a state
  // icon counts as part of the item and is handled below.
  if ((hit & TVHT_ONITEMBUTTON) || ((hit & TVHT_ONITEMSTATEICON) && (GetStyle() & TVS_CHECKBOXES))) {
    m_pressPassed = true;
    CTreeCtrl::OnLButtonDown(flags, point);
    return;
  }
  if (item != nullptr && (hit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON))) {
    // Selecting notifies the parent, whose handler may destroy the window or delete the item. The
    // handle is copied first because it must be tested before any member is used again.
    HWND self = m_hWnd;
    SelectOnButtonDown(item, flags);
    if (IsWindow(self) && HasItem(item)) BeginTrack(Track::Click, false, item, point, flags);
    return;
  }
  // Whatever is left, such as the indent, the space beside a label or empty ground, starts a band.
  BeginTrack(Track::Band, false, nullptr, point, flags);
}

void CTreeMulti::OnRButtonDown(UINT flags, CPoint point) {
  m_pressPassed = false;
  if (!m_bMultiSelect || m_track != Track::None) {
    m_pressPassed = true;
    CTreeCtrl::OnRButtonDown(flags, point);
    return;
  }
  UINT hit = 0;
  const HTREEITEM item = HitTest(point, &hit);
  if (hit & TVHT_ONITEMBUTTON) {
    m_pressPassed = true;
    CTreeCtrl::OnRButtonDown(flags, point);
    return;
  }
  if (item == nullptr || (hit & (TVHT_NOWHERE | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT))) {
    BeginTrack(Track::Band, true, nullptr, point, flags);
    return;
  }
  const bool ctrl = (flags & MK_CONTROL) != 0;
  const bool shift = (flags & MK_SHIFT) != 0;
  // Ctrl alone only moves the anchor for a later Shift range; with Shift held, a right press
  // changes neither selection nor anchor.
  if (ctrl && !shift) {
    m_hAnchor = item;
  } else if (!shift) {
    // A right press on a selected item keeps the selection, for a context menu.
    if (!IsSelected(item)) SelectAllExcept(FALSE, item);
    SetItemStateEx(item, kCaretState | TVIS_SELECTED, kCaretState | TVIS_SELECTED);
  }
  if (HasItem(item)) BeginTrack(Track::Click, true, item, point, flags);
}

void CTreeMulti::SelectOnButtonDown(HTREEITEM item, UINT flags) {
  const bool ctrl = (flags & MK_CONTROL) != 0;
  if (flags & MK_SHIFT) {
    if (m_hAnchor == nullptr) m_hAnchor = GetSelectedItem();
    // Plain Shift replaces the selection with the range from the anchor; Ctrl+Shift adds the range
    // to what is already selected.
    SelectRange(m_hAnchor, item, ctrl ? FALSE : TRUE);
    SetItemStateEx(item, kCaretState, kCaretState);
  } else if (ctrl) {
    m_hAnchor = nullptr;  // the release decides
  } else {
    // An already selected item keeps the selection until the release, so that a drag can start.
    if (!IsSelected(item)) SelectAllExcept(FALSE, item);
    SetItemStateEx(item, kCaretState | TVIS_SELECTED, kCaretState | TVIS_SELECTED);
    m_hAnchor = nullptr;
  }
}

void CTreeMulti::BeginTrack(Track kind, bool right, HTREEITEM item, CPoint point, UINT flags) {
  m_track = kind;
  m_trackRight = right;
  m_trackItem = item;
  m_trackFlags = flags;
  m_trackPoint = point;
  m_bandFormed = false;
  m_remembered.clear();
  if (kind == Track::Band) {
    SetFocus();
    // Snapshot of the selection before the band, which UpdateBandSelection combines with the rows
    // inside it. Without Shift or Ctrl it stays empty and the band replaces the selection.
    if (flags & (MK_SHIFT | MK_CONTROL)) GetSelectedList(m_remembered);
    const CPoint origin = GetScrollOrigin();
    // Content coordinates keep the start fixed to the rows while the tree scrolls: a press at y 50
    // with origin 100 is stored as 150, and once the origin is 120 it lies at client y 30.
    m_trackPoint = CPoint(point.x + origin.x, point.y + origin.y);  // content coordinates
    m_lastPoint = point;
    SetTimer(kBandTimer, 75);
  }
  g_bMouseCapture = TRUE;
  CaptureItemArea();
}

// Ends the tracking but leaves the other track fields as they were. m_track is cleared before
// ReleaseCapture, which sends WM_CAPTURECHANGED at once, so a handler running then sees no
// tracking.
void CTreeMulti::StopTracking() {
  if (m_track == Track::Band) KillTimer(kBandTimer);
  m_track = Track::None;
  ReleaseCapture();
  g_bMouseCapture = FALSE;
}

void CTreeMulti::OnMouseMove(UINT flags, CPoint point) {
  if (m_track == Track::Click) {
    // Exceeding the system drag distance on either axis turns the click into a drag; with a
    // distance of 4, a move of 4 is still a click and 5 is a drag.
    if (std::abs(point.x - m_trackPoint.x) > GetSystemMetrics(SM_CXDRAG) ||
        std::abs(point.y - m_trackPoint.y) > GetSystemMetrics(SM_CYDRAG))
      EndClick(true);
    return;
  }
  if (m_track == Track::Band) {
    BandMove(point);
    return;
  }
  CTreeCtrl::OnMouseMove(flags, point);
}

void CTreeMulti::OnLButtonUp(UINT flags, CPoint point) {
  if (m_track == Track::Click) return EndClick(false);
  if (m_track == Track::Band) return EndBand();
  // The release of a press the tree took itself (a drag's) is no click of the plain control.
  if (m_pressPassed) CTreeCtrl::OnLButtonUp(flags, point);
}

void CTreeMulti::OnRButtonUp(UINT flags, CPoint point) {
  if (m_track == Track::Click) return EndClick(false);
  if (m_track == Track::Band) return EndBand();
  if (m_pressPassed) CTreeCtrl::OnRButtonUp(flags, point);
}

void CTreeMulti::OnTimer(UINT_PTR id) {
  if (id != kBandTimer || m_track != Track::Band) {
    CTreeCtrl::OnTimer(id);
    return;
  }
  // Outside the items the band keeps scrolling while the mouse stays still.
  CRect client;
  GetClientRect(&client);
  // PtInRect excludes the right and bottom edges, which matches the >= tests in BandMove, so each
  // tick that gets through scrolls.
  if (!client.PtInRect(m_lastPoint)) BandMove(m_lastPoint);
}

void CTreeMulti::SendClick(bool right) {
  NMHDR hdr;
  NotifyParent(hdr, right ? NM_RCLICK : NM_CLICK);
}

// Finishes a press on an item, as a drag or as a click. The track fields are copied first, since
// handlers run by the notifications may start a new track and overwrite them.
void CTreeMulti::EndClick(bool dragged) {
  const bool right = m_trackRight;
  const HTREEITEM item = m_trackItem;
  const UINT flags = m_trackFlags;
  const CPoint press = m_trackPoint;
  StopTracking();
  // The item may have been deleted while the button was down.
  if (!HasItem(item)) return;
  HWND self = m_hWnd;
  if (dragged) {
    // A Ctrl press has not selected the item yet, so this makes sure the dragged item belongs to
    // the selection before the parent hears of the drag.
    SetItemStateEx(item, kCaretState | TVIS_SELECTED, kCaretState | TVIS_SELECTED);
    if (!IsWindow(self) || (GetStyle() & TVS_DISABLEDRAGDROP) || !HasItem(item)) return;
    NMTREEVIEW nm;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
    nm.itemNew.hItem = item;
    nm.itemNew.lParam = static_cast<LPARAM>(GetItemData(item));
    nm.ptDrag = press;
    NotifyParent(nm.hdr, right ? TVN_BEGINRDRAG : TVN_BEGINDRAG);
    return;
  }
  // Right and Shift clicks did their selecting at the press. A Ctrl-click toggles here, and a
  // plain click now drops the other items that the press had kept for a possible drag.
  if (!right && !(flags & MK_SHIFT)) {
    if (flags & MK_CONTROL) {
      SetItemStateEx(item, IsSelected(item) ? 0 : TVIS_SELECTED, TVIS_SELECTED);
      if (IsWindow(self) && HasItem(item)) SetItemStateEx(item, kCaretState, kCaretState);
    } else {
      SelectAllExcept(FALSE, item);
      if (IsWindow(self) && HasItem(item)) SetItemStateEx(item, kCaretState | TVIS_SELECTED, kCaretState | TVIS_SELECTED);
    }
  }
  if (!IsWindow(self)) return;
  if (GetFocus() != this) SetFocus();
  SendClick(right);
}

void CTreeMulti::BandMove(CPoint point) {
  m_lastPoint = point;
  CPoint origin = GetScrollOrigin();
  if (!m_bandFormed) {
    const CPoint start(m_trackPoint.x - origin.x, m_trackPoint.y - origin.y);
    if (std::abs(point.x - start.x) <= GetSystemMetrics(SM_CXDRAG) &&
        std::abs(point.y - start.y) <= GetSystemMetrics(SM_CYDRAG))
      return;
    m_bandFormed = true;
    // Without Shift or Ctrl the old selection goes only once the band forms, and the rows are
    // repainted before the frame first appears.
    if (!(m_trackFlags & (MK_SHIFT | MK_CONTROL))) {
      SelectAll(FALSE);
      UpdateWindow();
    }
    m_band = CRect(start.x, start.y, start.x, start.y);
    ShowDragFrame(&m_band);
  }
  CRect client;
  GetClientRect(&client);
  if (point.y < client.top) ScrollLines(0, -1);
  else if (point.y >= client.bottom) ScrollLines(0, 1);
  if (point.x < client.left) ScrollLines(-1, 0);
  else if (point.x >= client.right) ScrollLines(1, 0);
  // Scrolling has moved the origin, so the start is converted again; otherwise the band would slip
  // off the rows where it began.
  origin = GetScrollOrigin();
  const CPoint start(m_trackPoint.x - origin.x, m_trackPoint.y - origin.y);
  // Sorted corners keep the rectangle valid in every direction: dragging up from y 80 to 20 gives
  // top 20 and bottom 80.
  m_band = CRect(std::min(start.x, point.x), std::min(start.y, point.y), std::max(start.x, point.x),
                 std::max(start.y, point.y));
  UpdateBandSelection();
  ShowDragFrame(&m_band);
}

// Recomputes every visible row from the band and the snapshot, so rows the band leaves get their
// earlier state back. SetItemStateEx is called only where the state differs, which spares the
// parent needless notifications.
void CTreeMulti::UpdateBandSelection() {
  const bool ctrl = (m_trackFlags & MK_CONTROL) != 0;
  const bool shift = (m_trackFlags & MK_SHIFT) != 0;
  for (HTREEITEM i = GetRootItem(); i != nullptr; i = GetNextVisibleItem(i)) {
    CRect row;
    // FALSE asks for the whole line, not just the label, so touching any part of a row counts.
    if (!GetItemRect(i, &row, FALSE)) continue;
    CRect common;
    const bool inside = common.IntersectRect(row, m_band) != 0;
    auto at = std::find(m_remembered.begin(), m_remembered.end(), i);
    const bool remembered = at != m_remembered.end();
    if (inside) {
      if (!remembered && !IsSelected(i)) SetItemStateEx(i, TVIS_SELECTED, TVIS_SELECTED);
      else if (remembered && ctrl) {
        // Ctrl inverts: an item selected before the band is deselected while inside and selected
        // again when the band moves off it.
        if (IsSelected(i)) SetItemStateEx(i, 0, TVIS_SELECTED);
      } else if (remembered && shift) {
        // Once forgotten, the item is treated like any other banded row: it stays selected inside
        // and is deselected when the band leaves it. Ctrl takes precedence when both keys were
        // held.
        m_remembered.erase(at);  // it belongs to the band now
      }
    } else if (remembered) {
      if (!IsSelected(i)) SetItemStateEx(i, TVIS_SELECTED, TVIS_SELECTED);
    } else if (IsSelected(i)) {
      SetItemStateEx(i, 0, TVIS_SELECTED);
    }
  }
  UpdateWindow();
}

void CTreeMulti::EndBand() {
  const bool formed = m_bandFormed;
  const bool right = m_trackRight;
  const UINT flags = m_trackFlags;
  StopTracking();
  ShowDragFrame(nullptr);
  m_remembered.clear();
  HWND self = m_hWnd;
  // A click on empty space clears the selection.
  if (!formed && !(flags & (MK_SHIFT | MK_CONTROL))) SelectAll(FALSE);
  if (IsWindow(self)) SendClick(right);
}

void CTreeMulti::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (m_track == Track::Band) {
    // Escape drops the whole selection, remembered items included, and ends the band with the
    // usual click notification. Other keys are swallowed while the band lasts.
    if (key == VK_ESCAPE) {
      SelectAll(FALSE);
      EndBand();
    }
    return;
  }
  if (!m_bMultiSelect || m_track != Track::None || (key != VK_UP && key != VK_DOWN)) {
    CTreeCtrl::OnKeyDown(key, repeat, flags);
    return;
  }
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const HTREEITEM caret = GetSelectedItem();
  // Set before the caret moves, so a Shift range grows from where the caret stood. With the caret
  // on B, Shift+Down selects B to C; pressed again it selects B to D, because the anchor stays at
  // B.
  if (m_hAnchor == nullptr) m_hAnchor = caret;
  if (!ctrl && !shift) {
    m_hAnchor = nullptr;
    SelectAll(FALSE);
  }
  const auto neighbour = [this, key](HTREEITEM i) { return key == VK_UP ? GetPrevVisibleItem(i) : GetNextVisibleItem(i); };
  // The tree's own handling: the caret moves (Ctrl only scrolls there).
  if (!ctrl) {
    const HTREEITEM next = caret != nullptr ? neighbour(caret) : GetRootItem();
    if (next != nullptr) MoveCaret(next);
  }
  // caret still means the item from before the move, so the target is its neighbour. The item is
  // checked again because notifications may have deleted it.
  if (caret == nullptr || !(shift || ctrl) || !HasItem(caret)) return;
  HTREEITEM target = neighbour(caret);
  // At the first or last visible item there is no neighbour, and the range ends at the caret
  // itself.
  if (target == nullptr) target = caret;
  if (shift) SelectRange(m_hAnchor, target, TRUE);
  else SetItemStateEx(target, kCaretState, kCaretState);
}

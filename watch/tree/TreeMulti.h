#pragma once

#include <vector>

#include "platform/ui/controls/TreeCtrl.h"

// A tree control in which any number of items can be selected: by click, Ctrl-click,
// Shift-click, a rubber band dragged with either button, and Shift or Ctrl with Up and Down.
// Every change of an item's selected state reaches the parent as TVN_SELCHANGING (a nonzero
// answer keeps the state) and TVN_SELCHANGED; a click or band ends with NM_CLICK or NM_RCLICK, a
// drag starting on an item with TVN_BEGINDRAG or TVN_BEGINRDRAG. Only visible items count:
// collapsing a node deselects what lies below it. With multi-selection off the tree behaves as
// the plain control.
class CTreeMulti : public CTreeCtrl {
 public:
  // The caret bit of SetItemStateEx's state and mask (TVIS_SELECTED is the selection).
  static constexpr UINT kCaretState = 0x1;
  static constexpr UINT_PTR kBandTimer = 1;

  CTreeMulti();
  ~CTreeMulti() override;

  HTREEITEM GetFirstSelectedItem() const;
  HTREEITEM GetNextSelectedItem(HTREEITEM item) const;
  UINT GetSelectedCount() const;
  // Switching off keeps only the caret selected (without notifications); the previous value.
  BOOL SetMultiSelect(BOOL on);
  BOOL IsMultiSelect() const { return m_bMultiSelect; }
  // Only item (or nothing but the caret) selected, item the caret scrolled to the top.
  BOOL SelectOnly(HTREEITEM item);
  BOOL SetItemStateEx(HTREEITEM item, UINT state, UINT mask);
  void SelectAll(BOOL select);
  void SelectAllExcept(BOOL select, HTREEITEM except);
  void SelectRange(HTREEITEM a, HTREEITEM b, BOOL deselectOthers);
  // Whether the caret was among the changed children.
  BOOL SelectChildren(HTREEITEM parent, BOOL select, BOOL recurse);
  void GetSelectedList(std::vector<HTREEITEM>& list) const;
  HTREEITEM GetAnchor() const { return m_hAnchor; }
  // Whether a click or band holds the mouse.
  bool IsTracking() const { return m_track != Track::None; }

  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnTimer(UINT_PTR id) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  int m_bMultiSelect = 1;
  HTREEITEM m_hAnchor = nullptr;

 private:
  enum class Track { None, Click, Band };

  bool IsSelected(HTREEITEM item) const { return GetItemState(item, TVIS_SELECTED) != 0; }
  void SelectOnButtonDown(HTREEITEM item, UINT flags);
  void BeginTrack(Track kind, bool right, HTREEITEM item, CPoint point, UINT flags);
  void EndClick(bool dragged);
  void BandMove(CPoint point);
  void EndBand();
  void StopTracking();
  void UpdateBandSelection();
  void InvalidateSelectedLabels();
  void SendClick(bool right);

  Track m_track = Track::None;
  bool m_trackRight = false;
  HTREEITEM m_trackItem = nullptr;
  CPoint m_trackPoint;     // press point (client) for a click, content coordinates for a band
  UINT m_trackFlags = 0;   // mouse flags at the press
  bool m_bandFormed = false;
  bool m_pressPassed = true;  // the last press went to the plain control
  CRect m_band;
  CPoint m_lastPoint;  // the last mouse point of a band (client)
  std::vector<HTREEITEM> m_remembered;
};

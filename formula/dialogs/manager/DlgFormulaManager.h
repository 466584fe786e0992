#pragma once

#include "formula/dialogs/tree/FormulaTree.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/Wnd.h"

// "公式编辑": the whole formula library in the formula tree, where formulas are made, changed,
// deleted, marked 常用, moved between system and user formulas, dragged into another group of their
// class, and exchanged with formula files. Every change is made in the library at once; the
// command that opened the dialog saves the library afterwards.
class CDlgFormulaManager : public CDialog {
 public:
  static constexpr UINT IDD = 150;
  enum : UINT {
    kTabs = 1015,
    kTree = 1009,
    kNew = 1010,
    kModify = 1003,
    kDelete = 1004,
    kCommon = 1005,
    kSystem = 1006,
    kExport = 1007,
    kImport = 1008,
  };
  explicit CDlgFormulaManager(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;

  void OnNew();
  void OnModify();
  void OnDelete();
  void OnCommon();
  void OnSystem();
  void OnImport();
  void OnExport();
  // Dragging a formula item into another group of its class (the grouped view only).
  void BeginDrag(HTREEITEM item);

  // The "系统" button is offered (the profile's System/SysUser).
  int m_bSystemUsers = 0;

  CTabCtrl m_tabs;
  CFormulaTree m_tree;

 private:
  void UpdateButtons(HTREEITEM item);
  // Posts a tree command on the item.
  void PostTreeCommand(UINT command, HTREEITEM item);
  // The library index of a formula item whose formula may be changed (number below 100), or -1.
  int UnlockedFormula(HTREEITEM item) const;
  bool IsDropTarget(HTREEITEM item) const;
  void EndDrag(bool drop);

  bool m_bDragging = false;
  HTREEITEM m_hDragItem = nullptr;
  HTREEITEM m_hDragGroup = nullptr;
  HTREEITEM m_hDropTarget = nullptr;
  HTREEITEM m_hPressItem = nullptr;
  CPoint m_ptPress;
  HCURSOR m_hDropCursor = nullptr;
  HCURSOR m_hNoDropCursor = nullptr;
};

#pragma once

#include <string>
#include <vector>

#include "formula/IndArray.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/TreeCtrl.h"

// A click on a class node's check box, posted by the formula file dialogs to themselves (lParam
// the node), so that the node's new state reaches its formulas.
inline constexpr UINT UM_TREE_CHECK = 0x812C;

// What the import and export dialogs share: the formulas of classes 0 to 3 under their class
// nodes in a tree with check boxes, and the description, comments and text of the one selected.
class CFormulaFileDialog : public CDialog {
 public:
  enum : UINT { kTree = 1152, kDescribe = 1008, kComment = 1009, kText = 1031 };
  static constexpr int kClasses = 4;

  CFormulaFileDialog(UINT templateId, CWnd* parent);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CTreeCtrl m_tree;
  CEdit m_describe, m_comment, m_text;
  HTREEITEM m_hClassNodes[kClasses] = {};

 protected:
  // The tree and the three read-only edits at these places (dialog units).
  void AddFormulaControls(const CRect& tree, const CRect& describe, const CRect& comment, const CRect& text);
  // The formulas the tree lists and its items name.
  virtual const CQRIndArray& Formulas() const = 0;
  // The node's check box changed: its formulas follow.
  virtual void OnClassChecked(HTREEITEM node, bool checked) = 0;
  // A formula's own check box changed (the control has turned it already).
  virtual void OnFormulaChecked(HTREEITEM) {}
  // The selection moved to the item (null: none); the formula it names or null.
  virtual void OnSelected(const CStockInd* formula);

  // Empties the tree and lists the formulas of the four classes, sorted, under their nodes.
  void BuildTree();
  // The index in Formulas() of the formula an item names, or -1 (class ((data % 10000) / 100)
  // and key name, the item's text).
  int FormulaOf(HTREEITEM item) const;
  // The formula items below the four nodes whose boxes are checked.
  std::vector<HTREEITEM> CheckedFormulaItems() const;
  bool IsClassNode(HTREEITEM item) const;

 private:
  void OnTreeClick();
  void OnTreeCheckMessage(HTREEITEM item);
};

// The file a formula exchange starts at when the profile names none.
std::string DefaultFormulaFile();
inline constexpr const char* kFormulaFileFilter = "Pilotrade公式文件 (*.DAF)|*.DAF|";

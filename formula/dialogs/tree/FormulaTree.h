#pragma once

#include <cstdint>
#include <string>

#include "formula/StockInd.h"
#include "platform/ui/controls/TreeCtrl.h"

class CIndConditionGroup;
class CMatchPattern;
class CMenu;

// Item data of the tree's items; a formula's item carries its Ind2Param value, whose value
// modulo 10000 modulo 100 is 2.
enum FormulaTreeItem : UINT_PTR {
  kTreeClassNode = 0,
  kTreeGroupNode = 1,
  kTreeCombined = 10,
  kTreePattern = 11,
  kTreeFundamentals = 20,
};

// The commands of the tree's context menu; 37010 and 37013 also go to the owner after a combined
// condition or a pattern was edited.
enum FormulaTreeCommand : UINT {
  kCmdEditFormula = 37001,
  kCmdFormulaUsage = 37002,
  kCmdToggleCommon = 37003,
  kCmdNewGroup = 37004,
  kCmdExpandAll = 37005,
  kCmdCollapseAll = 37006,
  kCmdRenameGroup = 37007,
  kCmdDeleteGroup = 37008,
  kCmdNewCombined = 37009,
  kCmdEditCombined = 37010,
  kCmdDeleteCombined = 37011,
  kCmdNewPattern = 37012,
  kCmdEditPattern = 37013,
  kCmdDeletePattern = 37014,
};

// The images of the program's tree image list the formula trees use.
enum FormulaTreeImage : int {
  kImageClass = 0,
  kImageGroup = 1,
  kImagePattern = 2,
  kImageCombined = 7,
  kImageFundamentals = 8,
  kImageAllMustHold = 9,
  kImageOneMustHold = 10,
};

inline bool IsFormulaItem(UINT_PTR data) { return data % 10000 % 100 == 2; }

// The text of the node of fundamentals conditions, and the mark a condition's formula text carries
// when it is one.
inline constexpr const char* kFundamentalsNode = "基本面条件";

// The tree in which the user picks a formula of the library, a saved combined condition, a pattern
// or the fundamentals node, and edits them through its context menu. It keeps no library data of
// its own: a fill reads the library, and each command changes the library first, then the items.
class CFormulaTree : public CTreeCtrl {
 public:
  CFormulaTree();

  // Rebuilds the tree: 0 by formula group (and any value but 1 to 3), 1 all formulas by class,
  // 2 the formulas marked 常用, 3 the user's own formulas.
  void Fill(int mode);
  void InsertFormula(const CStockInd& formula);
  void InsertGroup(const CQRIndGroup& group);
  void InsertCombined(const CIndConditionGroup& group);
  void InsertPattern(const CMatchPattern& pattern);
  // The library index of a formula item, or -1.
  std::int16_t GetItemFormula(HTREEITEM item) const;
  int GetItemClass(HTREEITEM item) const;
  HTREEITEM GetClassNode(int cls) const { return cls >= 0 && cls < 6 ? m_hClassNodes[cls] : nullptr; }
  HTREEITEM FindGroupNode(const CQRIndGroup& group) const;
  HTREEITEM FindFormulaItem(const CQRIndBase& formula) const;
  // The library's formulas of the old group go to the new one (each put in the tree again with
  // reinsert); the new group's node is then expanded, selected and shown.
  void MoveFormulasToGroup(const CQRIndGroup& newGroup, const CQRIndGroup& oldGroup, bool reinsert);

  // The context menu of the item at the screen point, as a right click opens it.
  void ShowContextMenu(HTREEITEM item, CPoint screen);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CWnd* m_pOwner = nullptr;
  std::string m_strGroupFilter;
  std::uint8_t m_nClassMask = 0xFF;
  int m_bListedOnly = 0;
  int m_bFundamentalsNode = 0;
  int m_bCommonMode = 0;
  int m_bUserMode = 0;
  int m_bGrouped = 1;
  CStockInd m_indCurrent;
  std::string m_strCombinedToSelect;
  std::string m_strPatternToSelect;
  HTREEITEM m_hCommandItem = nullptr;

 private:
  HTREEITEM InsertNode(const std::string& text, int image, UINT_PTR data, HTREEITEM parent, bool bold);
  void SelectAndShow(HTREEITEM item);
  void ExpandAll(HTREEITEM item, UINT code);
  COLORREF ItemColor(UINT_PTR data) const;
  void AddFormulaMenu(CMenu& menu, HTREEITEM item);

  void OnEditFormula();
  void OnFormulaUsage();
  void OnToggleCommon();
  void OnNewGroup();
  void OnRenameGroup();
  void OnDeleteGroup();
  void OnNewCombined();
  void OnEditCombined();
  void OnDeleteCombined();
  void OnNewPattern();
  void OnEditPattern();
  void OnDeletePattern();

  HTREEITEM m_hClassNodes[6] = {};
};

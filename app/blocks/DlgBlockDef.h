#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/Static.h"
#include "watch/tree/BlockTree.h"

class CGoods;

// "板块定义": the board classes and blocks in a block tree, the stocks of the tree's caret block in
// a list. Every change of a block's stocks is saved at once; the tree's label edit is the
// dialog's one mode (Enter ends it, Esc cancels it, a second Esc closes).
class CDlgBlockDef : public CDialog {
 public:
  static constexpr UINT IDD = 3001;
  enum : UINT {
    kTree = 1034, kStockGroup = 1117, kStocks = 1001, kNewClass = 1036, kNewBlock = 1037, kRename = 1033,
    kDelete = 1004, kDeleteBlocks = 1005, kClose = 1118, kCopy = 1038, kMove = 1039, kIntersect = 1040,
    kUnite = 1041, kSort = 1119, kUp = 1501, kDown = 1502, kImport = 1120, kExport = 1006
  };

  explicit CDlgBlockDef(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CBlockTree m_tree;
  CListBox m_list;
  CStatic m_stockGroup;
  std::vector<CGoods*> m_goods;  // the list's stocks, line by line

 private:
  void EnableEditing(bool on);
  void OnTreeSelChange(HTREEITEM item);
  void RefillList();
  void SetMoveButtons();
  bool SaveCurrent();
  bool CaretBlock(std::string& cls, std::string& name) const;
  void AddTypedStock(UINT ch);
  void RemoveCurrentStock();
  void MoveCurrentStock(int step);
  void SortStocks();
  void CopyOrMoveBlocks(bool move);
  void CombineBlocks(bool intersect);
  void ExportBlock();
  void ImportBlock();
  void Enable(UINT id, bool on);
};

// A line of an imported block file: the security id it names, 0 for none (Shenzhen codes below
// 100000 and, when the goods table lacks an id, the same code in the other market).
std::uint32_t ImportedSecurityId(const std::string& line);

#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"
#include "skin/controls/SkinButton.h"
#include "watch/tree/BlockTree.h"

class CGoods;

// "选择股票": the board tree beside the stocks of the board chosen in it; OK returns the security
// ids of the stocks selected. A letter or digit typed opens the keyboard wizard, whose stock is the
// answer at once.
class CDlgSelectStock : public CDialog {
 public:
  static constexpr UINT IDD = 3020;
  enum : UINT { kTree = 1034, kList = 1001, kGroup = 1117, kSelectAll = 1024, kSelectNone = 1332 };

  explicit CDlgSelectStock(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Input: several stocks may be chosen.
  int m_bMultiSelect = 0;
  // Output.
  std::vector<std::uint32_t> m_result;

  CBlockTree m_tree;
  CListCtrl m_list;
  CButton m_group;
  CSkinButton m_ok;
  CSkinButton m_cancel;
  std::vector<CGoods*> m_goods;  // the list's stocks, in board order

 private:
  void OnTreeSelection();
  void RebuildList();
  void SelectAll(bool select);
  // The keyboard wizard started with the character; true when it gave a stock.
  bool PickTyped(UINT ch);
};

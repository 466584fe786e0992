#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "watch/tree/BlockPicker.h"
#include "watch/tree/BlockTree.h"

// The plain block picker: the board classes in a block tree and, for a result block, its name.
class CDlgPickBlock : public CDialog, public IBlockPicker {
 public:
  enum : UINT { kTreeId = 1034, kNameId = 1035 };

  explicit CDlgPickBlock(CWnd* parent = nullptr);
  INT_PTR PickBlocks(CWnd* parent, const BlockPickRequest& request, BlockPickResult& result) override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  CBlockTree m_tree;
  CEdit m_name;
  BlockPickRequest m_request;
  BlockPickResult m_result;
};

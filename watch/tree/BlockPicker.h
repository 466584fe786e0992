#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Messages.h"

class CWnd;

// What the block editors ask of a block picker: in mode 5 a target class, in mode 0 a result
// block (the suggested one, or a new block of the suggested name in the suggested class).
struct BlockPickRequest {
  int mode = 0;
  std::string caption;
  std::string suggestedClass;
  std::string suggestedName;
};

struct BlockPickResult {
  std::vector<std::pair<std::string, std::string>> picks;  // (class, block); the block empty in mode 5
  bool changedStore = false;                                // the picker created classes or blocks
};

class IBlockPicker {
 public:
  virtual ~IBlockPicker() = default;
  // Runs the picker modally over parent; IDOK or IDCANCEL.
  virtual INT_PTR PickBlocks(CWnd* parent, const BlockPickRequest& request, BlockPickResult& result) = 0;
};

// The installed picker, or the plain one of this folder.
IBlockPicker& GetBlockPicker();
// Installs picker (null: the plain one again).
void SetBlockPicker(IBlockPicker* picker);

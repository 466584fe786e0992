#pragma once

#include "charts/pic/BlockPic.h"

// A chart without commands: no context menu, and no command or command state is handled.
class CBlockPicNullCmd : public CBlockPic {
 public:
  using CBlockPic::CBlockPic;
  BOOL BuildContextMenu(CMenu*, int, int) override { return FALSE; }
  BOOL OnMenuCommand(UINT, int) override { return FALSE; }
  BOOL OnUpdateCmdUI(CCmdUI*) override { return FALSE; }
};

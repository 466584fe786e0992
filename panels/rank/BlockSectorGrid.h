#pragma once

#include "panels/rank/BlockGrid.h"

// The rise and fall rankings of a board the user picks: two top-ten lists side by side without
// header rows; its record keeps the board.
class CBlockSectorGrid : public CBlockGrid {
 public:
  static constexpr std::uint16_t kType = 25;
  static constexpr UINT kCmdSelectBoard = 42004;

  explicit CBlockSectorGrid(IPanelPageNode* node);
  void BuildCells() override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  // Shows the board (class, name) in place of the current one; false when it is the same.
  bool ChangeBoard(const std::string& className, const std::string& boardName);
};

// A single rise ranking with a header row over the skin's background picture.
class CBlockRakingGrid : public CBlockSectorGrid {
 public:
  static constexpr std::uint16_t kType = 34;

  explicit CBlockRakingGrid(IPanelPageNode* node);
  void BuildCells() override;
  BOOL LoadSkin(BOOL reload) override;
};

#pragma once

#include "panels/rank/BlockGrid.h"

// The comprehensive ranking of a market: nine top-ten lists in 3 × 3 cells with a header row each
// (the shortcut codes 81-89, 830 and 31-33). The variant ranks five-day changes and turnover in
// place of the order ratio; it ranks the sector boards themselves.
class CBlockRankGrid : public CBlockGrid {
 public:
  static constexpr std::uint16_t kType = 24;

  explicit CBlockRankGrid(IPanelPageNode* node);
  void BuildCells() override;
  BOOL OnWizardCommand(int kind, const std::string& text) override;

  std::uint8_t m_nVariant = 0;
};

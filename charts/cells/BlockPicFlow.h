#pragma once

#include "charts/cells/BlockPicNullCmd.h"

// The fund-flow chart: one day's minutes with the indicator "资金净流" on the main pane over a
// volume pane, whatever layout its record held; no context menu.
class CBlockPicFlow : public CBlockPicNullCmd {
 public:
  static constexpr const char* kFlowIndicator = "资金净流";

  explicit CBlockPicFlow(IPanelPageNode* node = nullptr);
  void ResetContent() override;
};

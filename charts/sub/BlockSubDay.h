#pragma once

#include "charts/sub/BlockSubMinute.h"

// The panel frame's small day K-line chart of the stock (sub-type 111): as many day bars as its
// plot holds at 4 pixels a bar.
class CBlockSubDay : public CBlockSubMinute {
 public:
  static constexpr int kType = 111;

  explicit CBlockSubDay(IPanelPageNode* node = nullptr);
  void ResetContent() override;
  void RecalcLayout() override;
};

#pragma once

#include "charts/sub/BlockSubMinute.h"

// The panel frame's small intraday chart of the stock's market index (sub-type 112): the
// Shenzhen component index for a Shenzhen stock, the Shanghai composite for any other.
class CBlockSubIndex : public CBlockSubMinute {
 public:
  static constexpr int kType = 112;

  // The index of the market the stock trades in.
  static int MarketIndexOf(int stockId);

  explicit CBlockSubIndex(IPanelPageNode* node = nullptr);
  BOOL SetStock(int stockId, const CBoard* board) override;

  // The stock last given to the chart.
  std::int32_t m_nGivenStock = 0;
};

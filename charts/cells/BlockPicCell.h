#pragma once

#include <cstdint>
#include <string>

#include "charts/pic/BlockPic.h"

// One small chart of the multi-stock page: a single main pane (today's minutes without a time
// axis, or 100 K-line bars with one), no title strip and no quote header; the page's indicator
// comes as one further pane. A double click opens the stock's intraday page.
class CBlockPicCell : public CBlockPic {
 public:
  explicit CBlockPicCell(IPanelPageNode* node = nullptr);

  using CBlockPic::OnLButtonDblClk;
  void ResetContent() override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  // A letter keeps the chart's meaning; a longer name goes on the one indicator pane below the
  // main pane (replacing an earlier one), an empty name removes that pane.
  BOOL OnIndicatorCommand(const std::string& text) override;

  // The side of the two-line edge (low byte: 0 top, 1 bottom, 2 left, 3 right); -1 none.
  std::int32_t m_nEdgeSide = -1;

 protected:
  void DrawEdge(CDC* dc);

 private:
  int m_nLastFirstShown = -1;
  int m_nLastEndShown = -1;
};

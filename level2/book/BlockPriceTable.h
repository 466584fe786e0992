#pragma once

#include <vector>

#include "level2/book/PriceTableLayout.h"
#include "panels/scroll/BlockL2Scroll.h"

// 分价表: the day's trading price by price from the highest down, with the share of the day's
// volume, the trades and the average trade; a compact form when the panel is narrow.
class CBlockPriceTable : public CBlockL2Scroll {
 public:
  explicit CBlockPriceTable(IPanelPageNode* node);
  using CBlockWnd::Create;
  using CBlockWnd::OnNotify;
  using CBlockL2Scroll::OnKeyDown;
  using CBlockL2Scroll::OnLButtonUp;
  using CBlockL2Scroll::OnMouseWheel;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  int GetRowCount() override { return static_cast<int>(m_levels.size()); }
  void ResetContent() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  int ClearData() override;
  void Refresh() override;
  void OnQuotesChanged() override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  bool IsNarrow() const { return m_columns.narrow; }
  const std::vector<CPriceLevel>& Levels() const { return m_levels; }
  const CPriceTableMaxima& Maxima() const { return m_maxima; }

 private:
  void CopyLevels();
  void ReadQuote();
  void Layout();
  void DrawCompactRow(CDC* dc, const CPriceLevel& level, int top);
  void DrawFullRow(CDC* dc, const CPriceLevel& level, int index, int top);

  std::vector<CPriceLevel> m_levels;
  std::int32_t m_nPrevClose = 1000;
  std::int32_t m_nLastPrice = 1000;
  std::int64_t m_nTotalVolume = 0;
  CPriceTableMaxima m_maxima;
  CPriceTableColumns m_columns;
  std::int32_t m_nPercentWidth = 0, m_nCountWidth = 0, m_nAverageWidth = 0;
};

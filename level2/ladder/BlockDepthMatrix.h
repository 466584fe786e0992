#pragma once

#include <cstdint>
#include <vector>

#include "level2/ladder/BlockLadder.h"
#include "level2/ladder/LadderLines.h"

// 盘口: the compact price ladder, one row per price step of the day's range from the top down,
// with the latest trades at the rows of their prices (逐笔), the price, the bid and ask bands
// with the ladder volumes (委托量) and the day's volume at the price (成交). One divider in the
// title strip sets the share of 逐笔.
class CBlockDepthMatrix : public CBlockLadder {
 public:
  enum Column { kTrades, kPrice, kLadder, kTraded, kColumns };

  explicit CBlockDepthMatrix(IPanelPageNode* node);

  void RecalcLayout() override;
  int GetRowCount() override { return m_range.top - m_range.bottom + 1; }
  void Refresh() override;
  void OnQuotesChanged() override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  void PriceRange();
  void Maxima();
  void Layout();
  // Brings the row of the last price into view; true when the list scrolled.
  bool Locate();
  int DividerAt(int x, int y) const override;

  const ladder::CDepthRange& Range() const { return m_range; }
  int Step() const;
  int ColumnWidth(int c) const { return m_columns[c]; }
  std::int32_t TradesRatio() const { return m_nTradesRatio; }

 private:
  bool MoveDivider(int d) override;
  void DividerReleased() override;
  void DrawTitles(CDC* dc) override;
  void DrawRows(CDC* dc) override;
  void DrawTrades(CDC* dc) override;
  int TradeRowTop(std::uint32_t price) override;

  ladder::CDepthRange m_range;
  std::int32_t m_columns[kColumns] = {};
  std::int32_t m_nTradesRatio = 5000;
  std::int32_t m_bRangePending = 0;
};

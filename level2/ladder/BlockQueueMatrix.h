#pragma once

#include <cstdint>
#include <vector>

#include "level2/ladder/BlockLadder.h"
#include "level2/ladder/LadderLines.h"

class COrderQueueSeries;

// 矩阵: the order book as a price ladder, one block of lines per price step from the top price
// down, with the day's volume at each price (成交), the latest trades at the rows of their prices
// (逐笔), the price, the ladder volumes on the bid and ask bands (委托量) and the orders waiting
// at the price (队列). The dividers after 成交 and 逐笔 are dragged in the title strip.
class CBlockQueueMatrix : public CBlockLadder {
 public:
  enum Column { kTraded, kTrades, kPrice, kLadder, kQueue, kColumns };

  explicit CBlockQueueMatrix(IPanelPageNode* node);
  ~CBlockQueueMatrix() override;

  void RecalcLayout() override;
  int GetRowCount() override { return static_cast<int>(m_ladder.lines.size()); }
  void Refresh() override;
  int ClearData() override;
  void OnQuotesChanged() override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  // The maxima of the levels and the ladder, then the layout.
  void Maxima();
  void Layout();
  void BuildLines();
  // Brings the last price's first line into view; true when the list scrolled.
  bool Locate();
  // The divider under the point: 0 after the first column shown, 1 after a later one, -1 none.
  int DividerAt(int x, int y) const override;
  // The separator under the line is solid: under the best ask's block and under the block of the
  // price one step above the best bid; the others are dashed.
  bool IsSolidSeparator(int line) const;

  const ladder::CQueueLadder& Ladder() const { return m_ladder; }
  int ColumnWidth(int c) const { return m_columns[c]; }
  int CellsPerLine() const { return m_nCellsPerLine; }
  int CellWidth() const { return m_nCellWidth; }
  std::int32_t TradedRatio() const { return m_nTradedRatio; }
  std::int32_t TradesRatio() const { return m_nTradesRatio; }
  bool OneLinePerPrice() const { return m_bOneLinePerPrice != 0; }
  bool ShowsTraded() const { return m_bShowTraded != 0; }
  bool SingleWithoutContent() const { return m_bSingleWithoutContent != 0; }

 private:
  void ReleaseQueues();
  bool MoveDivider(int d) override;
  void DrawTitles(CDC* dc) override;
  void DrawRows(CDC* dc) override;
  void DrawTrades(CDC* dc) override;
  int TradeRowTop(std::uint32_t price) override;
  void DrawQueueCells(CDC* dc, const CRect& column, const ladder::CLadderLine& line, const COrderQueue& queue, int top);

  COrderQueueSeries* m_pQueueSeries = nullptr;
  std::int32_t m_nBookValue = 0;
  COrderQueueBook m_book;
  ladder::CQueueLadder m_ladder;
  std::int32_t m_nCellWidth = 0;
  std::int16_t m_nCellsPerLine = 1;
  std::int32_t m_columns[kColumns] = {};
  std::uint8_t m_bOneLinePerPrice = 0;
  std::uint8_t m_bShowTraded = 1;
  std::uint8_t m_bSingleWithoutContent = 1;
  std::int32_t m_nTradedRatio = 1500;
  std::int32_t m_nTradesRatio = 3333;
};

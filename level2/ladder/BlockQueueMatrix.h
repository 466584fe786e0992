#pragma once

#include <cstdint>
#include <vector>

#include "level2/ladder/LadderLines.h"
#include "panels/scroll/BlockL2Scroll.h"

class CGoods;
class COrderQueueSeries;
class CTradeSeries;

// 矩阵: the order book as a price ladder, one block of lines per price step from the top price
// down, with the day's volume at each price (成交), the latest trades at the rows of their prices
// (逐笔), the price, the ladder volumes on the bid and ask bands (委托量) and the orders waiting
// at the price (队列). The dividers after 成交 and 逐笔 are dragged in the title strip.
class CBlockQueueMatrix : public CBlockL2Scroll {
 public:
  enum Column { kTraded, kTrades, kPrice, kLadder, kQueue, kColumns };

  explicit CBlockQueueMatrix(IPanelPageNode* node);
  ~CBlockQueueMatrix() override;
  using CBlockWnd::Create;
  using CBlockWnd::OnLButtonDown;
  using CBlockWnd::OnMouseMove;
  using CBlockWnd::OnNotify;
  using CBlockL2Scroll::OnKeyDown;
  using CBlockL2Scroll::OnLButtonUp;
  using CBlockL2Scroll::OnMouseWheel;

  void OnDraw(CDC* dc) override;
  void OnDrawReplayFrame(CDC* dc) override;
  void RecalcLayout() override;
  int GetRowHeight() override { return m_nTitleHeight + 2; }
  int GetRowCount() override { return static_cast<int>(m_ladder.lines.size()); }
  BOOL SetStock(int stockId, const CBoard* board) override;
  void ResetContent() override { Refresh(); }
  void Refresh() override;
  int ClearData() override;
  void OnQuotesChanged() override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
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
  int HitDivider(int x, int y) const;
  // The separator under the line is solid: under the best ask's block and under the block of the
  // price one step above the best bid; the others are dashed.
  bool IsSolidSeparator(int line) const;

  const ladder::CQueueLadder& Ladder() const { return m_ladder; }
  int ColumnWidth(int c) const { return m_columns[c]; }
  int CellsPerLine() const { return m_nCellsPerLine; }
  int NumberWidth() const { return m_nNumberWidth; }
  int CellWidth() const { return m_nCellWidth; }
  std::int32_t TradedRatio() const { return m_nTradedRatio; }
  std::int32_t TradesRatio() const { return m_nTradesRatio; }
  bool QuotesEnabled() const { return m_bQuotesEnabled != 0; }
  bool FollowsPrice() const { return m_bFollowPrice != 0; }
  bool OneLinePerPrice() const { return m_bOneLinePerPrice != 0; }
  int TradesMode() const { return m_nTradesMode; }
  bool ShowsTraded() const { return m_bShowTraded != 0; }
  bool SingleWithoutContent() const { return m_bSingleWithoutContent != 0; }
  std::uint32_t FullScale() const { return m_nFullScale; }
  int Repaints() const { return m_nRepaints; }

 private:
  COrderQueueSeries* QueueSeries() const { return m_pQueueSeries; }
  void ReleaseSeries();
  void Repaint();
  int ColumnLeft(int c) const;
  void DrawTitles(CDC* dc);
  void DrawRows(CDC* dc);
  void DrawQueueCells(CDC* dc, const CRect& column, const ladder::CLadderLine& line, const COrderQueue& queue, int top);
  void DrawTrades(CDC* dc);

  CGoods* m_pGoods = nullptr;
  CTradeSeries* m_pTradeSeries = nullptr;
  std::int32_t m_nTradeCounter = 0;
  COrderQueueSeries* m_pQueueSeries = nullptr;
  std::int32_t m_nBookValue = 0;
  std::vector<CPriceLevel> m_levels;  // descending price
  COrderQueueBook m_book;
  ladder::CQueueLadder m_ladder;
  std::uint32_t m_nFullScale = 0;
  std::int64_t m_nHighestLevelVolume = 0;
  std::int64_t m_nHighestLadderVolume = 0;
  std::int32_t m_nPriceWidth = 0, m_nLadderWidth = 0, m_nNumberWidth = 0, m_nCellWidth = 0;
  std::int16_t m_nCellsPerLine = 1;
  std::int32_t m_columns[kColumns] = {};
  std::uint8_t m_bFollowPrice = 1;
  std::uint8_t m_bOneLinePerPrice = 0;
  std::uint8_t m_nTradesMode = 1;
  std::uint8_t m_bShowTraded = 1;
  std::uint8_t m_bSingleWithoutContent = 1;
  std::int32_t m_nTradedRatio = 1500;
  std::int32_t m_nTradesRatio = 3333;
  std::int32_t m_nDragDivider = -1;
  std::int32_t m_nDragX = -1;
  std::int32_t m_bQuotesEnabled = 1;
  int m_nRepaints = 0;
};

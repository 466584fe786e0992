#pragma once

#include <cstdint>
#include <vector>

#include "level2/ladder/LadderLines.h"
#include "panels/scroll/BlockL2Scroll.h"

class CGoods;
class CTradeSeries;

// 盘口: the compact price ladder, one row per price step of the day's range from the top down,
// with the latest trades at the rows of their prices (逐笔), the price, the bid and ask bands
// with the ladder volumes (委托量) and the day's volume at the price (成交). One divider in the
// title strip sets the share of 逐笔.
class CBlockDepthMatrix : public CBlockL2Scroll {
 public:
  enum Column { kTrades, kPrice, kLadder, kTraded, kColumns };

  explicit CBlockDepthMatrix(IPanelPageNode* node);
  ~CBlockDepthMatrix() override;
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
  int GetRowCount() override { return m_range.top - m_range.bottom + 1; }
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

  void PriceRange();
  void Maxima();
  void Layout();
  // Brings the row of the last price into view; true when the list scrolled.
  bool Locate();
  bool HitDivider(int x, int y) const;

  const ladder::CDepthRange& Range() const { return m_range; }
  int Step() const;
  int ColumnWidth(int c) const { return m_columns[c]; }
  int NumberWidth() const { return m_nNumberWidth; }
  std::int32_t TradesRatio() const { return m_nTradesRatio; }
  bool FollowsPrice() const { return m_bFollowPrice != 0; }
  int TradesMode() const { return m_nTradesMode; }
  std::uint32_t FullScale() const { return m_nFullScale; }
  // The rows the last paint gave trades in column 逐笔, newest first.
  const std::vector<int>& TradeRowsDrawn() const { return m_tradeRowsDrawn; }

 private:
  void ReleaseTrades();
  void Repaint();
  int ColumnLeft(int c) const;
  void DrawTitles(CDC* dc);
  void DrawRows(CDC* dc);
  void DrawTrades(CDC* dc);

  CGoods* m_pGoods = nullptr;
  CTradeSeries* m_pTradeSeries = nullptr;
  std::int32_t m_nTradeCounter = 0;
  std::vector<CPriceLevel> m_levels;
  ladder::CDepthRange m_range;
  std::uint32_t m_nFullScale = 0;
  std::int64_t m_nHighestLevelVolume = 0;
  std::int64_t m_nHighestLadderVolume = 0;
  std::int32_t m_nPriceWidth = 0, m_nNumberWidth = 0, m_nLadderWidth = 0;
  std::int32_t m_columns[kColumns] = {};
  std::int32_t m_bFollowPrice = 1;
  std::uint8_t m_nTradesMode = 1;
  std::int32_t m_nTradesRatio = 5000;
  std::int32_t m_nDragX = -1;
  std::int32_t m_bQuotesEnabled = 1;
  std::int32_t m_bRangePending = 0;
  std::vector<int> m_tradeRowsDrawn;
};

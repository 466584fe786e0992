#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level2/records/QueueRecords.h"
#include "panels/scroll/BlockL2Scroll.h"

class CGoods;
class CTradeSeries;
namespace ladder {
struct CTitleColumn;
}

// What the two price ladders share: the stock, its price levels (the base's data series) and
// trades, the maxima and the number widths, the 逐笔 column's options, the divider drag that holds
// the quotes back until the button is released, and the order of their painting.
class CBlockLadder : public CBlockL2Scroll {
 public:
  explicit CBlockLadder(IPanelPageNode* node);
  ~CBlockLadder() override;
  using CBlockL2Scroll::OnKeyDown;
  using CBlockL2Scroll::OnLButtonUp;
  using CBlockL2Scroll::OnMouseWheel;
  using CBlockWnd::Create;
  using CBlockWnd::OnLButtonDown;
  using CBlockWnd::OnMouseMove;
  using CBlockWnd::OnNotify;

  // A press on a divider of the title strip starts its drag; moves drag it, the release ends it.
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;

  void OnDraw(CDC* dc) override;
  void OnDrawReplayFrame(CDC* dc) override;
  int GetRowHeight() override { return m_nTitleHeight + 2; }
  BOOL SetStock(int stockId, const CBoard* board) override;
  void ResetContent() override { Refresh(); }
  int ClearData() override;

  bool QuotesEnabled() const { return m_bQuotesEnabled != 0; }
  bool FollowsPrice() const { return m_bFollowPrice != 0; }
  int TradesMode() const { return m_nTradesMode; }
  std::uint32_t FullScale() const { return m_nFullScale; }
  int NumberWidth() const { return m_nNumberWidth; }
  int Repaints() const { return m_nRepaints; }
  // The rows the last paint gave trades in column 逐笔, newest first.
  const std::vector<int>& TradeRowsDrawn() const { return m_tradeRowsDrawn; }

 protected:
  // Takes the levels and the trades (the last tradesWidth / 6 of them for the bars of mode 2,
  // else the last 30) and asks for them.
  void TakeLevelsAndTrades(int tradesWidth);
  // Copies changed levels and notes changed trades; true when either changed.
  bool ReadSeriesChanges();
  // The highest level and ladder volumes; the full scale starts again.
  void ReadMaxima();
  // The price width for the top price and the number and ladder widths, measured on the window.
  void MeasureWidths(CDC& dc, std::int64_t topPrice);
  // In mode 2: the trades the bars of a column that wide show, and their highest volume.
  void TakeBarTrades(int tradesWidth);
  // The 逐笔 title with its full scale in mode 2.
  std::string TradesCaption(const char* title) const;
  // The divider under the point in the title strip, counted from 0; -1 none.
  virtual int DividerAt(int x, int y) const = 0;
  // Moves the divider m_nDragDivider by d pixels; false when a column would get too narrow.
  virtual bool MoveDivider(int d) = 0;
  // After a divider's release: the quotes held back during the drag are read.
  virtual void DividerReleased() { OnQuotesChanged(); }
  // Brings the row into view, centred; true when the list scrolled.
  bool ScrollRowIntoView(int row);
  // The left edge of column c of those widths.
  int ColumnLeft(const std::int32_t* widths, int c) const;
  void Repaint();
  const CPriceLevel* LevelAt(std::uint32_t price) const;

  virtual void DrawTitles(CDC* dc) = 0;
  virtual void DrawRows(CDC* dc) = 0;
  virtual void DrawTrades(CDC* dc) = 0;
  // The top of the price's row when it is in view, else -1.
  virtual int TradeRowTop(std::uint32_t price) = 0;
  // The 逐笔 column from left on: the latest trades at the rows of their prices, the newest at the
  // right, as numbers (mode 1) or as bars against the full scale (mode 2). A trade out of view
  // takes its room when offscreenTakesRoom; each bar stands barInset pixels left of its room's end.
  void DrawTradesColumn(CDC* dc, int left, int width, bool offscreenTakesRoom, int barInset);

  CGoods* m_pGoods = nullptr;
  CTradeSeries* m_pTradeSeries = nullptr;
  std::int32_t m_nTradeCounter = 0;
  std::vector<CPriceLevel> m_levels;  // descending price
  std::uint32_t m_nFullScale = 0;
  std::int64_t m_nHighestLevelVolume = 0;
  std::int64_t m_nHighestLadderVolume = 0;
  std::int32_t m_nPriceWidth = 0, m_nNumberWidth = 0, m_nLadderWidth = 0;
  std::uint8_t m_bFollowPrice = 1;
  std::uint8_t m_nTradesMode = 1;
  std::int32_t m_nDragX = -1;
  std::int32_t m_nDragDivider = -1;
  std::int32_t m_bQuotesEnabled = 1;
  int m_nRepaints = 0;
  std::vector<int> m_tradeRowsDrawn;

 private:
  void ReleaseTrades();
  // Ends a drag; false when none was under way.
  bool EndDrag();
};

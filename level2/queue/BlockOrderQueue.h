/*
 * Keeps what the order-queue panel needs between quote changes, timer and paint. Each
 * COrderQueueSide holds its ladder, rows and lines, while the panel adds the shared column widths,
 * the display settings and the last seen best prices and times. SetStock ends in Refresh through
 * ResetContent, and the timer flag tells whether marks still wait to be cleared.
 */
#pragma once

#include <cstdint>

#include "level2/queue/OrderQueueSide.h"
#include "panels/scroll/BlockL2Scroll.h"
#include "panels/tips/TipBS.h"

class CGoods;
class COrderQueueSeries;

// 委买队列 / 委卖队列: the orders waiting at the ten best prices of each side, with change marks held
// for 1.5 seconds and a tip at a partly filled order.
class CBlockOrderQueue : public CBlockL2Scroll {
 public:
  static constexpr UINT_PTR kMarkTimer = 1;
  static constexpr UINT kMarkMillis = 1500;

  explicit CBlockOrderQueue(IPanelPageNode* node);
  using CBlockWnd::Create;
  using CBlockWnd::OnNotify;
  using CBlockL2Scroll::OnKeyDown;
  using CBlockL2Scroll::OnLButtonUp;
  using CBlockL2Scroll::OnMouseWheel;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void CalcVisibleRows() override;
  int GetRowCount() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void ResetContent() override { Refresh(); }
  void Refresh() override;
  void OnQuotesChanged() override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;

  void RecalcColumns();
  const COrderQueueSide& BuySide() const { return m_buy; }
  const COrderQueueSide& SellSide() const { return m_sell; }
  int MarkMode() const { return m_nMarkMode; }
  bool ShowsEmptyLevels() const { return m_bShowEmpty != 0; }
  bool MarkTimerArmed() const { return m_bTimerArmed != 0; }
  int CellsPerLine() const { return m_nCellsPerLine; }
  int CellWidth() const { return m_nCellWidth; }
  // Any side other than 1 gives the sell tip.
  CTipBS& Tip(int side) { return side == 1 ? m_buyTip : m_sellTip; }

 private:
  COrderQueueSeries* Series() const;
  bool SyncSides(bool buy, bool sell, bool live);
  void StartMarkTimer();
  void RepaintNow();
  void DrawSide(CDC* dc, const CRect& rect, COrderQueueSide& side);

  // Looked up in SetStock, null for an unknown id.
  CGoods* m_pGoods = nullptr;
  // Side 1 is what IsBuy tests for.
  COrderQueueSide m_buy{1};
  COrderQueueSide m_sell{2};
  std::uint32_t m_nLastBid = 0, m_nLastAsk = 0;
  std::uint32_t m_nLastBidTime = 0, m_nLastAskTime = 0;
  std::uint8_t m_bShowEmpty = 1;
  // 0 plain, 1 changes, 2 changes with the filled line; saved with the panel.
  std::uint8_t m_nMarkMode = 1;
  std::uint32_t m_nHighestPrice = 0;
  std::int64_t m_nHighestVolume = 0;
  std::int32_t m_nPriceWidth = 0, m_nVolumeWidth = 0, m_nCellWidth = 0;
  // Never below 1, as BuildLines steps by it.
  std::int16_t m_nCellsPerLine = 1;
  std::int32_t m_bTimerArmed = 0;
  CTipBS m_buyTip, m_sellTip;
};

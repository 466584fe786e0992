#pragma once

#include "level2/ticks/BlockTickBase.h"

struct CTradeRecord;

// 逐笔成交: the day's trades in columns side by side, time, price and volume; the trades in the
// view's highlight range are shaded.
class CBlockTickList : public CBlockTickBase {
 public:
  explicit CBlockTickList(IPanelPageNode* node);

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void CalcVisibleRows() override;

  std::uint32_t HighestPrice() const { return m_nHighestPrice; }

 protected:
  void RecomputeMaxima() override;

 private:
  void DrawRow(CDC* dc, const CRect& cell, const CTradeRecord& record, const CTradeRecord& previous, bool top);

  std::uint32_t m_nHighestPrice = 0;
  std::uint32_t m_nHighestVolume = 0;
};

#pragma once

#include <vector>

#include "level2/ticks/BlockTickBase.h"

struct COrderRecord;

// 逐单委托: the day's single orders in columns side by side, time, price (or the marker of an order
// type without a price, named by its tip) and volume with the buy or sell mark.
class CBlockOrderByOrder : public CBlockTickBase {
 public:
  struct TipRegion {
    CRect rect;
    char marker = 0;
    int type = 0;
    int direction = 0;
  };

  explicit CBlockOrderByOrder(IPanelPageNode* node);

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void CalcVisibleRows() override;
  int GetTipText(int x, int y, std::vector<std::string>& lines) override;

  const std::vector<TipRegion>& TipRegions() const { return m_tips; }

 protected:
  void RecomputeMaxima() override;

 private:
  void DrawRow(CDC* dc, const CRect& cell, const COrderRecord& record, const COrderRecord& previous, bool top);

  std::uint32_t m_nHighestPrice = 0;
  std::uint32_t m_nHighestVolume = 0;
  std::vector<TipRegion> m_tips;
};

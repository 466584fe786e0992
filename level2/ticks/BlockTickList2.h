#pragma once

#include "level2/ticks/BlockTickBase.h"

class CGoodsSeries22703;
struct CPartOrderRecord;
struct CTradeRecord;

// 交易: the day's trades in one table — time, price, volume — with the sell order and the buy order
// each trade belongs to: the trades of one order boxed together under the order's volume, the
// initiating side shaded.
class CBlockTickList2 : public CBlockTickBase {
 public:
  explicit CBlockTickList2(IPanelPageNode* node);
  ~CBlockTickList2() override;

  void OnDraw(CDC* dc) override;
  void CalcVisibleRows() override;
  int ClearData() override;
  void Refresh() override;
  void OnQuotesChanged() override;
  void OnScrolled() override;

  // The last order span, searching from the end, of side `sell` that holds trade number n.
  const CPartOrderRecord* FindOrderSpan(std::uint32_t n, bool sell) const;
  int SpanRequestStart() const;
  const int* ColumnWidths() const { return m_widths; }

 protected:
  void RecomputeMaxima() override;

 private:
  void DrawOrderCell(CDC* dc, const CRect& cell, const CTradeRecord& trade, bool sell);

  CGoodsSeries22703* m_pSpans = nullptr;
  int m_nSpansSeen = 0;
  std::uint32_t m_nHighestPrice = 0;
  std::uint32_t m_nHighestVolume = 0;
  int m_widths[5] = {};
};

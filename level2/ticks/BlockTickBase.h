#pragma once

#include <algorithm>
#include <cstdint>

#include "level2/ticks/TickWindow.h"
#include "panels/scroll/BlockL2Scroll.h"

class CGoods;
class CTickSeries;

// What the day-record lists share: the window onto a series of the day's records (trades,
// snapshots, orders) that follows the newest record while the last one is on screen, asks the
// series for the records from one row above the top, the stock and its settings record.
class CBlockTickBase : public CBlockL2Scroll {
 public:
  CBlockTickBase(IPanelPageNode* node, std::uint16_t seriesKind);
  using CBlockWnd::Create;
  using CBlockWnd::OnLButtonDown;
  using CBlockWnd::OnMouseMove;
  using CBlockWnd::OnNotify;
  using CBlockL2Scroll::OnKeyDown;
  using CBlockL2Scroll::OnLButtonUp;
  using CBlockL2Scroll::OnMouseWheel;

  void ResetContent() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void Refresh() override;
  void OnQuotesChanged() override;
  // Replay: the list ends at the page's replay clock and follows it.
  void EnterReplay() override;
  void SetReplayTime(int hhmmss) override;
  void LeaveReplay() override;
  int GetRowCount() override { return m_nRecordCount; }
  void OnScrolled() override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  CTickSeries* Series() const;
  int EndIndex() const { return m_nEndIndex; }
  int RecordCount() const { return m_nRecordCount; }
  int Columns() const { return m_nColumns; }
  int RowsPerColumn() const { return m_nRowsPerColumn; }

 protected:
  void UpdateEndIndex();
  int RequestStartIndex() const;
  // After a layout change: follows the end when it was shown and asks for the new top.
  void Rescroll();
  // Stores the grid; when it changed, the visible rows follow and the list re-scrolls.
  void ApplyGrid(int columns, int rowsPerColumn);
  // The cell of list position k (0 = the first row) in the multi-column grid.
  CRect CellRect(int k) const;
  bool IsHeld(int index) const;
  // The reference price of the stock's prices.
  virtual std::int32_t ReferencePrice(const CGoods& goods) const;
  // Maxima over the held records, then the layout.
  virtual void RecomputeMaxima() = 0;
  // The record count of the series: the day's total, in replay the records up to the clock.
  virtual int SeriesTotal() const;
  // The end of the records the list may read: the held ones, in replay not past the clock.
  int HeldEnd() const;
  // After new records were measured and before the repaint.
  virtual void OnNewRecords() {}
  // Multi-column geometry from the three column widths.
  void LayoutColumns(int timeWidth, int priceWidth, int volumeWidth, int extra);
  // The highest price and volume among the held records of a series of priced records; false
  // without a series.
  template <typename SeriesType>
  bool HighestOfHeld(std::uint32_t& price, std::uint32_t& volume) const {
    price = 0;
    volume = 0;
    auto* s = static_cast<SeriesType*>(Series());
    if (s == nullptr) return false;
    for (int i = s->store.start; i < HeldEnd(); ++i)
      if (const auto* r = s->Record(i)) {
        price = std::max(price, std::uint32_t{r->price});
        volume = std::max(volume, std::uint32_t{r->volume});
      }
    return true;
  }
  // Time, price and volume columns wide enough for the highest price and volume.
  void LayoutTimePriceVolume(std::uint32_t highestPrice, std::uint32_t highestVolume);
  void SetRequestStart(bool force);

  std::uint16_t m_nSeriesKind;
  std::int32_t m_nRefPrice = 1000;
  std::int32_t m_nRowsPerColumn = 1;
  std::int32_t m_nColumns = 1;
  std::int32_t m_nRecordCount = 0;
  std::int32_t m_nEndIndex = 0;
  std::int32_t m_nTimeWidth = 0, m_nPriceWidth = 0, m_nVolumeWidth = 0, m_nGap = 4;
  std::uint16_t m_nStateVersion = 1;
  std::int32_t m_nReplayTime = 0;  // hhmmss while in replay
  std::int64_t m_nReplayStamp = -1;

 private:
  // Takes the series and follows the end of its records.
  void TakeSeries(CGoods& goods);
  // New records of the day while in replay.
  void OnReplayData();
};

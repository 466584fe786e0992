#pragma once

#include <cstdint>
#include <string>

#include "level2/chip/ChipDistribution.h"
#include "panels/base/BlockWnd.h"

class IChartBarsSource;
struct CChartBarsView;

// The bitmap of the panel's four buttons: the three overlay styles and the settings.
inline constexpr UINT kChipButtonsBitmap = 205;
inline constexpr COLORREF kChipButtonsMask = 0x808000;

// 筹码: the holding-cost distribution of the stock in the page's main chart, from the chart's
// K-line bars up to its cursor bar, drawn as bars at their prices on the chart's axis, with the
// chips older (or younger) than four periods, the profit ratio, the average cost and the 90 % and
// 70 % cost ranges. A mouse move over the chart moves a price line and its profit text.
class CBlockChip : public CBlockWnd {
 public:
  explicit CBlockChip(IPanelPageNode* node);
  using CBlockWnd::Create;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnNotify;

  BOOL SetStock(int stockId, const CBoard* board) override;
  void OnDraw(CDC* dc) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The style buttons' strip in client coordinates.
  CRect ButtonStrip() const;
  // The text block's line i (0-5).
  CRect TextLine(int i) const;
  // Opens the settings dialog; on OK the settings are kept, stored and the chips recomputed.
  void EditSettings();
  void SetStyle(int style);

  const CChipSettings& Settings() const { return m_settings; }
  CChipSettings& MutableSettings() { return m_settings; }
  const CChipDistribution& Distribution() const { return m_chips; }
  int LastComputedCursor() const { return m_nComputedCursor; }
  double ReferencePrice() const { return m_chips.referencePrice; }
  int PriceLineY() const { return m_nLineY; }

 private:
  IChartBarsSource* MainChart() const;
  // Brings the distribution up to the chart's cursor bar.
  void Update(const CChartBarsView& chart);
  int ChartOffset(const IChartBarsSource& chart) const;
  void DrawButtons(CDC* dc);
  void DrawHistogram(CDC* dc, const IChartBarsSource& chart, double& upperSum, double& lowerSum, int& lowestRow);
  void DrawOverlays(CDC* dc, const IChartBarsSource& chart);
  void DrawComposition(CDC* dc, double upperSum, double lowerSum, int lowestRow);
  void DrawTexts(CDC* dc, bool partial);
  std::string TextOf(int line) const;
  // The price line at the reference price, drawn twice to vanish: the one kept is erased first.
  void MovePriceLine(CDC* dc, const IChartBarsSource& chart);
  void DrawExplanation(CDC* dc, const char* first, const char* second);

  CChipSettings m_settings;
  CChipDistribution m_chips;
  std::uint32_t m_nChartStock = 0;
  int m_nComputedCursor = 0;
  int m_nLineY = -1;
};

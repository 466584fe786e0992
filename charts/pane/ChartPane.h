#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "charts/lines/IndicatorRun.h"
#include "charts/axis/ValueAxis.h"
#include "platform/base/Geometry.h"
#include "platform/ui/Gdi.h"

class CBlockPic;
class CDC;
class CMenu;
class CQRExp;
class CQRDrawFunc;
class CBuffer;
class CStockInd;
class CGoodsSeries;
class CIndSignalTest;

// Resource ids of the trading line's buy and sell marks.
inline constexpr UINT IDB_CHART_BUY = 250;
inline constexpr UINT IDB_CHART_SELL = 251;
// Draws the two marks into the resources (once per process).
void RegisterChartPaneBitmaps();

// Parts of a pane under a point (HitTitle).
enum : int {
  kPaneHitNone = 0,
  kPaneHitPlot = 1,
  kPaneHitTitle = 2,
  kPaneHitAxis = 3,
  kPaneHitSelect = 11,
  kPaneHitSelect2 = 12,
  kPaneHitUsage = 13
};

// One horizontal band of a chart: its indicator, its three value axes, its title strip and plot,
// and the value ranges of the shown bars.
class CChartPane {
 public:
  CChartPane();
  virtual ~CChartPane();
  CChartPane(const CChartPane&) = delete;
  CChartPane& operator=(const CChartPane&) = delete;

  void Layout();
  void LayoutRects();
  int HitTitle(int x, int y) const;
  // Appends the pane's items to the chart's context menu.
  int BuildMenu(CMenu* menu);
  void SetAxisType(std::uint16_t type, bool flipped);
  void SyncAxisMode();
  void SetPeriod(std::int16_t kind, std::int16_t sub);
  void AllocIndicator();
  void ResetRange();
  void ApplyRange();
  int ValueToY(double v, bool clamp) const;
  int ScaledValueToY(double a, double b, double c, bool clamp) const;
  double YToValue(int y) const;
  int IndValueToY(double v, bool clamp) const;
  int StrengthToY(double v, bool clamp) const;
  std::string ValueText(int y) const;

  // The indicator of that library name (technical indicators), or none; the name is kept.
  void SetIndicator(const std::string& name);
  // Computes the indicator over bars [first, end) of the chart, then the range; true when the
  // price range changed.
  bool Recalc(int first, int end);
  void CalcRange();
  CStockInd* GetIndicator() const { return m_pInd.get(); }

  // Painting: the band in its layer order over the chart's background.
  void Paint(CDC* dc, bool erase);
  // Title-strip line, axis separators, the left axis's labels and the grid.
  void DrawFrame(CDC* dc, bool grid, bool erase);
  // The title strip for the bar (negative: the last valid bar).
  void DrawTitle(CDC* dc, int bar, bool background);
  void DrawCandles(CDC* dc);
  void DrawUSLine(CDC* dc);
  void DrawCloseLine(CDC* dc);
  void DrawVolumeCandles(CDC* dc);
  // The trading line: candles in the line's state colours with its buy and sell marks.
  void DrawVeltrace(CDC* dc);
  // The tower line's blocks.
  void DrawTower(CDC* dc);
  void DrawIntradayLines(CDC* dc);
  // The flow bars of today's minutes on the fixed -100 to 100 scale, rising and falling colours.
  void DrawStrengthSticks(CDC* dc);
  // Whether the shown minutes carry flow values (the stock has intraday flow).
  bool HasFlowValues() const;
  // The close line of an intraday chart, or the average line for the selector kAreaAverage.
  void DrawIntradayLine(CDC* dc, COLORREF color, int width, int selector);
  // A cross at each tick's price.
  void DrawTickCrosses(CDC* dc);
  void DrawIndicatorLines(CDC* dc);
  void DrawCursorLines(CDC* dc);
  void DrawVolumeBars(CDC* dc);
  void DrawHighLowLabels(CDC* dc);
  // Line n of the lines the user styles (drawn, not volume sticks): thickness 1..100 and colour.
  void SetLineThick(int n, int width);
  void SetLineColor(int n, COLORREF color);
  // The stock's own value of a system's parameter, then the system's test again (K-line charts;
  // with check, a value equal to the present one or outside the parameter's range is ignored).
  void SetIndParam(CIndSignalTest* system, int index, double value, bool check);
  // The bar or bar range the chart was told to show, circled or boxed.
  void DrawMarkedBars(CDC* dc);
  // The ex-rights marks along the bottom of the main pane of a K-line chart.
  void DrawExRightsMarks(CDC* dc);
  // A diamond at each date of the chart's information items inside the pane.
  void DrawInfoMines(CDC* dc);
  // The entry and exit marks of the chart's systems; each trade keeps its marks' positions.
  void DrawSignals(CDC* dc);
  // The focus frames of the system's marks, drawn by inversion (twice removes them).
  void DrawSignalFocus(CDC* dc, const CIndSignalTest* system);
  // Selects the system whose title icon or mark lies under the point; true when one does.
  BOOL HitTestSignals(int x, int y);
  // The tip lines for the point on the main pane; true when it has a tip.
  BOOL GetTipText(int x, int y, std::vector<std::string>& lines);
  // The newest unfilled price gap in view, as a grey band with its prices.
  void DrawPriceGap(CDC* dc);
  // The gradient area under the closes (kAreaClose) or the average prices (kAreaAverage).
  static constexpr int kAreaClose = 0;
  static constexpr int kAreaAverage = -101;
  void FillPriceArea(CDC* dc, int field);
  // The overlaid stocks, rebased to the chart's stock.
  void DrawOverlays(CDC* dc);
  // The range of an overlay over the shown bars and its two bases; false when no point matched.
  bool GetOverlayRange(const CGoodsSeries& series, double& max, double& min, double& overlayBase,
                       double& mainBase) const;
  void FillPriceGradient(CDC* dc);

  // Pane records: the short form (page state, layout stream) and the layout form.
  void WriteRecord(CBuffer& buffer) const;
  void ReadRecord(CBuffer& buffer);
  void WriteLayoutRecord(CBuffer& buffer) const;
  void ReadLayoutRecord(CBuffer& buffer);
  // The template record: the layout form in version 2 files, the short form in version 1.
  void WriteTemplate(CBuffer& buffer, int version) const;
  void ReadTemplate(CBuffer& buffer, int version);

  std::uint8_t m_nDrawMode = 0;
  CBlockPic* m_pChart = nullptr;
  std::int32_t m_bMain = 0;
  std::int32_t m_bVolume = 0;
  std::int32_t m_nIndex = 0;
  std::int32_t m_nWeight = 0;
  CRect m_rcPane;
  CRect m_rcTitle;
  CRect m_rcPlot;
  std::int32_t m_bHidden = 0;
  std::int32_t m_nTitleHeight;
  double m_dPercentBase = 1.0;
  CValueAxis m_axisMain;
  CValueAxis m_axisSecond;
  double m_dMax = 1.5;
  double m_dMin = 0.5;
  std::int32_t m_nHighBar = -1;
  std::int32_t m_nLowBar = -1;
  std::uint16_t m_nAxisType = 0;
  std::int32_t m_bFlip = 0;
  double m_dAvgVolume = 0.0;
  double m_dStrengthMax = 100.0;
  double m_dStrengthMin = -100.0;
  std::string m_strName;
  std::unique_ptr<CStockInd> m_pInd;
  double m_dIndMax = 1.5;
  double m_dIndMin = 0.5;
  double m_dOffset = 0.0;
  CBitmap m_bmpBuy;
  CBitmap m_bmpSell;
  CValueAxis m_axisInd;
  std::uint8_t m_bRangeValid = 0;
  std::int32_t m_bSelectBox = 0;
  CRect m_rcSelectBox;
  CIndRunState m_runState;

 private:
  int TitleHeight() const;
  // Hands the bar under the cursor to the attached value bar.
  void UpdateValueBar(int bar);
  void DrawLine(CDC* dc, const CQRExp& exp, COLORREF color, int thick) const;
  void DrawFunc(CDC* dc, const CQRDrawFunc& func, COLORREF color, int thick) const;
  int HalfWidth() const;
  double GetStrength(int bar) const;
  bool ShowsSignals() const;
  CQRExp* FindStyledLine(int n) const;
  template <typename Visit>
  void ForEachExRightsMark(Visit&& visit) const;
  void RepaintPane();
  void ReadStyles(CBuffer& buffer);
  void WriteStyles(CBuffer& buffer) const;
};

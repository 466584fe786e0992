#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/chart/CalcTWR.h"
#include "calc/chart/CalcVTC.h"
#include "formula/condition/IndSignalTest.h"
#include "charts/pane/ChartInfoMines.h"
#include "charts/paint/ChartPaintValueBar.h"
#include "charts/tools/DrawTool.h"
#include "charts/pic/GoodsSeriesRef.h"
#include "charts/lines/IndicatorRun.h"
#include "core/paint/FieldCell.h"
#include "core/util/Period.h"
#include "core/util/SmallRecords.h"
#include "panels/base/BlockWnd.h"
#include "panels/base/DrawItem.h"
#include "panels/base/PanelHost.h"
#include "panels/picmenu/PicMenu.h"
#include "panels/tabbar/BlockTab.h"
#include "platform/ui/HoverButton.h"
#include "platform/base/Geometry.h"

class CBuffer;
class CCmdUI;
class CMenu;
class CDC;
class CImage;
class CChartPane;
class CGoods;
class CGoodsSeries;
class CMinuteSeries;
class CQRIndBase;
class CReplaySeries;
class CSnapshotTickSeries;

// Data kinds of a chart.
enum : std::uint16_t {
  kChartIntraday = 2,
  kChartMinuteBars = 3,
  kChartDayBars = 4,
  kChartPastDay = 5,
  kChartEarlierDays = 6,
  kChartTicks = 13
};

// Page broadcasts the chart answers: the drawing-tool bar or the value bar was hidden, overlay
// this stock (lParam its id), the value bar's floating frame was shown.
inline constexpr UINT UM_TOOLBAR_HIDDEN = 33471;
inline constexpr UINT UM_VALUEBAR_HIDDEN = 33472;
inline constexpr UINT UM_OVERLAY_STOCK = 33477;
inline constexpr UINT UM_VALUEBAR_SHOWN = 33488;

// One mark of the drawn time axis: the x of a labelled bar; flag 1 for the first label and the
// minor ones, 0 for a label that opens a new day, year or hour.
struct CAxisMark {
  int x = 0;
  int flag = 0;
};
// One label the time axis wrote, at the x where its text starts.
struct CAxisLabel {
  int x = 0;
  std::string text;
};

// One stock's intraday, tick or K-line chart: a bar buffer filled from the stock's data series,
// the indicators computed over it, and a stack of panes below a shared time axis.
class CBlockPic : public CBlockWnd, public IChartBarsSource {
 public:
  // The bars, period, stock and cursor as the panels of the page read them; the main pane's axis.
  bool GetChartBars(CChartBarsView& out) const override;
  int PriceToY(double price) const override { return ValueToY(price, 0, {}); }
  double YToPrice(int y) const override { return YToValue(y, 0, {}); }
  const CWnd* ChartWindow() const override { return this; }

  explicit CBlockPic(IPanelPageNode* node = nullptr);
  ~CBlockPic() override;

  // Labels of the periods ("即时", "5分钟", "日线", ...); "" for other kinds.
  static std::string GetPeriodName(std::uint16_t kind, std::int16_t sub);
  static int GetEnginePeriod(std::uint16_t kind, std::int16_t sub);
  bool IsIntraday() const { return m_nKind == kChartIntraday || m_nKind == kChartPastDay; }
  bool IsKLine() const { return m_nKind == kChartMinuteBars || m_nKind == kChartDayBars; }
  static int RecordSize(std::uint16_t kind);
  std::string GetSkinGroupName() const;

  // Bar buffer.
  void AllocBars();
  std::uint32_t GetBarTime(int i) const;
  double GetBarOpen(int i) const;
  double GetBarHigh(int i) const;
  double GetBarLow(int i) const;
  double GetBarClose(int i) const;
  double GetBarVolume(int i) const;
  double GetBarAverage(int i) const;
  const std::uint8_t* GetBars() const { return m_pBars.get(); }
  // Changes whenever a bar other than the newest changed, so that the indicators may continue
  // their runs over the newest bar.
  std::uint64_t GetDataVersion() const { return m_nDataVersion; }
  int GetRequestCount();
  int GetMinutesPerDay() const;

  // Data.
  void Refresh() override;
  // Replay: the bars up to the page's replay clock from the stock's day (CReplaySeries), today's
  // K-line bars built from its minutes; nothing after the clock is held or drawn.
  void EnterReplay() override;
  void SetReplayTime(int hhmmss) override;
  void LeaveReplay() override;
  void FillReplay();
  // New records of the day: the bars are cut again.
  void OnReplayData();
  int GetReplayTime() const { return m_nReplayTime; }
  // What the main pane draws besides the bars that is not the chart's own data: overlaid stocks
  // and information marks are left out while the chart replays.
  bool DrawsOverlays() const { return !m_bInReplay && !m_arrOverlays.empty(); }
  bool DrawsInfoMarks() const { return !m_bInReplay; }
  void CancelRequest() override;
  void OnQuotesChanged() override;
  int ClearData() override;
  void ResetForPeriod();
  void FillBars(int start, int end, bool repaint);
  bool CalcIndicators(int start, int end);
  void UpdateRanges();

  // Geometry.
  double GetBarWidth() const;
  int BarToX(int i) const;
  int XToBar(int x) const;
  // The bar under x, also outside the loaded bars.
  int XToRawBar(int x) const;
  std::uint32_t XToTime(int x) const;
  int TimeToX(std::uint32_t time) const;
  int TimeToXShown(std::uint32_t time) const;
  int TimeToBar(std::uint32_t time) const;
  CChartPane* FindPane(int index, const std::string& name) const;
  int ValueToY(double v, int index, const std::string& name) const;
  double YToValue(int y, int index, const std::string& name) const;
  CRect GetPaneRect(int index, const std::string& name) const;
  void ScrollToCursor();
  void ClampShownRange();
  void RecalcPlotRect();
  void LayoutPanes();
  void RelayoutPanes();
  void LayoutTitle();
  void RecalcLayout() override;
  // The up and down keys (commands 41200, 41201).
  void Zoom(bool in);
  // Ctrl with Page Up/Down, Home, End, Left, Right.
  bool ScrollByKey(UINT vk);

  // Configuration, layouts and templates.
  void GetLayoutPath();
  bool LoadLayout(const std::string& path, bool fallBack);
  void LoadProfileLayout();
  bool LoadTemplate(const std::string& path);
  bool LoadCurrentTemplate();
  bool SaveTemplate(const std::string& path);
  void ListTemplates(std::uint8_t key);
  void UseSinglePane();
  // The variants' fixed pair in the chart's period: the main pane (weight 500), with the indicator
  // when one is named, over the volume pane (weight 250); the selected pane is kept in range.
  void MakeFixedPanes(const std::string& mainIndicator = {});
  void LoadSysIndicators();
  void ClearSysIndicators();
  int FindPaneByIndicator(const std::string& name) const;
  std::string GetTemplateFolder() const;
  // The path of a template by its name, or "" when the name is not a bare file name.
  std::string GetTemplatePath(const std::string& name) const;

  // State record, stock change and pane layout.
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void ResetContent() override;
  void ChangePeriod(std::int16_t kind, std::int16_t sub);
  void SetPeriod(std::int16_t kind, std::int16_t sub);
  void LayoutPanesV();
  void RebuildPanes();
  void DeletePane(int index);
  void ShowIndicator(const std::string& name);
  void ToggleIndicator(const std::string& name);
  // The cells of the quote header; a variant builds its own block of cells here.
  virtual void BuildQuoteCells();
  void CollectStocks(std::vector<int>& ids) override;
  void MarkLayoutChanged();
  std::string& GetTitle(std::string& out) override;

  // Paints the background and every shown pane, top to bottom.
  void PaintPanes(CDC* dc);

  // Pane list.
  CChartPane* CreatePane(int index);
  void AppendPane(std::unique_ptr<CChartPane> pane);
  void DeleteAllPanes();
  void RenumberPanes();
  void UpdatePaneVisibility();
  CChartPane* GetCurrentPane() const;
  void ResetPaneMarks();
  int GetPaneCount() const { return static_cast<int>(m_arrPanes.size()); }
  CChartPane* GetPane(int i) const { return m_arrPanes[static_cast<std::size_t>(i)].get(); }
  CGoodsSeries* GetDaySeries() const { return m_pDaySeries; }
  const CRect& GetClientRect() const { return m_rcClient; }
  void SetClientRect(const CRect& rc) { m_rcClient = rc; }
  const std::vector<CDrawItem>& GetSplitters() const { return m_arrSplitters; }

  double m_dRefPrice = 0;
  double m_dDayHigh = 0;
  double m_dDayLow = 0;
  std::unique_ptr<std::uint8_t[]> m_pBars;
  std::int32_t m_nBarCount = 0;
  std::int32_t m_nBarCapacity = 0;
  std::uint8_t m_nExRights = 2;
  CCalcVTC m_calcVtc;
  CCalcTWR m_calcTwr;
  std::unique_ptr<CQRIndBase> m_pMainInd;
  CRect m_rcPlot;
  CRect m_rcTimeAxis;
  std::uint16_t m_nKind = kChartIntraday;
  std::int16_t m_nSubPeriod = 0;
  std::int32_t m_nVisible = 100;
  std::int32_t m_nFirstValid = 0;
  std::int32_t m_nEndValid = 0;
  std::int32_t m_nFirstShown = 0;
  std::int32_t m_nEndShown = 0;
  std::int32_t m_bRepaintNow = 0;
  std::int32_t m_bRepaintPending = 0;
  std::int32_t m_bShowGaps = 0;
  std::int32_t m_bCrosshair = 0;
  std::int32_t m_nCursor = -1;
  std::int32_t m_nCursorAux = 0;
  std::int32_t m_bCrosshairRestore = 0;
  std::vector<CDrawItem> m_arrSplitters;
  std::int32_t m_nPressedSplitter = -1;
  std::vector<std::unique_ptr<CChartPane>> m_arrPanes;
  std::int32_t m_nPaneCount = 0;
  std::int32_t m_nSelPane = -1;
  std::int32_t m_nSoloPane = -1;
  std::int32_t m_nStateFlag = 1;
  CChartPane* m_pCurPane = nullptr;
  std::int32_t m_nSigTestA = 1;
  std::int32_t m_nSigTestPeriod = 20;
  std::int32_t m_nSigTestProfit = 5;
  std::int32_t m_nSigTestSpare = 0;
  std::int32_t m_bDrawMA = 1;
  std::int32_t m_nKLineType = 0;
  std::int32_t m_nReserved = 0;
  std::int32_t m_bShowMine = 1;
  std::int32_t m_bShowMaxMin = 1;
  std::uint8_t m_bQuoteHeader = 0;
  std::vector<CFieldCell> m_arrQuoteCells;  // the header's eight quote cells
  CRect m_rcQuoteHeader;
  std::int32_t m_nSnapY = -1;
  std::int32_t m_bDrawTools = 0;
  std::string m_strPaneName;
  std::int32_t m_nToolCmd = 1;
  std::int32_t m_nDragMode = 1;
  std::uint8_t m_bAxisRight = 0;
  std::uint8_t m_bSecondAxis = 0;
  std::uint8_t m_bTimeAxis = 1;
  std::uint8_t m_bFirstAxis = 1;
  CRect m_rcAxisLeft;
  CRect m_rcAxisRight;
  std::int32_t m_nAxisWidth1 = 0;
  std::int32_t m_nAxisWidth2 = 0;
  std::uint8_t m_cStyle = 0;
  std::uint8_t m_bCell = 0;
  std::int16_t m_nTitleHeight = 0;
  std::string m_strText;
  std::uint8_t m_bTabStrip = 1;
  std::uint8_t m_bTabStripAlt = 0;
  std::uint8_t m_cTemplateListKey = 0xff;
  std::vector<std::string> m_arrIndNames;
  std::vector<std::string> m_arrTemplates;
  std::string m_strTemplateToDelete;
  std::string m_strTemplate;
  CIdValueRecord m_idValue;
  std::int32_t m_nBoxFirst = 0;
  std::int32_t m_nBoxLast = 0;
  CRect m_rcRangeBox;
  std::int32_t m_bLockCursor = 0;
  std::int32_t m_bPanMode = 0;
  std::int32_t m_bAxisOpt = 0;
  std::int32_t m_nPastDate = 0;
  CGoodsSeries* m_pDaySeries = nullptr;
  std::int32_t m_nDaySeriesStamp = 0;
  std::int32_t m_nDays = 0;
  std::uint8_t m_bPicTitle = 1;
  std::uint8_t m_bImageTitle = 0;
  std::int32_t m_nPicMenuHeight = 0;     // item height of the picture-menu strip
  std::int32_t m_nTitleImageHeight = 0;  // height of the title image
  std::int32_t m_nIndButtonHeight = 0;   // height of the indicator button of the bottom strip
  std::int32_t m_nIndTitleHeight = 0;    // height of the panes' title image, 0 when none
  std::int32_t m_nVariantSel = -1;
  // The page's current panel is this chart (cursor lines follow it).
  bool m_bCurrentPanel = false;
  // Times the chart filled and calculated (data updates that touched it).
  std::int64_t m_nFills = 0;
  std::uint64_t m_nDataVersion = 1;
  std::int32_t m_nFirstChanged = 0;  // first bar the last fill changed
  std::int32_t m_nReplayTime = 0;     // hhmmss of the replay clock while in replay
  std::int64_t m_nReplayStamp = -1;   // the day's stamp and the series' counter last filled from
  CIndRunState m_mainRunState;

  // What the main pane paints besides the chart's own bars: the overlaid stocks, the
  // colour-candle system, the system indications and the selected one of them; the floating value
  // bar while it is attached to this chart.
  std::vector<std::unique_ptr<CGoodsSeriesRef>> m_arrOverlays;
  std::unique_ptr<CIndSignalTest> m_pColorSystem;
  std::vector<std::unique_ptr<CIndSignalTest>> m_arrSystems;
  CIndSignalTest* m_pSelSystem = nullptr;
  IChartValueBar* m_pValueBar = nullptr;

  // The information list whose items the main pane marks (none: no marks, an empty band): the
  // chart's own strip when its host made one.
  IChartInfoList* m_pInfoList = nullptr;
  std::unique_ptr<IChartInfoStrip> m_pInfoStrip;
  // The strip's items changed: the marks are drawn again.
  void OnInfoListChanged();
  // The information items whose marks lie under the point in the band under the main pane's
  // title strip, with their tip lines; the count found.
  int GetInfoMineTip(int x, int y, std::vector<CInfoItem>& items, std::vector<std::string>& lines) const;
  // On a mouse move in that band: the items found go to the main window's information list and
  // their titles to the tip; with none the list this chart showed is hidden.
  void ShowInfoMineTip(int x, int y);
  // Working the chart: keys, typed shortcuts and tab messages, commands, the context menu,
  // mouse drags, overlays, the range box and the drawn tools.
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonDblClk;
  using CBlockWnd::OnLButtonDown;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseHover;
  using CBlockWnd::OnMouseMove;
  using CBlockWnd::OnNotify;
  BOOL OnKeyDown(UINT vk) override;
  BOOL OnKeyDownExtra(UINT vk) override;
  BOOL OnWizardCommand(int kind, const std::string& text) override;
  // A typed indicator name (wizard kind 3): a letter of "KBPCTV" picks the main line type,
  // a longer name goes on pane 0; FALSE when nothing took it.
  virtual BOOL OnIndicatorCommand(const std::string& text);
  LRESULT OnTabCommand(const std::string* text, LPARAM code);
  BOOL OnMenuCommand(UINT id, int data) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  // (kind, sub-period) of a period command; (4, 0) for any other id.
  static std::pair<std::uint16_t, std::int16_t> CommandToPeriod(UINT id);
  // The period commands 39981-39993 in menu order, with the user's own minutes and days (39994,
  // 39995) when asked.
  static void AppendPeriodItems(CMenu& menu, bool userPeriods);
  void OnStripItem(const std::string& name);
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnClick(int x, int y);
  // The menu of the strip names that found no cell, tracked at the client point.
  void PopStripOtherMenu(int x, int y);
  // The history-trend pop-up for the day of the bar (today's minutes for the trade date).
  void OpenHistoryTrend(int bar);
  void OnMouseHover() override;
  void OnMouseLeave() override;
  BOOL SetActive(BOOL active) override;
  int GetTipText(int x, int y, std::vector<std::string>& lines) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ToggleOverlay(int stockId, BOOL forcePercent);
  void ClearOverlays();
  // Gives every overlay the series of the chart's period and ex-rights mode.
  void ReloadOverlays();
  int OnRangeBox(const CRect& box);
  // The boxed range's price forecast (day K-lines) and a pattern designed from its bars, kept in
  // the stored patterns on OK.
  void RunPriceForecast();
  void DesignBoxedPattern();
  void DrawRangeBars(int first, int last, BOOL shown);
  void DrawRangeBox(const CRect& box, BOOL shown);
  void HideCrosshair(BOOL hideValueBar);
  void DrawPaneCursorLines(CDC* dc);
  void DrawPaneCursorValues(CDC* dc);
  // Moves the crosshair to the bar (y its height, -1: the bar's close) and tells the page.
  void MoveCrosshair(int bar, int y, bool movePointer);
  // Whether a mouse move at (x, y) only brings back a pointer move of the keys; it is then
  // forgotten with those before it. Any other move forgets them all.
  bool TakePointerMove(int x, int y);
  // Switches the crosshair on and has the main window's value bar follow this chart; a hidden bar
  // comes up at `at` (client coordinates) first.
  void SwitchCrosshairOn(CPoint at);
  void LoadMainIndicator();
  // Over the painted panes: the drawn tools, the range box and the crosshair.
  void DrawInteraction(CDC* dc);
  std::string GetToolFilePath() const;
  void LoadDrawTools();
  void SaveDrawTools();
  void DeleteAllTools();
  void RemoveTool(CDrawTool* tool);
  std::pair<CDrawTool*, int> HitTestTools(int x, int y) const;
  // The tools of the pane (by its name; the index is the pane's place now), the selected one's
  // handles over them.
  void DrawToolsOfPane(CDC* dc, const std::string& paneName, int paneIndex);
  // The cursor resource for the point and drag mode (kCursor... of ChartCursors.h).
  int GetToolCursor(int x, int y, int mode) const;
  // Least-squares line of the closes of bars a..b and the band of highs and lows around it.
  bool GetRegressionBand(int a, int b, double& start, double& end, double& upper, double& lower) const;

  // The system indicators' commands: new, clear, details, parameters, condition, remove.
  BOOL OnSystemCommand(UINT id);
  // Removes the colour-candle system or the first listed system equal to it; 1 when one was.
  int RemoveSysIndicator(const CIndSignalTest& system);
  void SaveSysIndicators();
  // Binds the system to the chart's stock, kind and sub-period and runs its signal test over the
  // chart's bars.
  void RunSystem(CIndSignalTest& system, int longShort, int period);
  // A full K-line chart runs the colour-candle system, then every listed one.
  void RunSystems();
  // The systems of the file's content, bound to the chart, after the present ones.
  void ReadSysIndicators(CBuffer& buffer);
  static std::string SysIndicatorPath();
  // Moves the shown window to the time, or time range, of the main window's id-value record.
  void GoToIdValue();
  // The date (yyyymmdd) of a bar; minute bars keep the time of day below the date.
  std::uint32_t GetBarDate(int i) const;

  std::vector<std::unique_ptr<CDrawTool>> m_arrTools;
  CToolMover m_toolMover;
  std::unique_ptr<CChartDrag> m_pDrag;
  // Where the keys put the mouse pointer (screen coordinates), oldest first, until each move comes
  // back as a mouse move.
  std::vector<CPoint> m_arrPointerMoves;
  std::int32_t m_nPressedTitle = -1;
  // Time axis and cursor tips.
  void DrawTimeAxis(CDC* dc);
  // The time tip's text for a bar ("" when the bar holds no data).
  std::string GetCursorTimeText(int bar) const;
  void ShowCursorTips(BOOL show, int x, int y);
  // The quote header's eight cells in the header rectangle, and their captions and values.
  virtual void LayoutQuoteCells();
  void DrawQuoteHeader(CDC* dc);
  std::vector<CAxisMark> m_arrAxisMarks;
  std::vector<CAxisLabel> m_arrAxisLabels;
  std::int32_t m_nLastPastX = -1;  // x of the last bar of an earlier day on a multi-day chart

  // Title strip, bottom strip and painting.
  static constexpr UINT kCmdZoomIn = 41200;
  static constexpr UINT kCmdZoomOut = 41201;
  static constexpr UINT kCmdIndButton = 41213;
  static constexpr UINT_PTR kPicMenuHoverTimer = 1001;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDraw(CDC* dc) override;
  BOOL LoadSkin(BOOL reload) override;
  void BuildPicMenu();
  void PlaceZoomButtons();
  void BuildTabBars();
  void LayoutTabStrip();
  // The picture-menu strip, the zoom buttons and the bottom strip after the panes are placed.
  void PlaceStripControls();
  void DrawBackground(CDC* dc);
  // The variant's title (the image title of the chart); a variant draws its own title strip here.
  virtual void DrawVariantTitle(CDC* dc);
  // The text line over a variant's plot (OnDraw calls it after the background); empty here.
  virtual void DrawTextLine(CDC*) {}
  // The strip's title images under the picture-menu items.
  void DrawTitleImages(CDC* dc);
  void DrawTitleQuote(CDC* dc);
  LRESULT OnPicMenuDrawItem(CDC* dc, CPicMenuItem* item);
  void TrackPicMenuHover();
  void OnTimer(UINT_PTR id) override;
  // The point lies on the shown picture-menu strip, whose items take the mouse.
  bool OverPicMenu(int x, int y) const { return m_bPicTitle && m_picMenu && m_rcPicMenu.PtInRect(CPoint(x, y)); }
  // The names of the bottom strip: templates, intraday formulas or the common indicators.
  std::vector<std::string> GetStripNames();
  // Draws the template strip straight onto the window and records its cells.
  void RepaintStrip();
  void DrawTabShape(CDC* dc, const CRect& rect, bool filled, const std::string& text);
  std::vector<CTabItem> m_arrTabItems;  // the cells RepaintStrip drew: kind 0, 1, 0xFF a name, 2 "其他"
  CRect m_rcChartArea;
  CRect m_rcPicMenu;
  std::unique_ptr<CPicMenu> m_picMenu;
  std::unique_ptr<CHoverButton> m_btnZoomIn;
  std::unique_ptr<CHoverButton> m_btnZoomOut;
  std::unique_ptr<CHoverButton> m_btnInd;
  std::unique_ptr<CBlockTab> m_tabInd;
  std::unique_ptr<CBlockTab> m_tabOverlay;
  CImage* m_imgInfoUp = nullptr;
  CImage* m_imgInfoDown = nullptr;
  CImage* m_imgIndTitle = nullptr;
  CImage* m_imgInfoBk = nullptr;
  CImage* m_imgLittleTitle = nullptr;

 protected:
  CChartPane* ApplyIndicatorToPane(CChartPane* pane, const std::string& name);
  void Repaint();

 private:
  void AddWndEventCaps();
  void TakeReferencePrices(CGoods* goods);
  int ComputeBarCount();
  void ComputeValidRange();
  // The bar records from the sources: the ticks up to end, the first held minutes of today, the
  // newest display bars.
  void FillTicks(const CSnapshotTickSeries& ticks, int end);
  void FillIntraday(const CMinuteSeries& minutes, int held);
  void FillPastDay(CGoods* goods);
  void FillKLines(const std::vector<CKLineBar>& display);
  // After the records changed: the indicators from start on, the page told, the repaint.
  void FinishFill(int start, int end, bool repaint);
  // Takes the chart's series for its kind; the day series of an intraday chart too.
  void TakeSeries(CGoods& goods);
  void ReadStateV1(CBuffer& buffer);
  void ReadStateV2To4(CBuffer& buffer, int version);
  void ReadStateV5To10(CBuffer& buffer, int version);
  void ReadPaneRecords(CBuffer& buffer, int count, std::uint16_t axisType, bool chartPeriod);
  void FinishLayoutLoad();
  // The strip's category from the chart's kind: 101 intraday, 102 day bars, else 0.
  void SyncInfoStripCategory();
  void InstallInteraction();
  void PanTo(int x, int y);
  bool MoveCursorByKey(UINT vk);
  void ToggleMovingAverages();
  void InvalidateCrosshair();
};

// The count of bars last asked of a bar series; a reset K-line chart shows as many.
std::int32_t& LastRequestedCount();

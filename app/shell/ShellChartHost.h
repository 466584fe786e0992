#pragma once

#include "charts/pic/ChartHost.h"

class CStockApp;

// The chart's way to the windows of the program that exist: the main window, its value bar and
// drawing-tool bar, the text box of the text tool, the board picker, the pages, their right-side
// view, the quote snapshots, the formula windows (the formula editor with its password box, the
// text viewer, the template name), the condition editor of the system indicators, the range
// statistics, the price forecast, the pattern design and the value stock-swap screener. The other
// dialogs of the systems are not in yet, so their commands do nothing.
class CShellChartHost : public IChartHost {
 public:
  explicit CShellChartHost(CStockApp& app) : m_app(app) {}
  bool IsMainWindowMinimised() const override;
  // A window the main window's tool-dialog table holds.
  bool HasWindowOf(UINT command) const override;
  std::unique_ptr<IChartInfoStrip> CreateInfoStrip(CBlockPic* chart) override;
  bool PickBoard(std::string& className, std::string& boardName) override;
  bool PickBoardOfStock(int stockId, std::string& className, std::string& boardName) override;
  bool PickStocks(CBlockPic* chart, std::vector<int>& ids) override;
  void ShowBoardPage(int page, const std::string& className, const std::string& boardName) override;
  void RequestSnapshots() override;
  void ToggleRightView(CBlockPic* chart) override;
  bool IsRightViewHidden() const override;
  bool IsValueBarVisible() const override;
  void ShowValueBar(CBlockPic* chart, CPoint screen) override;
  void HideValueBar() override;
  void FeedValueBar(CBlockPic* chart) override;
  void ShowToolBar(CBlockPic* owner, bool show) override;
  bool AskToolText(CBlockPic* chart, CPoint at, std::string& text) override;
  bool AskFormulaPassword(const std::string& digest, std::string& typed) override;
  bool EditFormula(CStockInd& formula, const std::string& password, int& library) override;
  const CStockInd* LastEditedFormula() const override;
  void ShowText(const std::string& title, const std::string& text) override;
  // The formula picker over the technical indicators, the current one marked.
  bool PickIndicator(const std::string& current, std::string& chosen) override;
  // The name passes the chart's rule for a template file's name.
  bool AskTemplateName(CBlockPic* chart, const std::vector<std::string>& names, std::string& name) override;
  // The main window's locate record.
  bool GetIdValue(CIdValueRecord& record) const override;
  // The condition editor on the chart's stock and period, which stay fixed.
  bool EditSystemCondition(CBlockPic* chart, const std::string& title, CIndSignalTest& system) override;
  // 区域统计 (mode 1) and 盘口揭密 (mode 0) of the range; the price forecast; the pattern design.
  void RunRangeStat(CBlockPic* chart, int first, int last, int mode) override;
  void RunPriceForecast(CBlockPic* chart, std::vector<CKLineBar> bars, int offset, int start, int end) override;
  bool DesignPattern(CBlockPic* chart, CMatchPattern& pattern) override;
  // The main window's value stock-swap screener for the stock.
  void ShowValueSwap(CBlockPic* chart, int stockId) override;

 private:
  CStockApp& m_app;
};

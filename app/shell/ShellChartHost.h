#pragma once

#include "charts/ChartHost.h"

class CStockApp;

// The chart's way to the windows of the program that exist: the main window, the board picker,
// the pages, their right-side view and the quote snapshots. The value bar, the drawing-tool bar
// and the dialogs of the formulas and systems are not in yet, so their commands do nothing.
class CShellChartHost : public IChartHost {
 public:
  explicit CShellChartHost(CStockApp& app) : m_app(app) {}
  bool IsMainWindowMinimised() const override;
  bool PickBoard(std::string& className, std::string& boardName) override;
  bool PickBoardOfStock(int stockId, std::string& className, std::string& boardName) override;
  void ShowBoardPage(int page, const std::string& className, const std::string& boardName) override;
  void RequestSnapshots() override;
  void ToggleRightView(CBlockPic* chart) override;
  bool IsRightViewHidden() const override;

 private:
  CStockApp& m_app;
};

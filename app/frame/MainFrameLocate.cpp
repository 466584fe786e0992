// The locate record of the main window and command 37817, which hands it to the chart of the
// active page.
#include "app/frame/MainFrame.h"
#include "app/pages/view/StockBaseView.h"
#include "panels/base/BlockWnd.h"

void CMainFrame::LocateOnActiveChart() {
  auto* view = dynamic_cast<CStockBaseView*>(ActivePageView());
  if (view == nullptr) return;
  if (CBlockWnd* chart = view->PageChart()) chart->OnMenuCommand(kCmdLocateChart, 0);
}

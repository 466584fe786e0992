#include <vector>

#include "app/navigation/StockView.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/PageNames.h"
#include "panels/base/BlockWnd.h"

namespace {

constexpr int kGiveStock = 1;
constexpr int kGiveBoard = 2;

}  // namespace

LRESULT CStockView::OnWndEvent() {
  // The handlers below may queue more events or replace the page: run a taken copy.
  std::vector<CQueuedWndEvent> queue;
  queue.swap(m_eventQueue);
  bool stockGiven = false;
  for (CQueuedWndEvent& entry : queue) {
    entry.board.Load();
    const CWndEvent& event = entry.event;
    const std::int32_t stock = entry.stockId;
    if (event.target < 0) {
      SettleChartPeriod();
      const int page =
          event.target == kStockAnalysisPage ? (ProgramChartPeriod().period == 2 ? 444 : 455) : -event.target;
      if (event.actionKind == kGiveStock || event.actionKind == kGiveBoard)
        PageServices().OpenPage(PageTargetPath(stock, page), event.actionKind, &stock, &entry.board, true);
      continue;
    }
    if (m_pPage == nullptr) continue;
    CBlockWnd* panel = m_pPage->FindBlockByKey(event.target);
    if (panel == nullptr) continue;
    if (event.actionKind == kGiveStock && (panel->m_nFollowFlags & 1) != 0) {
      panel->SetStock(stock, &entry.board);
      stockGiven = true;
    } else if (event.actionKind == kGiveBoard && (panel->m_nFollowFlags & 2) != 0) {
      panel->SetBoard(&entry.board);
    }
    panel->Refresh();
    panel->Invalidate();
  }
  if (stockGiven) RequestPageSnapshots();
  return 0;
}

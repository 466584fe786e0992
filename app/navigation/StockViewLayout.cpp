/*
 * Replaces the panel of the current page node when a layout command arrives. Each command id is
 * bound to SetPanelType, which builds and creates the new panel before it touches the node, so a
 * failed creation leaves the old panel in place.
 */
#include "app/navigation/StockView.h"

#include "app/pages/tree/PageServices.h"
#include "app/pages/tree/PanelFactory.h"
#include "panels/base/BlockWnd.h"

void CStockView::RegisterLayoutCommands() {
  for (const CLayoutCommand& command : LayoutCommands())
    OnCommandId(command.id, [this, id = command.id] { SetPanelType(id); });
}

bool CStockView::SetPanelType(UINT id) {
  CPageNode* node = m_pCurrentNode;
  // Having nothing to replace counts as handled; false is returned for an unknown id or a panel
  // that could not be made.
  if (node == nullptr || m_pPage == nullptr || node->GetPanel() == nullptr) return true;
  const CLayoutCommand* command = FindLayoutCommand(id);
  if (command == nullptr) return false;
  CBlockWnd* old = node->GetPanel();
  if (old->m_nType == command->type && (command->setup & kSetupAlwaysReplace) == 0) {
    if (id == kLayoutCmdMainChart) m_pMainChart = old;
    return true;
  }
  std::unique_ptr<CBlockWnd> panel = CreateBlock(command->type);
  if (panel == nullptr) return false;
  panel->m_pNode = (command->setup & kSetupNoPageNode) != 0 ? nullptr : node;
  panel->m_pOwnerView = this;
  if ((command->setup & kSetupBoardSystem1) != 0) panel->m_board.SetSystemType(1);
  if ((command->setup & kSetupStock) != 0) panel->SetStock(m_pPage->m_nStockId, nullptr);
  if ((command->setup & kSetupReset) != 0) panel->ResetContent();
  panel->m_nWndId = ++m_pPage->m_nWndIdCounter;
  if (!panel->Create(nullptr)) return false;
  // Taken before the move below, which leaves panel empty.
  CBlockWnd* fresh = panel.get();
  SetActivePanel(nullptr);
  node->SetPanel(std::move(panel));
  // Cleared again after SetPanel, so that Layout and Refresh run on a panel without a node.
  if ((command->setup & kSetupNoPageNode) != 0) fresh->m_pNode = nullptr;
  node->Layout(node->GetRect());
  fresh->Refresh();
  RequestPageSnapshots();
  SetActivePanel(fresh);
  return true;
}

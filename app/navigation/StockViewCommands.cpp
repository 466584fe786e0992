#include <memory>

#include "app/navigation/StockView.h"
#include "app/pages/tree/PageServices.h"
#include "panels/base/BlockWnd.h"

namespace {

constexpr UINT kCmdNewPage = 32846;
constexpr UINT kCmdSave = 32848;
constexpr UINT kCmdSplitSideBySide = 32838;
constexpr UINT kCmdSplitStacked = 32836;
constexpr UINT kCmdDeletePanel = 32837;
constexpr UINT kCmdLockSplitters = 32850;
constexpr UINT kCmdFollowStock = 33504;
constexpr UINT kCmdFollowBoard = 33505;
constexpr std::int32_t kShanghaiIndex = 1;

}  // namespace

void CStockView::RelayoutPage() {
  if (m_pPage == nullptr || GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  m_pPage->Layout(client);
  Invalidate();
}

void CStockView::RegisterPageCommands() {
  OnCommandId(kCmdNewPage, [this] {
    if (m_nPageNumber != 0) {
      PageServices().OpenPage("", 0, nullptr, nullptr, true);
      return;
    }
    NewPage();
    RelayoutPage();
  });
  OnCommandId(kCmdSave, [this] {
    if (!m_strPagePath.empty()) SavePage(m_strPagePath);
  });
  OnCommandId(kCmdSplitSideBySide, [this] { SplitCurrent(true); });
  OnCommandId(kCmdSplitStacked, [this] { SplitCurrent(false); });
  OnCommandId(kCmdDeletePanel, [this] { DeleteCurrent(); });
  OnCommandId(kCmdLockSplitters, [this] {
    m_nSplitterLock = m_nSplitterLock != 0 ? 0 : 1;
    RelayoutPage();
  });
  OnUpdateCommandUI(kCmdLockSplitters, [this](CCmdUI* ui) { ui->SetCheck(m_nSplitterLock != 0); });
  OnCommandId(kCmdFollowStock, [this] {
    if (m_pPage == nullptr) return;
    m_pPage->m_nPageFlags ^= 1;
    if ((m_pPage->m_nPageFlags & 1) != 0) {
      m_pPage->SetGoods(kShanghaiIndex, nullptr);
      RequestPageSnapshots();
      Invalidate();
    }
  });
  OnUpdateCommandUI(kCmdFollowStock,
                    [this](CCmdUI* ui) { ui->SetCheck(m_pPage != nullptr && (m_pPage->m_nPageFlags & 1) != 0); });
  OnCommandId(kCmdFollowBoard, [this] {
    if (m_pPage != nullptr) m_pPage->m_nPageFlags ^= 2;
  });
  OnUpdateCommandUI(kCmdFollowBoard,
                    [this](CCmdUI* ui) { ui->SetCheck(m_pPage != nullptr && (m_pPage->m_nPageFlags & 2) != 0); });
}

void CStockView::SplitCurrent(bool sideBySide) {
  if (m_pCurrentNode == nullptr || m_pCurrentNode->GetPanel() == nullptr) return;
  // The old content goes first (left or top); the choice dialog for other panels is not here.
  m_pCurrentNode->Split(sideBySide, true);
  RelayoutPage();
}

void CStockView::DeleteCurrent() {
  if (m_pCurrentNode == nullptr || m_pPage == nullptr) return;
  const std::int32_t counter = m_pPage->m_nWndIdCounter;
  CPageNode* removed = m_pPage->RemoveLeaf(m_pCurrentNode);
  if (removed != nullptr && removed->GetPanel() != nullptr) {
    SetActivePanel(nullptr);
    m_pCurrentNode = nullptr;
    SetActivePanel(removed->GetPanel());
    if (m_pPage != nullptr) m_pPage->m_nWndIdCounter = counter;
    RelayoutPage();
    return;
  }
  CBlockWnd* panel = m_pActivePanel;
  if (removed != nullptr || panel == nullptr || panel->m_nType == 0) return;
  CPageNode* node = m_pCurrentNode;
  SetActivePanel(nullptr);
  CBlockWnd* fresh = node->CreatePanel(0);
  node->Layout(node->GetRect());
  if (fresh != nullptr) {
    SetActivePanel(fresh);
    fresh->SetActive(TRUE);
  }
}

#include <memory>

#include "app/navigation/DlgKeyEventEditor.h"
#include "app/navigation/DlgSetBkStyle.h"
#include "app/navigation/DlgSplit.h"
#include "app/navigation/DlgWndEvent.h"
#include "app/navigation/PageFileDialog.h"
#include "app/navigation/StockView.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/KeyBindings.h"
#include "app/pages/view/PageNames.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr UINT kCmdNewPage = 32846;
constexpr UINT kCmdOpen = 32847;
constexpr UINT kCmdSave = 32848;
constexpr UINT kCmdSaveAs = 32849;
constexpr UINT kCmdSplitSideBySide = 32838;
constexpr UINT kCmdSplitStacked = 32836;
constexpr UINT kCmdDeletePanel = 32837;
constexpr UINT kCmdLockSplitters = 32850;
constexpr UINT kCmdFollowStock = 33504;
constexpr UINT kCmdFollowBoard = 33505;
constexpr UINT kCmdBackground = 32990;
constexpr UINT kCmdWindowEvents = 33506;
constexpr UINT kCmdKeyBindings = 33507;
constexpr std::int32_t kShanghaiIndex = 1;
constexpr char kPageFileExt[] = "*.CHT";
constexpr char kPageFileFilter[] = "Orvane版面设置文件 (*.CHT)|*.CHT|";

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
  OnCommandId(kCmdOpen, [this] { OpenPageFile(); });
  OnCommandId(kCmdSave, [this] {
    if (m_strPagePath.empty()) {
      SavePageAs();
      return;
    }
    SavePage(m_strPagePath);
  });
  OnCommandId(kCmdSaveAs, [this] { SavePageAs(); });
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
  OnCommandId(kCmdBackground, [this] { EditBackground(); });
  OnCommandId(kCmdWindowEvents, [this] { EditWindowEvents(); });
  OnCommandId(kCmdKeyBindings, [this] { EditKeyBindings(); });
  OnUpdateCommandUI(kCmdFollowBoard,
                    [this](CCmdUI* ui) { ui->SetCheck(m_pPage != nullptr && (m_pPage->m_nPageFlags & 2) != 0); });
}

void CStockView::OpenPageFile() {
  CFileDialog dialog(TRUE, kPageFileExt, nullptr, OFN_HIDEREADONLY, kPageFileFilter, this);
  if (dialog.DoModal() != IDOK) return;
  if (PageServices().OpenPage(dialog.GetPathName(), 0, nullptr, nullptr, true) < 0)
    AfxMessageBox("文件格式错误", MB_OK);
}

void CStockView::SavePageAs() {
  CPageFileDialog dialog(FALSE, kPageFileExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPageFileFilter, this);
  if (dialog.DoModal() != IDOK) return;
  m_strPagePath = dialog.GetPathName();
  m_nPageNumber = PageNumberFromPath(m_strPagePath);
  SavePage(m_strPagePath);
  if (CDocument* document = GetDocument()) document->SetTitle(GetPageGroupName(m_nPageNumber));
}

void CStockView::ShowPanelIds(bool on) {
  m_bShowWndIds = on ? 1 : 0;
  m_pPage->ShowWindowIds(on);
}

void CStockView::EditBackground() {
  if (m_pActivePanel == nullptr || m_pPage == nullptr) return;
  ShowPanelIds(true);
  CDlgSetBkStyle dialog(this);
  dialog.m_nStyle = m_nBkStyle;
  dialog.m_nLeft = m_bkMargins[0];
  dialog.m_nRight = m_bkMargins[1];
  dialog.m_nTop = m_bkMargins[2];
  dialog.m_nBottom = m_bkMargins[3];
  if (dialog.DoModal() == IDOK) {
    m_bkMargins[0] = dialog.m_nLeft;
    m_bkMargins[1] = dialog.m_nRight;
    m_bkMargins[2] = dialog.m_nTop;
    m_bkMargins[3] = dialog.m_nBottom;
    if (dialog.m_nStyle != m_nBkStyle) {
      m_nBkStyle = dialog.m_nStyle;
      LoadBackgroundImages(1);
      if (!m_strPagePath.empty()) SavePage(m_strPagePath);
      Invalidate();
    }
  }
  if (m_pPage != nullptr) ShowPanelIds(false);
}

void CStockView::EditWindowEvents() {
  CBlockWnd* panel = m_pActivePanel;
  if (panel == nullptr || m_pPage == nullptr) return;
  ShowPanelIds(true);
  const CWndEventArray kept = panel->m_events;
  CDlgWndEvent dialog(this, this);
  dialog.m_pPanel = panel;
  if (dialog.DoModal() == IDOK) {
    if (!m_strPagePath.empty()) SavePage(m_strPagePath);
  } else {
    panel->m_events = kept;
  }
  if (m_pPage != nullptr) ShowPanelIds(false);
}

void CStockView::EditKeyBindings() {
  if (m_pPage == nullptr) return;
  // The editor drops broken records on opening and edits both lists in place: Cancel puts both
  // back and writes nothing.
  const std::vector<CKeyboardItem> keptSystem = KeyBindings();
  const CWndEventArray keptPage = m_pPage->m_pageEvents;
  CDlgKeyEventEditor dialog(this, this);
  dialog.m_pPageRoot = m_pPage.get();
  if (dialog.DoModal() != IDOK) {
    KeyBindings() = keptSystem;
    m_pPage->m_pageEvents = keptPage;
    return;
  }
  SaveKeyBindings();
  if (!m_strPagePath.empty()) SavePage(m_strPagePath);
}

void CStockView::SplitCurrent(bool sideBySide) {
  if (m_pCurrentNode == nullptr || m_pCurrentNode->GetPanel() == nullptr) return;
  bool oldFirst = true;
  if (m_pCurrentNode->GetPanel()->m_nType != 0) {
    CDlgSplit dialog(this);
    dialog.m_nMode = sideBySide ? 1 : 0;
    if (dialog.DoModal() != IDOK) return;
    oldFirst = dialog.m_nResult != 0;
  }
  m_pCurrentNode->Split(sideBySide, oldFirst);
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

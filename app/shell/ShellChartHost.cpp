#include "app/shell/ShellChartHost.h"

#include "app/frame/MainFrame.h"
#include "app/navigation/PageOpener.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/StockBaseView.h"
#include "app/settings/AppSettings.h"
#include "charts/BlockPic.h"
#include "app/shell/StockApp.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "net/dialogs/DlgSelectBlock.h"
#include "platform/sys/Profile.h"

bool CShellChartHost::IsMainWindowMinimised() const {
  const CMainFrame* frame = m_app.MainFrame();
  return frame != nullptr && frame->GetSafeHwnd() != nullptr && frame->IsIconic();
}

bool CShellChartHost::PickBoard(std::string& className, std::string& boardName) {
  CDlgSelectBlock dialog(m_app.MainFrame());
  if (dialog.DoModal() != IDOK || dialog.m_boardName.empty()) return false;
  className = dialog.m_className;
  boardName = dialog.m_boardName;
  return true;
}

bool CShellChartHost::PickBoardOfStock(int, std::string& className, std::string& boardName) {
  return PickBoard(className, boardName);
}

void CShellChartHost::ShowBoardPage(int page, const std::string& className, const std::string& boardName) {
  CMainFrame* frame = m_app.MainFrame();
  if (frame == nullptr) return;
  CBoard board;
  board.className = className;
  board.boardName = boardName;
  board.categoryMask = className == kSystemBoardClass ? GetSystemBoardMask(boardName) : 0;
  board.Load();
  frame->OpenPage(CPageOpener::PagePath(page), 0, nullptr, &board, true);
}

void CShellChartHost::RequestSnapshots() { RequestPageSnapshots(); }

// The setting is the program's and is kept at once, since opening an analysis page reads it.
void CShellChartHost::ToggleRightView(CBlockPic* chart) {
  CAppSettings& settings = GetAppSettings();
  settings.hidePicRight = settings.hidePicRight != 0 ? 0 : 1;
  WriteProfileInt("BlockPic", "bHidePicRight", settings.hidePicRight);
  CWnd* wnd = chart != nullptr && chart->m_pOwnerView != nullptr ? chart->m_pOwnerView->GetViewWnd() : nullptr;
  auto* view = dynamic_cast<CStockBaseView*>(wnd);
  if (view == nullptr || view->GetPageRoot() == nullptr) return;
  view->GetPageRoot()->Relayout(settings.hidePicRight != 0);
  view->Invalidate();
}

bool CShellChartHost::IsRightViewHidden() const { return GetAppSettings().hidePicRight != 0; }

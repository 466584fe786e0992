#include "app/shell/ShellChartHost.h"

#include "app/frame/MainFrame.h"
#include "app/navigation/PageOpener.h"
#include "app/shell/StockApp.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "net/dialogs/DlgSelectBlock.h"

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

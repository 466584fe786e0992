#include "app/shell/ShellChartHost.h"

#include "app/shell/ChartInfoStrip.h"

#include "app/frame/MainFrame.h"
#include "app/navigation/PageOpener.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/StockBaseView.h"
#include "app/settings/AppSettings.h"
#include "charts/pic/BlockPic.h"
#include "app/shell/StockApp.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "formula/condition/IndSignalTest.h"
#include "formula/dialogs/conditions/DlgEditCond.h"
#include "net/dialogs/DlgSelectBlock.h"
#include "platform/sys/Profile.h"
#include "skin/dialogs/DlgFloatEdit.h"

std::unique_ptr<IChartInfoStrip> CShellChartHost::CreateInfoStrip(CBlockPic* chart) {
  return std::make_unique<CChartInfoStrip>(*chart);
}

bool CShellChartHost::IsMainWindowMinimised() const {
  const CMainFrame* frame = m_app.MainFrame();
  return frame != nullptr && frame->GetSafeHwnd() != nullptr && frame->IsIconic();
}

bool CShellChartHost::PickBoard(std::string& className, std::string& boardName) {
  CDlgSelectBlock dialog(m_app.MainFrame());
  dialog.m_className = className;
  dialog.m_boardName = boardName;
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

bool CShellChartHost::GetIdValue(CIdValueRecord& record) const {
  CMainFrame* frame = m_app.MainFrame();
  if (frame == nullptr) return false;
  record = frame->IdValue();
  return true;
}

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

bool CShellChartHost::IsValueBarVisible() const {
  CMainFrame* frame = m_app.MainFrame();
  return frame != nullptr && frame->ValueBar().GetSafeHwnd() != nullptr && frame->ValueBar().IsWindowVisible();
}

void CShellChartHost::ShowValueBar(CBlockPic* chart, CPoint screen) {
  CMainFrame* frame = m_app.MainFrame();
  if (frame == nullptr || frame->ValueBar().GetSafeHwnd() == nullptr) return;
  CPriceSearchBar& bar = frame->ValueBar();
  FeedValueBar(chart);
  if (bar.IsWindowVisible()) return;
  CRect place;
  bar.GetWindowRect(&place);
  bar.MoveWindow(screen.x, screen.y, place.Width(), place.Height());
  bar.ShowWindow(SW_SHOWNOACTIVATE);
}

void CShellChartHost::HideValueBar() {
  CMainFrame* frame = m_app.MainFrame();
  if (frame != nullptr) frame->ValueBar().HideBar();
}

void CShellChartHost::FeedValueBar(CBlockPic* chart) {
  CMainFrame* frame = m_app.MainFrame();
  if (frame == nullptr || chart == nullptr) return;
  frame->ValueBar().SetOwnerChart(chart);
  chart->m_pValueBar = &frame->ValueBar();
}

void CShellChartHost::ShowToolBar(CBlockPic* owner, bool show) {
  if (CMainFrame* frame = m_app.MainFrame()) frame->ShowDrawToolBar(owner, show);
}

bool CShellChartHost::AskToolText(CBlockPic* chart, CPoint at, std::string& text) {
  if (chart == nullptr) return false;
  CPoint screen = at;
  if (chart->GetSafeHwnd() != nullptr) chart->ClientToScreen(&screen);
  CDlgFloatEdit edit(m_app.MainFrame());
  edit.m_x = screen.x;
  edit.m_y = screen.y;
  if (edit.DoModal() != IDOK) return false;
  text = edit.m_text;
  return true;
}

bool CShellChartHost::EditSystemCondition(CBlockPic* chart, const std::string& title, CIndSignalTest& system) {
  if (chart == nullptr) return false;
  CDlgEditCond editor(m_app.MainFrame());
  editor.m_condition = system.m_condition;
  editor.m_condition.m_nStockKey = static_cast<std::uint32_t>(chart->m_nStockId);
  editor.m_condition.m_nPeriod = static_cast<std::int16_t>(chart->m_nKind);
  editor.m_condition.m_nMultiplier = chart->m_nSubPeriod;
  editor.m_bFixedPeriod = 1;
  editor.m_strTitle = title;
  if (editor.DoModal() != IDOK) return false;
  system.m_condition = editor.m_condition;
  system.Describe();
  return true;
}

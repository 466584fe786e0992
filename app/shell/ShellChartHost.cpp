/*
 * Carries out what a chart asks of the program around it by reaching the main window through the
 * application object on each call, since that window may not exist. Methods that need the window
 * itself return false or do nothing without it. The asking methods run a modal dialog on their own
 * copy of the data and write the caller's variables only after IDOK. The value bar and the chart
 * are tied to each other in FeedValueBar, which ShowValueBar also goes through. The range dialogs
 * are framed by two DrawRangeBars calls on the chart, one before and one after the modal loop.
 */
#include "app/shell/ShellChartHost.h"

#include "app/shell/ChartInfoStrip.h"

#include "app/frame/MainFrame.h"
#include "app/navigation/PageOpener.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/StockBaseView.h"
#include "app/settings/AppSettings.h"
#include "charts/dialogs/DlgPriceForecast.h"
#include "charts/dialogs/DlgRangeStat.h"
#include "charts/pic/BlockPic.h"
#include "app/shell/StockApp.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "formula/match/MatchPattern.h"
#include "formula/condition/IndSignalTest.h"
#include "formula/dialogs/conditions/DlgEditCond.h"
#include "formula/dialogs/editor/DlgFormulaEdit.h"
#include "formula/dialogs/pickers/DlgSelectInd.h"
#include "formula/dialogs/small/DlgIndTemplate.h"
#include "formula/dialogs/tree/FormulaTreeDialogs.h"
#include "net/dialogs/BoardPickers.h"
#include "platform/sys/Profile.h"
#include "skin/dialogs/DlgFloatEdit.h"

std::unique_ptr<IChartInfoStrip> CShellChartHost::CreateInfoStrip(CBlockPic* chart) {
  return std::make_unique<CChartInfoStrip>(*chart);
}

// A main window that is absent or has no handle yet counts as not minimised.
bool CShellChartHost::IsMainWindowMinimised() const {
  const CMainFrame* frame = m_app.MainFrame();
  return frame != nullptr && frame->GetSafeHwnd() != nullptr && frame->IsIconic();
}

bool CShellChartHost::HasWindowOf(UINT command) const {
  CMainFrame* frame = m_app.MainFrame();
  return frame != nullptr && frame->ToolDialogs().IsRegistered(command);
}

bool CShellChartHost::PickBoard(std::string& className, std::string& boardName) {
  return PickOneBoard(m_app.MainFrame(), className, boardName);
}

// Only the first of the picked boards is handed back. With no pickers, a cancel or an empty pick,
// both names keep what the caller had in them.
bool CShellChartHost::PickBoardOfStock(int stockId, std::string& className, std::string& boardName) {
  IBoardPickers* pickers = GetBoardPickers();
  if (pickers == nullptr) return false;
  // The boards that hold the stock.
  CBoardPickRequest request;
  request.mode = 4;
  request.stockKey = static_cast<std::uint32_t>(stockId);
  CBoardPickResult result;
  if (pickers->PickBoards(m_app.MainFrame(), request, result) != IDOK || result.boards.empty()) return false;
  className = result.boards.front().className;
  boardName = result.boards.front().boardName;
  return true;
}

// On IDOK the old ids are replaced, even by an empty pick, which then returns false; on a cancel
// they stay as they were.
bool CShellChartHost::PickStocks(CBlockPic*, std::vector<int>& ids) {
  IBoardPickers* pickers = GetBoardPickers();
  std::vector<std::uint32_t> picked;
  if (pickers == nullptr || pickers->PickStocks(m_app.MainFrame(), true, picked) != IDOK) return false;
  ids.assign(picked.begin(), picked.end());
  return !ids.empty();
}

void CShellChartHost::ShowBoardPage(int page, const std::string& className, const std::string& boardName) {
  CMainFrame* frame = m_app.MainFrame();
  if (frame == nullptr) return;
  CBoard board;
  board.className = className;
  board.boardName = boardName;
  // Only a board of the system class takes a category mask, looked up by its name; for any other
  // class the mask is 0.
  board.categoryMask = className == kSystemBoardClass ? GetSystemBoardMask(boardName) : 0;
  board.Load();
  // The page opens on the board with no stock given, and the step goes into the page history. The
  // board is a local, so its address is good only during this call.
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
  // Any non-zero value counts as hidden and turns into 0, so the setting is back to 0 or 1 after
  // one toggle.
  settings.hidePicRight = settings.hidePicRight != 0 ? 0 : 1;
  WriteProfileInt("BlockPic", "bHidePicRight", settings.hidePicRight);
  // The setting has already been switched and stored here, whatever the chart is. Only a chart
  // whose owner view is a CStockBaseView with a page root is laid out again at once; a null chart
  // or another kind of view ends the method without a redraw.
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

// Moves and shows the floating frame only when the bar is hidden. A bar that is already on screen
// stays where the user has it and merely changes to the new chart.
void CShellChartHost::ShowValueBar(CBlockPic* chart, CPoint screen) {
  CMainFrame* frame = m_app.MainFrame();
  if (frame == nullptr || frame->ValueBar().GetSafeHwnd() == nullptr) return;
  // Feeding comes before the visibility test; after it, a visible bar would keep its former chart.
  FeedValueBar(chart);
  if (frame->ValueBar().IsWindowVisible()) return;
  CMyMiniDockFrameWnd& floating = frame->ValueBarFrame();
  // SWP_NOSIZE makes the two zeros for width and height ignored, so only the position changes; the
  // frame is neither raised nor activated.
  floating.SetWindowPos(nullptr, screen.x, screen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  floating.ShowBar(true);
}

void CShellChartHost::HideValueBar() {
  CMainFrame* frame = m_app.MainFrame();
  if (frame != nullptr) frame->ValueBar().HideBar();
}

// Sets both directions of the link: the bar learns its owner chart and the chart gets a pointer to
// the bar, which the main window keeps. Without a window or a chart neither side changes.
void CShellChartHost::FeedValueBar(CBlockPic* chart) {
  CMainFrame* frame = m_app.MainFrame();
  if (frame == nullptr || chart == nullptr) return;
  frame->ValueBar().SetOwnerChart(chart);
  chart->m_pValueBar = &frame->ValueBar();
}

void CShellChartHost::ShowToolBar(CBlockPic* owner, bool show) {
  if (CMainFrame* frame = m_app.MainFrame()) frame->ShowDrawToolBar(owner, show);
}

// The point comes in the chart's client coordinates and is turned into screen coordinates for the
// edit box. A chart without a window handle has nothing to convert with, so the point is then used
// as it is.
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

bool CShellChartHost::AskFormulaPassword(const std::string& digest, std::string& typed) {
  return FormulaTreeDialogs().AskPassword(m_app.MainFrame(), "校验密码", "该公式需要输入密码:", digest, typed);
}

// The class name for the editor is derived from the formula's own group. The formula is edited
// through the reference, while library is set only on success.
bool CShellChartHost::EditFormula(CStockInd& formula, const std::string& password, int& library) {
  if (!FormulaTreeDialogs().EditFormula(m_app.MainFrame(), CQRIndBase::Class2Name(formula.m_group.m_nClass), password,
                                        formula))
    return false;
  // Read after the editor has returned, so it is the id the formula carries after editing.
  library = static_cast<int>(formula.m_nIndID);
  return true;
}

// The leading :: picks the global function; without it the method would call itself without end.
const CStockInd* CShellChartHost::LastEditedFormula() const { return ::LastEditedFormula(); }

void CShellChartHost::ShowText(const std::string& title, const std::string& text) {
  FormulaTreeDialogs().ShowText(m_app.MainFrame(), title, text);
}

bool CShellChartHost::PickIndicator(const std::string& current, std::string& chosen) {
  CDlgSelectInd picker(m_app.MainFrame());
  picker.m_nClassMask = 1;
  // Loads the current formula into the picker before it opens, so that it has a formula to start
  // from.
  IndLibrary().CopyFormula(0, current, picker.m_formula);
  if (picker.DoModal() != IDOK) return false;
  chosen = picker.m_formula.m_strName;
  return true;
}

bool CShellChartHost::AskTemplateName(CBlockPic* chart, const std::vector<std::string>& names, std::string& name) {
  if (chart == nullptr) return false;
  CDlgIndTemplate dialog(m_app.MainFrame());
  dialog.m_arrNames = names;
  // The dialog calls this to test a typed name: one for which the chart gives an empty template
  // path is refused. The captured chart pointer is used only while the modal dialog lives.
  dialog.m_isNameAllowed = [chart](const std::string& typed) { return !chart->GetTemplatePath(typed).empty(); };
  if (dialog.DoModal() != IDOK) return false;
  name = dialog.m_strName;
  return true;
}

// Edits a copy of the condition, so a cancel leaves the system as it was.
bool CShellChartHost::EditSystemCondition(CBlockPic* chart, const std::string& title, CIndSignalTest& system) {
  if (chart == nullptr) return false;
  CDlgEditCond editor(m_app.MainFrame());
  editor.m_condition = system.m_condition;
  // Stock, period and multiplier are overwritten with the chart's values, so whatever the stored
  // condition held for them is replaced once the user confirms.
  editor.m_condition.m_nStockKey = static_cast<std::uint32_t>(chart->m_nStockId);
  editor.m_condition.m_nPeriod = static_cast<std::int16_t>(chart->m_nKind);
  editor.m_condition.m_nMultiplier = chart->m_nSubPeriod;
  editor.m_bFixedPeriod = 1;
  editor.m_strTitle = title;
  if (editor.DoModal() != IDOK) return false;
  system.m_condition = editor.m_condition;
  // Must follow the assignment, so that the description is made from the edited condition and not
  // from the former one.
  system.Describe();
  return true;
}

// The chart has to outlive the call: it is the dialog's parent and is drawn on again after the
// dialog closes.
void CShellChartHost::RunRangeStat(CBlockPic* chart, int first, int last, int mode) {
  if (chart == nullptr) return;
  CDlgRangeStat dialog(chart);
  dialog.m_pGoods = GoodsFind(static_cast<SecurityId>(chart->m_nStockId));
  dialog.m_pChart = chart;
  dialog.m_nKLineMode = mode;
  dialog.m_nKind = static_cast<std::int16_t>(chart->m_nKind);
  dialog.m_nSubPeriod = chart->m_nSubPeriod;
  dialog.m_dRefPrice = chart->m_dRefPrice;
  dialog.m_nFirst = first;
  dialog.m_nLast = last;
  chart->DrawRangeBars(first, last, TRUE);
  dialog.DoModal();
  // Takes the range from the dialog and not from the parameters, so a range that changed while it
  // was open is the one passed here. It runs on a cancel too, because the result of DoModal is not
  // looked at.
  chart->DrawRangeBars(dialog.m_nFirst, dialog.m_nLast, FALSE);
}

// start and end count within bars, and offset turns them into chart positions. With offset 100,
// start 5 and end 20 the first call marks 105 to 120; if the dialog ends with m_nEnd at 25, the
// last call gets 105 to 125. The bars arrive by value and are moved into the dialog, so they must
// not be read here afterwards.
void CShellChartHost::RunPriceForecast(CBlockPic* chart, std::vector<CKLineBar> bars, int offset, int start, int end) {
  if (chart == nullptr) return;
  CDlgPriceForecast dialog(chart);
  dialog.m_pGoods = GoodsFind(static_cast<SecurityId>(chart->m_nStockId));
  dialog.m_pChart = chart;
  dialog.m_arrBars = std::move(bars);
  dialog.m_nOffset = offset;
  dialog.m_nStart = start;
  dialog.m_nEnd = end;
  chart->DrawRangeBars(offset + start, offset + end, TRUE);
  dialog.DoModal();
  chart->DrawRangeBars(offset + dialog.m_nStart, offset + dialog.m_nEnd, FALSE);
}

// The pattern's own m_nKind is passed beside it; the chart plays no part.
bool CShellChartHost::DesignPattern(CBlockPic*, CMatchPattern& pattern) {
  return FormulaTreeDialogs().DesignPattern(m_app.MainFrame(), pattern, pattern.m_nKind);
}

void CShellChartHost::ShowValueSwap(CBlockPic*, int stockId) {
  CMainFrame* frame = m_app.MainFrame();
  if (frame == nullptr) return;
  // A stock that is not in the goods table leaves the screener with the stock it had; the window
  // opens all the same.
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(stockId))) frame->ValueSwap().SetStock(goods);
  frame->ToolDialogs().Open(kValueSwapCommand, frame);
}

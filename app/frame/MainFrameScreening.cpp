// Condition screening, its result list and the value stock-swap screener: the main window's 39824,
// 39900 and 39845, the host through which they reach the pages, the board pickers and the signal test, and the signal test's
// input they fill.
#include <fmt/format.h>

#include "app/frame/MainFrame.h"
#include "app/navigation/PageOpener.h"
#include "core/boards/Board.h"
#include "core/util/Period.h"
#include "core/util/SmallRecords.h"
#include "net/dialogs/BoardPickers.h"
#include "panels/base/PanelHost.h"

namespace {

constexpr std::int32_t kResultPageStock = 600000;

// The next stock opened shows day K-lines.
void ChooseDayCharts() {
  LastChartKind() = 4;
  LastChartPeriod() = 1;
}

// The board picker in a mode, opened at the board given; the chosen boards, none when cancelled.
CBoardRefArray PickBoards(CWnd* parent, int mode, const BoardRef& board) {
  IBoardPickers* pickers = GetBoardPickers();
  if (pickers == nullptr) return {};
  CBoardPickRequest request;
  request.mode = mode;
  request.className = board.first;
  request.boardName = board.second;
  CBoardPickResult result;
  if (pickers->PickBoards(parent, request, result) != IDOK) return {};
  return result.boards;
}

class CFrameScreeningHost : public IScreeningHost {
 public:
  explicit CFrameScreeningHost(CMainFrame& frame) : m_frame(frame) {}

  // 选股范围: several boards.
  bool PickSourceBoards(CWnd* parent, std::vector<BoardRef>& boards) override {
    const CBoardRefArray picked = PickBoards(parent, 2, boards.empty() ? BoardRef{} : boards.front());
    if (picked.empty()) return false;
    boards.clear();
    for (const CBoardRef& b : picked) boards.emplace_back(b.className, b.boardName);
    return true;
  }
  // 结果板块: the result board, offered by its name and made when it is missing.
  bool PickResultBoard(CWnd* parent, BoardRef& board) override {
    const CBoardRefArray picked = PickBoards(parent, 0, board);
    if (picked.empty()) return false;
    board = {picked.front().className, picked.front().boardName};
    return true;
  }

  void ShowResultPage(const CBoard& board) override {
    ChooseDayCharts();
    const std::int32_t stock = kResultPageStock;
    m_frame.OpenPage(CPageOpener::PagePath(555), 2, &stock, &board, true);
  }

  // The stock on the active page, then its chart goes to the hit through the locate record.
  void ShowHit(const CIdValueRecord& record) override {
    ChooseDayCharts();
    m_frame.RunShortcut(4, fmt::format("{}", record.id));
    m_frame.IdValue() = record;
    m_frame.PostMessage(WM_COMMAND, kCmdLocateChart, 0);
  }

  CSignalTestInput* SignalTestInput() override { return &m_frame.SignalTestInput(); }

 private:
  CMainFrame& m_frame;
};

}  // namespace

void CMainFrame::InstallScreening() {
  m_screeningHost = std::make_unique<CFrameScreeningHost>(*this);
  m_condSelect.m_pHost = m_screeningHost.get();
  m_condSelectResult.m_pHost = m_screeningHost.get();
  m_toolDialogs.Register(
      kCondSelectCommand,
      {[this] { return m_condSelect.GetSafeHwnd() != nullptr; },
       [this](CWnd* parent) { return m_condSelect.Create(CDlgCondSelect::IDD, parent); },
       [this] { m_condSelect.RefreshFormulaTree(); }, [this] { m_condSelect.ShowWindow(SW_RESTORE); }, nullptr});
  m_toolDialogs.Register(kCondSelectResultCommand,
                         {[this] { return m_condSelectResult.GetSafeHwnd() != nullptr; },
                          [this](CWnd* parent) { return m_condSelectResult.Create(CDlgCondSelectResult::IDD, parent); },
                          nullptr, [this] { m_condSelectResult.ShowWindow(SW_RESTORE); }, nullptr});
  m_valueSwap.m_pHost = m_screeningHost.get();
  m_toolDialogs.Register(kValueSwapCommand, {[this] { return m_valueSwap.GetSafeHwnd() != nullptr; },
                                             [this](CWnd* parent) { return m_valueSwap.Create(parent); },
                                             [this] { m_valueSwap.ShowStockInfo(); },
                                             [this] { m_valueSwap.ShowWindow(SW_RESTORE); }, nullptr});
}

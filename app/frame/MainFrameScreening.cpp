// Condition screening and its result list: the main window's 39824 and 39900, the host through
// which the two reach the pages, the board picker and the signal test, and the signal test's
// input they fill.
#include <fmt/format.h>

#include "app/frame/MainFrame.h"
#include "app/navigation/PageOpener.h"
#include "app/settings/AppSettings.h"
#include "core/boards/Board.h"
#include "core/util/SmallRecords.h"
#include "net/dialogs/DlgSelectBlock.h"
#include "panels/base/PanelHost.h"

namespace {

constexpr std::int32_t kResultPageStock = 600000;

// The next stock opened shows day K-lines.
void ChooseDayCharts() {
  CAppSettings& settings = GetAppSettings();
  settings.chartDataType = 4;
  settings.chartPeriod = 1;
}

// One board of the board picker, the given one preselected.
bool PickOneBoard(CWnd* parent, BoardRef& board) {
  CDlgSelectBlock picker(parent);
  picker.m_className = board.first;
  picker.m_boardName = board.second;
  if (picker.DoModal() != IDOK || picker.m_boardName.empty()) return false;
  board = {picker.m_className, picker.m_boardName};
  return true;
}

class CFrameScreeningHost : public IScreeningHost {
 public:
  explicit CFrameScreeningHost(CMainFrame& frame) : m_frame(frame) {}

  // The board picker chooses one board until the picker of several is in.
  bool PickSourceBoards(CWnd* parent, std::vector<BoardRef>& boards) override {
    BoardRef board = boards.empty() ? BoardRef{} : boards.front();
    if (!PickOneBoard(parent, board)) return false;
    boards = {board};
    return true;
  }
  bool PickResultBoard(CWnd* parent, BoardRef& board) override { return PickOneBoard(parent, board); }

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
}

/*
 * Sets up charts that can be driven by input without a main window or real dialogs. The fake host
 * installs itself as the global chart host, notes what the chart asks of it and answers from
 * public fields that a test sets beforehand. The test fixture owns one such host, resets the
 * global input and layout flags before a test, and builds a day chart whose bars follow a simple
 * formula. A test therefore sets the answers, acts on the chart, and then reads the recorded
 * calls, counters and broadcasts.
 */
#pragma once

#include <cmath>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "calc/BarRecords.h"
#include "charts/pic/ChartHost.h"
#include "formula/condition/IndSignalTest.h"
#include "formula/match/MatchPattern.h"
#include "formula/StockInd.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WndImpl.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {

// The main window and page as the chart sees them: what it was told is kept for the test.
class FakeChartHost : public IChartHost {
 public:
  // The global host is set here and cleared to null by the destructor, not put back to an earlier
  // host, so two fakes must not overlap in lifetime.
  FakeChartHost() { SetChartHost(this); }
  ~FakeChartHost() override { SetChartHost(nullptr); }

  bool IsMainWindowMinimised() const override { return minimised; }
  bool IsValueBarVisible() const override { return valueBarVisible; }
  void ShowValueBar(CBlockPic*, CPoint) override { valueBarVisible = true; }
  void HideValueBar() override { valueBarVisible = false; }
  // Keeps the message and wParam for Sent and drops the lParam. It reports success whatever the
  // message is.
  bool Broadcast(CBlockPic*, UINT message, WPARAM wParam, LPARAM) override {
    broadcasts.emplace_back(message, wParam);
    return true;
  }
  void RequestSnapshots() override { ++snapshots; }
  void RunRangeStat(CBlockPic*, int first, int last, int mode) override { rangeStats.push_back({first, last, mode}); }
  void RunPriceForecast(CBlockPic*, std::vector<CKLineBar> bars, int offset, int start, int end) override {
    // Of the bars just their number is kept. A test that needs their contents has to extend the
    // record.
    calls.push_back(fmt::format("forecast {} {} {} {}", bars.size(), offset, start, end));
  }
  bool DesignPattern(CBlockPic*, CMatchPattern& pattern) override {
    // Copied before the name is changed, so `designed` holds the pattern as the chart passed it
    // in. The new name is written even when the answer is a cancel.
    designed = pattern;
    pattern.m_strName = "箱体";
    calls.push_back("design");
    return answer;
  }
  // An empty templateName, which is the default, plays the part of a cancelled dialog.
  bool AskTemplateName(CBlockPic*, const std::vector<std::string>&, std::string& name) override {
    name = templateName;
    return !templateName.empty();
  }
  bool AskFormulaPassword(const std::string&, std::string& typed) override {
    ++passwordAsked;
    // The text is filled in even when passwordOk is false, so a caller has to go by the return
    // value.
    typed = "pw";
    return passwordOk;
  }
  bool EditFormula(CStockInd&, const std::string&, int& library) override {
    ++edits;
    library = editLibrary;
    return editOk;
  }

  bool HasInfoItems() const override { return infoItems > 0; }
  // The request is recorded even with no items, in contrast to MoveInfoSelection, which leaves no
  // trace when it refuses.
  bool ShowInfoText(CBlockPic*) override {
    calls.push_back("info text");
    return infoItems > 0;
  }
  bool MoveInfoSelection(CBlockPic*, int delta) override {
    if (!infoListShown || infoItems == 0) return false;
    calls.push_back("info move " + std::to_string(delta));
    return true;
  }
  bool GetIdValue(CIdValueRecord& record) const override {
    // The record is filled whether or not the call reports a value.
    record = idValue;
    return hasIdValue;
  }
  const CStockInd* LastEditedFormula() const override { return lastEdited; }
  bool EditIndicatorParams(CBlockPic*, CStockInd& formula) override {
    calls.push_back("params " + formula.m_strName);
    return answer;
  }
  bool EditLineStyles(CBlockPic*, CStockInd& formula) override {
    calls.push_back("styles " + formula.m_strName);
    return answer;
  }
  // textAskedAt starts at (-1, -1), which lets a test tell "not asked" from a question at the
  // plot's origin.
  bool AskToolText(CBlockPic*, CPoint at, std::string& text) override {
    textAskedAt = at;
    text = "注";
    return answer;
  }
  void ShowValueSwap(CBlockPic*, int stockId) override { calls.push_back("swap " + std::to_string(stockId)); }
  void ShowSystemRanking(CBlockPic*, int stockId, int kind, int sub, std::uint32_t date) override {
    calls.push_back(fmt::format("ranking {} {} {} {}", stockId, kind, sub, date));
  }
  bool EditSystemCondition(CBlockPic*, const std::string& title, CIndSignalTest& system) override {
    calls.push_back("condition " + title);
    // On OK the whole system is replaced by `condition`; on cancel it stays as the chart passed
    // it.
    if (answer) system = condition;
    return answer;
  }
  bool EditSystemParams(CBlockPic*, CIndSignalTest& system, CChartPane*) override {
    calls.push_back("system params " + system.m_strName);
    return answer;
  }
  void ShowSystemTrades(CBlockPic*, const std::string& caption, const std::vector<CIndSignalTest*>& systems) override {
    calls.push_back(fmt::format("trades {} {}", caption, systems.size()));
  }
  bool AskSignalStandard(CBlockPic*, int& longShort, int& period, int& profit) override {
    // The incoming values are logged before they are overwritten, so the record shows what the
    // chart proposed. The new values are written even when the answer is a cancel.
    calls.push_back(fmt::format("standard {} {} {}", longShort, period, profit));
    longShort = standard[0];
    period = standard[1];
    profit = standard[2];
    return answer;
  }
  bool PickBoardOfStock(int stockId, std::string& className, std::string& boardName) override {
    calls.push_back("boards of " + std::to_string(stockId));
    className = "行业板块";
    boardName = "银行";
    return answer;
  }
  void ShowBoardPage(int page, const std::string& className, const std::string& boardName) override {
    calls.push_back(fmt::format("page {} {} {}", page, className, boardName));
  }

  // The wParams of the broadcasts of that message, in order.
  std::vector<WPARAM> Sent(UINT message) const {
    std::vector<WPARAM> out;
    for (const auto& [m, w] : broadcasts)
      if (m == message) out.push_back(w);
    return out;
  }

  CMatchPattern designed;
  bool minimised = false;
  bool valueBarVisible = false;
  bool passwordOk = true;
  int snapshots = 0;
  int passwordAsked = 0;
  int edits = 0;
  bool editOk = false;  // the editor's answer and the library it reports
  int editLibrary = 0;
  std::string templateName;
  // What the dialogs and windows were asked, in order; answer is their OK.
  std::vector<std::string> calls;
  bool answer = true;
  bool hasIdValue = false;
  int infoItems = 0;
  bool infoListShown = false;
  CIdValueRecord idValue;
  CPoint textAskedAt{-1, -1};
  // Borrowed, not owned: the test keeps the formula alive for as long as the chart may ask for it.
  const CStockInd* lastEdited = nullptr;
  CIndSignalTest condition;
  int standard[3] = {1, 20, 5};
  std::vector<std::pair<UINT, WPARAM>> broadcasts;
  struct RangeStat {
    int first, last, mode;
  };
  std::vector<RangeStat> rangeStats;
};

// Holds the Ctrl key down while it lives, as the input layer notes it.
class CtrlHeld {
 public:
  // The destructor clears the modifiers altogether instead of restoring earlier ones. Nested use
  // would release Ctrl at the end of the inner scope.
  CtrlHeld() { wndlayer::NoteModifiers(Qt::ControlModifier); }
  ~CtrlHeld() { wndlayer::NoteModifiers(Qt::NoModifier); }
};

class ChartInteractionTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // Modifiers, mouse capture and layout editing are global, so a value left by an earlier test
    // would otherwise change how this one reacts to input.
    wndlayer::NoteModifiers(Qt::NoModifier);
    g_bMouseCapture = FALSE;
    g_bLayoutEdit = TRUE;
  }
  void TearDown() override { g_bLayoutEdit = FALSE; }

  // A day chart of `count` bars rising by 0.1 a bar (open below close, high and low 0.3 out),
  // a price pane and a volume pane over a 600 x 400 client area.
  void MakeDayChart(CBlockPic& chart, int count, int visible) {
    chart.m_nStateFlag = 0;
    chart.m_nKind = kChartDayBars;
    chart.m_nSubPeriod = 1;
    chart.m_nVisible = visible;
    chart.m_nBarCount = count;
    chart.AllocBars();
    // GetBars hands out read-only bytes, so the constness is cast away to fill the buffer in
    // place. Kind and bar count are set before AllocBars, which has to size the buffer from them.
    auto* bars = const_cast<std::uint8_t*>(chart.GetBars());
    for (int i = 0; i < count; ++i) {
      CKLineBar b;
      b.time = 20200101 + static_cast<std::uint32_t>(i);
      // Bar 10, for example, opens at 11.00, closes at 11.05, has a high of 11.35 and a low of
      // 10.70, and a volume of 1010. Tests can work out expected prices from the index.
      b.open = 10 + 0.1 * i;
      b.close = b.open + 0.05;
      b.high = b.close + 0.3;
      b.low = b.open - 0.3;
      b.volume = 1000 + i;
      std::memcpy(bars + static_cast<std::size_t>(i) * sizeof b, &b, sizeof b);
    }
    chart.m_nFirstValid = 0;
    chart.m_nEndValid = count;
    chart.m_nEndShown = count;
    // Panes are created on the first call for a chart. Calling again replaces the bars and keeps
    // the panes, with their settings.
    if (chart.GetPaneCount() == 0)
      for (int i = 0; i < 2; ++i) {
        CChartPane* pane = chart.CreatePane(i);
        pane->m_nWeight = i == 0 ? 600 : 200;
        pane->SetPeriod(kChartDayBars, 1);
        pane->m_nIndex = i;
      }
    // The layout needs the client rectangle, and the ranges come last, after the scroll has
    // settled which bars are shown.
    chart.SetClientRect(CRect(0, 0, 600, 400));
    chart.RecalcLayout();
    chart.ScrollToCursor();
    chart.UpdateRanges();
  }

  // A member, so it is installed before SetUp and outlives charts that are local to a test body.
  // Those charts can still reach the host while they are destroyed.
  FakeChartHost host;
};

}  // namespace quotarium::test

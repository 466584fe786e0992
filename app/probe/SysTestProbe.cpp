/*
 * Downloads day bars, runs a trading system test over them on a worker thread and shows the
 * results, with a 200 ms timer moving the window from one phase to the next. Opening queues the
 * download; the timer starts the test once the bars are applied, and fills the controls once the
 * worker reports that it has finished. While the test runs, the test object belongs to the worker,
 * and the window touches it again only after joining the thread. Closing the window asks the
 * worker to stop and waits for it.
 */
#include "app/probe/SysTestProbe.h"

#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <thread>

#include "core/goods/GlobalClock.h"
#include "net/download/DownloadQueue.h"
#include "net/download/LockedWorker.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/Static.h"
#include "skin/fonts/SharedFonts.h"
#include "skin/lists/ReportLists.h"
#include "systest/run/RunSysTest.h"
#include "systest/test/SysTest.h"
#include "tests/systest/HandMaCross.h"

namespace {

constexpr UINT_PTR kSysTestTimer = 1;

// The phases go one way, from kDownload to kTest and then to kDone or kFailed. The last two are
// final: the timer does nothing more in them, and another run needs a new window.
enum class SysTestPhase { kDownload, kTest, kDone, kFailed };

const char* SysTestPhaseName(SysTestPhase p) {
  switch (p) {
    case SysTestPhase::kDownload: return "download";
    case SysTestPhase::kTest: return "test";
    case SysTestPhase::kDone: return "done";
    case SysTestPhase::kFailed: return "failed";
  }
  // Reached only for a value outside the enumerators; the switch covers each named one.
  return "";
}

// Yields a JSON value, either four screen coordinates or the bare word null when there is no
// handle.
std::string SysTestRect(const CWnd& wnd) {
  if (wnd.GetSafeHwnd() == nullptr) return "null";
  CRect r;
  wnd.GetWindowRect(&r);
  return fmt::format("[{},{},{},{}]", r.left, r.top, r.right, r.bottom);
}

class CSysTestProbeWindow : public CWnd {
 public:
  // Destroying a std::thread that is still joinable ends the program, so the thread is joined
  // before the members go.
  ~CSysTestProbeWindow() override { Join(); }

  BOOL Open() {
    if (!CreateEx(0, nullptr, "系统测试", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 40, 1580, 860), nullptr, 0))
      return FALSE;
    CFont* font = SharedFonts().Font(CSharedFonts::kTextFont);
    SetFont(font, FALSE);
    status.Create("", WS_CHILD | WS_VISIBLE, CRect(8, 6, 1540, 26), this, 1000);
    report.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CRect(8, 30, 716, 780),
                  this, 1050);
    summary.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                   CRect(724, 30, 1544, 206), this, 1051);
    settings.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                    CRect(724, 212, 1544, 380), this, 1052);
    const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
    results.Create(listStyle, CRect(724, 386, 1544, 570), this, 1001);
    trades.Create(listStyle, CRect(724, 576, 1544, 780), this, 1058);
    for (CWnd* w : std::initializer_list<CWnd*>{&status, &report, &summary, &settings, &results, &trades})
      w->SetFont(font, FALSE);
    for (CReportListCtrl* list : {&results, &trades}) list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const std::pair<const char*, int> resultColumns[] = {{"股票代码", 115}, {"利润率", 70}, {"年回报", 70},
                                                         {"胜率", 70},     {"交易数", 70},  {"成功率", 70}};
    const std::pair<const char*, int> tradeColumns[] = {{"时间", 85},   {"股票", 70},   {"类型", 70},
                                                        {"价格", 70},   {"交易量", 80}, {"收益", 90}};
    // Both lists have six columns, so one loop serves them; the first column is left-aligned and
    // the numbers to its right are right-aligned.
    for (int c = 0; c < 6; ++c) {
      const int format = c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
      results.InsertColumn(c, resultColumns[c].first, format, resultColumns[c].second);
      trades.InsertColumn(c, tradeColumns[c].first, format, tradeColumns[c].second);
    }
    trades.m_bColorByData = TRUE;
    // Comes before the timer starts, so the first tick already finds the request queued and
    // appliedBefore set.
    StartDownload();
    SetTimer(kSysTestTimer, 200);
    return TRUE;
  }

  // Reads only the controls, the counters and the phase, not the test object, so it can be called
  // while the worker is running.
  std::string State() const {
    return fmt::format(
        R"({{"rect":{},"phase":"{}","stocks":{},"applied":{},"downloading":{},"transactions":{},"report":{},"summary":{},"settings":{},"results":{{"rect":{},"rows":{}}},"trades":{{"rect":{},"rows":{}}}}})",
        SysTestRect(*this), SysTestPhaseName(phase), stocks, BarImportWorker().AppliedCount() - appliedBefore,
        Downloads().IsRunning() || Downloads().QueuedCount() != 0, transactions, SysTestRect(report),
        SysTestRect(summary), SysTestRect(settings), SysTestRect(results), results.GetItemCount(), SysTestRect(trades),
        trades.GetItemCount());
  }

 protected:
  void OnTimer(UINT_PTR id) override {
    if (id != kSysTestTimer) return CWnd::OnTimer(id);
    // An idle queue alone is not enough: bars must have been applied since the request was made,
    // and none may still be waiting to be applied. Otherwise a tick could start the test on data
    // that is not yet complete.
    if (phase == SysTestPhase::kDownload && !Downloads().IsRunning() && Downloads().QueuedCount() == 0 &&
        BarImportWorker().AppliedCount() > appliedBefore && BarImportWorker().AllApplied()) {
      StartTest();
    } else if (phase == SysTestPhase::kTest && finished.load()) {
      // The worker sets finished as its last step, so this wait is short. It also leaves the
      // thread no longer joinable, which later calls of Join rely on.
      Join();
      ShowResults();
    }
  }

  void OnDestroy() override {
    // The order matters. With the timer gone no tick can start a test, and stop must be set before
    // the join, or closing the window would wait for the whole run.
    KillTimer(kSysTestTimer);
    stop = true;
    Join();
    CWnd::OnDestroy();
  }

 private:
  // The day bars of the board's members, as the data download queues them.
  void StartDownload() {
    const std::vector<std::uint32_t> ids = handloop::AllStocks();
    test = handloop::MaCrossTest(ids);
    stocks = ids.size();
    // Taken before the request is queued, so that each file applied for it counts. If the counter
    // stands at 120 here and at 123 later, State reports 3 applied.
    appliedBefore = BarImportWorker().AppliedCount();
    auto request = handloop::DayBarDownload(ids, GetMarketClock().marketDate.load());
    Downloads().Append(std::move(request));
    Downloads().StartIfIdle();
    status.SetWindowText(fmt::format("下载全部股票的日线数据: {}只", ids.size()));
  }

  void StartTest() {
    phase = SysTestPhase::kTest;
    status.SetWindowText(fmt::format("测试MA交易系统: 全部股票{}只, 全市场模型", stocks));
    // The thread works on members through this, so the object must outlive it; OnDestroy and the
    // destructor both join for that reason.
    worker = std::thread([this] {
      outcome = RunSysTest(test, &stop, 2);
      // Set after outcome is written. The atomic store publishes the plain outcome and the test's
      // results to the window's thread, so these two lines must keep their order.
      finished = true;
    });
  }

  void ShowResults() {
    // Any other outcome, a stopped run included, leaves the report controls and the lists empty.
    if (outcome != SysTestOutcome::kDone) {
      phase = SysTestPhase::kFailed;
      status.SetWindowText("测试未完成");
      return;
    }
    test.WriteSysTestReport(report);
    test.WriteSysTestSummary(summary);
    test.WriteSysTestSettings(settings, false);
    test.FillResultList(results);
    test.FillTransactionList(trades);
    // Copied into a member of its own, so State can give the number without reading the test.
    transactions = test.m_arrTransactions.items.size();
    status.SetWindowText(fmt::format("MA交易系统 全部股票{}只: {}笔交易", stocks, transactions));
    // Set last, so the state says done only when the controls are filled.
    phase = SysTestPhase::kDone;
  }

  void Join() {
    // Does nothing when no thread was started or it has been joined already, so several paths may
    // call it.
    if (worker.joinable()) worker.join();
  }

  CStatic status;
  CRichEditCtrl report;
  CRichEditCtrl summary;
  CRichEditCtrl settings;
  CReportListCtrl results;
  CReportListCtrl trades;
  // Written by the worker while the phase is kTest.
  CSysTest test;
  std::size_t stocks = 0;
  std::size_t transactions = 0;
  SysTestPhase phase = SysTestPhase::kDownload;
  std::uint64_t appliedBefore = 0;
  std::thread worker;
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  // Not atomic: the worker writes it before setting finished, and the window reads it only after
  // the join.
  SysTestOutcome outcome = SysTestOutcome::kStopped;
};

std::unique_ptr<CSysTestProbeWindow>& SysTestWindow() {
  static std::unique_ptr<CSysTestProbeWindow> window;
  return window;
}

}  // namespace

void OpenSysTestProbe(CWnd*) {
  auto& window = SysTestWindow();
  // Only one window exists at a time, so a second call brings the open one to the front and leaves
  // its run undisturbed. A closed one is replaced.
  if (window != nullptr && window->GetSafeHwnd() != nullptr) {
    window->SetForegroundWindow();
    return;
  }
  window = std::make_unique<CSysTestProbeWindow>();
  if (!window->Open()) window.reset();
}

std::string SysTestProbeState() {
  auto& window = SysTestWindow();
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return "null";
  return window->State();
}

/*
 * Runs the probe's side of condition screening and reports it as JSON. StartScreeningDownload
 * notes a baseline and queues the day bars; CheckScreening recomputes the hits by hand and keeps
 * the outcome. ScreeningProbeState only reads: it sets those two file-level records beside what
 * the dialog and the result list show at that moment. The check takes its stocks and dates from
 * the dialog and its counterpart from the result list, so it means something only after a
 * screening has filled that list.
 */
#include "app/probe/ScreeningProbe.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "app/frame/MainFrame.h"
#include "app/probe/ScreenState.h"
#include "core/boards/Board.h"
#include "core/goods/GlobalClock.h"
#include "net/download/DownloadQueue.h"
#include "net/download/LockedWorker.h"
#include "net/series/BarSeries.h"
#include "tests/formula/HandScreen.h"
#include "tests/systest/HandMaCross.h"

namespace {

struct DownloadState {
  bool started = false;
  std::size_t stocks = 0;
  // The import worker's count when the download began; progress is the present count minus this
  // one.
  std::size_t appliedBefore = 0;
};
DownloadState g_download;

struct CheckResult {
  int hand = 0;
  bool sameHits = false;
  bool sameBoard = false;
};
// Empty until the first check, which the state reports as null; each later check replaces it.
std::optional<CheckResult> g_check;

std::string RectJson(const CRect& r) { return fmt::format("[{},{},{},{}]", r.left, r.top, r.right, r.bottom); }

// The result list's first rows on the screen with their texts.
std::string ResultRows(CDlgCondSelectResult& results) {
  CListCtrl& list = results.m_list;
  CRect area;
  list.GetWindowRect(&area);
  // Row rectangles are offset from this area's top left corner, so the header's bottom edge
  // becomes their zero line: with that edge at 130, a row at 20 is reported at 150.
  if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && header->GetSafeHwnd() != nullptr) {
    CRect h;
    header->GetWindowRect(&h);
    area.top = h.bottom;
  }
  std::string out;
  const int top = list.GetTopIndex();
  for (int row = top; row < list.GetItemCount() && row < top + 20; ++row) {
    CRect r;
    if (!list.GetItemRect(row, &r, LVIR_BOUNDS)) continue;
    r.OffsetRect(area.left, area.top);
    // Rows run downwards, so the first one starting at or below the bottom edge ends the walk. A
    // row cut by the edge is still listed, with its full rectangle.
    if (r.top >= area.bottom) break;
    out += fmt::format(R"({}{{"row":{},"texts":[{},{},{}],"rect":{}}})", out.empty() ? "" : ",", row,
                       JsonQuoted(list.GetItemText(row, 0)), JsonQuoted(list.GetItemText(row, 1)),
                       JsonQuoted(list.GetItemText(row, 2)), RectJson(r));
  }
  return out;
}

// A window object can exist before its window does, so the handle is tested first.
bool Shown(const CWnd& wnd) { return wnd.GetSafeHwnd() != nullptr && wnd.IsWindowVisible(); }

}  // namespace

void StartScreeningDownload() {
  const std::vector<std::uint32_t> ids = handloop::AllStocks();
  g_download.started = true;
  g_download.stocks = ids.size();
  // Read before anything is queued; bars applied in between would otherwise fall into the baseline
  // and not count as progress.
  g_download.appliedBefore = BarImportWorker().AppliedCount();
  Downloads().Append(handloop::DayBarDownload(ids, GetMarketClock().marketDate.load()));
  Downloads().StartIfIdle();
}

void CheckScreening(CMainFrame& frame) {
  CDlgCondSelect& dialog = frame.Screening();
  CIdValueArray hand;
  std::vector<std::uint32_t> ids;
  for (CGoods* goods : dialog.m_source.members) {
    std::unique_ptr<CBarSeries> series;
    int first = 0, last = 0;
    // The series is declared inside the loop, so one stock's bars are released before the next
    // stock's are fetched.
    if (goods == nullptr || GetBarRange(*goods, 4, 1, dialog.m_nFromDate, dialog.m_nToDate, series, first, last) == 0)
      continue;
    const auto& bars = series->Display();
    // The growth in size tells whether this stock hit at all: going from 5 to 8 records adds three
    // hits but a single id for the board.
    const int before = hand.GetSize();
    handscreen::AddHandHits(hand, goods->GetId(), bars.data(), static_cast<int>(bars.size()), first, last);
    if (hand.GetSize() > before) ids.push_back(goods->GetId());
  }
  const CIdValueArray& listed = frame.ScreeningResults().m_records;
  CheckResult check;
  check.hand = hand.GetSize();
  // The size comparison also guards the loop below, which indexes both arrays. Records are
  // compared position by position, so the same hits in another order count as different; two empty
  // lists count as the same.
  check.sameHits = listed.GetSize() == hand.GetSize();
  for (int i = 0; check.sameHits && i < hand.GetSize(); ++i)
    check.sameHits = listed[i].id == hand[i].id && listed[i].key == hand[i].key;
  check.sameBoard = ReadBoardFileIds(dialog.m_result.className, dialog.m_result.boardName) == ids;
  g_check = check;
}

std::string ScreeningProbeState(CMainFrame& frame) {
  // "done" needs idle queues, all imports applied and a count above the baseline. With a baseline
  // of 40 and a count still at 40 the answer stays "running", even if nothing is queued.
  const char* download = !g_download.started ? "idle"
                         : !Downloads().IsRunning() && Downloads().QueuedCount() == 0 &&
                                 BarImportWorker().AppliedCount() > g_download.appliedBefore &&
                                 BarImportWorker().AllApplied()
                             ? "done"
                             : "running";
  CDlgCondSelect& dialog = frame.Screening();
  std::string dialogState = "null";
  if (Shown(dialog))
    dialogState = fmt::format(R"({{"running":{},"progress":{},"source":{},"combination":{},"tree":[{}]}})",
                              dialog.IsRunning() ? "true" : "false", JsonQuoted(dialog.m_progress.Text()),
                              dialog.m_source.members.size(), dialog.m_combination.m_arrConditions.size(),
                              TreeItemsJson(dialog.m_tree));
  CDlgCondSelectResult& results = frame.ScreeningResults();
  std::string resultState = "null";
  if (Shown(results))
    resultState =
        fmt::format(R"({{"records":{},"current":{{"id":{},"time":{}}},"rows":[{}]}})", results.m_records.GetSize(),
                    results.m_current.id, results.m_current.key, ResultRows(results));
  const std::string check =
      g_check ? fmt::format(R"({{"hand":{},"sameHits":{},"sameBoard":{}}})", g_check->hand,
                            g_check->sameHits ? "true" : "false", g_check->sameBoard ? "true" : "false")
              : "null";
  // Where a download that does not end stands, for the road's report.
  const std::string queues = fmt::format(
      R"({{"running":{},"queued":{},"applied":{},"stocks":{},"importQueued":{}}})", Downloads().IsRunning(),
      Downloads().QueuedCount(), BarImportWorker().AppliedCount() - g_download.appliedBefore, g_download.stocks,
      BarImportWorker().QueuedCount());
  // The four parts after the download word are already JSON, so they go in without quotes.
  return fmt::format(R"({{"download":"{}","queues":{},"dialog":{},"results":{},"check":{}}})", download, queues,
                     dialogState, resultState, check);
}

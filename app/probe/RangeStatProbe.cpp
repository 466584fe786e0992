/*
 * Recomputes two results by plain loops, so that they can be compared with what the program shows.
 * RangeBoxState works straight from a chart's bars and keeps nothing. CheckValueSwap tests each
 * source stock against the dialog's four rows and stores the outcome in g_valueSwapCheck;
 * ValueSwapProbeState only reports that stored outcome beside the dialog's present state, so it
 * does not change until the next check.
 */
#include "app/probe/RangeStatProbe.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "app/frame/MainFrame.h"
#include "calc/BarRecords.h"
#include "charts/pic/BlockPic.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/SecurityId.h"
#include "net/series/BarSeries.h"

namespace {

struct ValueSwapCheckResult {
  // The stocks that pass all four rows, hence never more than the smallest count in rows.
  int direct = 0;
  int examined = 0;  // the stocks with a last day bar
  int quoted = 0;    // those with a last price
  int withBars = 0;  // those with day bars
  int rows[4] = {};  // those that pass each row
  // Whether the board file holds the same ids in the same order.
  bool same = false;
};
// Empty until the first check, which the state reports as null.
std::optional<ValueSwapCheckResult> g_valueSwapCheck;

// True only if the whole text is a number. Text that does not begin with one leaves value
// untouched, so an empty box counts as the 0 that PassesRow sets beforehand.
bool BoundNumber(const std::string& text, double& value) {
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

// Whether the value passes the row of the dialog: 介于, 小于 or 大于 its bounds; no choice passes.
bool PassesRow(CDlgHGQ& d, int row, double value) {
  const int choice = d.m_combos[row].GetCurSel();
  double a = 0, b = 0;
  BoundNumber(d.m_firsts[row].GetWindowText(), a);
  BoundNumber(d.m_seconds[row].GetWindowText(), b);
  // The bounds of a range may be entered either way round: 10 and 5 become 5 to 10, and 7 passes.
  // The limits themselves pass in every choice, and the one-sided choices read the first box only.
  if (choice == 0 && b < a) std::swap(a, b);
  switch (choice) {
    case 0: return value >= a && value <= b;
    case 1: return value <= a;
    case 2: return value >= a;
    default: return true;
  }
}

}  // namespace

std::string RangeBoxState(const CBlockPic& chart) {
  const int first = chart.m_nBoxFirst, last = chart.m_nBoxLast;
  // A box of one bar (first equal to last) is valid. The K-line test must come before the cast
  // below, which reads the buffer as CKLineBar records.
  if (!chart.IsKLine() || chart.GetBars() == nullptr || first < 0 || last < first || last >= chart.m_nBarCount)
    return "null";
  const auto* bars = reinterpret_cast<const CKLineBar*>(chart.GetBars());
  double high = bars[first].high, low = bars[first].low, volume = 0, amount = 0, flow = 0;
  for (int i = first; i <= last; ++i) {
    const CKLineBar& b = bars[i];
    high = std::max(high, double{b.high});
    low = std::min(low, double{b.low});
    volume += b.volume;
    amount += b.amount;
    // Slots 7 and 8 count in, 10 and 11 count out: 30, 20, 10 and 5 add 35 to the flow.
    flow += b.classValues[7] + b.classValues[8] - b.classValues[10] - b.classValues[11];
  }
  // The price the box starts from is the close before it; a box that begins at bar 0 has no such
  // bar and takes its own open.
  const double before = first > 0 ? double{bars[first - 1].close} : double{bars[first].open};
  return fmt::format(
      R"({{"first":{},"last":{},"firstTime":{},"lastTime":{},"before":{:.4f},"close":{:.4f},"high":{:.4f},"low":{:.4f},"volume":{:.0f},"amount":{:.0f},"flow":{:.0f},"amountUnit":{}}})",
      first, last, bars[first].time, bars[last].time, before, double{bars[last].close}, high, low, volume, amount, flow,
      GetAmountUnit(static_cast<SecurityId>(chart.m_nStockId)));
}

void CheckValueSwap(CMainFrame& frame) {
  CDlgHGQ& d = frame.ValueSwap();
  if (d.GetSafeHwnd() == nullptr) return;
  std::vector<std::uint32_t> direct;
  ValueSwapCheckResult result;
  for (CGoods* g : d.m_source.members) {
    if (g == nullptr || g == d.GetStock()) continue;
    // Quotes and bars are counted before the range test can skip the stock, so these totals can
    // exceed examined and show where stocks drop out.
    result.quoted += g->HasLastPrice() ? 1 : 0;
    if (auto bars = CreateTempBarSeries(*g, 4, 1, 2); bars != nullptr && !bars->Display().empty()) ++result.withBars;
    std::unique_ptr<CBarSeries> series;
    int first = 0, last = 0;
    if (GetBarRange(*g, 4, 1, 0, 0, series, first, last) == 0 || series == nullptr) continue;
    const double close = series->Display()[static_cast<std::size_t>(last)].close;
    const int lot = g->GetLotSize();
    // With a field value of 1,000,000 and lots of 100 this gives 10,000 / 100 = 100. A lot size of
    // 0 gives 0 instead of a division by zero.
    const double floatLots = lot > 0 ? static_cast<double>(g->GetFieldValue(505)) * 0.01 / lot : 0;
    // All four rows are evaluated even after one fails, since each has its own count.
    const bool passes[4] = {PassesRow(d, 0, floatLots), PassesRow(d, 1, g->jbm.GetDouble(29)),
                            PassesRow(d, 2, g->jbm.GetDouble(31)), PassesRow(d, 3, close)};
    ++result.examined;
    for (int row = 0; row < 4; ++row) result.rows[row] += passes[row] ? 1 : 0;
    if (passes[0] && passes[1] && passes[2] && passes[3]) direct.push_back(g->GetId());
  }
  result.direct = static_cast<int>(direct.size());
  // The file is read at this moment, so the comparison means something only once the dialog's run
  // has written its result.
  result.same = ReadBoardFileIds(d.m_result.className, d.m_result.boardName) == direct;
  g_valueSwapCheck = result;
}

std::string ValueSwapProbeState(CMainFrame& frame) {
  CDlgHGQ& d = frame.ValueSwap();
  if (d.GetSafeHwnd() == nullptr) return "null";
  const std::string check =
      g_valueSwapCheck ? fmt::format(R"({{"direct":{},"examined":{},"quoted":{},"withBars":{},"rows":[{}],"same":{}}})",
                                     g_valueSwapCheck->direct, g_valueSwapCheck->examined, g_valueSwapCheck->quoted,
                                     g_valueSwapCheck->withBars, fmt::join(g_valueSwapCheck->rows, ","),
                                     g_valueSwapCheck->same ? "true" : "false")
                       : "null";
  return fmt::format(R"({{"running":{},"source":{},"stock":{},"check":{}}})", d.IsRunning() ? "true" : "false",
                     d.m_source.members.size(), d.GetStock() != nullptr ? d.GetStock()->GetId() : 0, check);
}

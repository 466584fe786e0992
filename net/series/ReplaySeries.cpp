/*
 * Supplies the state of a trading day at a chosen clock time, from the trade, tick and minute
 * series of one goods record. Subscribe fetches the three series and requests them from their
 * first record; Unsubscribe gives them back. In between, the End methods turn a clock (hhmmss)
 * into the index one past the last record to show, and MinuteBars joins minutes and trades into
 * bars. Series that are not there count as empty.
 */
#include "net/series/ReplaySeries.h"

#include <algorithm>
#include <map>

#include "core/goods/Goods.h"
#include "core/goods/SecurityId.h"
#include "net/series/MinuteSeries.h"
#include "net/series/TickSeries.h"

namespace {

// One past the last held record at or before the clock; 0 while the records before the held ones
// may still be at or before it.
template <typename Series, typename Record>
int EndAt(const Series* series, int hhmmss) {
  if (series == nullptr) return 0;
  const CTickStore& store = series->store;
  if (store.start >= store.end) return 0;
  const auto clock = static_cast<std::uint32_t>(hhmmss);
  auto timeAt = [&](int i) {
    const Record* r = series->Record(i);
    return r != nullptr ? std::uint32_t{r->time} : 0u;
  };
  // The held range may begin in the middle of the day. If even its first record is later than the
  // clock, the right end lies among records not held.
  if (store.start > 0 && timeAt(store.start) > clock) return 0;
  // Binary search for the first record after the clock; the records must be in time order. Times
  // 93000, 93003, 93003, 93006 from index 0 with clock 93003 give 3, past both equal times.
  int lo = store.start, hi = store.end;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (timeAt(mid) <= clock)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The minute (HHMM, the label of its end) a record of the time (hhmmss) belongs to.
int MinuteOf(std::uint32_t hhmmss, unsigned market) {
  // The result has to equal the time of the matching minute record, because MinuteBars looks
  // ranges up by it.
  return MinuteToTime(TimeToMinute(NextMinuteInSession(static_cast<int>(hhmmss), market), market), market);
}

template <typename S>
void GiveBack(CGoods* owner, S*& series) {
  // The pointer is cleared through the reference, so a second Unsubscribe releases nothing and a
  // later Subscribe fetches the series anew.
  if (series != nullptr && owner != nullptr) owner->ReleaseSeries(series);
  series = nullptr;
}

}  // namespace

void CReplaySeries::Subscribe() {
  if (owner == nullptr) return;
  // The trades pointer stands for all three. A series of another type than expected becomes null
  // through dynamic_cast and is skipped from then on.
  if (m_trades == nullptr) {
    m_trades = dynamic_cast<CTradeSeries*>(owner->GetSeries(11, 0, 0, 1));
    m_ticks = dynamic_cast<CSnapshotTickSeries*>(owner->GetSeries(13, 0, 0, 1));
    m_minutes = dynamic_cast<CMinuteSeries*>(owner->GetSeries(2, 0, 0, 1));
  }
  for (CTickSeries* s : {static_cast<CTickSeries*>(m_trades), static_cast<CTickSeries*>(m_ticks)}) {
    // A request that already starts at record 0 is left running, so repeated calls don't ask
    // again. Otherwise firstWanted is set before Subscribe, so that the request covers the day
    // from its start.
    if (s == nullptr || (s->request != nullptr && s->firstWanted == 0)) continue;
    s->firstWanted = 0;
    s->Subscribe();
  }
  if (m_minutes != nullptr && m_minutes->request == nullptr) m_minutes->Subscribe();
}

void CReplaySeries::Unsubscribe() {
  GiveBack(owner, m_trades);
  GiveBack(owner, m_ticks);
  GiveBack(owner, m_minutes);
}

// The sum changes when one of the series is updated, so comparing it with an earlier stamp shows
// whether a view needs rebuilding.
std::int64_t CReplaySeries::Stamp() const {
  std::int64_t stamp = 0;
  if (m_trades != nullptr) stamp += m_trades->updateCount;
  if (m_ticks != nullptr) stamp += m_ticks->updateCount;
  if (m_minutes != nullptr) stamp += m_minutes->updateCount;
  return stamp;
}

int CReplaySeries::TradesEnd(int hhmmss) const { return EndAt<CTradeSeries, CTradeRecord>(m_trades, hhmmss); }

int CReplaySeries::TicksEnd(int hhmmss) const { return EndAt<CSnapshotTickSeries, CSnapshotTickRecord>(m_ticks, hhmmss); }

int CReplaySeries::MinutesEnd(int hhmmss) const {
  if (m_minutes == nullptr) return 0;
  const int held = m_minutes->GetHeldCount();
  const auto begin = m_minutes->records.begin();
  // A minute is labelled by its end in HHMM, hence the factor 100: the record 931 counts from
  // 93100 on and is still left out at 93059. Only the held records are searched.
  return static_cast<int>(std::upper_bound(begin, begin + held, hhmmss,
                                           [](int clock, const CTrendRecord& r) { return clock < r.time * 100; }) -
                          begin);
}

std::vector<CHistoryMinuteRecord> CReplaySeries::MinuteBars(int hhmmss) const {
  std::vector<CHistoryMinuteRecord> bars;
  if (m_minutes == nullptr || owner == nullptr) return bars;
  const unsigned market = owner->market;
  // The open, high and low of each minute from its trades up to the clock.
  struct Range {
    std::uint32_t open = 0, high = 0, low = 0;
  };
  std::map<int, Range> ranges;
  if (m_trades != nullptr) {
    // An end of 0 leaves the ranges empty, and the bars are then formed from closes alone.
    const int end = TradesEnd(hhmmss);
    for (int i = std::max(m_trades->store.start, 0); i < end; ++i) {
      const CTradeRecord* t = m_trades->Record(i);
      // An open of 0 marks a range without trades yet, so a zero price must not enter.
      if (t == nullptr || t->price == 0) continue;
      Range& r = ranges[MinuteOf(t->time, market)];
      if (r.open == 0) r.open = r.high = r.low = t->price;
      r.high = std::max(r.high, std::uint32_t{t->price});
      r.low = std::min(r.low, std::uint32_t{t->price});
    }
  }
  std::uint32_t previous = owner->GetRefPrice();
  const int n = MinutesEnd(hhmmss);
  bars.reserve(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    const CTrendRecord& m = m_minutes->records[static_cast<std::size_t>(j)];
    CHistoryMinuteRecord b;
    b.time = m.time;
    // A minute without a price repeats the close before it, or the reference price at the start of
    // the day.
    b.close = m.price != 0 ? m.price : previous;
    b.volume = m.volume;
    b.amount = m.amount;
    b.trades = m.trades;
    b.averagePrice = m.averagePrice;
    b.secondPrice = m.secondPrice;
    b.thirdPrice = m.thirdPrice;
    std::copy(std::begin(m.packed1), std::end(m.packed1), b.packed1);
    std::copy(std::begin(m.sizeStats), std::end(m.sizeStats), b.sizeStats);
    std::copy(std::begin(m.packed2), std::end(m.packed2), b.packed2);
    b.value = m.value;
    std::copy(std::begin(m.counts), std::end(m.counts), b.counts);
    if (const auto it = ranges.find(m.time); it != ranges.end()) {
      b.open = it->second.open;
      // The close comes from the minute record and may lie outside the trades found, so high and
      // low are widened to include it.
      b.high = std::max(it->second.high, b.close);
      b.low = std::min(it->second.low, b.close);
    } else {
      // Without trades the bar spans from the previous close to its own: 1000 then 1005 gives open
      // 1000, high 1005, low 1000. With no previous price it opens at its own close.
      b.open = previous != 0 ? previous : b.close;
      b.high = std::max(b.open, b.close);
      b.low = std::min(b.open, b.close);
    }
    // Must follow the open above, which still needs the close of the minute before.
    previous = b.close;
    bars.push_back(b);
  }
  return bars;
}

// From the stock's series to the chart's bar records and computed indicators.
#include <algorithm>
#include <cstring>

#include "calc/BarRecords.h"
#include "calc/model/QRIndBase.h"
#include "charts/pic/BlockPic.h"
#include "charts/pic/BuySellLines.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "charts/lines/IndicatorRun.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/series/BarSeries.h"
#include "net/series/MinuteSeries.h"
#include "net/series/MultiDaySeries.h"
#include "net/series/TickSeries.h"

namespace {

// Scales for one stock: raw prices are divided by divisor, share counts by lot and money by
// amount. With a divisor of 100, a raw 1234 is 12.34. The futures flag decides how words with two
// readings are taken.
struct Units {
  double divisor, lot, amount;
  bool futures;
};

Units UnitsOf(SecurityId id) {
  return {static_cast<double>(GetPriceDivisor(id)), static_cast<double>(GetLotSize(id)),
          static_cast<double>(GetAmountUnit(id)), IsFuturesId(id)};
}

// Copies the bytes instead of casting the pointer, because offsets in the packed record, such as
// 14 or 18, are not multiples of 4.
std::uint32_t U32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::uint16_t U16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
// These words hold a packed number, so they have to be decoded before any scaling; using the raw
// integer would give a wrong amount.
double Compact(const std::uint8_t* p) { return static_cast<double>(CompactNumber().SetWord(U32(p)).GetValue()); }
double Compact(std::uint32_t word) { return static_cast<double>(CompactNumber().SetWord(word).GetValue()); }

// A price word of 0 keeps the field's last value.
double Carry(double& last, std::uint32_t raw, double divisor) {
  if (raw != 0) last = raw / divisor;
  return last;
}

// The first of n records that differs between a and b, or n: whole runs are compared first.
int FirstDifferentRecord(const std::uint8_t* a, const std::uint8_t* b, int n, std::size_t size) {
  // Equal runs cost one comparison each, and only the first differing run is searched record by
  // record. With 600 records and a change at 300, the run 0 to 255 is skipped and 300 is found in
  // the second run.
  constexpr int kRun = 256;
  for (int i = 0; i < n; i += kRun) {
    const int m = std::min(kRun, n - i);
    const std::size_t at = static_cast<std::size_t>(i) * size;
    if (std::memcmp(a + at, b + at, static_cast<std::size_t>(m) * size) == 0) continue;
    for (int j = i; j < i + m; ++j)
      if (std::memcmp(a + static_cast<std::size_t>(j) * size, b + static_cast<std::size_t>(j) * size, size) != 0)
        return j;
  }
  return n;
}

}  // namespace

// Has to run before the arrays can be filled again, because Assign leaves any array alone that is
// not null.
void CBuySellLines::Clear() {
  delete[] buy;
  delete[] sell;
  delete[] redBlue;
  *this = CBuySellLines{};
}

// Takes its own copies, so the lines stay valid after the indicator that computed them is
// recalculated or destroyed. An array that is already present keeps its old values and count.
void CBuySellLines::Assign(const double* b, int nb, const double* s, int ns, const double* rb, int nrb) {
  auto copy = [](double*& to, std::int32_t& count, const double* from, int n) {
    if (to != nullptr) return;
    to = new double[static_cast<std::size_t>(std::max(n, 0))];
    std::copy(from, from + std::max(n, 0), to);
    count = n;
  };
  copy(buy, buyCount, b, nb);
  copy(sell, sellCount, s, ns);
  copy(redBlue, redBlueCount, rb, nrb);
}

// One set for the whole program: whichever chart computed a full set last has replaced the lines
// of the others.
CBuySellLines& BuySellLines() {
  static CBuySellLines lines;
  return lines;
}

// A record's index in the series is also its index in the bar buffer. The range is cut to the
// buffer's capacity, and a missing record leaves its bar untouched.
void CBlockPic::FillTicks(const CSnapshotTickSeries& ticks, int end) {
  const Units u = UnitsOf(static_cast<SecurityId>(m_nStockId));
  const int from = std::max(ticks.store.start, 0);
  const int to = std::min(end, m_nBarCapacity);
  for (int i = from; i < to; ++i) {
    const CSnapshotTickRecord* r = ticks.Record(i);
    if (r == nullptr) continue;
    CTickBar bar;
    bar.time = r->time;
    bar.stockFlag = u.futures ? 0 : 1;
    bar.price = r->price / u.divisor;
    // The volume is in shares, so the amount is worked out before the division by the lot: 500
    // shares at raw price 1234, with divisor 100 and lot 100, give volume 5 and amount 6170.
    const double shares = Compact(r->volume);
    bar.volume = shares / u.lot;
    bar.amount = shares * r->price / u.divisor;
    bar.openInterest = u.futures ? Compact(r->trades) : 0;
    std::memcpy(m_pBars.get() + static_cast<std::size_t>(i) * sizeof(CTickBar), &bar, sizeof bar);
  }
}

// Lays the days side by side, each with the same number of slots: first the earlier days from
// m_pDaySeries, then the current minutes. held must not exceed the number of records in minutes.
void CBlockPic::FillIntraday(const CMinuteSeries& minutes, int held) {
  const Units u = UnitsOf(static_cast<SecurityId>(m_nStockId));
  const int mpd = GetMinutesPerDay();
  // Starting from the reference price gives minutes before the first trade a level to draw at
  // instead of 0. The values also carry over from one day to the next.
  double price = m_dRefPrice, average = m_dRefPrice, second = m_dRefPrice, third = m_dRefPrice;
  // Every write goes through this check, so a bar outside the buffer is dropped rather than
  // written.
  auto put = [&](int index, const CIntradayBar& bar) {
    if (index >= 0 && index < m_nBarCapacity)
      std::memcpy(m_pBars.get() + static_cast<std::size_t>(index) * sizeof(CIntradayBar), &bar, sizeof bar);
  };
  int dayCount = 0;
  if (auto* days = dynamic_cast<CGoodsSeries26229*>(m_pDaySeries)) {
    dayCount = days->GetCount();
    const int loaded = static_cast<int>(days->days.size());
    for (int d = 0; d < loaded; ++d) {
      const CDayMinutes& day = days->days[static_cast<std::size_t>(d)];
      // Days not loaded yet leave their slots free at the front. With 5 days counted, 3 loaded and
      // 240 minutes a day, the first loaded day starts at slot 480.
      const int base = (dayCount - loaded + d) * mpd;
      const int n = std::min(static_cast<int>(day.records.size()), mpd);
      for (int k = 0; k < n; ++k) {
        const CDayMinuteRecord& r = day.records[static_cast<std::size_t>(k)];
        CIntradayBar bar;
        // Keeps the last six digits of the date and makes room for four digits of time: 123456 and
        // 931 become 1234560931. With all eight digits the value would not fit in 32 bits.
        bar.time = day.date % 1000000 * 10000 + r.time;
        bar.price = Carry(price, r.price, u.divisor);
        bar.average = Carry(average, r.secondPrice, u.divisor);
        bar.volume = Compact(r.volume) / u.lot;
        const double amount = Compact(r.amount);
        // One signed amount is split by direction, and both sides are stored as positive numbers:
        // -250 becomes a sell amount of 250.
        if (amount >= 0)
          bar.buyAmounts[3] = amount;
        else
          bar.sellAmounts[3] = -amount;
        put(base + k, bar);
      }
    }
  }
  const std::uint32_t dayPart = minutes.date % 1000000 * 10000;
  std::uint8_t rec[CTrendRecord::kStoredSize];
  for (int j = 0; j < held; ++j) {
    // The record is written out in its stored byte form, and the fields are then read by offset.
    // These offsets have to follow the layout that Store produces.
    minutes.records[static_cast<std::size_t>(j)].Store(rec);
    CIntradayBar bar;
    bar.time = dayPart + U16(rec);
    // The word at offset 14 has two readings: a raw value for stocks, and the packed open interest
    // for futures.
    bar.word = u.futures ? 0 : U32(rec + 14);
    bar.price = Carry(price, U32(rec + 2), u.divisor);
    bar.average = Carry(average, U32(rec + 18), u.divisor);
    bar.volume = Compact(rec + 6) / u.lot;
    bar.amount = Compact(rec + 10) / u.amount;
    bar.openInterest = u.futures ? Compact(rec + 14) : 0;
    bar.price2 = Carry(second, U32(rec + 22), u.divisor);
    bar.price3 = Carry(third, U32(rec + 26), u.divisor);
    bar.volume2 = Compact(rec + 30) / u.lot;
    bar.volume3 = Compact(rec + 34) / u.lot;
    // Each group is four 32-bit words, so groups start 16 bytes apart; the buy volume for k = 2 is
    // at 70 + 8 = 78.
    for (int k = 0; k < 4; ++k) {
      bar.buyCounts[k] = U32(rec + 38 + 4 * k);
      bar.sellCounts[k] = U32(rec + 54 + 4 * k);
      bar.buyVolumes[k] = Compact(rec + 70 + 4 * k) / u.lot;
      bar.sellVolumes[k] = Compact(rec + 86 + 4 * k) / u.lot;
      bar.buyAmounts[k] = Compact(rec + 102 + 4 * k) / u.amount;
      bar.sellAmounts[k] = Compact(rec + 118 + 4 * k) / u.amount;
      bar.buyCounts2[k] = U32(rec + 134 + 4 * k);
      bar.sellCounts2[k] = U32(rec + 150 + 4 * k);
      bar.buyVolumes2[k] = Compact(rec + 166 + 4 * k) / u.lot;
      bar.sellVolumes2[k] = Compact(rec + 182 + 4 * k) / u.lot;
      bar.buyAmounts2[k] = Compact(rec + 198 + 4 * k) / u.amount;
      bar.sellAmounts2[k] = Compact(rec + 214 + 4 * k) / u.amount;
      bar.volumes[k] = Compact(rec + 230 + 4 * k) / u.lot;
    }
    // The cast to a signed type keeps negative ratios: a stored -150 becomes -1.5.
    bar.ratio = static_cast<std::int32_t>(U32(rec + 246)) * 0.01;
    bar.extra[0] = U16(rec + 250);
    bar.extra[1] = U16(rec + 252);
    // The current minutes follow all counted days, loaded or not; without a day series they start
    // at slot 0.
    put(dayCount * mpd + j, bar);
  }
}

void CBlockPic::FillPastDay(CGoods*) {
  auto* past = dynamic_cast<CGoodsSeries26129*>(m_pSeries);
  if (past == nullptr) return;
  const Units u = UnitsOf(static_cast<SecurityId>(m_nStockId));
  // A series that does not carry its own date yet is stamped with the current market date.
  const std::uint32_t date = past->day.date != 0 ? past->day.date : CurrentMarketDate();
  double price = m_dRefPrice, average = m_dRefPrice;
  const int held = past->GetHeldCount();
  for (int j = 0; j < held && m_nFirstValid + j < m_nBarCapacity; ++j) {
    const CDayMinuteRecord& r = past->day.records[static_cast<std::size_t>(j)];
    CPastDayBar bar;
    bar.time = date % 1000000 * 10000 + r.time;
    bar.price = Carry(price, r.price, u.divisor);
    bar.average = Carry(average, r.secondPrice, u.divisor);
    bar.volume = Compact(r.volume) / u.lot;
    bar.amount = Compact(r.amount);
    std::memcpy(m_pBars.get() + static_cast<std::size_t>(m_nFirstValid + j) * sizeof(CPastDayBar), &bar, sizeof bar);
  }
}

// Copies the newest display bars; m_nFirstChanged becomes the first bar whose record changed.
void CBlockPic::FillKLines(const std::vector<CKLineBar>& display) {
  // Stands for no change, and remains so if there is nothing to copy.
  m_nFirstChanged = m_nEndValid;
  {
    // The count is limited by the valid range, the source and the buffer. When the source is
    // longer, its newest records win: with 1000 display bars and room for 600, copying starts at
    // record 400.
    const int n =
        std::min({m_nEndValid - m_nFirstValid, static_cast<int>(display.size()), m_nBarCapacity - m_nFirstValid});
    if (n > 0) {
      const auto* from =
          reinterpret_cast<const std::uint8_t*>(display.data() + (display.size() - static_cast<std::size_t>(n)));
      std::uint8_t* to = m_pBars.get() + static_cast<std::size_t>(m_nFirstValid) * sizeof(CKLineBar);
      const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(CKLineBar);
      // The comparison has to come before the copy, which overwrites the old records. With the
      // first valid bar at 100 and the first difference at record 598, m_nFirstChanged becomes
      // 698.
      const int first = FirstDifferentRecord(to, from, n, sizeof(CKLineBar));
      m_nFirstChanged = m_nFirstValid + first;
      std::memcpy(to + static_cast<std::size_t>(first) * sizeof(CKLineBar),
                  from + static_cast<std::size_t>(first) * sizeof(CKLineBar),
                  bytes - static_cast<std::size_t>(first) * sizeof(CKLineBar));
    }
  }
  // Both calculators get the new range here, before CalcIndicators runs them.
  m_calcTwr.m_nFirst = m_nFirstValid;
  m_calcTwr.m_nEnd = m_nEndValid;
  m_calcVtc.m_nFirst = m_nFirstValid;
  m_calcVtc.m_nEnd = m_nEndValid;
  CVTCBar* vtc = m_calcVtc.GetBars();
  if (vtc == nullptr) return;
  const bool futures = IsFuturesId(static_cast<SecurityId>(m_nStockId));
  const int end = std::min(m_nEndValid, m_calcVtc.GetCapacity());
  // Bars before the first change already hold the right input, so only later ones are copied, up
  // to this buffer's own capacity.
  for (int j = std::max(m_nFirstChanged, 0); j < end; ++j) {
    const std::uint8_t* rec = m_pBars.get() + static_cast<std::size_t>(j) * sizeof(CKLineBar);
    CVTCBar& v = vtc[j];
    v.time = U32(rec);
    if (!futures) v.word = U32(rec + 4);
    // The 48 bytes from offset 8 are taken over as a block, so CKLineBar and CVTCBar must keep the
    // same layout there.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&v) + 8, rec + 8, 48);
  }
}

// The chart kind fixes which record layout the buffer holds. If the series is not of the type that
// kind expects, no bars are written, but FinishFill still runs over the given range.
void CBlockPic::FillBars(int start, int end, bool repaint) {
  if (m_pSeries == nullptr || !m_pBars) return;
  CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  m_nFirstChanged = start;
  switch (m_nKind) {
    case kChartTicks:
      if (auto* ticks = dynamic_cast<CSnapshotTickSeries*>(m_pSeries)) FillTicks(*ticks, ticks->store.end);
      break;
    case kChartIntraday:
      if (auto* minutes = dynamic_cast<CMinuteSeries*>(m_pSeries)) FillIntraday(*minutes, minutes->GetHeldCount());
      break;
    case kChartPastDay: FillPastDay(goods); break;
    case kChartMinuteBars:
    case kChartDayBars: {
      auto* bars = dynamic_cast<CBarSeries*>(m_pSeries);
      // With no bar series an empty list is passed, which FillKLines treats as nothing changed.
      FillKLines(bars != nullptr ? bars->Display() : std::vector<CKLineBar>{});
      break;
    }
    default: break;
  }
  FinishFill(start, end, repaint);
}

void CBlockPic::FinishFill(int start, int end, bool repaint) {
  // Only the bars from the first changed one on are computed again, unless an earlier bar
  // changed (the data version then moved and the indicators start over).
  if (IsKLine() && m_nFirstChanged < end - 1) ++m_nDataVersion;
  // The last bar is computed again even if nothing changed. With end 500, a first change at 499 or
  // none at all starts at 499; a change at 450 starts at 450 unless the caller's start is later.
  if (IsKLine()) start = std::max(start, std::min(m_nFirstChanged, end - 1));
  ++m_nFills;
  CalcIndicators(start, end);
  // Panels that follow a K-line chart read its new bars again.
  if (IsKLine()) ChartHost().Broadcast(this, UM_CHART_CHANGED, 0, 0);
  // A hidden chart neither paints nor leaves a pending mark; a visible one that may not paint now
  // notes it in m_bRepaintPending.
  if (repaint && !m_bHidden) {
    if (m_bRepaintNow)
      Repaint();
    else
      m_bRepaintPending = 1;
  }
}

// Runs the K-line calculators first, then the main indicator, the panes and last the systems. The
// result tells whether a pane asked for a new layout.
bool CBlockPic::CalcIndicators(int start, int end) {
  if (IsKLine()) {
    if (TradingLineRoutine routine = GetTradingLineRoutine()) routine(m_calcVtc, start, end);
    m_calcTwr.CalcTWR(start, end);
    if (m_pMainInd) {
      // The indicator only borrows the chart's buffer, so pointer, counts and version are set anew
      // before each run; a stale pointer would read bars that were replaced.
      m_pMainInd->m_pBars = m_pBars.get();
      m_pMainInd->m_nBarCount = m_nBarCount;
      m_pMainInd->m_nFirstBar = m_nFirstValid;
      m_pMainInd->m_nEndBar = m_nEndValid;
      m_pMainInd->m_nDataVersion = m_nDataVersion;
      RunKeepingValues(*m_pMainInd, start, end, m_mainRunState);
      // The three lines are looked up by name among valid, non-empty expressions. If one name
      // occurs twice, the later expression counts.
      const CQRExp* found[3] = {};
      const char* names[3] = {"买B", "卖S", "红蓝"};
      for (const CQRExp& exp : m_pMainInd->m_arrExp) {
        if (!exp.m_bValid || exp.m_pValue == nullptr || exp.Size() <= 0) continue;
        for (int k = 0; k < 3; ++k)
          if (exp.m_strName == names[k]) found[k] = &exp;
      }
      // The shared lines are replaced only as a full set; with one missing, the previous set
      // stays.
      if (found[0] && found[1] && found[2]) {
        CBuySellLines& lines = BuySellLines();
        lines.Clear();
        lines.Assign(found[0]->m_pValue, found[0]->Size(), found[1]->m_pValue, found[1]->Size(), found[2]->m_pValue,
                     found[2]->Size());
      }
    }
  }
  bool changed = false;
  // Every pane is computed even after one has reported a change, and the layout is then redone
  // once for all of them.
  for (auto& pane : m_arrPanes)
    if (pane && pane->Recalc(start, end)) changed = true;
  if (changed) RelayoutPanes();
  RunSystems();
  return changed;
}

// All ranges are settled before the single layout pass, so no pane is laid out beside one with an
// old range.
void CBlockPic::UpdateRanges() {
  for (auto& pane : m_arrPanes) pane->CalcRange();
  RelayoutPanes();
}

#include "net/series/BarBuild.h"

#include <algorithm>
#include <cstring>

#include "core/streams/CompactNumber.h"
#include "core/util/Period.h"

namespace {

double Unpack(std::uint32_t word) { return static_cast<double>(CompactNumber().SetWord(word).GetValue()); }

std::uint32_t BarDate(std::uint32_t time, bool minuteTimes) { return minuteTimes ? time / 10000 + 20000000 : time; }

void AdjustBar(CKLineBar& bar, double a, double b) {
  bar.open = bar.open * a + b;
  bar.high = bar.high * a + b;
  bar.low = bar.low * a + b;
  bar.close = bar.close * a + b;
  bar.volume /= a;
  for (int i = 0; i < 6; ++i) bar.classValues[i] /= a;
  bar.volume2 /= a;
}

// b = rb × A + B, then A = ra × A.
void Apply(const FhspRecord& record, int mode, double& a, double& b) {
  double ra = 1, rb = 0;
  record.GetAdjustFactors(mode, ra, rb);
  b = rb * a + b;
  a = ra * a;
}

// The sums a display bar gathers, added with the given sign of each side.
void AddSums(CKLineBar& r, const CKLineBar& k, const CKLineBar* minus, bool futures) {
  // Field by field: the record is packed, so no pointer or reference may reach its doubles.
  r.amount += k.amount - (minus ? double{minus->amount} : 0);
  r.volume += k.volume - (minus ? double{minus->volume} : 0);
  r.volume2 += k.volume2 - (minus ? double{minus->volume2} : 0);
  for (int i = 0; i < 2; ++i) r.classCounts[i] += k.classCounts[i] - (minus ? minus->classCounts[i] : 0);
  for (int i = 0; i < 12; ++i) r.classValues[i] += k.classValues[i] - (minus ? minus->classValues[i] : 0);
  if (futures) {
    r.openInterest = k.openInterest;
  } else {
    r.trades += k.trades - (minus ? minus->trades : 0);
  }
  r.extra[0] = k.extra[0];
  r.extra[1] = k.extra[1];
}

}  // namespace

CKLineBar ToKLineBar(const CBarRecord& bar, bool futures, int priceDivisor) {
  const double divisor = priceDivisor > 0 ? priceDivisor : 1000;
  std::uint16_t extra[2];
  std::memcpy(extra, bar.reserved, 4);
  const std::uint32_t* c = bar.classes;
  // Every field is given, so the bar is written once and not cleared first: whole histories
  // go through here.
  return CKLineBar{
      .time = bar.time,
      .trades = futures ? 0 : static_cast<std::int32_t>(bar.trades),
      .open = bar.open / divisor,
      .high = bar.high / divisor,
      .low = bar.low / divisor,
      .close = bar.close / divisor,
      .amount = Unpack(bar.amount),
      .volume = Unpack(bar.volume),
      .openInterest = futures ? Unpack(bar.trades) : 0,
      .classCounts = {static_cast<std::int32_t>(bar.plainSum1), static_cast<std::int32_t>(bar.plainSum2)},
      .classValues = {Unpack(c[0]), Unpack(c[1]), Unpack(c[2]), Unpack(c[3]), Unpack(c[4]), Unpack(c[5]),
                      Unpack(c[6]), Unpack(c[7]), Unpack(c[8]), Unpack(c[9]), Unpack(c[10]), Unpack(c[11])},
      .volume2 = Unpack(bar.innerVolume),
      .extra = {extra[0], extra[1]},
  };
}

void AdjustBars(std::vector<CKLineBar>& bars, bool minuteTimes, int mode, const std::vector<FhspRecord>& records,
                double& a, double& b) {
  a = 1;
  b = 0;
  if (mode == 0 || records.empty() || bars.empty()) return;
  if (mode == 1) {
    std::size_t next = 0;
    std::uint32_t date = 0;
    for (CKLineBar& bar : bars) {
      const std::uint32_t d = BarDate(bar.time, minuteTimes);
      if (d != date) {
        date = d;
        for (; next < records.size() && records[next].date <= d; ++next) Apply(records[next], mode, a, b);
      }
      AdjustBar(bar, a, b);
    }
    return;
  }
  const std::uint32_t newest = BarDate(bars.back().time, minuteTimes);
  auto unvisited = static_cast<std::ptrdiff_t>(records.size()) - 1;
  const FhspRecord* pending = nullptr;
  std::uint32_t date = 0;
  for (std::size_t i = bars.size(); i-- > 0;) {
    CKLineBar& bar = bars[i];
    const std::uint32_t d = BarDate(bar.time, minuteTimes);
    if (d != date) {
      date = d;
      if (pending != nullptr && i != 0 && bar.close > 0) {
        Apply(*pending, mode, a, b);
        pending = nullptr;
      } else {
        for (; unvisited >= 0; --unvisited) {
          const FhspRecord& r = records[static_cast<std::size_t>(unvisited)];
          if (r.date > newest) continue;
          if (r.date < d) break;
          if (r.date == d) {
            pending = &r;
          } else {
            Apply(r, mode, a, b);
          }
        }
      }
    }
    AdjustBar(bar, a, b);
  }
}

bool CBarAggregator::SamePeriod(const CKLineBar& r, const CKLineBar& k) const {
  if (m_period.period == -1 && m_period.kind == 4) {
    const int n = m_period.multiDay;
    if (n == 0 || m_base == nullptr) return false;
    const auto& base = *m_base;
    auto position = [&base](std::uint32_t time) -> long {
      auto it = std::lower_bound(base.begin(), base.end(), time,
                                 [](const CBarRecord& bar, std::uint32_t t) { return bar.time < t; });
      return it != base.end() && it->time == time ? it - base.begin() : -1;
    };
    const long pr = position(r.time);
    if (pr < 0) return false;
    long count = static_cast<long>(base.size());
    long pk = position(k.time);
    if (pk < 0) pk = count++;
    if (n >= 1) return pr / n == pk / n;
    return (count - pr - 1) / n == (count - pk - 1) / n;
  }
  if (m_period.period == -1 && m_period.kind == 3) {
    return IsSamePeriod(r.time, k.time, 3, std::max(m_period.multiMin, 1), m_period.market);
  }
  return IsSamePeriod(r.time, k.time, m_period.kind, m_period.period, m_period.market);
}

void CBarAggregator::Add(const CKLineBar& k, std::vector<CKLineBar>& display) {
  if (k.close <= 0) return;
  if (display.empty()) {
    display.push_back(k);
  } else if (k.time == m_last.time) {
    CKLineBar& r = display.back();
    if (m_period.period != 0 && m_period.period != 1) {
      r.close = k.close;
      r.high = std::max(double{r.high}, double{k.high});
      r.low = std::min(double{r.low}, double{k.low});
      AddSums(r, k, &m_last, m_period.futures);
    } else {
      r = k;
    }
  } else if (CKLineBar& r = display.back(); SamePeriod(r, k)) {
    r.time = k.time;
    r.close = k.close;
    r.high = std::max(double{r.high}, double{k.high});
    r.low = std::min(double{r.low}, double{k.low});
    AddSums(r, k, nullptr, m_period.futures);
  } else {
    display.push_back(k);
  }
  m_last = k;
}

void BuildDisplayBars(const std::vector<CBarRecord>& base, const BarPeriod& period, int mode,
                      const std::vector<FhspRecord>& records, int priceDivisor, CBarAggregator& aggregator,
                      std::vector<CKLineBar>& display, double& a, double& b) {
  display.clear();
  aggregator.Reset();
  display.reserve(base.size());
  a = 1;
  b = 0;
  if ((mode == 0 || records.empty()) && aggregator.KeepsEachBar()) {
    // Each bar its own: converted straight into place, the bars without a close left out as
    // Add leaves them.
    for (const CBarRecord& bar : base) {
      if (bar.close != 0) display.push_back(ToKLineBar(bar, period.futures, priceDivisor));
    }
    if (!display.empty()) aggregator.SetLastInput(display.back());
    return;
  }
  if (mode == 0 || records.empty()) {
    for (const CBarRecord& bar : base) aggregator.Add(ToKLineBar(bar, period.futures, priceDivisor), display);
    return;
  }
  std::vector<CKLineBar> bars;
  bars.reserve(base.size());
  for (const CBarRecord& bar : base) bars.push_back(ToKLineBar(bar, period.futures, priceDivisor));
  AdjustBars(bars, period.kind == 3, mode, records, a, b);
  for (const CKLineBar& k : bars) aggregator.Add(k, display);
}

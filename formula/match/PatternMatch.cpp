// Comparing a pattern with a stock's bars: samples, scales, windows and their correlation.
#include <algorithm>
#include <cmath>

#include "core/goods/GoodsTable.h"
#include "core/util/SmallRecords.h"
#include "formula/match/MatchPattern.h"

namespace {

// One value per bar of the item's series over bars of the stock (0.0 where it has none).
void ItemSeries(CMatchItem& item, const CKLineBar* bars, int count, std::uint32_t stock, std::vector<double>& out) {
  // The result has one value per bar, so bar indexes apply to it directly; the zeros remain
  // wherever nothing is computed below.
  out.assign(static_cast<std::size_t>(std::max(count, 0)), 0.0);
  for (int j = 0; j < count; ++j) {
    const CKLineBar& bar = bars[j];
    double& v = out[static_cast<std::size_t>(j)];
    switch (item.m_nKind) {
      case kMatchClose: v = bar.close; break;
      case kMatchVolume: v = bar.volume; break;
      // A ratio, not a percentage: closes of 10 and then 10.5 give 0.05. The first bar, and one
      // after a close that is not positive, get 0.
      case kMatchChange: v = j > 0 && bars[j - 1].close > 0 ? bar.close / bars[j - 1].close - 1 : 0.0; break;
      // An unchanged bar, with close equal to open, counts as rising.
      case kMatchCandleColour: v = bar.close >= bar.open ? 1.0 : 0.0; break;
      case kMatchVolumeChange: v = j > 0 ? bar.volume - bars[j - 1].volume : 0.0; break;
      default: break;
    }
  }
  if (item.m_nKind <= kMatchVolumeChange || count <= 0) return;
  std::vector<double> line;
  int firstValid = 0;
  // If the indicator cannot be calculated, the series stays all zero.
  if (!item.m_indicator.CalcSeries(GoodsFind(stock), bars, count, 0, count, line, firstValid)) return;
  // Bars before the line's first value would make every window over them score NaN.
  for (int j = std::max(firstValid, 0); j < count && j < static_cast<int>(line.size()); ++j)
    out[static_cast<std::size_t>(j)] = line[static_cast<std::size_t>(j)];
}

}  // namespace

// Interpolates between neighbours k and k + 1, so it stops once k + 1 leaves the source and may
// write fewer than dstCount values. 24 source values at step 1 give 23, and at step 0.5 with room
// for 48 they give 46.
int ResampleSeries(const double* src, int srcCount, double* dst, int dstCount, double step) {
  if (dstCount <= 0) return 0;
  dst[0] = 0.0;
  int i = 0;
  for (; i < dstCount; ++i) {
    const double a = i * step;
    const int k = static_cast<int>(std::floor(a) + 0.1);
    if (k + 1 >= srcCount) break;
    dst[i] = src[k] + (src[k + 1] - src[k]) * (a - k);
  }
  return i;
}

double PearsonCorrelation(const double* x, const double* y, int n) {
  if (n <= 0) return 0.0;
  double sumX = 0, sumY = 0;
  for (int i = 0; i < n; ++i) {
    sumX += x[i];
    sumY += y[i];
  }
  const double mx = sumX * (1.0 / n);
  const double my = sumY * (1.0 / n);
  double sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = x[i] - mx, dy = y[i] - my;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  const double sx = std::sqrt(sxx), sy = std::sqrt(syy);
  // The limit is absolute, on the root of the summed squared deviations, and keeps the division
  // below away from zero.
  if (sx < 0.0001 || sy < 0.0001) return sx < 0.0001 && sy < 0.0001 ? 1.0 : 0.0;
  return sxy * ((1.0 / sx) / sy);
}

// Has to run after the stored fields, method or parameters of the indicators change and before
// Match, which reads the samples left here.
void CMatchPattern::Prepare() {
  if (m_nKind == kDrawnTrend) {
    const int length = std::max(m_nTrendLength, 0);
    m_arrTrend.assign(static_cast<std::size_t>(length), 0.0);
    for (int i = 0; i < m_arrPoints.GetSize(); ++i) {
      const CTrendPoint& p = m_arrPoints[i];
      if (p.x < static_cast<std::uint32_t>(length)) m_arrTrend[p.x] = p.y;
      if (i + 1 >= m_arrPoints.GetSize()) continue;
      const CTrendPoint& next = m_arrPoints[i + 1];
      // Skips neighbours with no gap to fill, and points that do not ascend, for which the
      // unsigned difference below would wrap.
      if (next.x <= p.x + 1) continue;
      // Points (0, 10) and (4, 12) give slope 0.5 and fill positions 1 to 3 with 10.5, 11 and
      // 11.5.
      const double slope = (next.y - p.y) / static_cast<double>(next.x - p.x);
      for (std::uint32_t j = p.x + 1; j < next.x && j < static_cast<std::uint32_t>(length); ++j)
        m_arrTrend[j] = (j - p.x) * slope + p.y;
    }
    return;
  }
  const auto& bars = m_arrBars.Bars();
  const bool segmentFits = m_nStart >= 0 && m_nStart < m_nEnd && m_nEnd <= static_cast<int>(bars.size());
  std::vector<double> series;
  for (CMatchItem& item : m_method.m_arrItems) {
    if (item.m_bEnabled == 0) continue;
    item.m_arrPattern.clear();
    if (!segmentFits) continue;
    // Match calculates the target series without applying the parameters itself, so it relies on
    // this call.
    if (item.m_nKind == kMatchIndicator) item.m_indicator.ApplyParams();
    // Calculated over all bars and cut afterwards, so that the segment's first values can draw on
    // the bars before it.
    ItemSeries(item, bars.data(), static_cast<int>(bars.size()), m_nStock, series);
    item.m_arrPattern.assign(series.begin() + m_nStart, series.begin() + m_nEnd);
  }
}

std::vector<double> CMatchPattern::GetScales() const {
  std::vector<double> scales;
  if (m_arrParam.size() >= 2) {
    const double g = m_arrParam[1].m_dValue;
    if (g > 0 && g <= 90) {
      double h = (100 - g) * 0.01;
      if (h < 1) {
        // A quarter of the allowed shortening, so 20% gives scales of about 0.80, 0.85, 0.90 and
        // 0.95. Floating-point rounding can add one just under 1.0.
        const double step = g * 0.0025;
        do {
          scales.push_back(h);
          h = step + h;
        } while (h < 1);
      }
    }
  }
  scales.push_back(1.0);
  if (m_arrParam.size() >= 3) {
    const double o = m_arrParam[2].m_dValue;
    if (o > 0 && o <= 800) {
      double u = (100 + o) * 0.01;
      if (u > 1) {
        // The same quartering from the longest scale down: 100% gives 2.0, 1.75, 1.5 and 1.25.
        const double step = o * 0.0025;
        do {
          scales.push_back(u);
          u = u - step;
        } while (u > 1);
      }
    }
  }
  return scales;
}

// The target bars, their count and stock must be set beforehand. The target series are calculated
// once here and shared by all scales.
bool CMatchPattern::Match(CIdValueRecord* best, int first, int end) {
  if (m_nKind != kDrawnTrend) {
    for (CMatchItem& item : m_method.m_arrItems)
      if (item.m_bEnabled != 0) ItemSeries(item, m_pTargetBars, m_nTargetCount, m_nTargetStock, item.m_arrTarget);
  }
  bool matched = false;
  // The call stands before the || so that a match at one scale does not skip the others, which may
  // still improve the best record.
  for (double scale : GetScales()) matched = ScoreAtScale(best, first, end, scale) || matched;
  return matched;
}

bool CMatchPattern::ScoreAtScale(CIdValueRecord* best, int first, int end, double x) {
  const int c = GetLength();
  const double scaled = c * x + 0.5;
  // Tested before the conversion to int, which is undefined for values out of range; the negated
  // form also rejects NaN.
  if (!(scaled < kMaxPoints)) return false;
  const int d = static_cast<int>(scaled);
  // Windows of five samples or fewer are not scored: 24 bars at scale 0.1 round to 2.
  if (d <= 5 || best == nullptr || m_pTargetBars == nullptr) return false;
  end = std::min(end, m_nTargetCount);
  std::vector<double> pattern(static_cast<std::size_t>(d)), window(static_cast<std::size_t>(d));
  const double step = 1.0 / x;
  // The number of samples really compared, lowered to what ResampleSeries writes: 24 bars at scale
  // 1.0 give d = 24 but n = 23.
  int n = d;
  if (m_nKind == kDrawnTrend) {
    if (!m_arrTrend.empty()) n = ResampleSeries(m_arrTrend.data(), c, pattern.data(), d, step);
  } else {
    for (CMatchItem& item : m_method.m_arrItems) {
      if (item.m_bEnabled == 0) continue;
      item.m_arrScaled.assign(static_cast<std::size_t>(d), 0.0);
      if (!item.m_arrPattern.empty())
        n = ResampleSeries(item.m_arrPattern.data(), c, item.m_arrScaled.data(), d, step);
    }
  }
  // Near the start of the data the window begins at bar 0 and positions past i repeat bar i: with
  // n = 23 and i = 10, k from 11 to 22 reads bar 10.
  const auto barAt = [&](int s0, int k, int i) { return s0 + k < i ? s0 + k : i; };
  for (int i = std::max(first, 0); i < end; ++i) {
    const int s0 = std::max(i - n, 0);
    double score = 0;
    if (m_nKind == kDrawnTrend) {
      for (int k = 0; k < n; ++k) window[static_cast<std::size_t>(k)] = m_pTargetBars[barAt(s0, k, i)].close;
      score = PearsonCorrelation(pattern.data(), window.data(), n) * 100;
    } else {
      for (CMatchItem& item : m_method.m_arrItems) {
        // An item without samples for the pattern or for every target bar adds nothing, and its
        // share is not spread over the others.
        if (item.m_bEnabled == 0 || item.m_arrScaled.empty() ||
            static_cast<int>(item.m_arrTarget.size()) < m_nTargetCount)
          continue;
        for (int k = 0; k < n; ++k)
          window[static_cast<std::size_t>(k)] = item.m_arrTarget[static_cast<std::size_t>(barAt(s0, k, i))];
        // The shares are percentages, so the sum is on the same scale as the drawn trend's score:
        // correlations 0.9 and 0.6 with shares 66.7 and 33.3 give about 80.
        score = score + PearsonCorrelation(item.m_arrScaled.data(), window.data(), n) * item.m_dShare;
      }
    }
    // Strictly greater, so the first of equal scores stays and a NaN score is not recorded. The
    // record carries over between scales and calls, so the caller must initialize its value.
    if (score > best->value) {
      best->value = score;
      best->key = m_pTargetBars[i].time;
      best->extra = m_pTargetBars[s0].time;
    }
  }
  const double threshold = m_arrParam.empty() ? 0.0 : m_arrParam[0].m_dValue;
  // Tests the best score so far, not this scale's own, so a good score from an earlier scale also
  // returns true.
  return threshold < best->value;
}

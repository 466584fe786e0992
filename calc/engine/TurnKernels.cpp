#include <algorithm>
#include <vector>

#include "calc/engine/Kernels.h"

namespace calc {
namespace {

// Turning points of the zig-zag that reverses after a move of pct percent: peaks and troughs
// in bar order; the extreme of the last, unconfirmed leg counts too.
void ZigTurns(const double* x, int d0, int hi, double pct, std::vector<int>& peaks, std::vector<int>& troughs) {
  const double up = 1 + pct / 100, down = 1 - pct / 100;
  int s = d0;
  while (s < hi && !IsValid(x[s])) ++s;
  if (s >= hi) return;
  int hiAt = s, loAt = s, trend = 0;
  for (int i = s + 1; i < hi; ++i) {
    const double v = x[i];
    if (!IsValid(v)) continue;
    if (trend >= 0 && v > x[hiAt]) hiAt = i;
    if (trend <= 0 && v < x[loAt]) loAt = i;
    if (trend >= 0 && v <= x[hiAt] * down && i > hiAt) {
      if (trend == 0 && loAt < hiAt) troughs.push_back(loAt);
      peaks.push_back(hiAt);
      trend = -1;
      loAt = i;
    } else if (trend <= 0 && v >= x[loAt] * up && i > loAt) {
      if (trend == 0 && hiAt < loAt) peaks.push_back(hiAt);
      troughs.push_back(loAt);
      trend = 1;
      hiAt = i;
    }
  }
  if (trend > 0) peaks.push_back(hiAt);
  if (trend < 0) troughs.push_back(loAt);
}

// For each bar, f(bar, the M-th latest peak (trough) at or before it) or invalid when there is
// none.
template <typename F>
bool ForTurns(const KernelArgs& a, bool peak, F f) {
  std::vector<int> peaks, troughs;
  ZigTurns(a.x, a.d0, a.hi, a.n.At(a.hi - 1), peaks, troughs);
  const std::vector<int>& turns = peak ? peaks : troughs;
  *a.budget -= a.hi - a.d0;
  std::size_t seen = 0;
  for (int i = a.d0; i < a.hi; ++i) {
    while (seen < turns.size() && turns[seen] <= i) ++seen;
    if (i < a.lo) continue;
    const int m = Length(a.m.At(i));
    a.out[i] = m >= 1 && static_cast<std::size_t>(m) <= seen ? f(i, turns[seen - static_cast<std::size_t>(m)]) : kInvalid;
  }
  return *a.budget >= 0;
}

}  // namespace

// PEAKBARS / TROUGHBARS (X, N, M): bars since the M-th latest peak (trough) at or before the bar.
bool KernelTurnBars(const KernelArgs& a, bool peak) {
  return ForTurns(a, peak, [](int i, int at) { return static_cast<double>(i - at); });
}

// ZIG(X, N): straight lines between the turning points, from the first valid value to the last.
bool KernelZig(const KernelArgs& a) {
  std::vector<int> peaks, troughs;
  ZigTurns(a.x, a.d0, a.hi, a.n.At(a.hi - 1), peaks, troughs);
  std::vector<int>& points = *a.scratch;
  points.clear();
  int s = a.d0;
  while (s < a.hi && !IsValid(a.x[s])) ++s;
  std::fill(a.out + a.lo, a.out + a.hi, kInvalid);
  if (s >= a.hi) return true;
  points.push_back(s);
  std::merge(peaks.begin(), peaks.end(), troughs.begin(), troughs.end(), std::back_inserter(points));
  int last = a.hi - 1;
  while (last > s && !IsValid(a.x[last])) --last;
  points.push_back(last);
  *a.budget -= a.hi - a.d0;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const int p = points[k], q = points[k + 1];
    if (q < p) continue;
    for (int i = std::max(p, a.lo); i <= q && i < a.hi; ++i)
      a.out[i] = q == p ? a.x[p] : a.x[p] + (a.x[q] - a.x[p]) * (i - p) / (q - p);
  }
  return *a.budget >= 0;
}

// PEAK / TROUGH (X, N, M): the value of the M-th latest peak (trough) at or before the bar.
bool KernelTurnValue(const KernelArgs& a, bool peak) {
  return ForTurns(a, peak, [&](int, int at) { return a.x[at]; });
}

}  // namespace calc

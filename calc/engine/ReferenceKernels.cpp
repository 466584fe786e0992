// Reference and condition functions that look back over a varying stretch of bars, or ahead.
#include <algorithm>
#include <climits>
#include <cmath>

#include "calc/engine/Kernels.h"

namespace calc {

// REFX (smooth: beyond the last bar the last bar's value) and REFXV (invalid there).
bool KernelRefX(const KernelArgs& a, bool smooth) {
  for (int i = a.lo; i < a.hi; ++i) {
    const int n = Length(a.n.At(i));
    if (n < 0) {
      a.out[i] = kInvalid;
    } else if (static_cast<int64_t>(i) + n < a.hi) {
      a.out[i] = a.x[i + n];
    } else {
      a.out[i] = smooth ? a.x[a.hi - 1] : kInvalid;
    }
  }
  return true;
}

// A true X at bar i sets bars i - N + 1 .. i to 1.
bool KernelBackSet(const KernelArgs& a) {
  int64_t from = INT64_MAX;  // the earliest bar that a signal at or after i reaches back to
  for (int i = a.hi - 1; i >= a.lo; --i) {
    if (Truth(a.x[i])) {
      const int n = Length(a.n.At(i));
      if (n > 0) from = std::min<int64_t>(from, static_cast<int64_t>(i) - n + 1);
    }
    a.out[i] = from <= i ? 1 : 0;
  }
  return true;
}

// VALUEWHEN(COND, X): X at the latest bar where COND held.
bool KernelValueWhen(const KernelArgs& a) {
  double held = kInvalid;
  for (int i = a.d0; i < a.hi; ++i) {
    if (Truth(a.x[i])) held = a.y[i];
    if (i >= a.lo) a.out[i] = held;
  }
  return true;
}

// Bars since X first held.
bool KernelBarsSince(const KernelArgs& a) {
  int first = -1;
  for (int i = a.d0; i < a.hi; ++i) {
    if (first < 0 && Truth(a.x[i])) first = i;
    if (i >= a.lo) a.out[i] = first >= 0 ? i - first : kInvalid;
  }
  return true;
}

// Bars since X first held within the last N bars.
bool KernelBarsSinceN(const KernelArgs& a) {
  for (int i = a.lo; i < a.hi; ++i) {
    const int n = Length(a.n.At(i));
    const int ws = n > 0 ? std::max(a.d0, i - n + 1) : a.d0;
    *a.budget -= i - ws + 1;
    if (*a.budget < 0) return false;
    int at = -1;
    for (int j = ws; j <= i && at < 0; ++j)
      if (Truth(a.x[j])) at = j;
    a.out[i] = at >= 0 ? i - at : kInvalid;
  }
  return true;
}

// SUMBARS(X, A): bars back from the bar until X adds up to A (1 when the bar alone does).
bool KernelSumBars(const KernelArgs& a) {
  for (int i = a.lo; i < a.hi; ++i) {
    const double target = a.n.At(i);
    double s = 0;
    double r = kInvalid;
    for (int j = i; j >= a.d0; --j) {
      if (IsValid(a.x[j])) s += a.x[j];
      if (s >= target) {
        r = i - j + 1;
        break;
      }
      if (--*a.budget < 0) return false;
    }
    a.out[i] = r;
  }
  return true;
}

// CONST(X): X at the last bar of the data, on every bar.
bool KernelLastValue(const KernelArgs& a) {
  const double v = a.hi > a.d0 ? a.x[a.hi - 1] : kInvalid;
  std::fill(a.out + a.lo, a.out + a.hi, v);
  return true;
}

// LAST(X, A, B): X held on every bar from A bars ago to B bars ago (A = 0: from the first bar).
bool KernelLast(const KernelArgs& a) {
  for (int i = a.lo; i < a.hi; ++i) {
    const int n = Length(a.n.At(i)), m = Length(a.m.At(i));
    const int from = n == 0 ? a.d0 : i - n, to = i - m;
    double r = 0;
    if (n >= 0 && m >= 0 && from >= a.d0 && from <= to) {
      *a.budget -= to - from + 1;
      if (*a.budget < 0) return false;
      r = 1;
      for (int j = from; j <= to; ++j) {
        if (!Truth(a.x[j])) {
          r = 0;
          break;
        }
      }
    }
    a.out[i] = r;
  }
  return true;
}

// HOD / LOD (X, N): rank of the bar's value among the last N bars, 1 for the highest (lowest).
bool KernelRank(const KernelArgs& a, bool high) {
  for (int i = a.lo; i < a.hi; ++i) {
    const int n = Length(a.n.At(i));
    const double v = a.x[i];
    if (n < 0 || !IsValid(v)) {
      a.out[i] = kInvalid;
      continue;
    }
    const int ws = n == 0 ? a.d0 : std::max(a.d0, i - n + 1);
    *a.budget -= i - ws + 1;
    if (*a.budget < 0) return false;
    int rank = 1;
    for (int j = ws; j < i; ++j) rank += high ? a.x[j] > v : a.x[j] < v;
    a.out[i] = rank;
  }
  return true;
}

// TFILTER(BUY, SELL, N): buys (1) and sells (2) that alternate; N = 1 filters only repeated
// buys, N = 2 only repeated sells, 0 both.
bool KernelTFilter(const KernelArgs& a) {
  int last = 0;  // 1 after a kept buy, 2 after a kept sell
  for (int i = a.d0; i < a.hi; ++i) {
    const int mode = Length(a.n.At(i));
    const bool buy = Truth(a.x[i]), sell = Truth(a.y[i]);
    double r = 0;
    if (buy && !(last == 1 && mode != 2)) {
      r = 1;
      last = 1;
    } else if (sell && !(last == 2 && mode != 1)) {
      r = 2;
      last = 2;
    }
    if (i >= a.lo) a.out[i] = r;
  }
  return true;
}

// Consecutive bars up to the bar on which X held.
bool KernelBarsLastCount(const KernelArgs& a) {
  int run = 0;
  for (int i = a.d0; i < a.hi; ++i) {
    run = Truth(a.x[i]) ? run + 1 : 0;
    if (i >= a.lo) a.out[i] = run;
  }
  return true;
}

// EXPMEMA(X, N): the exponential average started from the simple average of the first N bars.
bool KernelExpMema(const KernelArgs& a) {
  const int n = Length(a.n.value);
  int s = a.d0;
  while (s < a.hi && !IsValid(a.x[s])) ++s;
  std::fill(a.out + a.lo, a.out + a.hi, kInvalid);
  if (n <= 0 || static_cast<int64_t>(s) + n > a.hi) return true;
  double y = 0;
  for (int i = s; i < s + n; ++i) y += IsValid(a.x[i]) ? a.x[i] : 0;
  y /= n;
  const double al = 2.0 / (n + 1);
  for (int i = s + n - 1; i < a.hi; ++i) {
    if (i > s + n - 1 && IsValid(a.x[i])) y = al * a.x[i] + (1 - al) * y;
    if (i >= a.lo) a.out[i] = y;
  }
  return true;
}

// TMA(X, A, B): Y = A * Y' + B * X from the first valid X.
bool KernelTma(const KernelArgs& a) {
  double y = kInvalid;
  for (int i = a.d0; i < a.hi; ++i) {
    const double v = a.x[i];
    if (IsValid(v)) y = IsValid(y) ? a.n.At(i) * y + a.m.At(i) * v : v;
    if (i >= a.lo) a.out[i] = y;
  }
  return true;
}

}  // namespace calc

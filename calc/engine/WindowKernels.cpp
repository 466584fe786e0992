#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "calc/engine/Kernels.h"

namespace calc {
namespace {

// Calls f(i, ws) for every output bar with its window start, or writes fallback where the
// window is not available. n = 0 means from the first bar when cumulative is set; a window
// reaching before d0 is cut at d0 when partial is set and refused otherwise.
template <typename F>
bool ForWindows(const KernelArgs& a, bool cumulative, bool partial, double fallback, F f) {
  for (int i = a.lo; i < a.hi; ++i) {
    const int n = Length(a.n.At(i));
    int ws;
    if (n == 0 && cumulative) {
      ws = a.d0;
    } else if (n <= 0) {
      a.out[i] = fallback;
      continue;
    } else {
      ws = i - n + 1;
      if (ws < a.d0) {
        if (!partial) {
          a.out[i] = fallback;
          continue;
        }
        ws = a.d0;
      }
    }
    *a.budget -= i - ws + 1;
    if (*a.budget < 0) return false;
    a.out[i] = f(i, ws);
  }
  return true;
}

double SumOf(const double* x, int ws, int i, int* valid) {
  double s = 0;
  int k = 0;
  for (int j = ws; j <= i; ++j)
    if (IsValid(x[j])) { s += x[j]; ++k; }
  *valid = k;
  return s;
}

// The window sum at b, directly.
double WindowSum(const double* x, int n, int b) {
  double sum = 0;
  for (int j = b - n + 1; j <= b; ++j) sum += x[j];
  return sum;
}

// Continues a running sum over [from, to): out[i] = scale × sum; the sum at to - 1.
double RunOn(const double* x, int n, int from, int to, double sum, double scale, double* out) {
  for (int i = from; i < to; ++i) {
    sum += x[i] - x[i - n];
    out[i] = sum * scale;
  }
  return sum;
}

// out[i] = scale × (x[i - n + 1] + ... + x[i]) for i in [from, to); false when one of the
// inputs x[from - n + 1, to) is invalid (it spreads into every later sum). A running sum waits
// on its last addition, so the bars are cut in two stretches, each started from a direct sum of
// its first window; each keeps the sums of two neighbouring bars side by side, and both advance
// together: S[i] = S[i - 2] + d[i - 1] + d[i] with d[i] = x[i] - x[i - n].
bool SlidingMean(const double* x, int n, int from, int to, double scale, double* out) {
  const int half = (to - from) / 2 & ~1;
  if (half < 4 * n) {
    const double first = WindowSum(x, n, from);
    out[from] = first * scale;
    const double sum = RunOn(x, n, from + 1, to, first, scale, out);
    return sum == sum;
  }
  const int a = from, b = from + half;
#if defined(__SSE2__)
  const __m128d k = _mm_set1_pd(scale);
  // The sums at at and at + 1, and d[at + 1] in the high half (the low half is never read).
  auto start = [&](int at, __m128d& sums, __m128d& d) {
    const double d1 = x[at + 1] - x[at + 1 - n];
    const double s0 = WindowSum(x, n, at), s1 = s0 + d1;
    out[at] = s0 * scale;
    out[at + 1] = s1 * scale;
    sums = _mm_set_pd(s1, s0);
    d = _mm_set_pd(d1, 0);
  };
  __m128d sa, da, sb, db;
  start(a, sa, da);
  start(b, sb, db);
  for (int j = 2; j < half; j += 2) {
    const __m128d ea = _mm_sub_pd(_mm_loadu_pd(x + a + j), _mm_loadu_pd(x + a + j - n));
    const __m128d eb = _mm_sub_pd(_mm_loadu_pd(x + b + j), _mm_loadu_pd(x + b + j - n));
    sa = _mm_add_pd(sa, _mm_add_pd(_mm_shuffle_pd(da, ea, 1), ea));
    sb = _mm_add_pd(sb, _mm_add_pd(_mm_shuffle_pd(db, eb, 1), eb));
    _mm_storeu_pd(out + a + j, _mm_mul_pd(sa, k));
    _mm_storeu_pd(out + b + j, _mm_mul_pd(sb, k));
    da = ea;
    db = eb;
  }
  double lanes[4];
  _mm_storeu_pd(lanes, sa);
  _mm_storeu_pd(lanes + 2, sb);
  const double tail = RunOn(x, n, b + half, to, lanes[3], scale, out);
  return lanes[0] == lanes[0] && lanes[1] == lanes[1] && lanes[2] == lanes[2] && tail == tail;
#else
  const double sa = WindowSum(x, n, a), sb = WindowSum(x, n, b);
  out[a] = sa * scale;
  out[b] = sb * scale;
  const double ea = RunOn(x, n, a + 1, b, sa, scale, out);
  const double eb = RunOn(x, n, b + 1, to, sb, scale, out);
  return ea == ea && eb == eb;
#endif
}

}  // namespace

bool KernelRef(const KernelArgs& a) {
  for (int i = a.lo; i < a.hi; ++i) {
    const int n = Length(a.n.At(i));
    a.out[i] = n >= 0 && i - n >= a.d0 ? a.x[i - n] : kInvalid;
  }
  return true;
}

// Sliding sum with a count of invalid values in the window.
bool KernelMa(const KernelArgs& a) {
  if (!a.n.IsConstant()) {
    return ForWindows(a, false, false, kInvalid, [&](int i, int ws) {
      int k;
      const double s = SumOf(a.x, ws, i, &k);
      return k == i - ws + 1 ? s / k : kInvalid;
    });
  }
  const int n = Length(a.n.value);
  if (n <= 0) {
    std::fill(a.out + a.lo, a.out + a.hi, kInvalid);
    return true;
  }
  const int s = std::max(a.d0, a.lo - n + 1);
  const double inv = 1.0 / n;
  const int full = std::max(a.lo, s + n - 1);  // first bar with a whole window
  for (int i = a.lo; i < std::min(full, a.hi); ++i) a.out[i] = kInvalid;
  if (full >= a.hi || SlidingMean(a.x, n, full, a.hi, inv, a.out)) return true;
  // Invalid inputs: counted in the window, which gives no mean while it holds one.
  double sum = 0;
  int bad = 0;
  for (int i = s; i < a.hi; ++i) {
    const double v = a.x[i];
    if (IsValid(v)) sum += v; else ++bad;
    if (i - n >= s) {
      const double w = a.x[i - n];
      if (IsValid(w)) sum -= w; else --bad;
    }
    if (i >= a.lo) a.out[i] = bad == 0 && i - n + 1 >= a.d0 ? sum * inv : kInvalid;
  }
  return true;
}

bool KernelSum(const KernelArgs& a) {
  if (!a.n.IsConstant() || Length(a.n.value) == 0) {
    if (a.n.IsConstant()) {  // from the first bar
      double s = 0;
      bool any = false;
      for (int i = a.d0; i < a.hi; ++i) {
        if (IsValid(a.x[i])) { s += a.x[i]; any = true; }
        if (i >= a.lo) a.out[i] = any ? s : kInvalid;
      }
      return true;
    }
    return ForWindows(a, true, true, kInvalid, [&](int i, int ws) {
      int k;
      const double s = SumOf(a.x, ws, i, &k);
      return k > 0 ? s : kInvalid;
    });
  }
  const int n = Length(a.n.value);
  if (n < 0) {
    std::fill(a.out + a.lo, a.out + a.hi, kInvalid);
    return true;
  }
  const int s = std::max(a.d0, a.lo - n + 1);
  double sum = 0;
  int good = 0;
  for (int i = s; i < a.hi; ++i) {
    if (IsValid(a.x[i])) { sum += a.x[i]; ++good; }
    if (i - n >= s && IsValid(a.x[i - n])) { sum -= a.x[i - n]; --good; }
    if (i >= a.lo) a.out[i] = good > 0 ? sum : kInvalid;
  }
  return true;
}

// Counts true bars in a window; cut at the first bar.
bool KernelCount(const KernelArgs& a) {
  if (a.n.IsConstant() && Length(a.n.value) > 0) {
    const int n = Length(a.n.value);
    const int s = std::max(a.d0, a.lo - n + 1);
    int count = 0;
    for (int i = s; i < a.hi; ++i) {
      count += Truth(a.x[i]);
      if (i - n >= s) count -= Truth(a.x[i - n]);
      if (i >= a.lo) a.out[i] = count;
    }
    return true;
  }
  if (a.n.IsConstant() && Length(a.n.value) == 0) {
    int count = 0;
    for (int i = a.d0; i < a.hi; ++i) {
      count += Truth(a.x[i]);
      if (i >= a.lo) a.out[i] = count;
    }
    return true;
  }
  return ForWindows(a, true, true, 0, [&](int i, int ws) {
    int c = 0;
    for (int j = ws; j <= i; ++j) c += Truth(a.x[j]);
    return static_cast<double>(c);
  });
}

// 1 when all of the last N bars are true (0 until N bars exist).
bool KernelEvery(const KernelArgs& a) {
  return ForWindows(a, true, false, 0, [&](int i, int ws) {
    for (int j = ws; j <= i; ++j)
      if (!Truth(a.x[j])) return 0.0;
    return 1.0;
  });
}

bool KernelExist(const KernelArgs& a) {
  return ForWindows(a, true, true, 0, [&](int i, int ws) {
    for (int j = i; j >= ws; --j)
      if (Truth(a.x[j])) return 1.0;
    return 0.0;
  });
}

// HHV, LLV, HHVBARS, LLVBARS; windows are cut at the first bar, invalid values are skipped,
// and among equal extremes the latest wins.
bool KernelExtreme(const KernelArgs& a, bool high, bool bars) {
  auto better = [high](double v, double best) { return high ? v >= best : v <= best; };
  auto result = [&](int i, int at) { return at < 0 ? kInvalid : bars ? static_cast<double>(i - at) : a.x[at]; };
  if (!bars && a.n.IsConstant() && Length(a.n.value) > 0) {
    // Blocks of n bars from s with running extremes forward (P) and backward (S) inside each
    // block: a window [i - n + 1, i] is S at its start joined with P at its end. Comparisons with
    // an invalid value are false, so invalid values are skipped.
    const int n = Length(a.n.value);
    const int s = std::max(a.d0, a.lo - n + 1);
    const int len = a.hi - s;
    std::vector<double>& buf = *a.values;
    buf.resize(2 * static_cast<std::size_t>(len));
    double* P = buf.data() - s;
    double* S = P + len;
    const double none = high ? -HUGE_VAL : HUGE_VAL;
    auto pick = [high](double best, double v) { return high ? (v > best ? v : best) : (v < best ? v : best); };
    for (int b = s; b < a.hi; b += n) {
      const int e = std::min(b + n, a.hi);
      double best = none;
      for (int i = b; i < e; ++i) P[i] = best = pick(best, a.x[i]);
      best = none;
      for (int i = e - 1; i >= b; --i) S[i] = best = pick(best, a.x[i]);
    }
    for (int i = a.lo; i < a.hi; ++i) {
      const int ws = i - n + 1;
      const double best = ws < s ? P[i] : pick(S[ws], P[i]);
      a.out[i] = best == none ? kInvalid : best;
    }
    return true;
  }
  if (a.n.IsConstant() && Length(a.n.value) > 0) {
    // Monotonic queue of bar indexes.
    const int n = Length(a.n.value);
    const int s = std::max(a.d0, a.lo - n + 1);
    std::vector<int>& q = *a.scratch;
    q.resize(static_cast<std::size_t>(a.hi - s + 1));
    int head = 0, tail = 0;
    for (int i = s; i < a.hi; ++i) {
      const double v = a.x[i];
      if (IsValid(v)) {
        while (tail > head && better(v, a.x[q[static_cast<std::size_t>(tail - 1)]])) --tail;
        q[static_cast<std::size_t>(tail++)] = i;
      }
      while (tail > head && q[static_cast<std::size_t>(head)] <= i - n) ++head;
      if (i >= a.lo) a.out[i] = result(i, tail > head ? q[static_cast<std::size_t>(head)] : -1);
    }
    return true;
  }
  return ForWindows(a, true, true, kInvalid, [&](int i, int ws) {
    int at = -1;
    for (int j = ws; j <= i; ++j)
      if (IsValid(a.x[j]) && (at < 0 || better(a.x[j], a.x[at]))) at = j;
    return result(i, at);
  });
}

// Weighted average with weights 1 (oldest) .. N (newest).
bool KernelWma(const KernelArgs& a) {
  return ForWindows(a, false, false, kInvalid, [&](int i, int ws) {
    double s = 0, w = 0;
    for (int j = ws; j <= i; ++j) {
      const double k = j - ws + 1;
      s += k * a.x[j];
      w += k;
    }
    return s / w;
  });
}

// Sample standard deviation (N - 1 in the denominator).
bool KernelStd(const KernelArgs& a) {
  return ForWindows(a, false, false, kInvalid, [&](int i, int ws) {
    const int k = i - ws + 1;
    if (k < 2) return kInvalid;
    double mean = 0;
    for (int j = ws; j <= i; ++j) mean += a.x[j];
    mean /= k;
    double ss = 0;
    for (int j = ws; j <= i; ++j) ss += (a.x[j] - mean) * (a.x[j] - mean);
    return std::sqrt(ss / (k - 1));
  });
}

bool KernelAveDev(const KernelArgs& a) {
  return ForWindows(a, false, false, kInvalid, [&](int i, int ws) {
    const int k = i - ws + 1;
    double mean = 0;
    for (int j = ws; j <= i; ++j) mean += a.x[j];
    mean /= k;
    double d = 0;
    for (int j = ws; j <= i; ++j) d += std::fabs(a.x[j] - mean);
    return d / k;
  });
}

// Least-squares slope over the last N bars, x counted in bars.
bool KernelSlope(const KernelArgs& a) {
  return ForWindows(a, false, false, kInvalid, [&](int i, int ws) {
    if (i - ws + 1 < 2) return kInvalid;
    double slope, intercept;
    LeastSquares(a.x, ws, i, slope, intercept);
    return slope;
  });
}

}  // namespace calc

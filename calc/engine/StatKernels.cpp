// Window statistics: squared deviations, variances, covariance, correlation, forecast.
#include <cmath>

#include "calc/engine/Kernels.h"

namespace calc {
namespace {

// f(ws, i, k) over whole windows of N bars (N >= 1); invalid before N bars exist or when a
// value in the window is invalid.
template <typename F>
bool ForFullWindows(const KernelArgs& a, F f) {
  for (int i = a.lo; i < a.hi; ++i) {
    const int n = Length(a.n.At(i));
    const int ws = i - n + 1;
    if (n <= 0 || ws < a.d0) {
      a.out[i] = kInvalid;
      continue;
    }
    *a.budget -= n;
    if (*a.budget < 0) return false;
    a.out[i] = f(ws, i, n);
  }
  return true;
}

double Mean(const double* x, int ws, int i, int k) {
  double s = 0;
  for (int j = ws; j <= i; ++j) s += x[j];
  return s / k;
}

double SquaredDeviations(const double* x, int ws, int i, int k) {
  const double mean = Mean(x, ws, i, k);
  double ss = 0;
  for (int j = ws; j <= i; ++j) ss += (x[j] - mean) * (x[j] - mean);
  return ss;
}

double CoDeviations(const double* x, const double* y, int ws, int i, int k) {
  const double mx = Mean(x, ws, i, k), my = Mean(y, ws, i, k);
  double s = 0;
  for (int j = ws; j <= i; ++j) s += (x[j] - mx) * (y[j] - my);
  return s;
}

}  // namespace

bool KernelDevSq(const KernelArgs& a) {
  return ForFullWindows(a, [&](int ws, int i, int k) { return SquaredDeviations(a.x, ws, i, k); });
}

// VAR (sample), VARP (population), STDP (the root of VARP).
bool KernelVar(const KernelArgs& a, bool population, bool root) {
  return ForFullWindows(a, [&](int ws, int i, int k) {
    const int d = population ? k : k - 1;
    if (d <= 0) return kInvalid;
    const double v = SquaredDeviations(a.x, ws, i, k) / d;
    return root ? std::sqrt(v) : v;
  });
}

// Population covariance of X and Y.
bool KernelCovar(const KernelArgs& a) {
  return ForFullWindows(a, [&](int ws, int i, int k) { return CoDeviations(a.x, a.y, ws, i, k) / k; });
}

// Correlation coefficient of X and Y; invalid where either is constant over the window.
bool KernelRelate(const KernelArgs& a) {
  return ForFullWindows(a, [&](int ws, int i, int k) {
    const double sxy = CoDeviations(a.x, a.y, ws, i, k);
    const double sxx = SquaredDeviations(a.x, ws, i, k), syy = SquaredDeviations(a.y, ws, i, k);
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : kInvalid;
  });
}

// The least-squares line of the last N bars at the bar itself.
bool KernelForcast(const KernelArgs& a) {
  return ForFullWindows(a, [&](int ws, int i, int k) {
    if (k < 2) return a.x[i];
    double slope, intercept;
    LeastSquares(a.x, ws, i, slope, intercept);
    return intercept + slope * (k - 1);
  });
}

}  // namespace calc

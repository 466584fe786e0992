#include <algorithm>

#include "calc/engine/Kernels.h"

namespace calc {

// SAR(N, S, M) over high x and low y: the trend of the first N bars sets the start (up: the
// lowest low, else the highest high); the acceleration starts at S percent, rises by S at each
// new extreme up to M percent, and the stop turns where the price crosses it.
bool KernelSar(const KernelArgs& a, bool turn) {
  const int n = Length(a.n.value);
  const double step = a.m.value / 100, cap = a.k.value / 100;
  std::fill(a.out + a.lo, a.out + a.hi, kInvalid);
  if (n < 1 || !(step > 0) || !(cap >= step)) return true;
  const int f = a.d0 + n - 1;
  if (f >= a.hi) return true;
  double hi = a.x[a.d0], lo = a.y[a.d0];
  for (int j = a.d0; j <= f; ++j) {
    hi = std::max(hi, a.x[j]);
    lo = std::min(lo, a.y[j]);
  }
  bool up = a.x[f] + a.y[f] >= a.x[a.d0] + a.y[a.d0];
  double sar = up ? lo : hi, ep = up ? hi : lo, af = step;
  if (f >= a.lo) a.out[f] = turn ? 0 : sar;
  for (int i = f + 1; i < a.hi; ++i) {
    const double h = a.x[i], l = a.y[i];
    double next = sar + af * (ep - sar);
    int turned = 0;
    if (up) {
      next = std::min(next, a.y[i - 1]);
      if (i - 2 >= a.d0) next = std::min(next, a.y[i - 2]);
      if (l < next) {
        up = false;
        turned = -1;
        next = ep;
        ep = l;
        af = step;
      } else if (h > ep) {
        ep = h;
        af = std::min(af + step, cap);
      }
    } else {
      next = std::max(next, a.x[i - 1]);
      if (i - 2 >= a.d0) next = std::max(next, a.x[i - 2]);
      if (h > next) {
        up = true;
        turned = 1;
        next = ep;
        ep = h;
        af = step;
      } else if (l < ep) {
        ep = l;
        af = std::min(af + step, cap);
      }
    }
    sar = next;
    if (i >= a.lo) a.out[i] = turn ? turned : sar;
  }
  return true;
}

}  // namespace calc

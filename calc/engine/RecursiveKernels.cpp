#include <algorithm>
#include <climits>

#include "calc/engine/Kernels.h"

namespace calc {
namespace {

// The first bar to compute and Y' there: after the seed, or after the first valid X (bars
// before it invalid). Returns a.hi when no X is valid.
int Start(const KernelArgs& a, double& y) {
  y = a.seeded ? a.seed : kInvalid;
  int i = a.lo;
  if (IsValid(y)) return i;
  while (i < a.hi && !IsValid(a.x[i])) a.out[i++] = kInvalid;
  if (i == a.hi) return i;
  y = a.x[i];
  a.out[i] = y;
  return i + 1;
}

// Y = alpha * X + (1 - alpha) * Y', started at the first valid X (or at the seed); an invalid X
// or weight keeps Y'.
template <typename Alpha>
void Recur(const KernelArgs& a, Alpha alpha) {
  double y;
  int i = Start(a, y);
  for (; i < a.hi; ++i) {
    const double v = a.x[i];
    const double al = alpha(i);
    if (IsValid(v) && al > 0) y = al * v + (1 - al) * y;
    a.out[i] = y;
  }
}

// The same with one weight for all bars.
void RecurConstant(const KernelArgs& a, double al) {
  if (!(al > 0)) {
    std::fill(a.out + a.lo, a.out + a.hi, kInvalid);
    return;
  }
  double y;
  int i = Start(a, y);
  const double keep = 1 - al;
  for (; i < a.hi; ++i) {
    const double v = a.x[i];
    if (IsValid(v)) y = al * v + keep * y;
    a.out[i] = y;
  }
}

}  // namespace

int FadeBars(double alpha) {
  if (alpha >= 1) return 0;
  if (!(alpha > 0)) return INT_MAX / 4;
  const double k = 36.7368005696771 / -std::log1p(-alpha);  // ln(2^53)
  return k > INT_MAX / 4 ? INT_MAX / 4 : static_cast<int>(std::ceil(k));
}

bool KernelEma(const KernelArgs& a) {
  if (a.n.IsConstant()) {
    RecurConstant(a, a.n.value >= 1 ? 2.0 / (a.n.value + 1) : kInvalid);
  } else {
    Recur(a, [&](int i) { const double n = a.n.At(i); return n >= 1 ? 2.0 / (n + 1) : kInvalid; });
  }
  return true;
}

bool KernelSma(const KernelArgs& a) {
  auto alpha = [&](int i) {
    const double n = a.n.At(i), m = a.m.At(i);
    return n > 0 && m > 0 && m <= n ? m / n : kInvalid;
  };
  if (a.n.IsConstant() && a.m.IsConstant()) RecurConstant(a, alpha(0));
  else Recur(a, alpha);
  return true;
}

bool KernelDma(const KernelArgs& a) {
  if (a.n.IsConstant()) RecurConstant(a, a.n.value > 1 ? 1.0 : a.n.value);
  else Recur(a, [&](int i) { const double w = a.n.At(i); return w > 1 ? 1.0 : w; });
  return true;
}

bool KernelCross(const KernelArgs& a) {
  for (int i = a.lo; i < a.hi; ++i)
    a.out[i] = i - 1 >= a.d0 && a.x[i - 1] <= a.y[i - 1] && a.x[i] > a.y[i] ? 1 : 0;
  return true;
}

bool KernelLongCross(const KernelArgs& a) {
  for (int i = a.lo; i < a.hi; ++i) {
    const int n = Length(a.n.At(i));
    double r = 0;
    if (n >= 1 && i - n >= a.d0 && a.x[i] > a.y[i]) {
      *a.budget -= n;
      if (*a.budget < 0) return false;
      r = 1;
      for (int j = i - n; j < i; ++j) {
        if (!(a.x[j] < a.y[j])) {
          r = 0;
          break;
        }
      }
    }
    a.out[i] = r;
  }
  return true;
}

bool KernelBarsLast(const KernelArgs& a) {
  int last = -1;
  for (int i = a.d0; i < a.hi; ++i) {
    if (Truth(a.x[i])) last = i;
    if (i >= a.lo) a.out[i] = last >= 0 ? i - last : kInvalid;
  }
  return true;
}

bool KernelBarsCount(const KernelArgs& a) {
  int first = -1;
  for (int i = a.d0; i < a.hi; ++i) {
    if (first < 0 && IsValid(a.x[i])) first = i;
    if (i >= a.lo) a.out[i] = first >= 0 ? i - first + 1 : kInvalid;
  }
  return true;
}

// A signal, then the next N bars held at 0.
bool KernelFilter(const KernelArgs& a) {
  long blockedUntil = -1;
  for (int i = a.d0; i < a.hi; ++i) {
    double r = 0;
    if (Truth(a.x[i]) && i > blockedUntil) {
      r = 1;
      const int n = Length(a.n.At(i));
      blockedUntil = static_cast<long>(i) + (n > 0 ? n : 0);
    }
    if (i >= a.lo) a.out[i] = r;
  }
  return true;
}

}  // namespace calc

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace calc {

inline constexpr double kInvalid = std::numeric_limits<double>::quiet_NaN();

inline bool IsValid(double v) { return v == v; }
// Truth of a condition: non-zero and valid.
inline bool Truth(double v) { return v != 0 && v == v; }

// A length or weight argument: a run constant or one value per bar.
struct Src {
  const double* col = nullptr;
  double value = 0;
  double At(int i) const { return col != nullptr ? col[i] : value; }
  bool IsConstant() const { return col == nullptr; }
};

// Whole bars [d0, ...) exist; out[lo, hi) is computed. Inputs are valid from the start that the
// evaluator derived from the kernel's look-back, never below d0.
struct KernelArgs {
  double* out = nullptr;
  const double* x = nullptr;
  const double* y = nullptr;
  const double* z = nullptr;
  Src n;
  Src m;
  Src k;
  int d0 = 0;
  int lo = 0;
  int hi = 0;
  std::vector<int>* scratch = nullptr;
  std::vector<double>* values = nullptr;  // scratch of doubles
  int64_t* budget = nullptr;  // work left; kernels stop and return false when it runs out
  // Recursive averages: when seeded, out[lo - 1] of an earlier run of the same data was seed.
  bool seeded = false;
  double seed = 0;
};

// A length argument as a whole number of bars; -1 for an invalid one.
inline int Length(double v) {
  if (!(v >= 0) || v > 1e9) return -1;
  return static_cast<int>(v);
}

// Bars needed before a recursive average's first output for the start to fade below double
// precision: (1 - alpha)^k <= 2^-53.
int FadeBars(double alpha);

// The least-squares line of x over bars [ws, i] (at least two), x counted in bars from ws.
inline void LeastSquares(const double* x, int ws, int i, double& slope, double& intercept) {
  const int k = i - ws + 1;
  double sx = 0, sy = 0, sxy = 0, sxx = 0;
  for (int j = ws; j <= i; ++j) {
    const double t = j - ws;
    sx += t;
    sy += x[j];
    sxy += t * x[j];
    sxx += t * t;
  }
  slope = (k * sxy - sx * sy) / (k * sxx - sx * sx);
  intercept = (sy - slope * sx) / k;
}

bool KernelRef(const KernelArgs& a);
bool KernelMa(const KernelArgs& a);
bool KernelSum(const KernelArgs& a);
bool KernelCount(const KernelArgs& a);
bool KernelEvery(const KernelArgs& a);
bool KernelExist(const KernelArgs& a);
bool KernelExtreme(const KernelArgs& a, bool high, bool bars);
bool KernelWma(const KernelArgs& a);
bool KernelStd(const KernelArgs& a);
bool KernelAveDev(const KernelArgs& a);
bool KernelSlope(const KernelArgs& a);

bool KernelEma(const KernelArgs& a);
bool KernelSma(const KernelArgs& a);
bool KernelDma(const KernelArgs& a);
bool KernelCross(const KernelArgs& a);
bool KernelLongCross(const KernelArgs& a);
bool KernelBarsLast(const KernelArgs& a);
bool KernelBarsCount(const KernelArgs& a);
bool KernelFilter(const KernelArgs& a);

bool KernelTurnBars(const KernelArgs& a, bool peak);
bool KernelZig(const KernelArgs& a);
bool KernelTurnValue(const KernelArgs& a, bool peak);

// Reference and condition functions.
bool KernelRefX(const KernelArgs& a, bool smooth);
bool KernelBackSet(const KernelArgs& a);
bool KernelValueWhen(const KernelArgs& a);
bool KernelBarsSince(const KernelArgs& a);
bool KernelBarsSinceN(const KernelArgs& a);
bool KernelSumBars(const KernelArgs& a);
bool KernelLastValue(const KernelArgs& a);
bool KernelLast(const KernelArgs& a);
bool KernelRank(const KernelArgs& a, bool high);
bool KernelTFilter(const KernelArgs& a);
bool KernelBarsLastCount(const KernelArgs& a);
bool KernelExpMema(const KernelArgs& a);
bool KernelTma(const KernelArgs& a);

// Statistics over windows.
bool KernelDevSq(const KernelArgs& a);
bool KernelVar(const KernelArgs& a, bool population, bool root);
bool KernelCovar(const KernelArgs& a);
bool KernelRelate(const KernelArgs& a);
bool KernelForcast(const KernelArgs& a);

// Parabolic stop and reverse over high (x) and low (y): the stop, or the turn (1 up, -1 down).
bool KernelSar(const KernelArgs& a, bool turn);

}  // namespace calc

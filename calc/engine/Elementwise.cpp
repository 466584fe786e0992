/*
 * Computes operations whose result at one bar depends on the operands at that same bar and nothing
 * else. ApplyScalar defines them for single numbers. ApplyColumns repeats them over bars lo to hi
 * - 1, picking a loop by which operands are columns (col set) and which are constants. Arithmetic
 * and ordering operators are written out again there as direct loops, so a change to one of them
 * must be made in both functions.
 */
#include "calc/engine/Elementwise.h"

#include <cmath>

namespace calc {
namespace {

double Log(double v, bool ten) {
  // The negated test also catches NaN, so zero, negative and NaN input all give kInvalid, and zero
  // never becomes minus infinity.
  if (!(v > 0)) return kInvalid;
  return ten ? std::log10(v) : std::log(v);
}

// f must depend on its argument alone: for a constant it is called once and the result is copied
// to the whole range.
template <typename F>
void Map1(F f, const Src& a, double* out, int lo, int hi) {
  if (a.col != nullptr) {
    for (int i = lo; i < hi; ++i) out[i] = f(a.col[i]);
  } else {
    const double v = f(a.value);
    for (int i = lo; i < hi; ++i) out[i] = v;
  }
}

// The column or constant choice is made once, outside the loops, which keeps the loop bodies free
// of branches on it. Indexes are absolute bar numbers for inputs and output alike.
template <typename F>
void Map2(F f, const Src& a, const Src& b, double* out, int lo, int hi) {
  if (a.col != nullptr && b.col != nullptr) {
    for (int i = lo; i < hi; ++i) out[i] = f(a.col[i], b.col[i]);
  } else if (a.col != nullptr) {
    const double y = b.value;
    for (int i = lo; i < hi; ++i) out[i] = f(a.col[i], y);
  } else if (b.col != nullptr) {
    const double x = a.value;
    for (int i = lo; i < hi; ++i) out[i] = f(x, b.col[i]);
  } else {
    const double v = f(a.value, b.value);
    for (int i = lo; i < hi; ++i) out[i] = v;
  }
}

#define CALC_BINARY(EXPR) [](double x, double y) { return EXPR; }

// Date values are 1YYMMDD (year - 1900), times HHMMSS.
int Year(double d) { return static_cast<int>(d / 10000) + 1900; }
// 1240315 / 100 is cut to 12403, and 12403 % 100 gives month 3; Year gives 124 + 1900 = 2024 and
// Day 15.
int Month(double d) { return static_cast<int>(d / 100) % 100; }
int Day(double d) { return static_cast<int>(d) % 100; }

// 0 Sunday .. 6 Saturday.
double Weekday(double d) {
  // Stops NaN before the casts to int, which are undefined for it.
  if (!(d > 0)) return kInvalid;
  int y = Year(d), m = Month(d);
  const int day = Day(d);
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 1 || m > 12) return kInvalid;
  // January and February count with the year before, so a leap day affects the dates after it and
  // not those ahead of it.
  if (m < 3) --y;
  // For 1240315: 2024 + 506 - 20 + 5 + 2 + 15 = 2532, and 2532 % 7 = 5, a Friday.
  return (y + y / 4 - y / 100 + y / 400 + kOffsets[m - 1] + day) % 7;
}

double Round2(double v, double digits) {
  // A digit count that is NaN or outside 0 to 15 rounds to a whole number; a fractional count is
  // cut. With 2 digits, 3.14159 becomes 314.159, then 314, then 3.14.
  const int n = digits >= 0 && digits <= 15 ? static_cast<int>(digits) : 0;
  const double scale = std::pow(10.0, n);
  return std::round(v * scale) / scale;
}

}  // namespace

// Comparisons and logic give 0 or 1, and 0 where an operand is invalid.
double ApplyScalar(Op op, double a, double b, double c) {
  switch (op) {
    case Op::kNeg: return -a;
    case Op::kNot: return IsValid(a) && a == 0 ? 1 : 0;
    case Op::kAbs: return std::fabs(a);
    case Op::kSqrt: return a >= 0 ? std::sqrt(a) : kInvalid;
    case Op::kLn: return Log(a, false);
    case Op::kLog: return Log(a, true);
    case Op::kExp: return std::exp(a);
    case Op::kRound: return std::round(a);
    case Op::kIntPart: return std::trunc(a);
    case Op::kCeiling: return std::ceil(a);
    case Op::kFloor: return std::floor(a);
    case Op::kSign: return IsValid(a) ? (a > 0 ? 1 : a < 0 ? -1 : 0) : kInvalid;
    case Op::kFracPart: return a - std::trunc(a);
    case Op::kSin: return std::sin(a);
    case Op::kCos: return std::cos(a);
    case Op::kTan: return std::tan(a);
    case Op::kAsin: return a >= -1 && a <= 1 ? std::asin(a) : kInvalid;
    case Op::kAcos: return a >= -1 && a <= 1 ? std::acos(a) : kInvalid;
    case Op::kAtan: return std::atan(a);
    case Op::kIsValid: return IsValid(a) ? 1 : 0;
    case Op::kYear: return a > 0 ? Year(a) : kInvalid;
    case Op::kMonth: return a > 0 ? Month(a) : kInvalid;
    case Op::kDay: return a > 0 ? Day(a) : kInvalid;
    case Op::kWeekday: return Weekday(a);
    case Op::kHour: return IsValid(a) ? std::trunc(a / 10000) : kInvalid;
    case Op::kMinute: return IsValid(a) ? static_cast<double>(static_cast<long long>(a / 100) % 100) : kInvalid;
    // Minutes since midnight: 93500 gives 9 * 60 + 35 = 575.
    case Op::kTimeToMin: return IsValid(a) ? std::trunc(a / 10000) * 60 + static_cast<long long>(a / 100) % 100 : kInvalid;
    case Op::kAdd: return a + b;
    case Op::kSub: return a - b;
    case Op::kMul: return a * b;
    case Op::kDiv: return b != 0 ? a / b : kInvalid;
    case Op::kLt: return a < b ? 1 : 0;
    case Op::kLe: return a <= b ? 1 : 0;
    case Op::kGt: return a > b ? 1 : 0;
    case Op::kGe: return a >= b ? 1 : 0;
    case Op::kEq: return a == b ? 1 : 0;
    // Validity is tested because NaN != x is true in C++, unlike the other comparisons, which are
    // false for NaN by themselves.
    case Op::kNe: return IsValid(a) && IsValid(b) && a != b ? 1 : 0;
    case Op::kAnd: return Truth(a) && Truth(b) ? 1 : 0;
    case Op::kOr: return Truth(a) || Truth(b) ? 1 : 0;
    // Without the validity test a NaN in a would make a > b false and return b as if it were the
    // maximum.
    case Op::kMax: return IsValid(a) && IsValid(b) ? (a > b ? a : b) : kInvalid;
    case Op::kMin: return IsValid(a) && IsValid(b) ? (a < b ? a : b) : kInvalid;
    case Op::kPow: return std::pow(a, b);
    case Op::kMod: return b != 0 ? std::fmod(a, b) : kInvalid;
    case Op::kRound2: return Round2(a, b);
    case Op::kIf: return Truth(a) ? b : c;
    // kRange leaves out both bounds, while kBetween below includes them and takes them in either
    // order: 5 between 8 and 3 gives 1.
    case Op::kRange: return a > b && a < c ? 1 : 0;
    case Op::kBetween: return (b <= a && a <= c) || (c <= a && a <= b) ? 1 : 0;
    default: return kInvalid;
  }
}

void ApplyColumns(Op op, const Src* args, int argc, double* out, int lo, int hi) {
  const Src& a = args[0];
  switch (op) {
    case Op::kAdd: Map2(CALC_BINARY(x + y), a, args[1], out, lo, hi); return;
    case Op::kSub: Map2(CALC_BINARY(x - y), a, args[1], out, lo, hi); return;
    case Op::kMul: Map2(CALC_BINARY(x * y), a, args[1], out, lo, hi); return;
    case Op::kDiv: Map2(CALC_BINARY(y != 0 ? x / y : kInvalid), a, args[1], out, lo, hi); return;
    case Op::kLt: Map2(CALC_BINARY(x < y ? 1.0 : 0.0), a, args[1], out, lo, hi); return;
    case Op::kLe: Map2(CALC_BINARY(x <= y ? 1.0 : 0.0), a, args[1], out, lo, hi); return;
    case Op::kGt: Map2(CALC_BINARY(x > y ? 1.0 : 0.0), a, args[1], out, lo, hi); return;
    case Op::kGe: Map2(CALC_BINARY(x >= y ? 1.0 : 0.0), a, args[1], out, lo, hi); return;
    default: break;
  }
  // The remaining operations go through ApplyScalar for each element, so their rules live in one
  // place; absent operands are passed as 0.
  if (argc == 1) {
    Map1([op](double v) { return ApplyScalar(op, v, 0, 0); }, a, out, lo, hi);
  } else if (argc == 2) {
    Map2([op](double x, double y) { return ApplyScalar(op, x, y, 0); }, a, args[1], out, lo, hi);
  } else {
    for (int i = lo; i < hi; ++i) out[i] = ApplyScalar(op, a.At(i), args[1].At(i), args[2].At(i));
  }
}

}  // namespace calc

#include "calc/engine/Elementwise.h"

#include <cmath>

namespace calc {
namespace {

double Log(double v, bool ten) {
  if (!(v > 0)) return kInvalid;
  return ten ? std::log10(v) : std::log(v);
}

template <typename F>
void Map1(F f, const Src& a, double* out, int lo, int hi) {
  if (a.col != nullptr) {
    for (int i = lo; i < hi; ++i) out[i] = f(a.col[i]);
  } else {
    const double v = f(a.value);
    for (int i = lo; i < hi; ++i) out[i] = v;
  }
}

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
    case Op::kAdd: return a + b;
    case Op::kSub: return a - b;
    case Op::kMul: return a * b;
    case Op::kDiv: return b != 0 ? a / b : kInvalid;
    case Op::kLt: return a < b ? 1 : 0;
    case Op::kLe: return a <= b ? 1 : 0;
    case Op::kGt: return a > b ? 1 : 0;
    case Op::kGe: return a >= b ? 1 : 0;
    case Op::kEq: return a == b ? 1 : 0;
    case Op::kNe: return IsValid(a) && IsValid(b) && a != b ? 1 : 0;
    case Op::kAnd: return Truth(a) && Truth(b) ? 1 : 0;
    case Op::kOr: return Truth(a) || Truth(b) ? 1 : 0;
    case Op::kMax: return IsValid(a) && IsValid(b) ? (a > b ? a : b) : kInvalid;
    case Op::kMin: return IsValid(a) && IsValid(b) ? (a < b ? a : b) : kInvalid;
    case Op::kPow: return std::pow(a, b);
    case Op::kIf: return Truth(a) ? b : c;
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
  if (argc == 1) {
    Map1([op](double v) { return ApplyScalar(op, v, 0, 0); }, a, out, lo, hi);
  } else if (argc == 2) {
    Map2([op](double x, double y) { return ApplyScalar(op, x, y, 0); }, a, args[1], out, lo, hi);
  } else {
    for (int i = lo; i < hi; ++i) out[i] = ApplyScalar(op, a.At(i), args[1].At(i), args[2].At(i));
  }
}

}  // namespace calc

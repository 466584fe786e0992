#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace calc {

// Operations of a compiled formula. Scalar operations compute one value per run, column
// operations one double per bar. NaN is the invalid marker.
enum class Op : uint8_t {
  // scalar sources
  kConst, kParam, kDynaInfo, kFinance, kCapital, kPeriod,
  // column sources
  kOpen, kHigh, kLow, kClose, kVolume, kAmount, kDate, kTime, kBroadcast,
  // elementwise
  kNeg, kNot, kAbs, kSqrt, kLn, kLog, kExp, kRound,
  kAdd, kSub, kMul, kDiv, kLt, kLe, kGt, kGe, kEq, kNe, kAnd, kOr, kMax, kMin, kPow,
  kIf, kBetween,
  // series
  kRef, kMa, kEma, kSma, kWma, kDma, kSum, kHhv, kLlv, kHhvBars, kLlvBars, kCount, kEvery,
  kExist, kCross, kLongCross, kBarsLast, kBarsCount, kFilter, kStd, kAveDev, kSlope,
  kPeakBars, kTroughBars,
};

// An operand is a scalar register or a column slot.
struct Operand {
  bool column = false;
  int index = -1;
  bool operator==(const Operand&) const = default;
};

struct Instr {
  Op op = Op::kConst;
  Operand out;
  Operand arg[3];
  int argc = 0;
  double value = 0;  // constant, parameter index or data item
};

// One output line as the formula defines it.
struct OutputLine {
  std::string name;      // as written; empty for an unnamed line
  std::string caption;   // the expression text
  Operand source;
  int16_t drawStyle = 1;
  int16_t layer = 0;
  bool hasColor = false;
  uint32_t color = 0;
  bool hasThick = false;
  int16_t thick = 1;
  int attrStart = 0;     // byte range of the attribute list in the source text
  int attrEnd = 0;
};

// An immutable compiled formula, shared by every copy of the formula object.
struct Program {
  std::vector<Instr> code;
  std::vector<OutputLine> outputs;
  int scalarCount = 0;
  int columnCount = 0;
  int paramCount = 0;
  std::string source;
};

constexpr int kMaxInstructions = 4096;

}  // namespace calc

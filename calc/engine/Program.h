#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace calc {

// Operations of a compiled formula. Scalar operations compute one value per run, column
// operations one double per bar. NaN is the invalid marker.
enum class Op : uint8_t {
  // scalar sources
  kConst, kParam, kDynaInfo, kFinance, kCapital, kPeriod, kTotalBars, kIndexDynaInfo,
  // column sources
  kOpen, kHigh, kLow, kClose, kVolume, kAmount, kDate, kTime, kBroadcast, kBarExtra, kBarPos,
  kCurrBarsCount, kIsLastBar, kFromOpen, kIndexBars,
  // elementwise
  kNeg, kNot, kAbs, kSqrt, kLn, kLog, kExp, kRound,
  kIntPart, kCeiling, kFloor, kSign, kFracPart, kSin, kCos, kTan, kAsin, kAcos, kAtan, kIsValid,
  kYear, kMonth, kDay, kWeekday, kHour, kMinute, kTimeToMin,
  kAdd, kSub, kMul, kDiv, kLt, kLe, kGt, kGe, kEq, kNe, kAnd, kOr, kMax, kMin, kPow,
  kMod, kRound2,
  kIf, kRange, kBetween,
  // series
  kRef, kMa, kEma, kSma, kWma, kDma, kSum, kHhv, kLlv, kHhvBars, kLlvBars, kCount, kEvery,
  kExist, kCross, kLongCross, kBarsLast, kBarsCount, kFilter, kStd, kAveDev, kSlope,
  kPeakBars, kTroughBars,
  kRefX, kRefXV, kBackSet, kValueWhen, kBarsSince, kBarsSinceN, kSumBars, kLastValue, kLast,
  kHod, kLod, kTFilter, kBarsLastCount, kExpMema, kTma, kDevSq, kVar, kVarP, kStdP, kCovar,
  kRelate, kForcast, kSar, kSarTurn, kZig, kPeak, kTrough, kDateToDay, kCrossRef,
};

// Fields of the bar records beyond the standard six (Op::kBarExtra's value).
enum BarExtraField : int {
  kFieldOpenInterest = 0,
  kFieldAverage = 1,
  kFieldTrades = 2,
  kFieldClass = 3,  // + group * 4 + class: groups buy volume, sell volume, buy amount, sell amount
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
  Operand arg[5];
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
  int16_t decimals = 2;
  int attrStart = 0;     // byte range of the attribute list in the source text
  int attrEnd = 0;
};

struct Program;

// A line computed over another period's or another stock's bars ("KDJ.K#WEEK", "SH000001$CLOSE").
struct CrossRef {
  std::shared_ptr<const Program> program;
  int line = 0;
  std::vector<double> params;
  int period = 0;      // 0: the formula's own period
  int multiplier = 0;
  uint32_t stock = 0;  // 0: the bound stock
};

// An immutable compiled formula, shared by every copy of the formula object.
struct Program {
  std::vector<Instr> code;
  std::vector<OutputLine> outputs;
  int scalarCount = 0;
  int columnCount = 0;
  int paramCount = 0;
  std::string source;
  // Per column: 1 when its values depend on call-back data (quote items, fundamentals, other
  // periods' or stocks' bars), which a data version does not cover; such columns keep no seeds.
  std::vector<uint8_t> fedByCallback;
  // Computed over every bar of the data whatever range a run asks for: a function reads bars
  // after the one it gives a value for (REFX, BACKSET, ZIG ...).
  bool looksAhead = false;
  // Expressions of the drawing functions and text items, and the figures drawn from them.
  std::vector<OutputLine> drawLines;
  struct DrawFunc {
    int type = 0;
    int first = 0;
    int end = 0;
    std::string text;
  };
  std::vector<DrawFunc> drawFuncs;
  struct DrawItem {
    int kind = 0;
    int line = 0;
    std::string text;
  };
  std::vector<DrawItem> drawItems;
  std::vector<CrossRef> crossRefs;  // Op::kCrossRef's value indexes them
};

constexpr int kMaxInstructions = 4096;

}  // namespace calc

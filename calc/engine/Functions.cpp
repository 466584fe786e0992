#include "calc/engine/Functions.h"

#include <array>

namespace calc {
namespace {

constexpr std::array kFunctions = {
    FunctionInfo{"REF", Op::kRef, 2, 2, false},
    FunctionInfo{"MA", Op::kMa, 2, 2, false},
    FunctionInfo{"EMA", Op::kEma, 2, 2, false},
    FunctionInfo{"EXPMA", Op::kEma, 2, 2, false},
    FunctionInfo{"SMA", Op::kSma, 3, 3, false},
    FunctionInfo{"WMA", Op::kWma, 2, 2, false},
    FunctionInfo{"DMA", Op::kDma, 2, 2, false},
    FunctionInfo{"SUM", Op::kSum, 2, 2, false},
    FunctionInfo{"HHV", Op::kHhv, 2, 2, false},
    FunctionInfo{"LLV", Op::kLlv, 2, 2, false},
    FunctionInfo{"HHVBARS", Op::kHhvBars, 2, 2, false},
    FunctionInfo{"LLVBARS", Op::kLlvBars, 2, 2, false},
    FunctionInfo{"COUNT", Op::kCount, 2, 2, false},
    FunctionInfo{"EVERY", Op::kEvery, 2, 2, false},
    FunctionInfo{"EXIST", Op::kExist, 2, 2, false},
    FunctionInfo{"CROSS", Op::kCross, 2, 2, false},
    FunctionInfo{"LONGCROSS", Op::kLongCross, 3, 3, false},
    FunctionInfo{"IF", Op::kIf, 3, 3, false},
    FunctionInfo{"IFF", Op::kIf, 3, 3, false},
    FunctionInfo{"BARSLAST", Op::kBarsLast, 1, 1, false},
    FunctionInfo{"BARSCOUNT", Op::kBarsCount, 1, 1, false},
    FunctionInfo{"FILTER", Op::kFilter, 2, 2, false},
    FunctionInfo{"ABS", Op::kAbs, 1, 1, false},
    FunctionInfo{"MAX", Op::kMax, 2, 2, false},
    FunctionInfo{"MIN", Op::kMin, 2, 2, false},
    FunctionInfo{"NOT", Op::kNot, 1, 1, false},
    FunctionInfo{"BETWEEN", Op::kBetween, 3, 3, false},
    FunctionInfo{"ROUND", Op::kRound, 1, 1, false},
    FunctionInfo{"SQRT", Op::kSqrt, 1, 1, false},
    FunctionInfo{"POW", Op::kPow, 2, 2, false},
    FunctionInfo{"LN", Op::kLn, 1, 1, false},
    FunctionInfo{"LOG", Op::kLog, 1, 1, false},
    FunctionInfo{"EXP", Op::kExp, 1, 1, false},
    FunctionInfo{"STD", Op::kStd, 2, 2, false},
    FunctionInfo{"AVEDEV", Op::kAveDev, 2, 2, false},
    FunctionInfo{"SLOPE", Op::kSlope, 2, 2, false},
    FunctionInfo{"PEAKBARS", Op::kPeakBars, 3, 3, false},
    FunctionInfo{"TROUGHBARS", Op::kTroughBars, 3, 3, false},
    FunctionInfo{"DYNAINFO", Op::kDynaInfo, 1, 1, true},
    FunctionInfo{"FINANCE", Op::kFinance, 1, 1, true},
    FunctionInfo{"CAPITAL", Op::kCapital, 0, 0, true},
    FunctionInfo{"DATE", Op::kDate, 0, 0, false},
    FunctionInfo{"TIME", Op::kTime, 0, 0, false},
    FunctionInfo{"PERIOD", Op::kPeriod, 0, 0, true},
};

struct DataName {
  const char* name;
  Op op;
};
constexpr std::array kDataNames = {
    DataName{"OPEN", Op::kOpen},     DataName{"O", Op::kOpen},
    DataName{"HIGH", Op::kHigh},     DataName{"H", Op::kHigh},
    DataName{"LOW", Op::kLow},       DataName{"L", Op::kLow},
    DataName{"CLOSE", Op::kClose},   DataName{"C", Op::kClose},
    DataName{"VOL", Op::kVolume},    DataName{"V", Op::kVolume},
    DataName{"VOLUME", Op::kVolume}, DataName{"AMOUNT", Op::kAmount},
    DataName{"DATE", Op::kDate},     DataName{"TIME", Op::kTime},
    DataName{"PERIOD", Op::kPeriod}, DataName{"CAPITAL", Op::kCapital},
};

}  // namespace

const FunctionInfo* FindFunction(std::string_view name) {
  for (const auto& f : kFunctions)
    if (name == f.name) return &f;
  return nullptr;
}

bool FindDataName(std::string_view name, Op& op) {
  for (const auto& d : kDataNames) {
    if (name == d.name) {
      op = d.op;
      return true;
    }
  }
  return false;
}

int DynaInfoItem(int n) {
  if (n == 2) return 7;
  if (n == 42) return 14;
  return n;
}

bool IsElementwise(Op op) { return op >= Op::kNeg && op <= Op::kBetween; }

}  // namespace calc

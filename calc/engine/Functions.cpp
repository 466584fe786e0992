/*
 * Maps the words of a formula to what the engine does with them: an operation code, a body in the
 * language itself, a figure type, or a message saying why the word is refused. Constant tables
 * hold the words by kind, and each Find function scans one table from the top and hands back a
 * pointer into it or fills its out parameters. The lookups share no changing state, so they need
 * no setup and can run in any order. KnownNames merges the accepted words into one list. The
 * functions at the end classify operation codes instead of names, and two of them depend on the
 * order in which Op is declared.
 */
#include "calc/engine/Functions.h"

#include <algorithm>
#include <array>

#include "calc/lang/Attributes.h"

namespace calc {
namespace {

// Several names may share an operation, as EMA and EXPMA do or REF and REFV, so an Op does not
// lead back to the name that was written. A name can also differ from its operation: CONST gives
// kLastValue, while kConst is a literal value. In each row the least and greatest argument counts
// are equal. DATE, TIME, PERIOD and CAPITAL are listed here with zero arguments and again in
// kDataNames, with the same operation in both, so the two must be changed together.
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
    // reference
    FunctionInfo{"REFV", Op::kRef, 2, 2, false},
    FunctionInfo{"REFX", Op::kRefX, 2, 2, false},
    FunctionInfo{"REFXV", Op::kRefXV, 2, 2, false},
    FunctionInfo{"BACKSET", Op::kBackSet, 2, 2, false},
    FunctionInfo{"VALUEWHEN", Op::kValueWhen, 2, 2, false},
    FunctionInfo{"BARSSINCE", Op::kBarsSince, 1, 1, false},
    FunctionInfo{"BARSSINCEN", Op::kBarsSinceN, 2, 2, false},
    FunctionInfo{"BARSLASTCOUNT", Op::kBarsLastCount, 1, 1, false},
    FunctionInfo{"SUMBARS", Op::kSumBars, 2, 2, false},
    FunctionInfo{"CONST", Op::kLastValue, 1, 1, false},
    FunctionInfo{"LAST", Op::kLast, 3, 3, false},
    FunctionInfo{"HOD", Op::kHod, 2, 2, false},
    FunctionInfo{"LOD", Op::kLod, 2, 2, false},
    FunctionInfo{"TFILTER", Op::kTFilter, 3, 3, false},
    FunctionInfo{"EXPMEMA", Op::kExpMema, 2, 2, false},
    FunctionInfo{"TMA", Op::kTma, 3, 3, false},
    FunctionInfo{"DATETODAY", Op::kDateToDay, 1, 1, false},
    // arithmetic and mathematics
    FunctionInfo{"INTPART", Op::kIntPart, 1, 1, false},
    FunctionInfo{"CEILING", Op::kCeiling, 1, 1, false},
    FunctionInfo{"FLOOR", Op::kFloor, 1, 1, false},
    FunctionInfo{"SIGN", Op::kSign, 1, 1, false},
    FunctionInfo{"FRACPART", Op::kFracPart, 1, 1, false},
    FunctionInfo{"MOD", Op::kMod, 2, 2, false},
    FunctionInfo{"ROUND2", Op::kRound2, 2, 2, false},
    FunctionInfo{"SIN", Op::kSin, 1, 1, false},
    FunctionInfo{"COS", Op::kCos, 1, 1, false},
    FunctionInfo{"TAN", Op::kTan, 1, 1, false},
    FunctionInfo{"ASIN", Op::kAsin, 1, 1, false},
    FunctionInfo{"ACOS", Op::kAcos, 1, 1, false},
    FunctionInfo{"ATAN", Op::kAtan, 1, 1, false},
    FunctionInfo{"TIMETOMIN", Op::kTimeToMin, 1, 1, false},
    // logic
    FunctionInfo{"RANGE", Op::kRange, 3, 3, false},
    FunctionInfo{"ISVALID", Op::kIsValid, 1, 1, false},
    // statistics
    FunctionInfo{"DEVSQ", Op::kDevSq, 2, 2, false},
    FunctionInfo{"VAR", Op::kVar, 2, 2, false},
    FunctionInfo{"VARP", Op::kVarP, 2, 2, false},
    FunctionInfo{"STDP", Op::kStdP, 2, 2, false},
    FunctionInfo{"COVAR", Op::kCovar, 3, 3, false},
    FunctionInfo{"RELATE", Op::kRelate, 3, 3, false},
    FunctionInfo{"FORCAST", Op::kForcast, 2, 2, false},
    // indicators
    FunctionInfo{"SAR", Op::kSar, 3, 3, true},
    FunctionInfo{"SARTURN", Op::kSarTurn, 3, 3, true},
    FunctionInfo{"ZIG", Op::kZig, 2, 2, false},
    FunctionInfo{"PEAK", Op::kPeak, 3, 3, false},
    FunctionInfo{"TROUGH", Op::kTrough, 3, 3, false},
};

// Functions written in the language itself over the arguments A1, A2, ...
constexpr std::array kMacros = {
    MacroInfo{"ISUP", 0, "C>O"},
    MacroInfo{"ISDOWN", 0, "C<O"},
    MacroInfo{"ISEQUAL", 0, "C=O"},
    MacroInfo{"REVERSE", 1, "-A1"},
    MacroInfo{"IFN", 3, "IF(A1,A3,A2)"},
    MacroInfo{"MEMA", 2, "SMA(A1,A2,1)"},
    MacroInfo{"UPNDAY", 2, "EVERY(A1>REF(A1,1),A2)"},
    MacroInfo{"DOWNNDAY", 2, "EVERY(A1<REF(A1,1),A2)"},
    MacroInfo{"NDAY", 3, "EVERY(A1>A2,A3)"},
    MacroInfo{"RGB", 3, "A1+A2*256+A3*65536"},
    MacroInfo{"BETA", 1, "COVAR(C/REF(C,1)-1,INDEXC/REF(INDEXC,1)-1,A1)/VARP(INDEXC/REF(INDEXC,1)-1,A1)"},
};

// Figures the chart panes draw, and the text items of commentary formulas.
constexpr std::array kDrawFunctions = {
    DrawFunctionInfo{"DRAWICON", 0, 3, 3, -1},
    DrawFunctionInfo{"DRAWLINE", 1, 5, 5, -1},
    DrawFunctionInfo{"DRAWTEXT", 2, 3, 3, 2},
    DrawFunctionInfo{"POLYLINE", 3, 2, 2, -1},
    DrawFunctionInfo{"PLOYLINE", 3, 2, 2, -1},
    DrawFunctionInfo{"STICKLINE", 4, 5, 5, -1},
    DrawFunctionInfo{"DRAWCIRCLE", 5, 2, 2, -1},
    DrawFunctionInfo{"DRAWSTICKS", 7, 2, 2 + 2 * kMaxStickColors, -1},
    DrawFunctionInfo{"TEXTLINE", kTextItem, 2, 2, 1},
    DrawFunctionInfo{"TEXTNUMBER", kTextNumberItem, 5, 5, 1},
};

// Names of the dialect that this engine refuses, with the reason.
constexpr std::array kRefused = {
    RefusedInfo{"PARTLINE", "图形区不能绘制分段变色线PARTLINE,请改用STICKLINE或DRAWSTICKS"},
    RefusedInfo{"DRAWKLINE", "图形区不能绘制DRAWKLINE,请改用STICKLINE画实体和影线"},
    RefusedInfo{"DRAWNUMBER", "图形区不能绘制DRAWNUMBER,请改用DRAWTEXT或TEXTNUMBER"},
    RefusedInfo{"FILLRGN", "图形区不能绘制填充区域FILLRGN,请改用STICKLINE"},
    RefusedInfo{"DRAWBAND", "图形区不能绘制DRAWBAND,请改用线型BANDLINE"},
    RefusedInfo{"DRAWGBK", "图形区不能绘制背景DRAWGBK"},
    RefusedInfo{"VERTLINE", "图形区不能绘制VERTLINE,请改用STICKLINE"},
    RefusedInfo{"WINNER", "此函数需要筹码数据"},
    RefusedInfo{"COST", "此函数需要筹码数据"},
    RefusedInfo{"LWINNER", "此函数需要筹码数据"},
    RefusedInfo{"PWINNER", "此函数需要筹码数据"},
    RefusedInfo{"PPART", "此函数需要筹码数据"},
};

// A word used without arguments. Several words can share an Op and differ only in value, so both
// fields are needed to tell them apart.
struct DataName {
  const char* name;
  Op op;
  // Its meaning depends on op: a BarExtraField for kBarExtra, the choice among the index's series
  // for kIndexBars, an item number for kIndexDynaInfo, the number itself for kConst. It stays 0
  // for rows that leave it out.
  double value = 0;
};
// A word that takes two steps: source names the column to read and op is then applied to its
// values. HOUR, for instance, is kHour over kTime, and WEEKDAY is kWeekday over kDate.
struct DatePart {
  const char* name;
  Op op;
  Op source;
};
// DRAWNULL is a plain constant whose value is NaN, the engine's invalid marker, so it needs no
// operation of its own.
constexpr std::array kDataNames = {
    DataName{"OPEN", Op::kOpen},     DataName{"O", Op::kOpen},
    DataName{"HIGH", Op::kHigh},     DataName{"H", Op::kHigh},
    DataName{"LOW", Op::kLow},       DataName{"L", Op::kLow},
    DataName{"CLOSE", Op::kClose},   DataName{"C", Op::kClose},
    DataName{"VOL", Op::kVolume},    DataName{"V", Op::kVolume},
    DataName{"VOLUME", Op::kVolume}, DataName{"AMOUNT", Op::kAmount},
    DataName{"DATE", Op::kDate},     DataName{"TIME", Op::kTime},
    DataName{"PERIOD", Op::kPeriod}, DataName{"CAPITAL", Op::kCapital},
    DataName{"OPI", Op::kBarExtra, kFieldOpenInterest}, DataName{"VOLINSTK", Op::kBarExtra, kFieldOpenInterest},
    DataName{"AVPRICE", Op::kBarExtra, kFieldAverage}, DataName{"TRADENUM", Op::kBarExtra, kFieldTrades},
    DataName{"BARPOS", Op::kBarPos},             DataName{"CURRBARSCOUNT", Op::kCurrBarsCount},
    DataName{"TOTALBARSCOUNT", Op::kTotalBars},  DataName{"ISLASTBAR", Op::kIsLastBar},
    DataName{"FROMOPEN", Op::kFromOpen},         DataName{"DRAWNULL", Op::kConst, kNullValue},
    DataName{"INDEXO", Op::kIndexBars, 0},       DataName{"INDEXH", Op::kIndexBars, 1},
    DataName{"INDEXL", Op::kIndexBars, 2},       DataName{"INDEXC", Op::kIndexBars, 3},
    DataName{"INDEXV", Op::kIndexBars, 4},       DataName{"INDEXA", Op::kIndexBars, 5},
    DataName{"INDEXADV", Op::kIndexDynaInfo, 66}, DataName{"INDEXDEC", Op::kIndexDynaInfo, 67},
};

// Parts of the bar's date and time.
constexpr std::array kDateParts = {
    DatePart{"YEAR", Op::kYear, Op::kDate},   DatePart{"MONTH", Op::kMonth, Op::kDate},
    DatePart{"DAY", Op::kDay, Op::kDate},     DatePart{"WEEKDAY", Op::kWeekday, Op::kDate},
    DatePart{"HOUR", Op::kHour, Op::kTime},   DatePart{"MINUTE", Op::kMinute, Op::kTime},
};

}  // namespace

// The comparison is exact, so a lower-case name finds nothing. The pointer leads into the constant
// table: it stays valid for the whole run and must not be freed. If a name were listed twice, the
// earlier row would win.
const FunctionInfo* FindFunction(std::string_view name) {
  for (const auto& f : kFunctions)
    if (name == f.name) return &f;
  return nullptr;
}

// Drops the value, so it suits callers that need just the operation or a yes or no. OPI and
// AVPRICE both come back as kBarExtra here and cannot be told apart.
bool FindDataName(std::string_view name, Op& op) {
  double value;
  return FindDataName(name, op, value);
}

// AVPRICE, for example, gives kBarExtra with value 1 (kFieldAverage), and VOL gives kVolume with
// value 0.
bool FindDataName(std::string_view name, Op& op, double& value) {
  for (const auto& d : kDataNames) {
    if (name == d.name) {
      op = d.op;
      value = d.value;
      return true;
    }
  }
  // On a miss op and value are left as the caller had them, so they may be read only after a true
  // result.
  return false;
}

// Both outputs are set together on a match and left alone on a miss.
bool FindDatePart(std::string_view name, Op& op, Op& source) {
  for (const auto& d : kDateParts) {
    if (name == d.name) {
      op = d.op;
      source = d.source;
      return true;
    }
  }
  return false;
}

// A macro has one exact argument count, not a range. Its body is formula text, so the names in it
// must be known to the language too. IFN(X,A,B) stands for IF(X,B,A), because the body puts A3
// before A2.
const MacroInfo* FindMacro(std::string_view name) {
  for (const auto& m : kMacros)
    if (name == m.name) return &m;
  return nullptr;
}

// textArg counts from 0: DRAWTEXT has 2, its third and last argument. DRAWSTICKS takes 2 to 18
// arguments, the upper end being 2 + 2 * 8 from kMaxStickColors. POLYLINE and PLOYLINE give the
// same figure type.
const DrawFunctionInfo* FindDrawFunction(std::string_view name) {
  for (const auto& d : kDrawFunctions)
    if (name == d.name) return &d;
  return nullptr;
}

// Null means just that the name is not on the refused list; a misspelt name gets null as well, so
// this does not show that a name is usable.
const char* RefusedReason(std::string_view name) {
  for (const auto& r : kRefused)
    if (name == r.name) return r.reason;
  return nullptr;
}

// Refused names are left out. A new table of usable names has to be added here as well, or its
// words will be missing from the list.
std::vector<std::string> KnownNames() {
  std::vector<std::string> names;
  for (const auto& f : kFunctions) names.emplace_back(f.name);
  for (const auto& d : kDataNames) names.emplace_back(d.name);
  for (const auto& d : kDateParts) names.emplace_back(d.name);
  for (const auto& m : kMacros) names.emplace_back(m.name);
  for (const auto& d : kDrawFunctions) names.emplace_back(d.name);
  // These two names stand in none of the tables above, so they are added by hand.
  for (const char* special : {"L2_VOL", "L2_AMO"}) names.emplace_back(special);
  for (const std::string& c : ColorNames()) names.push_back(c);
  std::sort(names.begin(), names.end());
  // unique drops equal neighbours only, so the sort must come first. DATE, for one, arrives from
  // both the function and the data name table.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

int DataArgCount(Op op) {
  switch (op) {
    case Op::kCross: case Op::kLongCross: case Op::kValueWhen: case Op::kTFilter: case Op::kCovar:
    // The formula's three arguments of SAR and SARTURN are run constants, so they are not the
    // columns counted here; the two are the highs and lows that KernelSar reads as x and y.
    case Op::kRelate: case Op::kSar: case Op::kSarTurn:
      return 2;
    // One data column followed by lengths or weights, as in MA(X,N) or LAST(X,A,B). Operations
    // that are not series functions land here too, where the 1 says nothing about them. A new
    // series function over two columns needs a case above.
    default:
      return 1;
  }
}

// Two numbers can lead to one item: 2 and 7 both give 7, 42 and 14 both give 14. The call-back's
// own items 2 and 42 are therefore out of reach through this mapping. Other numbers pass through
// without a range check.
int DynaInfoItem(int n) {
  if (n == 2) return 7;
  if (n == 42) return 14;
  return n;
}

// Tests a span of the enum, so a new elementwise operation must be declared between kNeg and
// kBetween. The date parts such as kYear lie inside it; kDateToDay, though it takes one argument,
// lies among the series operations and gives false.
bool IsElementwise(Op op) { return op >= Op::kNeg && op <= Op::kBetween; }

// kCrossRef is declared at the end of Op, outside the span of column sources, and so is tested by
// itself. The scalar sources, kConst to kIndexDynaInfo, come before kOpen and give false.
bool IsColumnSource(Op op) { return (op >= Op::kOpen && op <= Op::kIndexBars) || op == Op::kCrossRef; }

}  // namespace calc

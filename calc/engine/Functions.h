#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/engine/Program.h"

namespace calc {

// How a function of the language compiles.
struct FunctionInfo {
  const char* name;
  Op op;
  int minArgs;
  int maxArgs;
  bool scalarArgs;  // every argument must be a run constant (DYNAINFO, FINANCE)
};

// A function written in the language over its arguments A1 .. An.
struct MacroInfo {
  const char* name;
  int argc;
  const char* body;
};

constexpr int kTextItem = 30;        // a text line where the condition holds
constexpr int kTextNumberItem = 31;  // a text line with a value
constexpr int kMaxStickColors = 8;   // condition/colour pairs of a stick line

// A drawing function: the figure type it makes (or a text item kind), its argument counts and
// the argument that is its text (-1 none).
struct DrawFunctionInfo {
  const char* name;
  int type;
  int minArgs;
  int maxArgs;
  int textArg;
};

struct RefusedInfo {
  const char* name;
  const char* reason;
};

inline constexpr double kNullValue = __builtin_nan("");

// The function of that upper-case name, or null.
const FunctionInfo* FindFunction(std::string_view name);

// Bar data names (OPEN, O, CLOSE, C, ...) and argument-less data functions; false when none.
bool FindDataName(std::string_view name, Op& op);
// The same with the instruction's value (a field, an item).
bool FindDataName(std::string_view name, Op& op, double& value);
// YEAR, MONTH ...: the operation over the DATE or TIME column.
bool FindDatePart(std::string_view name, Op& op, Op& source);
const MacroInfo* FindMacro(std::string_view name);
const DrawFunctionInfo* FindDrawFunction(std::string_view name);
// The message for a name of the dialect that this engine does not compute, or null.
const char* RefusedReason(std::string_view name);
// Every name a formula may use, sorted: functions, data names, drawing functions, colours.
std::vector<std::string> KnownNames();
// Leading arguments of a series function that are data columns (the rest are lengths).
int DataArgCount(Op op);
bool IsColumnSource(Op op);

// The call-back item that DYNAINFO(n) reads. The numbers are the call-back's own, except that
// 2 reads the last price (item 7) and 42 the change in percent (item 14), as the program's
// stored alarm texts expect.
int DynaInfoItem(int n);

// Elementwise operations whose result is a scalar when every argument is one.
bool IsElementwise(Op op);

}  // namespace calc

#pragma once

#include <string_view>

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

// The function of that upper-case name, or null.
const FunctionInfo* FindFunction(std::string_view name);

// Bar data names (OPEN, O, CLOSE, C, ...) and argument-less data functions; false when none.
bool FindDataName(std::string_view name, Op& op);

// The call-back item that DYNAINFO(n) reads. The numbers are the call-back's own, except that
// 2 reads the last price (item 7) and 42 the change in percent (item 14), as the program's
// stored alarm texts expect.
int DynaInfoItem(int n);

// Elementwise operations whose result is a scalar when every argument is one.
bool IsElementwise(Op op);

}  // namespace calc

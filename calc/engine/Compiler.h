#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/engine/Program.h"
#include "calc/lang/Error.h"

namespace calc {

// Another formula, as a line reference (MACD.DIF) needs it: its text and its parameter values.
struct FormulaSource {
  std::string text;
  std::vector<std::pair<std::string, double>> params;
};

// Finds a formula by its upper-case name; false when there is none.
using FormulaResolver = std::function<bool(const std::string& name, FormulaSource& out)>;

struct CompileInput {
  std::string text;
  std::string selfName;                // the formula's own name, for self-reference checks
  std::vector<std::string> paramNames;
  FormulaResolver resolver;            // may be empty: line references then fail
  int depth = 0;                       // nesting of references to other periods and stocks
};

constexpr int kMaxReferenceDepth = 8;
constexpr int kMaxCrossDepth = 2;    // references to other periods or stocks inside such references
constexpr std::size_t kMaxCrossRefs = 16;  // distinct ones per formula

// Compiles a formula text; null with the error filled on a fault.
std::shared_ptr<const Program> CompileFormula(const CompileInput& input, CompileError& error);

}  // namespace calc

#pragma once

#include <string_view>
#include <vector>

#include "calc/lang/Ast.h"

namespace calc {

// Limits that keep a hostile text from exhausting the stack or memory.
constexpr int kMaxFormulaBytes = 60000;
constexpr int kMaxNesting = 200;
constexpr int kMaxNodes = 20000;
constexpr int kMaxTreeDepth = 500;

// Parses a formula text into statements. Returns false and fills error on a fault.
bool ParseFormula(std::string_view source, std::vector<Statement>& out, CompileError& error);

}  // namespace calc

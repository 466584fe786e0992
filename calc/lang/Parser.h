#pragma once

#include <string_view>
#include <vector>

#include "calc/lang/Ast.h"

// The formula language:
//   formula    := statement { ';' statement } [';']
//   statement  := NAME ':' expr attrs       output line
//               | NAME ':=' expr            variable
//               | NAME '=' expr attrs       variable, or NAME == expr when NAME is already known
//               | expr attrs                unnamed output line
//   attrs      := { ',' ATTRIBUTE }         COLORRED, COLOR0000FF, LINETHICK2, NODRAW, VOLSTICK, LAYER1 ...
//   expr       := operands joined by OR/||, AND/&&, = == <> != < <= > >=, + -, * / (loosest first);
//                 prefix -, !, NOT (NOT takes a whole comparison); NAME, NAME(args), FORMULA.LINE
// Names are case-insensitive; {...} and // comments are skipped.
namespace calc {

// Limits that keep a hostile text from exhausting the stack or memory.
constexpr int kMaxFormulaBytes = 60000;
constexpr int kMaxNesting = 200;
constexpr int kMaxNodes = 20000;
constexpr int kMaxTreeDepth = 500;

// Parses a formula text into statements. Returns false and fills error on a fault.
bool ParseFormula(std::string_view source, std::vector<Statement>& out, CompileError& error);

}  // namespace calc

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/lang/Lexer.h"

namespace calc {

// One node of a parsed expression.
struct Node {
  enum class Kind { kNumber, kString, kName, kCall, kUnary, kBinary, kLineRef };
  Kind kind = Kind::kNumber;
  double number = 0;
  std::string name;      // name, function, or formula of a line reference (upper-cased)
  std::string line;      // line of a line reference
  Tok op = Tok::kEnd;    // operator of unary and binary nodes
  std::vector<std::unique_ptr<Node>> args;
  int start = 0;         // byte range in the source
  int end = 0;
  int depth = 1;         // height of the subtree
};

struct Attribute {
  std::string name;  // upper-cased
  int start = 0;
  int end = 0;
};

// One statement: NAME:expr (output line), NAME:=expr (variable), NAME=expr (variable unless the
// name is already known, then a comparison), or a bare expression (unnamed output line).
struct Statement {
  enum class Kind { kOutput, kVariable, kEqual, kExpression };
  Kind kind = Kind::kExpression;
  std::string name;         // as written
  int nameStart = 0;
  int nameEnd = 0;
  std::unique_ptr<Node> expr;
  std::vector<Attribute> attrs;
  int start = 0;
  int exprEnd = 0;           // where the attribute list begins
  int end = 0;               // before the ';'
};

}  // namespace calc

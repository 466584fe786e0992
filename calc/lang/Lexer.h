#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/lang/Error.h"

namespace calc {

enum class Tok {
  kEnd, kNumber, kIdent, kString,
  kSemicolon, kComma, kLParen, kRParen, kDot, kColon, kAssign,   // ; , ( ) . : :=
  kEq, kEqEq, kNe, kLt, kLe, kGt, kGe,                            // = == <> != < <= > >=
  kAndAnd, kOrOr, kBang, kPlus, kMinus, kStar, kSlash,             // && || ! + - * /
};

struct Token {
  Tok kind = Tok::kEnd;
  int start = 0;  // byte range in the source
  int end = 0;
  double number = 0;
  std::string text;  // identifiers upper-cased (ASCII), strings without quotes
};

// Splits formula text into tokens; {...} and // comments and white space are skipped.
// Returns false and fills error on a bad character or an unterminated comment or string.
bool Tokenize(std::string_view source, std::vector<Token>& out, CompileError& error);

}  // namespace calc

#pragma once

#include <string>

namespace calc {

// Result codes of the compile steps; 0 is success.
enum ErrorCode : int {
  kOk = 0,
  kErrLexical = 1,
  kErrSyntax = 2,
  kErrUnknownName = 3,
  kErrArgCount = 4,
  kErrTooComplex = 5,
  kErrReference = 6,
  kErrParam = 7,
  kErrNoOutput = 8,
  kErrDuplicate = 9,
};

// A compile error: code, Chinese message and the byte range [start, end) of the fault.
struct CompileError {
  int code = kOk;
  std::string message;
  int start = 0;
  int end = 0;
};

// Converts a byte offset in UTF-8 text into a character offset.
int CharOffset(const std::string& text, int byteOffset);

}  // namespace calc

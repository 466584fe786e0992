/*
 * Counts the characters before a byte offset in UTF-8 text, so that byte positions can be shown as
 * character positions.
 */
#include "calc/lang/Error.h"

namespace calc {

int CharOffset(const std::string& text, int byteOffset) {
  int chars = 0;
  const int n = byteOffset < static_cast<int>(text.size()) ? byteOffset : static_cast<int>(text.size());
  // Continuation bytes have the form 10xxxxxx and are not counted: byte offset 4 in "中A" gives 2.
  for (int i = 0; i < n; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++chars;
  return chars;
}

}  // namespace calc

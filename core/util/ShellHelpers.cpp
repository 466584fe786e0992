#include "core/util/ShellHelpers.h"

#include <cctype>

#include "core/streams/Coder.h"
#include "platform/base/Encoding.h"

std::string UrlEncode(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (c == ' ') {
      out += '+';
    } else if (std::isalnum(c) != 0 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == '!' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '-' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string MD5Hex(const std::string& text) { return CMD5Coder::EncodeMD5(text.data(), text.size()); }

std::string Utf8ToAnsiString(const std::string& utf8) { return Utf8ToGbk(utf8); }

/*
 * Cuts formula text into tokens in one pass from left to right. Each turn of the loop skips a
 * blank or comment, or reads one token and moves the index past it; the first fault ends the pass
 * with its byte range in the error. Tokens are appended to the caller's vector, and a closing kEnd
 * token lets readers look ahead without testing the size first.
 */
#include "calc/lang/Lexer.h"

#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

namespace calc {
namespace {

// Bytes from 0x80 up count as letters, so UTF-8 names such as Chinese ones stay whole without
// being decoded.
bool IsIdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsIdentChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

}  // namespace

bool Tokenize(std::string_view s, std::vector<Token>& out, CompileError& error) {
  const int n = static_cast<int>(s.size());
  int i = 0;
  auto fail = [&](int code, std::string message, int start, int end) {
    error = {code, std::move(message), start, end};
    return false;
  };
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isspace(c)) { ++i; continue; }
    if (c == '{') {
      // Comments do not nest: the first '}' closes.
      const auto close = s.find('}', i + 1);
      if (close == std::string_view::npos) return fail(kErrLexical, "注释没有结束", i, n);
      i = static_cast<int>(close) + 1;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    Token t;
    t.start = i;
    if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      int j = i;
      while (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      if (j < n && s[j] == '.') {
        ++j;
        while (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      }
      // The exponent belongs to the number only when a digit follows, with or without a sign. 2E+5
      // is one number; in 2EX the number ends at 2 and EX becomes a name.
      if (j < n && (s[j] == 'e' || s[j] == 'E')) {
        int k = j + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < n && std::isdigit(static_cast<unsigned char>(s[k]))) {
          while (k < n && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
          j = k;
        }
      }
      t.kind = Tok::kNumber;
      t.number = std::strtod(std::string(s.substr(i, j - i)).c_str(), nullptr);
      i = j;
    } else if (IsIdentStart(c)) {
      int j = i;
      while (j < n && IsIdentChar(static_cast<unsigned char>(s[j]))) ++j;
      // An unquoted reference to another period or stock (CLOSE#WEEK, KDJ.K#WEEK,
      // SH000001$CLOSE) reads as its quoted form.
      int k = i;
      bool reference = false;
      // This second scan also runs over '.', '#' and '$'. In CLOSE#WEEK it meets a '#' and takes
      // the whole run as one string token with its case kept. In KDJ.K it meets neither '#' nor
      // '$', so its result is dropped and just KDJ is read, leaving the dot and K for the next
      // turns.
      while (k < n && (IsIdentChar(static_cast<unsigned char>(s[k])) || s[k] == '.' || s[k] == '#' || s[k] == '$')) {
        reference = reference || s[k] == '#' || s[k] == '$';
        ++k;
      }
      if (reference) {
        t.kind = Tok::kString;
        t.text.assign(s.substr(i, k - i));
        i = k;
        t.end = i;
        out.push_back(std::move(t));
        continue;
      }
      t.kind = Tok::kIdent;
      t.text.assign(s.substr(i, j - i));
      // Makes names case-insensitive while leaving UTF-8 bytes alone; start and end still lead to
      // the original spelling.
      for (char& ch : t.text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      i = j;
    } else if (c == '\'' || c == '"') {
      // The closing quote must be the same character as the opening one, so each kind can enclose
      // the other. There is no escape character.
      const auto close = s.find(static_cast<char>(c), i + 1);
      if (close == std::string_view::npos) return fail(kErrLexical, "字符串没有结束", i, n);
      t.kind = Tok::kString;
      t.text.assign(s.substr(i + 1, close - i - 1));
      i = static_cast<int>(close) + 1;
    } else {
      const char d = i + 1 < n ? s[i + 1] : '\0';
      int len = 1;
      switch (c) {
        case ';': t.kind = Tok::kSemicolon; break;
        case ',': t.kind = Tok::kComma; break;
        case '(': t.kind = Tok::kLParen; break;
        case ')': t.kind = Tok::kRParen; break;
        case '.': t.kind = Tok::kDot; break;
        case '+': t.kind = Tok::kPlus; break;
        case '-': t.kind = Tok::kMinus; break;
        case '*': t.kind = Tok::kStar; break;
        case '/': t.kind = Tok::kSlash; break;
        case ':':
          if (d == '=') { t.kind = Tok::kAssign; len = 2; } else { t.kind = Tok::kColon; }
          break;
        case '=':
          // '=' and '==' stay apart here because the parser lets a single '=' after a name begin a
          // statement.
          if (d == '=') { t.kind = Tok::kEqEq; len = 2; } else { t.kind = Tok::kEq; }
          break;
        case '<':
          if (d == '>') { t.kind = Tok::kNe; len = 2; }
          else if (d == '=') { t.kind = Tok::kLe; len = 2; }
          else { t.kind = Tok::kLt; }
          break;
        case '>':
          if (d == '=') { t.kind = Tok::kGe; len = 2; } else { t.kind = Tok::kGt; }
          break;
        case '!':
          if (d == '=') { t.kind = Tok::kNe; len = 2; } else { t.kind = Tok::kBang; }
          break;
        case '&':
          if (d != '&') return fail(kErrLexical, "非法字符'&'", i, i + 1);
          t.kind = Tok::kAndAnd; len = 2;
          break;
        case '|':
          if (d != '|') return fail(kErrLexical, "非法字符'|'", i, i + 1);
          t.kind = Tok::kOrOr; len = 2;
          break;
        default:
          return fail(kErrLexical, fmt::format("非法字符'{}'", static_cast<char>(c)), i, i + 1);
      }
      i += len;
    }
    t.end = i;
    out.push_back(std::move(t));
  }
  Token end;
  end.start = end.end = n;
  out.push_back(end);
  return true;
}

}  // namespace calc

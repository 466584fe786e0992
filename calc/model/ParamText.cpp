// Parameter and axis texts: Str2Param, Str2Axe, Param2Str, GetParamDescribe.
#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

#include "calc/lang/Lexer.h"
#include "calc/model/QRIndBase.h"

namespace {

constexpr int kMaxParams = 32;

// Whole values within 1e15 of zero print as integers, so 12.0 gives "12"; others use fmt's default
// form, such as "0.25".
std::string NumberText(double v) {
  if (v == static_cast<double>(static_cast<long long>(v)) && v > -1e15 && v < 1e15)
    return fmt::format("{}", static_cast<long long>(v));
  return fmt::format("{}", v);
}

// Reads a signed number token at tokens[pos].
bool TakeNumber(const std::vector<calc::Token>& t, std::size_t& pos, double& v) {
  // The lexer makes a sign its own token, so -5 arrives as two. When no number follows, pos has
  // already moved past the sign, and the caller's error marks the token after it.
  double sign = 1;
  if (t[pos].kind == calc::Tok::kMinus || t[pos].kind == calc::Tok::kPlus) {
    sign = t[pos].kind == calc::Tok::kMinus ? -1 : 1;
    ++pos;
  }
  if (t[pos].kind != calc::Tok::kNumber) return false;
  v = sign * t[pos].number;
  ++pos;
  return true;
}

// The lexer and the parameter checks give byte offsets; callers get character offsets, so Chinese
// text does not shift the marked range.
int Fail(const std::string& text, const calc::CompileError& e, std::string& message, int& start, int& end) {
  message = e.message;
  start = calc::CharOffset(text, e.start);
  end = calc::CharOffset(text, e.end);
  return e.code;
}

}  // namespace

// NAME(minimum, maximum, default[, step]) declarations separated by ';' or line breaks.
int CQRIndBase::Str2Param(const std::string& text, std::string& message, int& start, int& end) {
  // Cleared at once and refilled only at the very end, so any failure leaves the formula without
  // parameters, never with part of a list.
  m_arrParam.clear();
  calc::CompileError e;
  std::vector<calc::Token> t;
  if (text.size() > 4096) {
    e = {calc::kErrTooComplex, "参数定义太长", 0, static_cast<int>(text.size())};
    return Fail(text, e, message, start, end);
  }
  if (!calc::Tokenize(text, t, e)) return Fail(text, e, message, start, end);
  std::vector<CQRParam> params;
  // Points into t, which must not change after tokenizing.
  std::vector<const calc::Token*> names;
  std::size_t pos = 0;
  while (t[pos].kind != calc::Tok::kEnd) {
    // Line breaks never show up as tokens, and a semicolon is skipped wherever a declaration could
    // start.
    if (t[pos].kind == calc::Tok::kSemicolon) {
      ++pos;
      continue;
    }
    const calc::Token& name = t[pos];
    auto bad = [&](const calc::Token& at, std::string msg) {
      // The range is made at least one byte wide; at the closing kEnd token CharOffset cuts it
      // back to the end of the text.
      e = {calc::kErrParam, std::move(msg), at.start, std::max(at.end, at.start + 1)};
      return Fail(text, e, message, start, end);
    };
    if (name.kind != calc::Tok::kIdent) return bad(name, "参数定义应为: 名称(最小值,最大值,缺省值)");
    if (static_cast<int>(params.size()) >= kMaxParams) return bad(name, "参数太多");
    // Spelling from the source, used for messages and the stored name. The duplicate check below
    // compares the upper-cased token text, so n and N clash.
    const std::string spelled = text.substr(static_cast<std::size_t>(name.start), static_cast<std::size_t>(name.end - name.start));
    for (const calc::Token* seen : names)
      if (seen->text == name.text) return bad(name, fmt::format("参数名'{}'重复", spelled));
    names.push_back(&name);
    ++pos;
    if (t[pos].kind != calc::Tok::kLParen) return bad(t[pos], "参数名后应为'('");
    ++pos;
    double v[4] = {0, 0, 0, 0};
    int count = 0;
    for (;;) {
      // The count is tested first, which keeps a fifth value from being written past v[3].
      if (count == 4 || !TakeNumber(t, pos, v[count])) return bad(t[pos], "参数值应为数字");
      ++count;
      if (t[pos].kind == calc::Tok::kComma) {
        ++pos;
        continue;
      }
      break;
    }
    if (t[pos].kind != calc::Tok::kRParen) return bad(t[pos], "缺少右括号')'");
    if (count < 3) return bad(t[pos], "参数定义应为: 名称(最小值,最大值,缺省值)");
    ++pos;
    CQRParam p;
    p.m_strName = spelled;
    p.m_dMin = v[0];
    p.m_dMax = v[1];
    p.m_dDefault = v[2];
    p.m_dStep = count > 3 ? v[3] : 0;
    const double steps = p.m_dStep > 0 ? (p.m_dMax - p.m_dMin) / p.m_dStep : -1;
    // Both ends count: 5 to 20 by 5 gives 15 / 5 + 1 = 4 values. A part step is dropped, so 1 to
    // 10 by 4 gives 3 values: 1, 5 and 9. Without a positive step, or from 1e9 steps up, the
    // parameter counts as one fixed value, and the cast stays within int32_t.
    p.m_nStepCount = steps >= 0 && steps < 1e9 ? static_cast<int32_t>(steps) + 1 : 1;
    p.m_dValue = p.m_dDefault;
    if (p.m_dMin > p.m_dMax) return bad(name, fmt::format("参数'{}'的最小值大于最大值", spelled));
    if (p.m_dDefault < p.m_dMin || p.m_dDefault > p.m_dMax)
      return bad(name, fmt::format("参数'{}'的缺省值超出范围", spelled));
    params.push_back(std::move(p));
  }
  m_arrParam = std::move(params);
  message.clear();
  start = end = 0;
  return 0;
}

// Reads axis values separated by ';'. As in Str2Param, the list is emptied first and set only when
// the whole text is good.
int CQRIndBase::Str2Axe(const std::string& text, std::string& message, int& start, int& end) {
  m_arrAxe.clear();
  std::vector<double> axes;
  std::size_t i = 0;
  while (i < text.size()) {
    // Without a further ';' find gives npos, and min turns that into the end of the text.
    const std::size_t j = std::min(text.find(';', i), text.size());
    std::size_t a = i, b = j;
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    // Blank items are skipped, so "20;;80;" gives 20 and 80.
    if (a < b) {
      const std::string item = text.substr(a, b - a);
      char* stop = nullptr;
      const double v = std::strtod(item.c_str(), &stop);
      // strtod has to use up the whole item, so "80x" is refused. A 65th value ends with the same
      // message.
      if (stop == nullptr || *stop != '\0' || axes.size() >= 64) {
        message = "坐标线应为以';'分隔的数字";
        start = calc::CharOffset(text, static_cast<int>(a));
        end = calc::CharOffset(text, static_cast<int>(b));
        return calc::kErrParam;
      }
      axes.push_back(v);
    }
    i = j + 1;
  }
  m_arrAxe = std::move(axes);
  message.clear();
  start = end = 0;
  return 0;
}

// Writes the form Str2Param reads, such as "N(1, 100, 12, 1);" for each parameter. The default is
// written and the current value is not, so a changed value does not survive the round trip.
std::string CQRIndBase::Param2Str() const {
  std::string text;
  for (const CQRParam& p : m_arrParam) {
    text += fmt::format("{}({}, {}, {}", p.m_strName, NumberText(p.m_dMin), NumberText(p.m_dMax), NumberText(p.m_dDefault));
    // A step of 0 is what Str2Param stores when none is given, so it is left out again.
    if (p.m_dStep != 0) text += fmt::format(", {}", NumberText(p.m_dStep));
    text += ");\r\n";
  }
  return text;
}

// Running text with a "PARAM#n" token where the parameter dialogs place each value's edit box:
// the parameter explanation when it places them itself, else one line per parameter.
std::string CQRIndBase::GetParamDescribe() const {
  // The upper-cased copy serves only the search, so "param#1" is found too; the help text itself
  // is returned unchanged.
  std::string upper = m_strParamHelp;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper.find("PARAM#") != std::string::npos) return m_strParamHelp;
  std::string text;
  for (std::size_t i = 0; i < m_arrParam.size(); ++i) {
    const CQRParam& p = m_arrParam[i];
    // The token numbers start at 1: a first parameter N from 1 to 100 gives "N: PARAM#1 (1-100)".
    text += fmt::format("{}: PARAM#{} ({}-{})\r\n", p.m_strName, i + 1, NumberText(p.m_dMin), NumberText(p.m_dMax));
  }
  return text;
}

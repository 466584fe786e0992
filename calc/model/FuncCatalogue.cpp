/*
 * Reads the function catalogue from its text form into CFunc entries and writes entries to a
 * buffer behind a 16-bit count. ParseFuncCatalogue handles one line at a time, checks its type
 * against kFuncTypes and stops at the first bad line, leaving the entries read so far in out.
 */
#include "calc/model/FuncCatalogue.h"

#include <algorithm>

#include <fmt/format.h>

#include "calc/model/StreamIO.h"
#include "core/streams/Buffer.h"

namespace calc {

const std::vector<std::string> kFuncTypes = {
    "所有函数", "行情函数", "时间函数", "引用函数", "逻辑函数", "算术函数", "数学函数",
    "统计函数", "指标函数", "大盘函数", "常数函数", "绘图函数", "财务函数", "深度分析",
};

namespace {

// Turns a backslash followed by n into CR LF. Other backslashes stay as they are, and there is no
// escape for the backslash itself.
std::string Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += "\r\n";
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

bool ParseFuncCatalogue(std::string_view text, std::vector<CFunc>& out, std::string& error) {
  out.clear();
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // text.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    // Splits at the first three bars only, so the description may contain '|': in "F|T|I|a|b" it
    // is "a|b".
    for (int k = 0; k < 3; ++k) {
      const std::size_t bar = line.find('|', from);
      if (bar == std::string_view::npos) break;
      fields.push_back(line.substr(from, bar - from));
      from = bar + 1;
    }
    fields.push_back(line.substr(from));
    if (fields.size() != 4 || fields[0].empty()) {
      error = fmt::format("第{}行应为: 名称|类型|插入文字|说明", number);
      return false;
    }
    // The search starts at the second type, so an entry that names the first is refused as
    // unknown.
    if (std::find(kFuncTypes.begin() + 1, kFuncTypes.end(), fields[1]) == kFuncTypes.end()) {
      error = fmt::format("第{}行的函数类型'{}'未知", number, fields[1]);
      return false;
    }
    CFunc f;
    f.m_strName = std::string(fields[0]);
    f.m_strType = std::string(fields[1]);
    f.m_strInsert = std::string(fields[2]);
    f.m_strDescribe = Unescape(fields[3]);
    out.push_back(std::move(f));
  }
  // The stored count is an int16_t, whose largest value is 32767.
  if (out.size() > 32767) {
    error = "函数太多";
    return false;
  }
  return true;
}

void WriteFuncCatalogue(const std::vector<CFunc>& entries, CBuffer& buffer) {
  WriteI16(buffer, static_cast<int16_t>(entries.size()));
  for (const CFunc& f : entries) f.Write(buffer);
}

}  // namespace calc

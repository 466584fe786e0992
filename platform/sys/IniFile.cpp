/*
 * Holds INI text as a list of sections, each a list of lines, so that Parse, some edits and
 * Serialize give back comments and blank lines where they stood. Parse sorts each line into
 * header, key=value or raw text; an empty key marks a raw line, and the other methods rely on that
 * mark. Lookups scan in file order and the first match wins. ParseProfileInt turns a value from
 * Get into a number.
 */
#include "platform/sys/IniFile.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/AsciiCase.h"

namespace {

std::string_view TrimBlanks(std::string_view s) {
  const char* blanks = " \t\r\n";
  auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

std::string_view Unquote(std::string_view v) {
  // The quotes must match and there must be two of them: "a' and a lone " stay as they are, and of
  // ""x"" one pair goes, leaving "x".
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

void CIniFile::Parse(std::string_view text) {
  m_sections.clear();
  // The nameless first section takes the lines before any header and makes m_sections.back() valid
  // from the start.
  m_sections.push_back(Section{});
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    std::string_view raw = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // Text that ends in a newline leaves pos at the end, so no extra empty line is made.
    pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = TrimBlanks(raw);
    // Whatever follows the closing bracket is dropped. A line with no closing bracket goes on
    // below and may still count as key=value.
    if (line.size() >= 2 && line.front() == '[') {
      auto close = line.find(']');
      if (close != std::string_view::npos) {
        m_sections.push_back(Section{std::string(TrimBlanks(line.substr(1, close - 1))), {}});
        continue;
      }
    }
    auto eq = line.find('=');
    // The line is trimmed, so an '=' past position 0 means the key has at least one visible
    // character. A line such as "=x" is kept raw, since an empty key would mark it as raw anyway.
    if (line.empty() || line.front() == ';' || line.front() == '#' || eq == std::string_view::npos || eq == 0) {
      m_sections.back().lines.push_back(Line{{}, {}, std::string(raw)});
      continue;
    }
    // The first '=' splits the line: "a = b=c" gives key a and value b=c. Quotes stay in the
    // value, so Serialize writes them back; Get strips them.
    m_sections.back().lines.push_back(
        Line{std::string(TrimBlanks(line.substr(0, eq))), std::string(TrimBlanks(line.substr(eq + 1))), {}});
  }
}

std::string CIniFile::Serialize() const {
  std::string out;
  for (const auto& s : m_sections) {
    if (!s.name.empty()) out += "[" + s.name + "]\r\n";
    for (const auto& l : s.lines) out += (l.key.empty() ? l.raw : l.key + "=" + l.value) + "\r\n";
  }
  return out;
}

CIniFile::Section* CIniFile::FindSection(std::string_view name) {
  // The nameless section is never found, not even by an empty name, so its lines can be neither
  // read nor changed by key.
  for (auto& s : m_sections)
    if (!s.name.empty() && EqualNoCase(s.name, name)) return &s;
  return nullptr;
}

const CIniFile::Section* CIniFile::FindSection(std::string_view name) const {
  return const_cast<CIniFile*>(this)->FindSection(name);
}

std::optional<std::string> CIniFile::Get(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (s == nullptr) return std::nullopt;
  for (const auto& l : s->lines)
    if (!l.key.empty() && EqualNoCase(l.key, key)) return std::string(Unquote(l.value));
  return std::nullopt;
}

void CIniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = FindSection(section);
  if (s == nullptr) {
    m_sections.push_back(Section{std::string(section), {}});
    // The pointer is taken after push_back, which may move the sections.
    s = &m_sections.back();
  }
  for (auto& l : s->lines) {
    if (!l.key.empty() && EqualNoCase(l.key, key)) {
      l.value = value;
      return;
    }
  }
  // New keys go after the section's last key, before trailing blank lines.
  auto at = s->lines.end();
  while (at != s->lines.begin() && std::prev(at)->key.empty() && TrimBlanks(std::prev(at)->raw).empty()) --at;
  s->lines.insert(at, Line{std::string(key), std::string(value), {}});
}

void CIniFile::RemoveKey(std::string_view section, std::string_view key) {
  // Removes repeats of the key too, but only in the first section of that name, whereas
  // RemoveSection drops all sections so named.
  if (Section* s = FindSection(section))
    std::erase_if(s->lines, [&](const Line& l) { return !l.key.empty() && EqualNoCase(l.key, key); });
}

void CIniFile::RemoveSection(std::string_view section) {
  std::erase_if(m_sections, [&](const Section& s) { return !s.name.empty() && EqualNoCase(s.name, section); });
}

std::vector<std::string> CIniFile::SectionNames() const {
  std::vector<std::string> out;
  for (const auto& s : m_sections)
    if (!s.name.empty()) out.push_back(s.name);
  return out;
}

std::vector<std::string> CIniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = FindSection(section))
    for (const auto& l : s->lines)
      if (!l.key.empty()) out.push_back(l.key);
  return out;
}

// Examples: " -12px" gives -12, "0x1F" gives 31, and "0x" alone gives nullopt because no digit
// follows the prefix.
std::optional<long long> ParseProfileInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  long long value = 0;
  bool any = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int d = (c >= '0' && c <= '9') ? c - '0'
            : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
    if (d < 0) break;
    any = true;
    // Below 2^56 one more hex digit stays under 2^60, so this cannot overflow; once the value is
    // larger, further digits are passed over.
    if (value < (1LL << 56)) value = value * base + d;
  }
  if (!any) return std::nullopt;
  return negative ? -value : value;
}

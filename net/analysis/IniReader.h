#pragma once

#include <algorithm>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/AsciiCase.h"

// The small INI reader of the cache server list: [sections] of name=value lines, names compared
// with ASCII letter case ignored, values kept exactly as written (blanks included). Lines without
// "=" are dropped.
struct IniNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
  }
};

class IniKey {
 public:
  explicit IniKey(std::string name) : m_name(std::move(name)) {}
  const std::string& Name() const { return m_name; }
  const std::string& Value() const { return m_value; }
  void SetValue(std::string value) { m_value = std::move(value); }

 private:
  std::string m_name;
  std::string m_value;
};

class IniSection {
 public:
  explicit IniSection(std::string name) : m_name(std::move(name)) {}
  const std::string& Name() const { return m_name; }
  // The key of that name (blanks and tabs around it trimmed), added empty when missing.
  IniKey& GetOrAddKey(std::string_view name);
  IniKey* FindKey(std::string_view name) const;
  std::size_t KeyCount() const { return m_keys.size(); }

 private:
  std::string m_name;
  std::map<std::string, std::unique_ptr<IniKey>, IniNameLess> m_keys;
};

class IniFile {
 public:
  // Reads the file; false, with nothing changed, when it cannot be opened. Without merge the
  // sections read before go first.
  bool Load(const std::string& path, bool merge);
  void Parse(std::istream& in, bool merge);
  // The value of the key in the section (both names trimmed of blanks and tabs); "" when either
  // is missing.
  std::string GetValue(std::string_view section, std::string_view key) const;
  IniSection& GetOrAddSection(std::string_view name);
  IniSection* FindSection(std::string_view name) const;
  void Clear() { m_sections.clear(); }

 private:
  std::map<std::string, std::unique_ptr<IniSection>, IniNameLess> m_sections;
};

// Blanks and tabs removed from both ends.
std::string_view TrimBlanks(std::string_view text);

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of an INI file: [sections] of key=value lines. Section and key names compare with
// letter case ignored; comments and blank lines are kept in place when the file is written back.
class CIniFile {
 public:
  void Parse(std::string_view text);
  std::string Serialize() const;

  // The value with surrounding blanks and one pair of enclosing quotes removed.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveKey(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

 private:
  struct Line {
    std::string key;  // empty for a comment or blank line, kept as raw
    std::string value;
    std::string raw;
  };
  struct Section {
    std::string name;  // empty for lines before the first section
    std::vector<Line> lines;
  };
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;

  std::vector<Section> m_sections;
};

// Reads an integer the way settings files hold it: leading blanks, an optional sign, decimal
// digits or 0x and hex digits, anything after them ignored; nullopt when no digit comes first.
std::optional<long long> ParseProfileInt(std::string_view text);

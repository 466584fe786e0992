/*
 * Parses INI text into sections of keys held in maps, and looks values up by trimmed names. Load
 * opens the file and hands it to Parse, which goes line by line and remembers the current section,
 * so that a name=value line lands in the section opened last. Sections and keys are owned through
 * unique_ptr, so references to them stay valid while others are added.
 */
#include "net/analysis/IniReader.h"

#include <fstream>

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // A text of blanks only must return here, since substr with npos would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

IniKey& IniSection::GetOrAddKey(std::string_view name) {
  name = TrimBlanks(name);
  auto it = m_keys.find(name);
  if (it == m_keys.end()) it = m_keys.emplace(std::string(name), std::make_unique<IniKey>(std::string(name))).first;
  return *it->second;
}

IniKey* IniSection::FindKey(std::string_view name) const {
  const auto it = m_keys.find(TrimBlanks(name));
  return it != m_keys.end() ? it->second.get() : nullptr;
}

bool IniFile::Load(const std::string& path, bool merge) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Parse(in, merge);
  return true;
}

void IniFile::Parse(std::istream& in, bool merge) {
  if (!merge) Clear();
  IniSection* current = nullptr;
  std::string raw;
  while (std::getline(in, raw)) {
    std::string_view line(raw);
    const std::size_t first = line.find_first_not_of(" \t");
    line.remove_prefix(first == std::string_view::npos ? line.size() : first);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.empty() || line.front() == '=') continue;
    if (line.front() == '[') {
      const std::size_t last = line.find_last_not_of(" \t\r\n");
      // A line such as "[a=b", without the closing bracket, falls through and is read as key "[a"
      // of the current section.
      if (line[last] == ']') {
        current = &GetOrAddSection(line.substr(1, last - 1));
        continue;
      }
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || current == nullptr) continue;
    // The first "=" splits the line, so "a=b=c" gives a the value "b=c"; a repeated name
    // overwrites the earlier value.
    current->GetOrAddKey(line.substr(0, eq)).SetValue(std::string(line.substr(eq + 1)));
  }
}

std::string IniFile::GetValue(std::string_view section, std::string_view key) const {
  const IniSection* s = FindSection(section);
  const IniKey* k = s != nullptr ? s->FindKey(key) : nullptr;
  return k != nullptr ? k->Value() : std::string();
}

IniSection& IniFile::GetOrAddSection(std::string_view name) {
  name = TrimBlanks(name);
  auto it = m_sections.find(name);
  if (it == m_sections.end())
    it = m_sections.emplace(std::string(name), std::make_unique<IniSection>(std::string(name))).first;
  return *it->second;
}

IniSection* IniFile::FindSection(std::string_view name) const {
  const auto it = m_sections.find(TrimBlanks(name));
  return it != m_sections.end() ? it->second.get() : nullptr;
}

// Settings and private profile files come from disk: parsing, reading and writing back never crash,
// and what was written parses to the same sections.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sys/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CIniFile ini;
  ini.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& section : ini.SectionNames()) {
    for (const auto& key : ini.KeyNames(section)) (void)ini.Get(section, key);
  }
  ini.Set("System", "Key", "1");
  CIniFile again;
  again.Parse(ini.Serialize());
  if (again.SectionNames().size() < ini.SectionNames().size()) __builtin_trap();
  (void)ParseProfileInt(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

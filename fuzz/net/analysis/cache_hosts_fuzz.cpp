// Any bytes as qshost.ini: the INI reader and the servers it names.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "net/analysis/CacheHosts.h"
#include "net/analysis/IniReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  IniFile ini;
  ini.Parse(in, false);
  const std::vector<std::string> servers = CacheHostsOf(ini);
  if (servers.size() > size) __builtin_trap();
  for (const std::string& server : servers)
    if (server.find(':') == std::string::npos) __builtin_trap();
  return 0;
}

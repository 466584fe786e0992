/*
 * Turns the server list of an INI file into "host:port" texts.
 */
#include "net/analysis/CacheHosts.h"

#include <cstdlib>

#include "net/analysis/IniReader.h"

std::vector<std::string> CacheHostsOf(const IniFile& ini) {
  const int count = std::atoi(ini.GetValue("Host", "QSCount").c_str());
  // Past as many servers as the section has keys there is nothing that could name them.
  const IniSection* section = ini.FindSection("Host");
  // The count includes QSCount itself, so it only bounds the loop.
  const int named = section != nullptr ? static_cast<int>(section->KeyCount()) : 0;
  std::vector<std::string> servers;
  for (int i = 1; i <= count && i <= named; ++i) {
    const std::string n = std::to_string(i);
    const int port = std::atoi(ini.GetValue("Host", "QSPort" + n).c_str());
    servers.push_back(ini.GetValue("Host", "QSIP" + n) + ":" + std::to_string(port));
  }
  return servers;
}

std::vector<std::string> LoadCacheHosts(const std::string& hostFile) {
  IniFile ini;
  // The result can be ignored: a file that cannot be opened leaves ini empty, and so yields no
  // servers.
  ini.Load(hostFile, false);
  return CacheHostsOf(ini);
}

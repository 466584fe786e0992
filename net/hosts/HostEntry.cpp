/*
 * Builds a host's display line: port 16802 is appended as ":16802", while 16801 is left out.
 */
#include "net/hosts/HostEntry.h"

#include <fmt/format.h>

std::string HostLineText(const CHostEntry& entry) {
  const std::string port = entry.port == kDefaultHostPort ? std::string() : fmt::format(":{}", entry.port);
  if (entry.name.empty()) return entry.address + port;
  return entry.name + " " + entry.address + port;
}

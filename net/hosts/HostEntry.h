#pragma once

#include <cstdint>
#include <string>

// The port a quote host listens on unless its entry says otherwise.
inline constexpr std::uint16_t kDefaultHostPort = 16801;

// One listed quote host (load balancer).
struct CHostEntry {
  std::string name;
  std::string address;  // a dotted IPv4 address or a host name; the key of the list
  std::uint16_t port = kDefaultHostPort;
  std::int32_t protocol = 1;  // 0 plain TCP, otherwise packets in HTTP POST requests
  std::uint8_t system = 0;    // 1 from the system host file, 0 added by the user

  bool operator==(const CHostEntry&) const = default;
};

// The line of a host in a drop-down or list: the address (after the name and a blank when there
// is one), and ":port" unless the port is 16801.
std::string HostLineText(const CHostEntry& entry);

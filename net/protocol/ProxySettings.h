#pragma once

#include <cstdint>
#include <string>

// Proxy kinds of a connection attempt.
enum ProxyKind : int {
  kProxySocks4 = 100,
  kProxySocks4a = 101,
  kProxySocks5 = 102,
  kProxySocks5User = 103,
  kProxyHttp = 104,
  kProxyHttpUser = 105,
};

// Proxy types as the settings store them ("L2ProxyType").
enum ProxyType : int { kProxyTypeHttp = 0, kProxyTypeSocks5 = 1, kProxyTypeSocks4 = 2, kProxyTypeSocks4a = 3 };

// The process-wide proxy settings (profile section "Socket"), shared by the data socket and the
// worker-thread connections.
struct CProxySettings {
  bool useProxy = false;     // "UseProxy"
  std::string address;       // "ProxyAddress"
  std::uint16_t port = 1080; // "ProxyPort"
  std::string name;          // "ProxyName": non-empty selects the authenticating variant
  std::string password;      // "ProxyPassword"
  int type = kProxyTypeHttp; // "L2ProxyType"

  int Kind() const;
};

// Read and written on the user-interface thread.
CProxySettings& ProxySettings();
// A copy for a worker thread's connection, taken under the lock that ReadProxySettings writes
// under.
CProxySettings CopyProxySettings();

// Reads the proxy settings from profile section "Socket" into ProxySettings(); called before
// every connection attempt.
void ReadProxySettings();

// The stored form of "ProxyPassword": the password protected for the current user, as Base64
// text. Reading gives back the password; a value that does not unprotect is a password stored in
// clear by an older version and is taken as it stands.
std::string StoreProxyPassword(const std::string& password);
std::string ReadStoredProxyPassword(const std::string& stored);

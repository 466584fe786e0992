#include "net/protocol/ServerKey.h"

#include <cctype>

#include "platform/sys/Profile.h"

namespace {

// The public modulus that pairs with the quote server's private key; empty until the deployment
// names its server.
constexpr char kDefaultServerKeyHex[] = "";

}  // namespace

CServerPublicKey& ServerPublicKey() {
  static CServerPublicKey key;
  return key;
}

bool SetServerPublicKeyHex(std::string_view modulusHex) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (const char c : modulusHex) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0 || bytes.size() < 16) return false;
  ServerPublicKey().modulus = std::move(bytes);
  return true;
}

bool ReadServerPublicKey() {
  return SetServerPublicKeyHex(GetProfileString("Socket", "ServerKey", kDefaultServerKeyHex));
}

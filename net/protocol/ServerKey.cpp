/*
 * Holds the process's one server key and fills it from hexadecimal text. ReadServerPublicKey
 * passes the profile value to SetServerPublicKeyHex, which decodes into a local buffer and touches
 * the shared key only once every check has passed.
 */
#include "net/protocol/ServerKey.h"

#include <cctype>

#include "platform/sys/Profile.h"

namespace {

// The public modulus that pairs with the quote server's private key (the local quote server's
// key under tools/quotesim/keys).
constexpr char kDefaultServerKeyHex[] =
    "995F2CF859A38A5BFADAEC45A10D1FAEEF476DF343E7D30FD8DF07219BC09C89"
    "4EC14B9AC6B073324B2E409BF98A1BFC836332D288CBFC979E343D9299B96492"
    "0B455ABA0C8626AD0E92D9EE99E7117CF089F5D3C6FC3465C8A0C0BC54230914"
    "63CF55517C0833E5505226680BC017319A9FE835F926E14188C6A8591085EC5F";

}  // namespace

CServerPublicKey& ServerPublicKey() {
  static CServerPublicKey key;
  return key;
}

bool SetServerPublicKeyHex(std::string_view modulusHex) {
  std::vector<std::uint8_t> bytes;
  // The first digit of a pair waits here, -1 meaning none: '9' then '5' gives 9 * 16 + 5 = 149. A
  // digit still waiting at the end means an odd count.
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
  // A signed big-endian encoding puts a zero byte before a modulus whose top bit is set, making
  // 129 bytes.
  if (bytes.size() == 129 && bytes.front() == 0) bytes.erase(bytes.begin());
  if (high >= 0 || bytes.size() != 128 || bytes.front() == 0) return false;
  ServerPublicKey().modulus = std::move(bytes);
  return true;
}

bool ReadServerPublicKey() {
  return SetServerPublicKeyHex(GetProfileString("Socket", "ServerKey", kDefaultServerKeyHex));
}

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The quote server's RSA public key, as every packet codec loads it when it is built. The value is
// a setting of the application (profile "Socket", "ServerKey": the modulus as hexadecimal text);
// the program itself holds no key.
struct CServerPublicKey {
  std::vector<std::uint8_t> modulus;                   // big-endian
  std::vector<std::uint8_t> exponent{0x00, 0x01, 0x00, 0x01};  // 65,537
};

CServerPublicKey& ServerPublicKey();

// Loads the key from the setting ("Socket", "ServerKey"), whose default is the public key that
// pairs with the quote server's; false (key unchanged) when the value is not a modulus.
bool ReadServerPublicKey();

// Takes the modulus from hexadecimal text (white space ignored); false, and the key unchanged,
// for text that is not an even number of hexadecimal digits or holds fewer than 16 bytes.
bool SetServerPublicKeyHex(std::string_view modulusHex);

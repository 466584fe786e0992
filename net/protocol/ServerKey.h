#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The quote server's RSA public key, as every packet codec loads it when its connection starts. The value is
// a setting of the application (profile "Socket", "ServerKey": the modulus as hexadecimal text);
// the program itself holds no key.
struct CServerPublicKey {
  std::vector<std::uint8_t> modulus;                   // big-endian
  std::vector<std::uint8_t> exponent{0x00, 0x01, 0x00, 0x01};  // 65,537
};

CServerPublicKey& ServerPublicKey();

// Loads the key from the setting ("Socket", "ServerKey"), whose default is the public key that
// pairs with the quote server's; false (key unchanged) when the value is not a 1,024-bit modulus.
bool ReadServerPublicKey();

// Takes the modulus from hexadecimal text (white space and one leading zero byte ignored); false,
// and the key unchanged, for text that is not an even number of hexadecimal digits or not a
// 1,024-bit number (128 bytes whose first is not zero).
bool SetServerPublicKeyHex(std::string_view modulusHex);

// What the user is told when the key setting was refused.
inline constexpr const char* kServerKeyRefusedText =
    "服务器公钥设置(Socket/ServerKey)不是1024位的模数，已拒绝使用，无法与行情服务器加密通信。";

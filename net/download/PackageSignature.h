#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A downloaded package ends in its publisher's signature: the installer's bytes, then the
// signature over their SHA-256 digest, its u16 length and the tag "QSG1".
inline constexpr char kPackageSignatureTag[4] = {'Q', 'S', 'G', '1'};

// The publisher's public key: profile System UpdateSignKey, Base64 of the DER key (no default).
std::string GetPackagePublisherKey();

// True when the package carries a signature that the key (Base64 DER, P-256 or RSA) verifies.
bool VerifyPackageSignature(const std::uint8_t* data, std::size_t size, const std::string& keyBase64);

// The installer's length inside a package with a signature block (0 without one).
std::size_t PackagePayloadSize(const std::uint8_t* data, std::size_t size);

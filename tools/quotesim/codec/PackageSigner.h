#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The publisher side of the package signature, for the test packages: the installer's bytes
// followed by the signature block the terminal checks.
// The key is a PEM private key file; empty on failure.
std::vector<std::uint8_t> SignPackage(const std::vector<std::uint8_t>& payload, const std::string& keyFile);

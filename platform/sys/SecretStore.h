#pragma once

#include <optional>
#include <string>
#include <string_view>

// Protects small secrets (a stored password) for the current user: AES-256-GCM under a key kept
// in <configuration folder>/secret.key, readable by the user only and made on first use. A blob
// that was changed, or made under another key, does not unprotect.

std::optional<std::string> ProtectData(std::string_view plain);
std::optional<std::string> UnprotectData(std::string_view blob);

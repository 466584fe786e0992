#pragma once

#include <string>

// Formula and formula-file passwords are kept as digests in the string field where they always
// were. A new digest is the tagged text "PBKDF2-SHA256$<iterations>$<salt hex>$<key hex>" with a
// random salt; a digest of 32 hexadecimal digits is the older bare MD5 of the password, still
// accepted until its holder is saved with a new one. An empty digest means no password.

// A new digest of the password (tagged form, fresh salt).
std::string MakePasswordDigest(const std::string& password);
// Whether the password gives the digest, in either form; comparisons take the same time
// wherever the texts differ. False for an empty or malformed digest.
bool CheckPasswordDigest(const std::string& password, const std::string& digest);
// Whether the digest is of the older bare-MD5 form.
bool IsLegacyPasswordDigest(const std::string& digest);
// After a password was checked against digest: the digest to keep, a new one in place of an
// older form, otherwise digest itself.
std::string RenewPasswordDigest(const std::string& password, const std::string& digest);

#pragma once

#include <string>

// Preparing web parameters: form encoding, digests and the stored code page.

// Blank → "+"; letters, digits and ! ' ( ) * - . ~ kept; every other byte as %xx in lower case.
std::string UrlEncode(const std::string& bytes);

// The MD5 digest of the text's bytes as the coder library writes it (32 lower-case digits).
std::string MD5Hex(const std::string& text);

// UTF-8 to the program's stored code page (GBK); characters without a GBK form become '?'.
std::string Utf8ToAnsiString(const std::string& utf8);

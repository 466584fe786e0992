#pragma once

#include <string>
#include <string_view>

// Text in the named character set (as a charset parameter names it) → UTF-8; an empty or unknown
// name takes the bytes as UTF-8.
std::string CharsetToUtf8(std::string_view bytes, std::string_view charset);

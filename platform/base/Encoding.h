#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text inside the program is UTF-8; files and wire fields hold GBK (GB18030) bytes.

// UTF-8 → GBK bytes. Characters GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// GBK bytes → UTF-8. Invalid or truncated sequences become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// The text as sound UTF-8: each ill-formed sequence (its longest valid beginning) becomes U+FFFD.
std::string RepairUtf8(std::string_view text);

// Byte count of the GBK form of a UTF-8 text.
std::size_t GbkLength(std::string_view utf8);

// True when the byte is the lead byte of a GBK double-byte character.
constexpr bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

#pragma once

#include <cstdint>
#include <string>

// Short names of generated securities, made of common characters whose pinyin initial the
// keyboard search finds (no character with two readings of different initials). Each name
// comes with its abbreviation.
struct SimName {
  std::string text;    // UTF-8
  std::string pinyin;  // initials, digits and capitals as the keyboard search builds them
};

// The n-th distinct company stem of two characters (n below SimStemCount()).
SimName SimStem(std::uint32_t n);
std::uint32_t SimStemCount();
// The n-th business word of two characters.
SimName SimBusiness(std::uint32_t n);
std::uint32_t SimBusinessCount();

// A text of ASCII characters and its abbreviation (the letters upper-cased, other signs dropped).
SimName SimAscii(const std::string& text);

SimName operator+(const SimName& a, const SimName& b);
// The first character of a name of Chinese characters.
SimName SimFirstChar(const SimName& name);

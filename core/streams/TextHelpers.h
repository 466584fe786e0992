#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Number texts, fixed-width record fields and line wrapping. Texts are UTF-8; fixed fields and
// widths are GBK bytes, and a double-byte character is never split.

// "%ld" of the rounded value when it is whole, "%.1f" when one decimal suffices, else "%.2f".
std::string NumberText(double value);
// value / divisor (a power of ten) with as many decimals as needed: (12340, 1000) → "12.34";
// empty for divisor 0.
std::string FormatScaledInt64(int64_t value, int64_t divisor);
// Sign "-" or empty; the magnitude with one decimal in plain, 万 or 亿 units (modes 0 and 1) or
// as a percentage (other modes).
void FormatAmount(double value, std::string& sign, std::string& text, int mode);
// "," between groups of three integer digits: "-1234567.89" → "-1,234,567.89".
std::string AddThousandsSeparators(std::string_view number);
// The text preceded by blanks up to width display columns (GBK bytes); longer texts unchanged.
std::string PadLeft(std::string_view text, int width);

// A blank-padded GBK field as text: cut at a zero byte, trailing blanks dropped, a lead byte
// without its trail byte dropped.
std::string FixedToString(const char* field, int width);
void AssignFixedString(std::string& text, const char* field, int width);
// The text's GBK bytes into the field, cut before a character that does not fit whole, the rest
// blank-filled; no terminating zero. Returns width.
int StringToFixed(char* field, std::string_view text, int width);

// Plain-file strings: a signed 16-bit GBK byte count and, when it is positive, the bytes. A text
// of more than 32,767 bytes is cut before the character that would not fit.
void WriteFileString(std::ostream& file, std::string_view text);
// An empty text for a count of 0 or below; a file that ends early gives the bytes it holds.
std::string ReadFileString(std::istream& file);

// Appends the text to lines[0], lines[1], … (missing lines are added empty), ending a line after
// width + 1 GBK bytes; a double-byte character that would begin in the last column moves to the
// next line. With breakAtNewline, CR and LF end a line and are dropped. Stops when the line
// index reaches lineLimit (no limit when it is 0 or below).
void WrapText(std::string_view text, std::vector<std::string>& lines, int width, int lineLimit,
              bool breakAtNewline);

// The marker texts that cut advertisement blocks out of news texts, in pairs (start, end), filled
// once at start-up from the information menu file. While it is empty the wrapper uses its own.
std::vector<std::string>& InfoTextFilters();

// A news text as display lines: each marker pair once, in order, removes the text from the first
// start marker up to the next end marker (the end marker stays), or cuts the text off at the start
// marker when the end marker is empty or does not follow; then CR/LF runs as one break, TAB as
// four blanks, lines wrapped after more than width GBK bytes.
void CleanNewsText(std::vector<std::string>& lines, std::string_view raw, int width);
// The same over the text's GBK bytes, the lines in GBK: for a holder that wraps a long text
// again and again and converts only the lines it shows.
void CleanNewsTextGbk(std::vector<std::string>& lines, std::string gbk, int width);

// Length of the longest beginning of the GBK bytes that ends on a character boundary and fits in
// limit bytes.
std::size_t WholeCharacters(std::string_view gbk, std::size_t limit);
// The longest beginning of the text whose GBK form has at most maxBytes bytes, ending on a whole
// character.
std::string CutToGbkBytes(std::string_view text, std::size_t maxBytes);

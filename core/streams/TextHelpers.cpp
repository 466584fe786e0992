/*
 * Converts text between UTF-8 strings and the GBK bytes used in fixed fields, files and line
 * layout, and formats numbers for display. Widths and limits in the cutting and wrapping functions
 * count GBK bytes, so these convert to GBK first, cut where no two-byte character is split, and
 * convert back afterwards. WholeCharacters is the shared cutting rule. News cleaning also reads
 * the filter list behind InfoTextFilters, which is shared by the whole process.
 */
#include "core/streams/TextHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

#include "core/streams/BinaryUtil.h"
#include "platform/base/Encoding.h"

namespace {

bool IsGbkTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

}  // namespace

// Returns the longest prefix, in bytes, that fits limit without splitting a pair: two double-byte
// characters with a limit of 3 give 2.
std::size_t WholeCharacters(std::string_view gbk, std::size_t limit) {
  std::size_t n = 0;
  while (n < gbk.size()) {
    const std::size_t step = IsGbkLeadByte(static_cast<unsigned char>(gbk[n])) && n + 1 < gbk.size() ? 2 : 1;
    if (n + step > limit) break;
    n += step;
  }
  return n;
}

// Uses as few decimals as the value needs, up to two: 3 gives "3", 2.5 gives "2.5" and 2.25 gives
// "2.25".
std::string NumberText(double value) {
  const int64_t rounded = RoundToInt64(value);
  if (static_cast<double>(rounded) == value) return fmt::format("{}", rounded);
  const double tenfold = value * 10;
  if (std::round(tenfold) == tenfold) return fmt::format("{:.1f}", value);
  return fmt::format("{:.2f}", value);
}

// Writes value / divisor without trailing zeros, using integers alone. The decimals rely on the
// divisor being a power of ten.
std::string FormatScaledInt64(int64_t value, int64_t divisor) {
  if (divisor <= 0) return {};
  if (value == 0) return "0";
  const bool negative = value < 0;
  // Negating as unsigned also handles the smallest int64_t, whose magnitude does not fit the
  // signed type.
  const uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const uint64_t d = static_cast<uint64_t>(divisor);
  const std::string sign = negative ? "-" : "";
  if (v % d == 0) return fmt::format("{}{}", sign, v / d);
  int decimals = 1;
  uint64_t unit = d / 10;
  // Finds the smallest unit that divides v. For 10050 over 10000 it stops at unit 10 with 3
  // decimals; step is then 10, and 1005 % 1000 is padded to "005", giving "1.005".
  while (unit > 0 && v % unit != 0) {
    ++decimals;
    unit /= 10;
  }
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const uint64_t step = d / scale == 0 ? 1 : d / scale;
  return fmt::format("{}{}.{:0{}}", sign, v / d, (v / step) % scale, decimals);
}

// The sign is returned apart from the magnitude. In modes 0 and 1, 25000 gives "2.5万" and
// 123456789 gives "1.2亿"; other modes give a percentage.
void FormatAmount(double value, std::string& sign, std::string& text, int mode) {
  sign.assign(value < 0 ? 1 : 0, '-');
  const double m = std::fabs(value);
  if (mode != 0 && mode != 1) {
    text = fmt::format("{:.1f}%", m);
  } else if (m < 10000) {
    text = fmt::format("{:.1f}", m);
  } else if (m < 100000000) {
    text = fmt::format("{:.1f}万", m * 0.0001);
  } else {
    text = fmt::format("{:.1f}亿", m * 0.00000001);
  }
}

std::string AddThousandsSeparators(std::string_view number) {
  const std::size_t dot = number.find('.');
  const std::string_view integer = number.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : number.substr(dot);
  const std::size_t signs = !integer.empty() && (integer[0] == '+' || integer[0] == '-') ? 1 : 0;
  std::string out(integer.substr(0, signs));
  const std::string_view digits = integer.substr(signs);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: for "-1234567.5" that is before
    // the 2 and the 5, giving "-1,234,567.5".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out += fraction;
  return out;
}

// Pads by GbkLength, not by the UTF-8 size. Text that is already wide enough is returned whole,
// never cut.
std::string PadLeft(std::string_view text, int width) {
  const std::size_t length = GbkLength(text);
  if (width <= 0 || length >= static_cast<std::size_t>(width)) return std::string(text);
  return std::string(static_cast<std::size_t>(width) - length, ' ') + std::string(text);
}

std::string FixedToString(const char* field, int width) {
  if (field == nullptr || width <= 0) return {};
  std::size_t n = strnlen(field, static_cast<std::size_t>(width));
  while (n > 0 && field[n - 1] == ' ') --n;
  std::string gbk;
  gbk.reserve(n);
  // High bytes that form no valid pair are dropped. After a lead byte with a bad trail, only the
  // lead is lost and the next byte is judged afresh.
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(field[i]);
    if (b < 0x80) {
      gbk += static_cast<char>(b);
    } else if (IsGbkLeadByte(b) && i + 1 < n && IsGbkTrailByte(static_cast<unsigned char>(field[i + 1]))) {
      gbk += field[i];
      gbk += field[++i];
    }
  }
  return GbkToUtf8(gbk);
}

void AssignFixedString(std::string& text, const char* field, int width) { text = FixedToString(field, width); }

// Fills the field exactly, padding with spaces and adding no terminator. It returns width even
// when that is zero or negative and nothing is written.
int StringToFixed(char* field, std::string_view text, int width) {
  if (width <= 0) return width;
  const std::string gbk = Utf8ToGbk(text);
  const std::size_t n = WholeCharacters(gbk, static_cast<std::size_t>(width));
  std::memcpy(field, gbk.data(), n);
  std::memset(field + n, ' ', static_cast<std::size_t>(width) - n);
  return width;
}

void WriteFileString(std::ostream& file, std::string_view text) {
  const std::string gbk = Utf8ToGbk(text);
  // The reader takes the count as a signed 16-bit number, so 32767 is the most it can accept.
  const std::size_t n = WholeCharacters(gbk, 32767);
  const char count[2] = {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  file.write(count, 2);
  if (n > 0) file.write(gbk.data(), static_cast<std::streamsize>(n));
}

std::string ReadFileString(std::istream& file) {
  unsigned char count[2] = {};
  if (!file.read(reinterpret_cast<char*>(count), 2)) return {};
  const auto n = static_cast<int16_t>(count[0] | (count[1] << 8));
  if (n <= 0) return {};
  std::string gbk(static_cast<std::size_t>(n), '\0');
  file.read(gbk.data(), n);
  // If the stream ends early, the bytes that did arrive are kept.
  gbk.resize(static_cast<std::size_t>(file.gcount()));
  return GbkToUtf8(gbk);
}

// Appends to whatever lines[0] already holds. A lineLimit of zero or less means no limit.
void WrapText(std::string_view text, std::vector<std::string>& lines, int width, int lineLimit,
              bool breakAtNewline) {
  const std::string gbk = Utf8ToGbk(text);
  std::size_t j = 0;
  int column = 0;
  std::string pending;  // GBK bytes for lines[j]
  if (lines.size() <= j) lines.emplace_back();
  auto flush = [&] {
    lines[j] += GbkToUtf8(pending);
    pending.clear();
  };
  // Ends line j; false when the line limit is reached.
  auto endLine = [&] {
    flush();
    ++j;
    column = 0;
    // The next line is added before the limit is tested, so reaching the limit leaves at least
    // lineLimit + 1 entries.
    if (lines.size() <= j) lines.emplace_back();
    return lineLimit <= 0 || j != static_cast<std::size_t>(lineLimit);
  };
  // Called after a byte is appended, so a line holds width + 1 single bytes: with width 4,
  // "abcdefgh" becomes "abcde" and "fgh".
  auto step = [&] {
    if (column < width) {
      ++column;
      return true;
    }
    return endLine();
  };
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const auto b = static_cast<unsigned char>(gbk[i]);
    if (IsGbkLeadByte(b) && i + 1 < gbk.size()) {
      // The line ends before the pair here; otherwise step would break it between the two bytes
      // and each half would be converted alone.
      if (column == width) {
        if (!endLine()) return;
        pending += gbk[i];  // a moved lead byte takes no column of its own
      } else {
        pending += gbk[i];
        if (!step()) return;
      }
      pending += gbk[++i];
      if (!step()) return;
      continue;
    }
    // Each of the two characters ends a line, so a CR LF pair leaves an empty line between.
    if (breakAtNewline && (b == '\r' || b == '\n')) {
      if (!endLine()) return;
      continue;
    }
    pending += gbk[i];
    if (!step()) return;
  }
  flush();
}

// One list for the whole process, returned by reference for callers to fill. Entries are read in
// pairs of start and end marker; while the list is empty, built-in markers apply.
std::vector<std::string>& InfoTextFilters() {
  static std::vector<std::string> filters;
  return filters;
}

std::string CutToGbkBytes(std::string_view text, std::size_t maxBytes) {
  // Pure ASCII has the same length in both encodings, so short text of that kind skips the
  // conversion.
  if (text.size() <= maxBytes && std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
    return std::string(text);
  const std::string gbk = Utf8ToGbk(text);
  if (gbk.size() <= maxBytes) return std::string(text);
  return GbkToUtf8(std::string_view(gbk).substr(0, WholeCharacters(gbk, maxBytes)));
}

// Lines are converted back only after splitting, since width counts GBK bytes.
void CleanNewsText(std::vector<std::string>& lines, std::string_view raw, int width) {
  CleanNewsTextGbk(lines, Utf8ToGbk(raw), width);
  for (std::string& line : lines) line = GbkToUtf8(line);
}

void CleanNewsTextGbk(std::vector<std::string>& lines, std::string gbk, int width) {
  lines.clear();
  static const std::vector<std::string> kOwnMarkers = {
      "********** 手机短信服务 **********", "──────────", "手机短信包月订制服务", "──────────",
      "欢迎订阅手机短信研究报告服务，订阅方法：", ""};
  const std::vector<std::string>& markers = InfoTextFilters().empty() ? kOwnMarkers : InfoTextFilters();
  for (std::size_t i = 0; i < markers.size(); i += 2) {
    // An empty start marker marks nothing: it would otherwise cut the whole text.
    if (markers[i].empty()) continue;
    const std::string start = Utf8ToGbk(markers[i]);
    const std::string end = i + 1 < markers.size() ? Utf8ToGbk(markers[i + 1]) : std::string();
    const std::size_t at = gbk.find(start);
    if (at == std::string::npos) continue;
    // The cut runs from the start marker up to the end marker, which itself stays. With an empty
    // or absent end marker, the rest of the text goes.
    const std::size_t stop = end.empty() ? std::string::npos : gbk.find(end, at + start.size());
    if (stop == std::string::npos) {
      gbk.resize(at);
    } else {
      gbk.erase(at, stop - at);
    }
  }
  std::string line;
  bool inBreak = false;
  bool trail = false;
  for (const char ch : gbk) {
    const auto b = static_cast<unsigned char>(ch);
    // While trail is set, the byte is the second half of a character and must not be read as a
    // break. A run of breaks ends one line, and blank lines are dropped.
    if (!trail && (b == '\r' || b == '\n')) {
      if (!inBreak && !line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      inBreak = true;
      continue;
    }
    inBreak = false;
    if (b == 0) continue;
    // The line is cut once it is longer than width, so it can hold width + 1 single bytes, or more
    // when a pair or a tab comes last.
    if (!trail && line.size() > static_cast<std::size_t>(width)) {
      lines.push_back(line);
      line.clear();
    }
    if (trail) {
      line += ch;
      trail = false;
    } else if (b == '\t') {
      line += "    ";
    } else {
      line += ch;
      trail = IsGbkLeadByte(b);
    }
  }
  // The last line is added even when empty, so the result has at least one entry.
  lines.push_back(line);
}

#include "core/streams/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kSkip = 254;
constexpr uint8_t kBad = 255;

constexpr std::array<uint8_t, 256> kDecodeTable = [] {
  std::array<uint8_t, 256> table{};
  table.fill(kBad);
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
  for (uint8_t c : {'\t', '\n', '\r', ' '}) table[c] = kSkip;
  return table;
}();

template <typename Out>
void Encode(std::span<const uint8_t> in, Out& out, bool lineBreaks) {
  out.clear();
  out.reserve((in.size() + 2) / 3 * 4 + (lineBreaks ? in.size() / 27 + 2 : 0));
  std::size_t column = 0;
  auto put = [&](char c) {
    out.push_back(static_cast<typename Out::value_type>(c));
    if (lineBreaks && ++column == 72) {
      out.push_back('\r');
      out.push_back('\n');
      column = 0;
    }
  };
  std::size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    put(kAlphabet[v >> 18]);
    put(kAlphabet[(v >> 12) & 63]);
    put(kAlphabet[(v >> 6) & 63]);
    put(kAlphabet[v & 63]);
  }
  const std::size_t rest = in.size() - i;
  if (rest > 0) {
    const uint32_t v = (uint32_t{in[i]} << 16) | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0);
    put(kAlphabet[v >> 18]);
    put(kAlphabet[(v >> 12) & 63]);
    put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    put('=');
  }
}

int Decode(const uint8_t* in, std::size_t n, std::vector<uint8_t>& out) {
  out.clear();
  out.reserve(1 + n * 3 / 4);
  uint32_t group = 0;
  int count = 0;  // characters of the current group
  bool skippedAtGroupStart = false;
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t c = in[i];
    if (c == '=') {
      if (count == 2) out.push_back(static_cast<uint8_t>(group >> 4));
      if (count == 3) {
        out.push_back(static_cast<uint8_t>(group >> 10));
        out.push_back(static_cast<uint8_t>(group >> 2));
      }
      return 1;
    }
    const uint8_t v = kDecodeTable[c];
    if (v == kSkip) {
      if (count == 0) skippedAtGroupStart = true;
      continue;
    }
    if (v == kBad) {
      out.clear();
      return 0;
    }
    skippedAtGroupStart = false;
    group = (group << 6) | v;
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(group >> 16));
      out.push_back(static_cast<uint8_t>(group >> 8));
      out.push_back(static_cast<uint8_t>(group));
      group = 0;
      count = 0;
    }
  }
  if (count != 0 || skippedAtGroupStart) out.clear();
  return 0;
}

}  // namespace

int CBase64::EncodeToString(std::span<const uint8_t> bytes, std::string& text) {
  Encode(bytes, text, true);
  return 1;
}

int CBase64::EncodeToBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& text) {
  Encode(bytes, text, false);
  return 1;
}

int CBase64::DecodeString(std::string_view text, std::vector<uint8_t>& bytes) {
  return Decode(reinterpret_cast<const uint8_t*>(text.data()), text.size(), bytes);
}

int CBase64::DecodeBytes(std::span<const uint8_t> text, std::vector<uint8_t>& bytes) {
  return Decode(text.data(), text.size(), bytes);
}

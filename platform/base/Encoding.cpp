#include "platform/base/Encoding.h"
#include "platform/base/Charset.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>

namespace {

// One converter per direction and thread: iconv descriptors keep shift state and are not thread-safe.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts the input; an input sequence the converter refuses is replaced by `bad` and skipped
  // by `skip` bytes (1 for GBK input, the UTF-8 sequence length for UTF-8 input).
  template <typename SkipFn>
  std::string Run(std::string_view in, std::string_view bad, SkipFn skip) {
    std::string out;
    out.reserve(in.size() * 2 + 4);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
      char* dst = buf;
      std::size_t dstLeft = sizeof buf;
      std::size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<std::size_t>(dst - buf));
      if (r != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated at the end): replace and step over.
      out.append(bad);
      std::size_t n = skip(reinterpret_cast<const unsigned char*>(src), srcLeft);
      src += n;
      srcLeft -= n;
      iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    return out;
  }

 private:
  iconv_t m_cd;
};

std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t left) {
  std::size_t n = 1;
  if (p[0] >= 0xF0) n = 4;
  else if (p[0] >= 0xE0) n = 3;
  else if (p[0] >= 0xC0) n = 2;
  if (n > left) n = left;
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return i;
  }
  return n;
}

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local Converter conv("GB18030", "UTF-8");
  return conv.Run(utf8, "?", Utf8SequenceLength);
}

std::string GbkToUtf8(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  thread_local Converter conv("UTF-8", "GB18030");
  return conv.Run(gbk, "\xEF\xBF\xBD", [](const unsigned char*, std::size_t) { return std::size_t{1}; });
}

std::string RepairUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::string out;
  out.reserve(n + 8);
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // Trail bytes after the lead, and the range of the first (which rules out overlong forms,
    // surrogates and code points past U+10FFFF).
    std::size_t trails = 0;
    if (lead >= 0xC2 && lead <= 0xDF) trails = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) trails = 2;
    else if (lead >= 0xF0 && lead <= 0xF4) trails = 3;
    const unsigned char low = lead == 0xE0 ? 0xA0 : (lead == 0xF0 ? 0x90 : 0x80);
    const unsigned char high = lead == 0xED ? 0x9F : (lead == 0xF4 ? 0x8F : 0xBF);
    std::size_t valid = 1;
    while (valid <= trails && i + valid < n) {
      const unsigned char c = p[i + valid];
      if (c < (valid == 1 ? low : 0x80) || c > (valid == 1 ? high : 0xBF)) break;
      ++valid;
    }
    if (trails != 0 && valid == trails + 1) {
      out.append(text.data() + i, valid);
    } else {
      out += "\xEF\xBF\xBD";
    }
    i += valid;
  }
  return out;
}

std::size_t GbkLength(std::string_view utf8) {
  return IsAscii(utf8) ? utf8.size() : Utf8ToGbk(utf8).size();
}

std::string CharsetToUtf8(std::string_view bytes, std::string_view charset) {
  std::string name;
  for (char c : charset) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.empty() || name == "UTF-8" || name == "UTF8" || name == "US-ASCII" || IsAscii(bytes)) return std::string(bytes);
  if (name == "GBK" || name == "GB2312" || name == "GB18030" || name == "CP936") return GbkToUtf8(bytes);
  Converter conv("UTF-8", name.c_str());
  if (!conv.IsOpen()) return std::string(bytes);
  return conv.Run(bytes, "\xEF\xBF\xBD", [](const unsigned char*, std::size_t) { return std::size_t{1}; });
}

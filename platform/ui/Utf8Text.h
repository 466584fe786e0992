#pragma once

// Private to the window layer: a UTF-8 text put into a QString that is kept from one text to the
// next, so that the short numbers a list draws by the thousand cost no allocation each.

#include <QString>

#include <algorithm>
#include <string_view>

namespace dclayer {

// to holds utf8 afterwards. ASCII is widened into to's own buffer, which it keeps while nothing
// else shares it; other texts are decoded.
inline void AssignUtf8(QString& to, std::string_view utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    to = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return;
  }
  to.resize(static_cast<qsizetype>(utf8.size()));
  char16_t* out = reinterpret_cast<char16_t*>(to.data());
  for (const char c : utf8) *out++ = static_cast<char16_t>(c);
}

// to holds from's characters in to's own buffer (not shared with from).
inline void AssignCopy(QString& to, const QString& from) {
  to.resize(from.size());
  std::copy(from.constData(), from.constData() + from.size(), to.data());
}

}  // namespace dclayer

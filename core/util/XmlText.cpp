#include "core/util/XmlText.h"

#include <string>

namespace {

// A lead byte claims at most three bytes after it.
constexpr std::size_t kPadding = 8;

}  // namespace

bool ParseXmlText(TiXmlDocument& doc, std::string_view text, TiXmlEncoding encoding) {
  std::string padded;
  padded.reserve(text.size() + kPadding);
  padded.append(text);
  padded.append(kPadding, '\0');
  doc.Parse(padded.c_str(), nullptr, encoding);
  return !doc.Error();
}

// Any bytes as the document of any category: the first byte picks the category (the quotes both
// as entry texts and as a technical table), the rest is the document.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/analysis/SddDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int pick = data[0] % 10;
  SddEntry entry;
  if (pick < 8) {
    ParseSddDocument(static_cast<SddCategory>(pick), text, entry);
    // A second reading into the same entry, as a repeated fetch does.
    ParseSddDocument(static_cast<SddCategory>(pick), text, entry);
  } else if (pick == 8) {
    StoreQuotes(text, entry);
    if (entry.texts.size() > 8) __builtin_trap();
  } else {
    for (const std::string& value : ParseTechTable(text))
      if (value.empty()) __builtin_trap();
  }
  return 0;
}

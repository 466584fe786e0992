// The information index reader: any bytes as an index file of a column and of a stock's
// announcements of today; a short or damaged file never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/info/InfoFiles.h"
#include "core/info/InfoItemArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CInfoItemArray list;
  ReadInfoIndex(bytes, "", 300, 0, list);
  ReadInfoIndex(bytes, "", 101, 600000, list);
  return 0;
}

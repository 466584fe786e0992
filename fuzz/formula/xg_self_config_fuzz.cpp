// A saved-conditions file imported from another installation: it reads whole or appends nothing,
// and the sets it gave write a file that reads back into the same sets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formula/xg/XGConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXGCondClassArray classes;
  ParseXGSelfConfig(classes, std::string(reinterpret_cast<const char*>(data), size));
  CXGCondSets sets;
  for (const CXGCondClass& c : classes) sets.emplace(c.name, c.items);
  const std::string written = FormatXGSelfConfig(sets);
  CXGCondClassArray again;
  ParseXGSelfConfig(again, written);
  if (again.size() != sets.size()) std::abort();
  // Texts went through GBK once already: a second round changes nothing.
  CXGCondSets reread;
  for (const CXGCondClass& c : again) reread.emplace(c.name, c.items);
  if (FormatXGSelfConfig(reread) != written) std::abort();
  return 0;
}

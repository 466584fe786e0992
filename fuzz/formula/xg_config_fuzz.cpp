// A definition file of the screening page (imported or damaged): it reads whole or appends
// nothing, and what it gave can be turned into the page's lists' values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "formula/xg/XGConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXGDefClassArray classes;
  ParseXGConfig(classes, std::string(reinterpret_cast<const char*>(data), size));
  for (const CXGDefClass& c : classes)
    for (const CXGCondition& g : c.conditions)
      for (const CXGFilter& f : g.filters) (void)(std::trunc(f.val1) + std::trunc(f.max) + static_cast<std::uint32_t>(f.op) * 16u + static_cast<std::uint32_t>(f.yszzt & 15));
  return 0;
}

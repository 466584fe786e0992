// The data-maintenance file reader: a short, cut or lying file never reads past its end.
#include <cstddef>
#include <cstdint>

#include "net/maintenance/DacFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool day = false;
  std::uint64_t total = 0;
  ReadDac(data, size, day, [&](std::uint32_t, const CLocalBarRecord* r, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) total += r[i].date;
  });
  return total == 1 ? 1 : 0;
}

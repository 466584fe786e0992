#include "net/series/QuoteBits.h"

#include <array>
#include <memory>

namespace QuoteBits {

namespace {

// n bits as a one-bit code and n − 1 extra bits: 0 gives the low half, 1 the high half.
struct RawTables {
  std::array<BitCodeEntry, 2> rows[33];
  std::array<std::unique_ptr<CBitCodeTable>, 33> tables;
  std::array<const CBitCodeTable*, 33> pointers{};

  RawTables() {
    for (int n = 1; n <= 32; ++n) {
      const auto extra = static_cast<std::uint8_t>(n - 1);
      const auto half = static_cast<std::int32_t>(n == 32 ? 0x80000000u : 1u << (n - 1));
      rows[n] = {BitCodeEntry{0, 1, 'D', extra, 0}, BitCodeEntry{1, 1, 'D', extra, half}};
      tables[static_cast<std::size_t>(n)] = std::make_unique<CBitCodeTable>(rows[n].data(), 2);
      pointers[static_cast<std::size_t>(n)] = tables[static_cast<std::size_t>(n)].get();
    }
  }
};

const RawTables kRaw;

}  // namespace

std::uint32_t PackLarge(std::int64_t v) {
  // Each step divides the magnitude by 16, rounding half away from zero, as SetValue does;
  // shifts in place of its divisions.
  const bool negative = v < 0;
  std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  const std::uint64_t limit = negative ? std::uint64_t{1} << 28 : (std::uint64_t{1} << 28) - 1;
  std::uint32_t e = 0;
  while (e < 7 && m > limit) {
    m = (m >> 4) + (m >> 3 & 1);
    ++e;
  }
  if (m > limit) m = limit;
  const std::uint64_t mantissa = negative ? 0 - m : m;
  return e << 29 | (static_cast<std::uint32_t>(mantissa) & 0x1FFFFFFFu);
}

const CBitCodeTable* const* const kRawTables = kRaw.pointers.data();

}  // namespace QuoteBits

#pragma once

#include <cmath>
#include <cstdint>

// Stateless pseudo-random values: every number of the generated market is a hash of the seed and
// of what it describes, so that it can be recomputed anywhere in any order.
namespace simhash {

constexpr std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

constexpr std::uint64_t Hash(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0, std::uint64_t d = 0) {
  return Mix(Mix(Mix(a) ^ b) + Mix(c ^ (d << 32 | d >> 32)));
}

// Uniform in [0, 1).
constexpr double Unit(std::uint64_t h) { return static_cast<double>(h >> 11) * 0x1.0p-53; }

// In [lo, hi).
constexpr double Uniform(std::uint64_t h, double lo, double hi) { return lo + (hi - lo) * Unit(h); }

// In [lo, hi), evenly spread over the logarithm: as many values between 1 and 10 as between 10
// and 100.
inline double LogUniform(std::uint64_t h, double lo, double hi) { return std::exp(Uniform(h, std::log(lo), std::log(hi))); }

// Roughly standard normal (sum of four uniforms, bounded by ±3.5).
constexpr double Normal(std::uint64_t h) {
  double s = 0;
  for (int k = 0; k < 4; ++k) s += Unit(Mix(h + static_cast<std::uint64_t>(k)));
  return (s - 2.0) * 1.7320508075688772;
}

// In [0, n).
constexpr std::uint32_t Below(std::uint64_t h, std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(h % n); }

}  // namespace simhash

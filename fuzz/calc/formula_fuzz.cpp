// Formula texts from files and saved conditions: parameter text, then after the first zero
// byte the formula. Compiling and running never crashes, hangs or grows without bound.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "calc/model/QRIndBase.h"

namespace {

// Each bar takes 180 bytes: a 32-bit number at offset 0, six doubles in bytes 8 to 55, and zeros
// elsewhere. The base value c stays between 7 and 22, so the values derived from it are positive;
// bar 1 gives 10 + 7 - 3 = 14.
std::vector<uint8_t> MakeBars(int n) {
  std::vector<uint8_t> bars(static_cast<std::size_t>(n) * 180, 0);
  for (int i = 0; i < n; ++i) {
    const double c = 10 + (i * 7 % 13) - (i % 5 == 0 ? 0 : 3);
    const double f[6] = {c - 0.5, c + 1, c - 1, c, 1000.0 + i, c * 1000};
    const uint32_t t = 20260101u + static_cast<uint32_t>(i);
    std::memcpy(bars.data() + static_cast<std::size_t>(i) * 180, &t, 4);
    std::memcpy(bars.data() + static_cast<std::size_t>(i) * 180 + 8, f, sizeof f);
  }
  return bars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> bars = MakeBars(300);
  const std::string in(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = in.find('\0');
  const std::string params = cut == std::string::npos ? "" : in.substr(0, cut);
  // Without a zero byte the whole input is the formula and the parameters are empty; later zero
  // bytes stay in the formula.
  const std::string formula = cut == std::string::npos ? in : in.substr(cut + 1);
  CQRIndBase ind;
  std::string message;
  int start = 0, end = 0;
  ind.Str2Param(params, message, start, end);
  if (ind.Str2Exp(formula, message, start, end) != 0) return 0;
  // A raw pointer into the static bars, which outlive ind.
  ind.m_pBars = bars.data();
  ind.m_nBarCount = 300;
  ind.m_nEndBar = 300;
  ind.Alloc(300);
  ind.Calc(0, 300);
  // Runs on the state the full pass left, starting at the last bar, index 299.
  ind.Calc(299, 300);
  (void)ind.Exp2Str();
  return 0;
}

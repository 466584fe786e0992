/*
 * Keeps one process-wide table of 64 colours and fills it from the skin folder's Sys.color, or
 * through a default-filling callback when that file cannot be opened. The callbacks must be
 * installed before LoadColorScheme runs, since it asks for the folder and the defaults at that
 * moment. The price colour functions read the shared table at each call, so a reload into it shows
 * the next time they are called.
 */
#include "core/util/ColorScheme.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/base/Path.h"

namespace {

constexpr std::uint32_t kMarker = 0x80000000u;

std::array<COLORREF, kColorSchemeSize>& Table() {
  static std::array<COLORREF, kColorSchemeSize> table{};
  return table;
}

ColorSchemeServices& Services() {
  static ColorSchemeServices services;
  return services;
}

// Puts the word together byte by byte, so the result depends on neither the host's byte order nor
// the alignment of p: 00 00 00 80 gives 0x80000000.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::function<void(COLORREF*)>& DefaultFill() {
  static std::function<void(COLORREF*)> fill;
  return fill;
}

}  // namespace

COLORREF* GetColorScheme() { return Table().data(); }

void SetColorSchemeServices(ColorSchemeServices services) { Services() = std::move(services); }

void SetDefaultColorFill(std::function<void(COLORREF* table)> fill) { DefaultFill() = std::move(fill); }

void InitColorPalette16(COLORREF* out) {
  // COLORREF values (0x00BBGGRR).
  constexpr COLORREF kPalette[kPaletteSize] = {0x000000, 0x800000, 0x008000, 0x808040, 0x0000A0, 0x800080,
                                               0x4080C0, 0xC0C0C0, 0x808080, 0xFF8000, 0x60FF00, 0xFFFF00,
                                               0x6060FF, 0xFF60FF, 0x40FFFF, 0xFFFFFF};
  for (int i = 0; i < kPaletteSize; ++i) out[i] = kPalette[i];
}

void LoadColorScheme(const std::string&, COLORREF* table) {
  const std::string folder = Services().skinFolder ? Services().skinFolder() : std::string();
  std::ifstream in(JoinPath(folder, "Sys.color"), std::ios::binary);
  if (!in) {
    // The service's own fill goes first, and the one from SetDefaultColorFill stands in when there
    // is none. With neither, the table keeps what it held.
    if (Services().fillDefault) Services().fillDefault(table);
    else if (DefaultFill()) DefaultFill()(table);
    return;
  }
  unsigned char bytes[4 + 4 * kColorSchemeSize] = {};
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  const auto got = static_cast<std::size_t>(in.gcount());
  const bool marked = got >= 4 && Le32(bytes) == kMarker;
  const unsigned char* colours = marked ? bytes + 4 : bytes;
  // Whole four-byte entries count: an unmarked file of 10 bytes sets entries 0 and 1, as entry 2
  // would need 12.
  const std::size_t available = marked ? got - 4 : got;
  // A short file keeps the entries it does not hold.
  for (int i = 0; i < kColorSchemeSize && static_cast<std::size_t>(4 * i + 4) <= available; ++i)
    table[i] = Le32(colours + 4 * i);
  // In the form without a marker these two entries are fixed and replace whatever the file held
  // there.
  if (!marked) {
    table[46] = 0x202056;
    table[47] = 0x555501;
  }
}

COLORREF PriceColor(int a, int b) {
  const COLORREF* t = GetColorScheme();
  return a > b ? t[kColorRise] : a < b ? t[kColorFall] : t[kColorFlat];
}

COLORREF PriceColorF(double a, double b) {
  const COLORREF* t = GetColorScheme();
  // The tolerance absorbs floating-point noise: 10.0005 against 10 is flat, 10.01 against 10 is a
  // rise.
  const double d = a - b;
  return d > 0.001 ? t[kColorRise] : d < -0.001 ? t[kColorFall] : t[kColorFlat];
}

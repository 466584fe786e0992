#include "panels/colors/DefaultColors.h"

#include "core/util/ColorScheme.h"

namespace {
// Palette index of every default entry.
constexpr int kDefaultIndex[kDefaultColorCount] = {0,  1,  11, 14, 15, 4, 14, 11, 7, 15, 11, 12, 15, 10, 11, 14,
                                                   14, 15, 14, 13, 7,  4, 12, 11, 3, 10, 14, 15, 14, 13, 12, 11,
                                                   10, 9,  8,  7,  6,  5, 4,  3,  2, 1,  3,  4,  7,  11};
// Entries 46-63: the two colours of the special chart style as an older colour file gets them,
// the rest as the shipped skin's scheme has them.
constexpr COLORREF kExtraColors[kColorSchemeSize - kDefaultColorCount] = {
    0x202056, 0x555501, 0xFFFFFF, 0x00C8FF, 0x553A2B, 0x40281C, 0xC0C0C0, 0xDCDCDC, 0x553A2B,
    0x40281C, 0x3A2014, 0xA0A0A0, 0xFFFFFF, 0x282828, 0x0F0805, 0xE8D8D0, 0x000000, 0x8A5A3F};
}  // namespace

void BuildDefaultColorTable(COLORREF* out, BOOL asPaletteIndex) {
  COLORREF palette[kPaletteSize];
  InitColorPalette16(palette);
  for (int i = 0; i < kDefaultColorCount; ++i) {
    const int index = kDefaultIndex[i];
    out[i] = asPaletteIndex ? 0x01000000u + static_cast<COLORREF>(index) : palette[index];
  }
}

void BuildDefaultExtraColors(COLORREF* table) {
  for (int i = kDefaultColorCount; i < kColorSchemeSize; ++i) table[i] = kExtraColors[i - kDefaultColorCount];
}

void InstallDefaultColorTables() {
  SetDefaultColorFill([](COLORREF* table) {
    BuildDefaultColorTable(table, FALSE);
    BuildDefaultExtraColors(table);
  });
}

#pragma once

#include <functional>
#include <string>

#include "platform/base/Color.h"

// The colour scheme: 64 colours from which every window takes its text, background and
// rise/flat/fall colours; also the formula engine's line colours.
inline constexpr int kColorSchemeSize = 64;
inline constexpr int kColorSelection = 1;
inline constexpr int kColorText = 10;
inline constexpr int kColorRise = 11;
inline constexpr int kColorFlat = 12;
inline constexpr int kColorFall = 13;

// The 16-colour basic palette (the swatches of the colour dialogs, the defaults' source).
inline constexpr int kPaletteSize = 16;
void InitColorPalette16(COLORREF* out);

// The process-wide table.
COLORREF* GetColorScheme();

// What loading needs of the skin and formula folders, installed by them at start-up: the current
// skin folder (its Sys.color is read) and the built-in default colours (entries 0-45).
struct ColorSchemeServices {
  std::function<std::string()> skinFolder;
  std::function<void(COLORREF* table)> fillDefault;
};
void SetColorSchemeServices(ColorSchemeServices services);
// The built-in defaults used when the services name none (installed once by the panel layer).
void SetDefaultColorFill(std::function<void(COLORREF* table)> fill);

// Loads Sys.color of the skin folder into table (the scheme name does not choose the file): the
// 260-byte form with its marker, or the older 256-byte form; without a readable file, entries 0-45
// take the default colours.
void LoadColorScheme(const std::string& schemeName, COLORREF* table);

// Rise colour when a > b, fall when a < b, flat when equal.
COLORREF PriceColor(int a, int b);
// As PriceColor, with differences within 0.001 counting as equal.
COLORREF PriceColorF(double a, double b);

#pragma once

#include "platform/base/Color.h"
#include "platform/base/Types.h"

// The built-in colours: the 16-colour basic palette and the defaults of scheme entries 0-45.
inline constexpr int kPaletteSize = 16;
inline constexpr int kDefaultColorCount = 46;

void InitColorPalette16(COLORREF* out);
// asPaletteIndex: each entry as the palette-index value 0x01000000 + index instead of its RGB.
// Entries from 46 on are not touched.
void BuildDefaultColorTable(COLORREF* out, BOOL asPaletteIndex);
// Entries 46-63 of a 64-entry scheme table.
void BuildDefaultExtraColors(COLORREF* table);
// Makes the colour scheme take these defaults (all 64 entries) when its colour file cannot be read.
void InstallDefaultColorTables();

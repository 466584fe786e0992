#pragma once

#include "core/util/ColorScheme.h"
#include "platform/base/Types.h"

// The built-in colours: the defaults of scheme entries 0-45, taken from the basic palette.
inline constexpr int kDefaultColorCount = 46;

// asPaletteIndex: each entry as the palette-index value 0x01000000 + index instead of its RGB.
// Entries from 46 on are not touched.
void BuildDefaultColorTable(COLORREF* out, BOOL asPaletteIndex);
// Entries 46-63 of a 64-entry scheme table.
void BuildDefaultExtraColors(COLORREF* table);
// Makes the colour scheme take these defaults (all 64 entries) when its colour file cannot be read.
void InstallDefaultColorTables();

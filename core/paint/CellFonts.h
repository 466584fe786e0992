#pragma once

class CFont;

// The shared font families of the main window that cells and value drawing use, by font kind
// (0 list fonts, 1 medium-weight number fonts, 2 small fonts) and weight. The fonts belong to
// whoever installed them; cells never create or delete fonts.
struct CFontFamily {
  CFont* text = nullptr;   // names, unit words and marks (Chinese face)
  CFont* digit = nullptr;  // numbers
  CFont* small = nullptr;  // price and odd-lot fractions
};

class CCellFonts {
 public:
  virtual ~CCellFonts() = default;
  virtual CFontFamily GetFamily(int kind, bool bold) = 0;
  // The text height that goes with the fonts (20 with the large-font setting, else 14).
  virtual int GetTextHeight() = 0;
};

// The main frame installs its fonts at start-up; null puts the built-in default back.
void SetCellFonts(CCellFonts* fonts);
// The installed fonts, or the default (宋体 and Arial at list size).
CCellFonts& GetCellFonts();

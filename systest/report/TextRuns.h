#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"

class CRichEditCtrl;

// A text as coloured runs: the title in a centred paragraph, the body left-aligned after it.
struct CTextRun {
  std::string text;
  COLORREF color = 0;
};

struct CColoredText {
  static constexpr COLORREF kBlack = 0;
  static constexpr COLORREF kBlue = RGB(0, 0, 255);
  static constexpr COLORREF kRed = RGB(255, 0, 0);
  // The face of the texts, whose half-width characters are half as wide as the others.
  static constexpr const char* kFace = "NSimSun";

  void Add(std::string text, COLORREF color) { body.push_back({std::move(text), color}); }
  // The label padded to width in black, the value padded to width in its colour, then the text
  // that follows in black.
  void Item(const std::string& label, const std::string& value, COLORREF color, int width, const std::string& then);
  // Empties the control and writes the title, then the body, in kFace; the caret at the start.
  void Show(CRichEditCtrl& edit) const;

  std::vector<CTextRun> title;
  std::vector<CTextRun> body;
};

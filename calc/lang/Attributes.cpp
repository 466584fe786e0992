/*
 * Turns attribute words into fields of an OutputLine and writes those fields back as text. Two
 * constant tables hold the named colours and draw styles; ApplyAttribute tries them first, then
 * the words that carry a value in their last digits, and AttributeText goes the other way. Names
 * are compared exactly, so they must arrive in upper case, as the lexer's identifier tokens do.
 */
#include "calc/lang/Attributes.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "platform/base/Color.h"

namespace calc {
namespace {

struct NamedColor {
  const char* name;
  COLORREF color;
};
constexpr std::array kColors = {
    NamedColor{"COLORRED", RGB(255, 0, 0)},        NamedColor{"COLORGREEN", RGB(0, 255, 0)},
    NamedColor{"COLORBLUE", RGB(0, 0, 255)},       NamedColor{"COLORYELLOW", RGB(255, 255, 0)},
    NamedColor{"COLORWHITE", RGB(255, 255, 255)},  NamedColor{"COLORBLACK", RGB(0, 0, 0)},
    NamedColor{"COLORMAGENTA", RGB(255, 0, 255)},  NamedColor{"COLORCYAN", RGB(0, 255, 255)},
    NamedColor{"COLORGRAY", RGB(128, 128, 128)},   NamedColor{"COLORLIGRAY", RGB(192, 192, 192)},
    NamedColor{"COLORBROWN", RGB(128, 0, 0)},      NamedColor{"COLORLIRED", RGB(255, 128, 128)},
    NamedColor{"COLORLIGREEN", RGB(128, 255, 128)}, NamedColor{"COLORLIBLUE", RGB(128, 128, 255)},
    NamedColor{"COLORLIMAGENTA", RGB(255, 128, 255)}, NamedColor{"COLORLICYAN", RGB(128, 255, 255)},
};

struct NamedStyle {
  const char* name;
  int16_t style;
};
// Draw styles 1..10 of the chart panes; 0 is not drawn.
constexpr std::array kStyles = {
    NamedStyle{"NODRAW", 0},        NamedStyle{"LINE", 1},         NamedStyle{"VOLSTICK", 2},
    NamedStyle{"COLORSTICK", 3},    NamedStyle{"STICK", 4},        NamedStyle{"CIRCLEDOT", 5},
    NamedStyle{"POINTDOT", 6},      NamedStyle{"CROSSDOT", 7},     NamedStyle{"LINESTICK", 8},
    NamedStyle{"GRADIENTSTICK", 9}, NamedStyle{"BANDLINE", 10},
    NamedStyle{"DOTLINE", 1},  // the panes draw no dotted pen: drawn as a line
};

// True for an empty string too; ApplyAttribute tests the total length first, so exactly six
// characters reach it.
bool IsHex(std::string_view s) {
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

bool FindNamedColor(std::string_view name, COLORREF& color) {
  for (const auto& c : kColors) {
    if (name == c.name) {
      color = c.color;
      return true;
    }
  }
  return false;
}

std::vector<std::string> ColorNames() {
  std::vector<std::string> names;
  for (const auto& c : kColors) names.emplace_back(c.name);
  return names;
}

// The first match wins and writes just its own fields, so several attributes add up and a later
// one of the same sort overrides an earlier one. On false the line is untouched.
bool ApplyAttribute(std::string_view name, OutputLine& line) {
  for (const auto& c : kColors) {
    if (name == c.name) {
      line.hasColor = true;
      line.color = c.color;
      return true;
    }
  }
  for (const auto& s : kStyles) {
    if (name == s.name) {
      line.drawStyle = s.style;
      return true;
    }
  }
  // COLOR followed by six hex digits in the order blue, green, red: the COLORREF itself.
  if (name.size() == 11 && name.substr(0, 5) == "COLOR" && IsHex(name.substr(5))) {
    line.hasColor = true;
    // COLORREF keeps red in its low byte, so COLOR0000FF gives 0x0000FF, the same value as
    // COLORRED.
    line.color = static_cast<COLORREF>(std::strtoul(std::string(name.substr(5)).c_str(), nullptr, 16));
    return true;
  }
  if (name.size() == 10 && name.substr(0, 9) == "LINETHICK" && std::isdigit(static_cast<unsigned char>(name[9]))) {
    line.hasThick = true;
    line.thick = static_cast<int16_t>(name[9] - '0');
    return true;
  }
  if (name.size() == 10 && name.substr(0, 9) == "PRECISION" && name[9] >= '0' && name[9] <= '6') {
    line.decimals = static_cast<int16_t>(name[9] - '0');
    return true;
  }
  if (name.size() == 6 && name.substr(0, 5) == "LAYER" && name[5] >= '0' && name[5] <= '7') {
    line.layer = static_cast<int16_t>(name[5] - '0');
    return true;
  }
  return false;
}

std::string AttributeText(const OutputLine& line) {
  std::string text;
  // Style 1 is left out as the plain line, which also keeps its two table names, LINE and DOTLINE,
  // from both being written.
  if (line.drawStyle != 1) {
    for (const auto& s : kStyles)
      if (s.style == line.drawStyle) text += fmt::format(",{}", s.name);
  }
  // A named colour comes back in hex: COLORBLUE is stored as 0xFF0000 and written as COLORFF0000.
  // The mask holds the text to six digits, the one length ApplyAttribute reads.
  if (line.hasColor) text += fmt::format(",COLOR{:06X}", line.color & 0xFFFFFF);
  // Clamped to 0..9 because ApplyAttribute reads a single digit: a thickness of 12 is written as
  // LINETHICK9.
  if (line.hasThick) text += fmt::format(",LINETHICK{}", line.thick < 0 ? 0 : line.thick > 9 ? 9 : line.thick);
  if (line.layer != 0) text += fmt::format(",LAYER{}", line.layer);
  if (line.decimals != 2) text += fmt::format(",PRECISION{}", line.decimals);
  return text;
}

}  // namespace calc

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The width in pixels of one character (a UTF-8 sequence) of the text's font.
using ParamTextWidth = std::function<int(std::string_view character)>;

// One line of a wrapped text: its bytes [begin, end), without the line break.
struct ParamTextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Wraps text at width pixels, as a word-wrapping edit does: at "\n", after blanks (which may
// hang past the edge), around double-byte characters and, for a word longer than a line, inside
// it. A UTF-8 sequence is never split.
std::vector<ParamTextLine> WrapParamText(std::string_view text, int width, const ParamTextWidth& measure);

// Where a parameter token ("PARAM#" and a digit) lies in the laid-out text.
struct ParamTextToken {
  std::size_t offset = 0;  // of the "P" in the layout text
  int digit = 0;           // 0 to 9
  int x = 0;               // pixels from the line's left
  int endX = 0;            // where the text after the padded token starts
  int line = 0;            // the line's index
};

// A parameter description laid out for a parameter box.
struct ParamTextLayout {
  std::string layoutText;   // the wrapped text with its tokens, each padded to nine characters
  std::string displayText;  // the same with every padded token blanked
  std::vector<ParamTextLine> lines;
  std::vector<ParamTextToken> tokens;  // every token followed by a digit, in text order
};

inline constexpr std::string_view kParamToken = "PARAM#";
inline constexpr std::string_view kParamBlank = "         ";  // nine spaces

// Lays a description out at width pixels: a token whose blank (blankWidth pixels) would end past
// wrapLimit is pushed to the next line with blanks, each token is padded with two spaces to nine
// characters, every line is followed by an empty one (room for the edit boxes), and the display
// copy has blanks in place of the tokens.
ParamTextLayout LayoutParamText(std::string_view description, int width, int wrapLimit, int blankWidth,
                                const ParamTextWidth& measure);

// The layout of a parameter description, as formula files users import carry it: the first two
// bytes choose the line width and the blank's width, the rest is the text. Every description
// lays out in bounded time, its tokens lie inside the text and inside their lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "skin/controls/ParamTextLayout.h"

namespace {

// Widths of 0 to 12 pixels from the character's bytes, zero-width ones included.
int FuzzParamWidth(std::string_view c) {
  if (c.empty()) return 0;
  return c.size() > 1 ? 12 : static_cast<unsigned char>(c[0]) % 7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int width = 1 + data[0] * 4;
  const int blank = data[1] % 100;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const ParamTextLayout layout = LayoutParamText(text, width, width - 5, blank, FuzzParamWidth);
  for (const ParamTextToken& token : layout.tokens) {
    if (token.offset + kParamToken.size() >= layout.layoutText.size()) std::abort();
    if (token.line < 0 || static_cast<std::size_t>(token.line) >= layout.lines.size()) std::abort();
    const ParamTextLine& line = layout.lines[static_cast<std::size_t>(token.line)];
    if (token.offset < line.begin || token.offset > line.end) std::abort();
  }
  if (layout.displayText.size() != layout.layoutText.size()) std::abort();
  return 0;
}

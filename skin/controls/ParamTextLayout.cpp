/*
 * Measures text one character at a time, breaks it into lines, and prepares a description so that
 * controls can be placed over its parameter tokens. LayoutParamText edits a single string in a
 * fixed order: tokens are pushed and padded, the result is wrapped, empty lines are put in, and
 * the text is wrapped again. Only then are the blanked copy and the token positions taken, because
 * each earlier step shifts byte offsets. WrapOneParamLine decides the line breaks for both the
 * trial wraps and the final ones, so a token is pushed by the same rules that place it in the end.
 */
#include "skin/controls/ParamTextLayout.h"

#include <algorithm>

namespace {

// A line never holds more bytes than this, so that characters measured as zero wide cannot make
// one line of the whole text.
constexpr std::size_t kLongestParamLine = 4096;
// Blanks pushed in front of one token at most.
constexpr int kMostPushBlanks = 512;

// Requires at < text.size(). The lead byte proposes a length, which is then cut at the end of the
// text or at the first byte that is not a continuation byte. The result is at least 1, so
// malformed text still moves the callers forward: for the bytes E4 41 the proposed 3 becomes 2,
// and then 1.
std::size_t ParamCharLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  length = std::min(length, text.size() - at);
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return i;
  return length;
}

// The end of the line that starts at begin (the line break excluded) and where the next begins.
std::pair<std::size_t, std::size_t> WrapOneParamLine(std::string_view text, std::size_t begin, int width,
                                                const ParamTextWidth& measure) {
  int x = 0;
  std::size_t lastBreak = std::string_view::npos;  // where the next line would start
  std::size_t at = begin;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '\n') return {at, at + 1};
    const std::size_t length = ParamCharLength(text, at);
    const int w = std::max(measure(text.substr(at, length)), 0);
    const bool wide = static_cast<unsigned char>(c) >= 0x80;
    // A blank skips the width test below, so a run of blanks stays on the line it follows and the
    // next line starts with a non-blank.
    if (c == ' ') {
      x += w;
      at += length;
      lastBreak = at;
      continue;
    }
    // Set before the width test, so that a multi-byte character that does not fit moves down
    // itself instead of pulling the word before it along.
    if (wide && at > begin) lastBreak = at;
    // The at > begin test puts at least one character on a line even if it is wider than the line;
    // without it the callers would loop forever. With width 50 and 10-pixel characters, "ab cdef"
    // reaches 50 after "d"; "e" does not fit, so the line is cut at 3, after the blank.
    if ((x + w > width && at > begin) || at - begin >= kLongestParamLine) {
      if (lastBreak != std::string_view::npos && lastBreak > begin) return {lastBreak, lastBreak};
      return {at, at};
    }
    x += w;
    at += length;
    if (wide) lastBreak = at;
  }
  return {text.size(), text.size()};
}

int ParamRunWidth(std::string_view text, const ParamTextWidth& measure) {
  int x = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = ParamCharLength(text, at);
    x += std::max(measure(text.substr(at, length)), 0);
    at += length;
  }
  return x;
}

bool ParamTokenAt(std::string_view text, std::size_t at) {
  return text.compare(at, kParamToken.size(), kParamToken) == 0 && at + kParamToken.size() < text.size() &&
         text[at + kParamToken.size()] >= '0' && text[at + kParamToken.size()] <= '9';
}

}  // namespace

// Empty text gives no lines. A break at the very end gives one more, empty line: "a\n" yields [0,
// 1) and [2, 2).
std::vector<ParamTextLine> WrapParamText(std::string_view text, int width, const ParamTextWidth& measure) {
  std::vector<ParamTextLine> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const auto [end, next] = WrapOneParamLine(text, begin, width, measure);
    lines.push_back(ParamTextLine{begin, end});
    begin = next;
    if (begin == text.size() && end < text.size()) lines.push_back(ParamTextLine{begin, begin});
  }
  return lines;
}

ParamTextLayout LayoutParamText(std::string_view description, int width, int wrapLimit, int blankWidth,
                                const ParamTextWidth& measure) {
  ParamTextLayout layout;
  std::string& text = layout.layoutText;
  text.reserve(description.size() + description.size() / 4);
  // Only a carriage return directly before a line feed is dropped; a lone one stays in the text.
  for (std::size_t i = 0; i < description.size(); ++i)
    if (!(description[i] == '\r' && i + 1 < description.size() && description[i + 1] == '\n')) text += description[i];

  // Tokens near the right edge go to the next line; every token is padded to nine characters.
  std::size_t lineBegin = 0;
  // Finds the line holding at, from a line start before it: inserting at or after a line's first
  // character leaves the lines before it as they were.
  auto lineOf = [&](std::size_t at) {
    while (true) {
      const std::size_t next = WrapOneParamLine(text, lineBegin, width, measure).second;
      if (at < next || next >= text.size() || next == lineBegin) return;
      lineBegin = next;
    }
  };
  const int spaceWidth = measure(" ");
  for (std::size_t at = text.find(kParamToken); at != std::string::npos; at = text.find(kParamToken, at + 1)) {
    if (!ParamTokenAt(text, at)) continue;
    lineOf(at);
    const std::size_t startLine = lineBegin;
    int x = ParamRunWidth(std::string_view(text).substr(lineBegin, at - lineBegin), measure);
    // Each blank moves the token right until the wrap itself carries it to the next line. With
    // width 200, limit 180, 4-pixel blanks, a 56-pixel token at x = 125 and blankWidth 72, 197
    // exceeds 180; after five blanks 145 + 56 exceeds 200 and the token wraps. A token already at
    // its line's start is left there, as pushing could not gain room.
    for (int pushed = 0; spaceWidth > 0 && x + blankWidth > wrapLimit && at > lineBegin && pushed < kMostPushBlanks;
         ++pushed) {
      text.insert(at, 1, ' ');
      ++at;
      lineBegin = startLine;
      lineOf(at);
      if (lineBegin != startLine) break;
      x += spaceWidth;
    }
    // Inserted after the digit, so at still points to the token and the search can go on from at +
    // 1.
    text.insert(at + kParamToken.size() + 1, 2, ' ');
  }

  // Every line is followed by an empty one.
  const std::vector<ParamTextLine> wrapped = WrapParamText(text, width, measure);
  std::string spaced;
  spaced.reserve(text.size() + 2 * wrapped.size());
  for (std::size_t k = 0; k < wrapped.size(); ++k) {
    const std::size_t begin = wrapped[k].begin;
    const std::size_t end = k + 1 < wrapped.size() ? wrapped[k + 1].begin : text.size();
    // The slice of a line that ended in a line feed already contains it, so one more is enough; a
    // soft-wrapped line needs two. "a\nb" becomes "a\n\nb".
    if (k > 0) spaced += begin > 0 && text[begin - 1] == '\n' ? "\n" : "\n\n";
    spaced.append(text, begin, end - begin);
  }
  if (wrapped.empty()) spaced = text;
  text = std::move(spaced);
  // The inserted breaks moved the offsets, so the first wrap's lines no longer apply.
  layout.lines = WrapParamText(text, width, measure);

  layout.displayText = text;
  for (std::size_t at = text.find(kParamToken); at != std::string::npos; at = text.find(kParamToken, at + 1)) {
    if (!ParamTokenAt(text, at)) continue;
    // Bytes are replaced one for one, which keeps line and token offsets valid in both strings.
    const std::size_t length = std::min(kParamBlank.size(), text.size() - at);
    layout.displayText.replace(at, length, kParamBlank.substr(0, length));
  }

  std::size_t line = 0;
  // Tokens come in text order, so line only moves forward and is not reset between them.
  for (std::size_t at = text.find(kParamToken); at != std::string::npos; at = text.find(kParamToken, at + 1)) {
    if (!ParamTokenAt(text, at)) continue;
    while (line + 1 < layout.lines.size() && layout.lines[line + 1].begin <= at) ++line;
    ParamTextToken token;
    token.offset = at;
    token.digit = text[at + kParamToken.size()] - '0';
    token.line = static_cast<int>(line);
    const std::size_t from = line < layout.lines.size() ? layout.lines[line].begin : 0;
    token.x = ParamRunWidth(std::string_view(text).substr(from, at - from), measure);
    token.endX = token.x + ParamRunWidth(std::string_view(text).substr(at, std::min(kParamBlank.size(), text.size() - at)), measure);
    layout.tokens.push_back(token);
  }
  return layout;
}

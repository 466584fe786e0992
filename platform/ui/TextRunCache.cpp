/*
 * Measures and draws one-line texts in one font, replacing Qt's shaping with table lookups
 * wherever the two are shown to agree. Characters and adjacent pairs are tested against the shaper
 * and marked plain or shaped. Layout adds up the advances of an all-plain text into m_table and
 * m_x64, which the drawing methods then read. Draw falls back to cached shaper output for other
 * texts, while PlainWidth, DrawKept and DrawSpaced return false and leave the text to the caller.
 * The arrays are shared by all these calls, so m_laidOutTotal64 must be -1 whenever they do not
 * hold the layout of m_laidOut.
 */
#include "platform/ui/TextRunCache.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8Text.h"

namespace {

constexpr int kSlots = CGlyphTiles::kSlots;

struct PlacedGlyph {
  QRawFont font;
  quint32 index;
  QPointF position;
};

// Lays the layout's text out as one left-to-right line, without wrapping.
QTextLine LayOutOneLine(QTextLayout& layout) {
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return line;
}

// The glyphs the shaper gives text on one line, the baseline at y = 0 and the line starting at x = 0.
std::vector<PlacedGlyph> ShapeLine(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  const QTextLine line = LayOutOneLine(layout);
  std::vector<PlacedGlyph> out;
  if (!line.isValid()) return out;
  // Glyph positions count from the layout's top left corner; subtracting this point makes them
  // relative to the baseline and the line's start.
  const QPointF origin(line.x(), line.y() + line.ascent());
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) out.push_back({run.rawFont(), indexes[i], positions[i] - origin});
  }
  return out;
}

int To64(qreal v) { return static_cast<int>(std::lround(v * 64)); }

}  // namespace

CTextRunCache::CTextRunCache(const QFont& font)
    : m_font(font), m_decorated(font.underline() || font.strikeOut() || font.overline()) {}

CTextRunCache::~CTextRunCache() = default;

const CTextRunCache::Glyph& CTextRunCache::LearnGlyph(char16_t c, Glyph& g) {
  // Set first, so that each early return below leaves the character marked for the shaper.
  g.state = kShaped;
  if (c < 0x20 || c == 0x7F) return g;  // control characters: tabs and the like are the shaper's
  const QString s(QChar{c});
  const std::vector<PlacedGlyph> glyphs = ShapeLine(s, m_font);
  if (glyphs.size() != 1 || glyphs[0].position != QPointF(0, 0)) return g;
  auto font = std::find(m_fonts.begin(), m_fonts.end(), glyphs[0].font);
  if (font == m_fonts.end()) {
    // The font's number is stored in 8 bits, so at most 256 fonts are kept; a character needing
    // another one stays with the shaper.
    if (m_fonts.size() > 255) return g;
    font = m_fonts.insert(m_fonts.end(), glyphs[0].font);
  }
  g.font = static_cast<std::uint8_t>(font - m_fonts.begin());
  g.index = glyphs[0].index;
  // Layout adds up the exact advance; DrawSpaced steps by the whole-pixel width.
  g.advance64 = To64(QFontMetricsF(m_font).horizontalAdvance(s));
  g.width = QFontMetrics(m_font).horizontalAdvance(s);
  g.state = kPlain;
  return g;
}

// Whether the shaper puts b right after a's advance with both glyphs as they are alone.
bool CTextRunCache::CheckPair(char16_t a, char16_t b) {
  const Glyph& ga = GlyphOf(a);
  const Glyph& gb = GlyphOf(b);
  if (ga.state != kPlain || gb.state != kPlain) return false;
  const QString s = QString(QChar{a}) + QChar{b};
  const std::vector<PlacedGlyph> glyphs = ShapeLine(s, m_font);
  // Any kerning, ligature or change of glyph or font fails one of these tests. If a's advance is
  // 10 pixels and the shaper puts b at 9.5, the pair is refused. The total is compared as well,
  // since b's own advance could change without moving it.
  return glyphs.size() == 2 && glyphs[0].font == m_fonts[ga.font] && glyphs[0].index == ga.index &&
         glyphs[0].position == QPointF(0, 0) && glyphs[1].font == m_fonts[gb.font] && glyphs[1].index == gb.index &&
         glyphs[1].position == QPointF(ga.advance64 / 64.0, 0) &&
         To64(QFontMetricsF(m_font).horizontalAdvance(s)) == ga.advance64 + gb.advance64;
}

// Looks up the pair's verdict, asking the shaper only the first time. Both characters must have a
// slot of 0 or more, which Layout checks beforehand; a negative one would index outside the table.
// The table is allocated with the first pair, since it takes kSlots * kSlots entries.
bool CTextRunCache::LearnPair(char16_t a, char16_t b) {
  if (m_pairs.empty()) m_pairs.assign(kSlots * kSlots, kUnknown);
  std::uint8_t& state = m_pairs[static_cast<std::size_t>(Slot(a) * kSlots + Slot(b))];
  if (state == kUnknown) state = CheckPair(a, b) ? kPlain : kShaped;
  return state == kPlain;
}

// Returns true with the glyphs in m_table, their offsets in m_x64 and the width in total64, all in
// 64ths of a pixel; an empty text gives 0. On false the arrays may be partly filled and total64 is
// not set.
bool CTextRunCache::Layout(const QString& text, int* total64) {
  // A text is often measured and then drawn.
  if (m_laidOutTotal64 >= 0 && text == m_laidOut) {
    *total64 = m_laidOutTotal64;
    return true;
  }
  // Cleared before the arrays change, so a text given up halfway cannot be taken for a finished
  // layout on the next call.
  m_laidOutTotal64 = -1;
  const std::size_t n = static_cast<std::size_t>(text.size());
  m_x64.resize(n);
  m_table.resize(n);
  const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
  int pen = 0;
  char16_t previous = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = chars[i];
    const int slot = Slot(c);
    if (slot < 0) return false;
    const Glyph& g = GlyphOf(c);
    // Checking neighbours is enough to accept the whole text, and the first character has none
    // before it.
    if (g.state != kPlain || (i > 0 && !PairIsPlain(previous, c))) return false;
    m_x64[i] = pen;
    m_table[i] = CTableGlyph{g.font, g.index, slot};
    pen += g.advance64;
    previous = c;
  }
  dclayer::AssignCopy(m_laidOut, text);
  m_laidOutTotal64 = pen;
  *total64 = pen;
  return true;
}

// Leaves width alone on false. A total of 1000 (15.625 pixels) gives 1032 >> 6 = 16.
bool CTextRunCache::PlainWidth(const QString& text, int* width) {
  int total64 = 0;
  if (!Layout(text, &total64)) return false;
  *width = (total64 + 32) >> 6;  // rounded as QFontMetrics rounds
  return true;
}

// Draws whatever m_table and m_x64 hold, so Layout or DrawSpaced must have just filled them for
// this text.
void CTextRunCache::DrawLaidOut(QPainter* p, int x, int baseline) {
  const std::size_t n = m_table.size();
  m_indexes.resize(n);
  m_positions.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    m_indexes[i] = m_table[i].index;
    m_positions[i] = QPointF(m_x64[i] / 64.0, 0);
  }
  const QPointF origin(x, baseline);
  // A glyph run has a single font, so the text is cut where the font changes. The loop goes on to
  // i == n to draw the last piece: fonts 0, 0, 1 draw glyphs 0 and 1 at i = 2, and glyph 2 at i =
  // 3.
  for (std::size_t start = 0, i = 1; start < n; ++i) {
    if (i < n && m_table[i].font == m_table[start].font) continue;
    QGlyphRun run;
    run.setRawFont(m_fonts[m_table[start].font]);
    // setRawData does not copy, so both arrays must stay unchanged until the run has been drawn.
    run.setRawData(m_indexes.data() + start, m_positions.data() + start, static_cast<int>(i - start));
    p->drawGlyphRun(origin, run);
    start = i;
  }
}

// The reference holds only until a later miss finds the map full and clears it, so use it before
// asking for another text. A text without a valid line is kept with no runs and draws nothing.
const CTextRunCache::ShapedText& CTextRunCache::Shaped(const QString& text) {
  if (const auto it = m_shaped.find(text); it != m_shaped.end()) return it->second;
  if (m_shaped.size() >= kMaxShapedTexts) m_shaped.clear();
  QTextLayout layout(text, m_font);
  const QTextLine line = LayOutOneLine(layout);
  ShapedText shaped;
  if (line.isValid()) {
    const QList<QGlyphRun> runs = layout.glyphRuns();
    shaped.runs.assign(runs.begin(), runs.end());
    shaped.ascent = line.y() + line.ascent();
  }
  return m_shaped.emplace(text, std::move(shaped)).first->second;
}

bool CTextRunCache::Draw(QPainter* p, int x, int baseline, const QString& text) {
  // A glyph run ends the lines under or through a text elsewhere than drawText does.
  if (m_decorated) return false;
  if (text.isEmpty()) return true;
  int total64 = 0;
  if (Layout(text, &total64)) {
    DrawLaidOut(p, x, baseline);
    return true;
  }
  const ShapedText& shaped = Shaped(text);
  // These runs still count from the layout's top, so the ascent is taken off: baseline 20 with
  // ascent 12 starts at y = 8.
  const QPointF origin(x, baseline - shaped.ascent);
  for (const QGlyphRun& run : shaped.runs) p->drawGlyphRun(origin, run);
  return true;
}

bool CTextRunCache::DrawKept(const CGlyphTarget& target, int x, int baseline, const QString& text, QRect* ink) {
  if (m_decorated) return false;
  int total64 = 0;
  if (!Layout(text, &total64)) return false;
  return m_tiles.Draw(target, m_fonts, m_table.data(), m_x64.data(), m_table.size(), x, baseline, ink);
}

// Places each character by dx, which needs an entry for each UTF-16 unit, or by its width plus
// extra when dx is null. Pairs are not checked, because the caller's spacing overrides the
// shaper's. Nothing is drawn when it returns false.
bool CTextRunCache::DrawSpaced(QPainter* p, int x, int baseline, const QString& text, const int* dx, int extra) {
  if (m_decorated) return false;
  m_laidOutTotal64 = -1;  // the arrays are filled with other positions
  const std::size_t n = static_cast<std::size_t>(text.size());
  m_table.resize(n);
  m_x64.resize(n);
  int cx = x;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[static_cast<qsizetype>(i)].unicode();
    const int slot = Slot(c);
    if (slot < 0) return false;
    const Glyph& g = GlyphOf(c);
    if (g.state != kPlain) return false;
    m_table[i] = CTableGlyph{g.font, g.index, slot};
    // Stored relative to x, which DrawLaidOut adds back. With x = 100 and dx 8, 6, 7 the offsets
    // are 0, 512 and 896, drawn at 100, 108 and 114.
    m_x64[i] = (cx - x) * 64;
    cx += dx != nullptr ? dx[i] : g.width + extra;
  }
  DrawLaidOut(p, x, baseline);
  return true;
}

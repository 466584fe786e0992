#pragma once

// Private to the window layer: a font's texts turned into positioned glyphs once.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/GlyphTiles.h"

class QPainter;

// The characters numbers and codes are written with (ASCII, the units 万, 亿 and the dash of a
// missing value) keep their glyph and advance in a table, and so does each pair of them that the
// shaper leaves as two glyphs side by side (no kerning, no ligature). A text of such characters is then drawn and measured from the
// table without shaping; the glyphs and positions are those the shaper gives. Other texts are
// shaped once and kept, a bounded number per font.
// On the user-interface thread, as all drawing.
class CTextRunCache {
 public:
  explicit CTextRunCache(const QFont& font);
  ~CTextRunCache();
  CTextRunCache(const CTextRunCache&) = delete;
  CTextRunCache& operator=(const CTextRunCache&) = delete;

  // The advance of text as QFontMetrics gives it, when the table knows text; false otherwise.
  bool PlainWidth(const QString& text, int* width);
  // Draws text with the left end of its baseline at (x, baseline), as QPainter::drawText does.
  // False (nothing drawn) for an underlined, overlined or struck-out font.
  bool Draw(QPainter* p, int x, int baseline, const QString& text);
  // Draws text as Draw does by copying glyphs kept in the target's colour over the background
  // under them; false (nothing drawn) when text is not in the table or CGlyphTiles cannot. ink:
  // the device pixels the glyphs cover, when drawn.
  bool DrawKept(const CGlyphTarget& target, int x, int baseline, const QString& text, QRect* ink);
  // Draws each character of text at its own place: dx gives the advances, or, without it, the
  // character's own advance plus extra. False (nothing drawn) when a character is not in the table.
  bool DrawSpaced(QPainter* p, int x, int baseline, const QString& text, const int* dx, int extra);

 private:
  enum : std::uint8_t { kUnknown, kPlain, kShaped };
  struct Glyph {
    std::uint8_t state = kUnknown;
    std::uint8_t font = 0;  // in m_fonts
    quint32 index = 0;
    int advance64 = 0;  // 26.6 fixed point, as the shaper places glyphs
    int width = 0;      // the character's own advance in whole pixels
  };
  struct ShapedText {
    std::vector<QGlyphRun> runs;
    qreal ascent = 0;  // the line's baseline below its top
  };
  static constexpr std::size_t kMaxShapedTexts = 1024;  // then the shaped texts are made afresh

  static int Slot(char16_t c) {
    if (c < 0x80) return c;
    if (c == u'万') return 128;
    if (c == u'亿') return 129;
    if (c == u'—') return 130;  // a missing value
    return -1;
  }
  // The glyph of a character with a slot.
  const Glyph& GlyphOf(char16_t c) {
    Glyph& g = m_glyphs[static_cast<std::size_t>(Slot(c))];
    return g.state != kUnknown ? g : LearnGlyph(c, g);
  }
  // Fills g, c's glyph, from the shaper.
  const Glyph& LearnGlyph(char16_t c, Glyph& g);
  // Whether two characters with slots are placed side by side as they are alone.
  bool PairIsPlain(char16_t a, char16_t b) {
    if (!m_pairs.empty()) {
      const std::uint8_t state = m_pairs[static_cast<std::size_t>(Slot(a) * CGlyphTiles::kSlots + Slot(b))];
      if (state != kUnknown) return state == kPlain;
    }
    return LearnPair(a, b);
  }
  bool LearnPair(char16_t a, char16_t b);
  bool CheckPair(char16_t a, char16_t b);
  // The glyphs of text and their 26.6 pen positions into m_table and m_x64; false when text needs
  // shaping.
  bool Layout(const QString& text, int* total64);
  // Draws m_table's glyphs at the 26.6 positions m_x64 (relative to x) on the baseline, a run per
  // font.
  void DrawLaidOut(QPainter* p, int x, int baseline);
  const ShapedText& Shaped(const QString& text);

  QFont m_font;
  bool m_decorated;  // underlined, overlined or struck out: drawn by QPainter
  std::vector<QRawFont> m_fonts;      // the faces the table's glyphs come from
  std::array<Glyph, CGlyphTiles::kSlots> m_glyphs;  // by Slot
  std::vector<std::uint8_t> m_pairs;  // by Slot pair, made when first asked
  std::unordered_map<QString, ShapedText> m_shaped;
  std::vector<CTableGlyph> m_table;  // the laid-out glyphs
  std::vector<int> m_x64;
  std::vector<quint32> m_indexes;  // m_table's, as a glyph run takes them
  std::vector<QPointF> m_positions;
  QString m_laidOut;                 // the text m_table and m_x64 hold, while m_laidOutTotal64 >= 0
  int m_laidOutTotal64 = -1;
  CGlyphTiles m_tiles;
};

#pragma once

// Private to the window layer: glyphs drawn once by QPainter, then copied or blended from what it drew.

#include <QImage>
#include <QRawFont>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/GlyphBlend.h"

// Pixels of an image known to be of one colour, as a fill just before left them: all of area (device
// pixels) but a few rectangles drawn over since.
struct CSolidPixels {
  static constexpr int kMaxDrawn = 4;
  QRect area;  // empty: nothing known
  QRgb colour = 0;
  std::array<QRect, kMaxDrawn> drawn;
  int drawnCount = 0;

  void Filled(const QRect& device, QRgb c) {
    area = device;
    colour = c;
    drawnCount = 0;
  }
  // r drawn over area's pixels; past kMaxDrawn such rectangles nothing is known any more.
  void Drawn(const QRect& r) {
    if (r.isEmpty()) return;
    if (drawnCount == kMaxDrawn) area = QRect();
    else drawn[static_cast<std::size_t>(drawnCount++)] = r;
  }
  // Whether what is known tells of some of r's pixels: area meets r and nothing drawn since does.
  bool Tells(const QRect& r) const {
    if (!area.intersects(r)) return false;
    for (int k = 0; k < drawnCount; ++k)
      if (drawn[static_cast<std::size_t>(k)].intersects(r)) return false;
    return true;
  }
};

// Where glyphs go: the image, the translation from logical to device pixels, the device clip, the
// text colour and what is known of the pixels there (may be null).
struct CGlyphTarget {
  QImage* image = nullptr;
  QPoint offset;
  QRect clip;
  QRgb color = 0;
  const CSolidPixels* solid = nullptr;
};

// A glyph of a font's character table: its face (among the table's faces), its index there, and
// the character's slot.
struct CTableGlyph {
  std::uint8_t font;
  quint32 index;
  int slot;
};

// QPainter blends each glyph's coverage into the image, glyph after glyph. A number drawn in a list
// cell lands on a cell just filled with one colour: there each glyph (with its place between
// pixels) is blended once by QPainter onto a small image of that background in that colour, and
// afterwards its pixels are copied. That gives QPainter's pixels exactly while the glyphs' boxes do
// not overlap and all the pixels under them are the background's. A label over a chart's lines and
// other labels lands on many colours: there each glyph's coverage, kept, is blended into the
// pixels under it by the curves CGlyphBlend learns from QPainter, glyph after glyph as QPainter
// blends them.
class CGlyphTiles {
 public:
  static constexpr int kSlots = 131;  // the character table's slots

  // Draws n glyphs with their pen positions x64 (26.6, relative to x) on the baseline, logical
  // coordinates. False (nothing drawn) when the image is not of 32-bit pixels, or when the pixels
  // under the glyphs are not all of one colour or two glyphs' boxes overlap and the glyphs cannot
  // be blended here (yet). ink: the device pixels the glyphs cover, when drawn.
  bool Draw(const CGlyphTarget& target, const std::vector<QRawFont>& fonts, const CTableGlyph* glyphs, const int* x64,
            std::size_t n, int x, int baseline, QRect* ink);

 private:
  static constexpr int kPlaces = kSlots * 64;  // a slot and a 1/64 pixel place
  static constexpr std::size_t kMaxColourPairs = 64;       // then the tiles are made afresh
  static constexpr std::size_t kMaxTilePixels = 1 << 20;  // and past this many pixels of them

  // A glyph's box relative to its whole-pixel pen position on the baseline, and, where QPainter
  // changes the pixels by the glyph's coverage as it does for the font's other glyphs, its
  // coverages. Kept small: a text's glyphs look their shapes up among thousands of places.
  struct Shape {
    bool made = false;
    bool blends = false;
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    int coverage = -1;  // in m_coverages, where it blends
    QRect Box() const { return QRect(left, top, width, height); }
  };
  // The coverage of each pixel of a shape's box (from first in m_coverage) and the coverages it has.
  struct Coverages {
    std::size_t first;
    CCoverageSet values;
  };
  // The pixels of each glyph's box in one colour over one background: where each place's start in
  // pixels (-1 before it is drawn).
  struct Tiles {
    QRgb color = 0;
    QRgb background = 0;
    QImage::Format format = QImage::Format_Invalid;
    std::vector<int> start = std::vector<int>(kPlaces, -1);
    std::vector<QRgb> pixels;
  };

  const Shape& ShapeOf(const QRawFont& font, const CTableGlyph& glyph, int fraction64) {
    Shape& shape = m_shapes[static_cast<std::size_t>(glyph.slot * 64 + fraction64)];
    if (!shape.made) MakeShape(shape, font, glyph, fraction64);
    return shape;
  }
  void MakeShape(Shape& shape, const QRawFont& font, const CTableGlyph& glyph, int fraction64);
  CGlyphBlend& BlendOf(std::uint8_t face);
  Tiles& TilesFor(QImage::Format format, QRgb color, QRgb background);
  // Draws the tile of a glyph at a place (its box relative to the pen) in the tiles' colours;
  // where its pixels start.
  int MakeTile(Tiles& tiles, const QRawFont& font, const CTableGlyph& glyph, int fraction64, const QRect& box);
  // The glyphs blended into the pixels under them, one after the other; false (nothing drawn)
  // where they cannot be (yet).
  bool Blend(QImage& image, const std::vector<QRawFont>& fonts, const CTableGlyph* glyphs, const int* x64,
             const QRect& area, QRgb color, std::size_t n);

  std::vector<Shape> m_shapes;  // by place, made when the font first draws here
  std::vector<std::uint8_t> m_coverage;
  std::vector<Coverages> m_coverages;
  std::vector<std::unique_ptr<CGlyphBlend>> m_blends;  // by face
  std::vector<Tiles> m_tiles;
  std::size_t m_lastTiles = 0;
  std::size_t m_tilePixels = 0;  // in all of m_tiles
  std::vector<QRect> m_boxes;  // device boxes of the glyphs being drawn
  std::vector<const Shape*> m_shapesDrawn;
};

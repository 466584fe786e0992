/*
 * Draws runs of glyphs into a 32-bit image from pixels that QPainter has drawn once for each glyph
 * and 1/64 pixel place. Draw first fetches every glyph's shape and device box, then picks a path:
 * over one background colour, with boxes apart, it copies opaque tiles; otherwise Blend mixes kept
 * coverages into the pixels. The box and shape lists filled by that first loop are indexed by
 * glyph and read again by both paths. Refusals come before the first pixel is written, so after
 * false the caller can still draw the whole text another way.
 */
#include "platform/ui/GlyphTiles.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/ui/PixelRows.h"
#include "platform/ui/RectMath.h"

namespace {

// One glyph drawn by QPainter with its pen position at origin plus fraction64 / 64 pixels.
void DrawGlyph(QImage* image, const QRawFont& font, quint32 index, int fraction64, QPoint origin, QRgb color) {
  QPainter p(image);
  p.setPen(QColor::fromRgba(color));
  QGlyphRun run;
  run.setRawFont(font);
  const QPointF position(fraction64 / 64.0, 0);
  // The run keeps these two pointers instead of copying the data, so index and position must live
  // until drawGlyphRun returns.
  run.setRawData(&index, &position, 1);
  p.drawGlyphRun(QPointF(origin), run);
}

// Whether the pixels of an area are all of one colour, taken four at a time (the last four of a
// row overlapping the four before them).
bool AllOf(const uchar* bits, qsizetype stride, const QRect& area, QRgb colour) {
  const dclayer::Pixels4 four = {colour, colour, colour, colour};
  const int width = area.width();
  const auto at = [&](int y, int x) { return bits + y * stride + qsizetype{x} * qsizetype{sizeof(QRgb)}; };
  // A row under four pixels cannot fill one load of four, so it is compared pixel by pixel.
  if (width < 4) {
    QRgb differs = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        QRgb pixel;
        std::memcpy(&pixel, at(y, x), sizeof pixel);
        differs |= pixel ^ colour;
      }
    return differs == 0;
  }
  // Differences are gathered over all rows and tested once at the end: a single differing bit
  // anywhere leaves a lane non-zero.
  dclayer::Pixels4 differs = {};
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const uchar* line = at(y, area.left());
    dclayer::Pixels4 pixels;
    // The loop stops short of the row's end and the load after it takes the last four pixels. At
    // width 10 the loads start at 0, 4 and then 6; at width 8 they start at 0 and 4.
    for (int k = 0; k + 4 < width; k += 4) {
      std::memcpy(&pixels, line + k * sizeof(QRgb), sizeof pixels);
      differs |= pixels ^ four;
    }
    std::memcpy(&pixels, line + (width - 4) * sizeof(QRgb), sizeof pixels);
    differs |= pixels ^ four;
  }
  return (differs[0] | differs[1] | differs[2] | differs[3]) == 0;
}

// Whether the pixels of an area outside a rectangle that meets it are all of one colour.
bool AllOfOutside(const uchar* bits, qsizetype stride, const QRect& area, const QRect& inside, QRgb colour) {
  // The strips above and below span the whole width, those at the sides only the common rows, so
  // no pixel is compared twice. When the area lies wholly inside the rectangle all four are empty
  // and the answer is true without reading a pixel.
  const QRect in = dclayer::Common(area, inside);
  const QRect strips[] = {
      QRect(area.left(), area.top(), area.width(), in.top() - area.top()),
      QRect(area.left(), in.bottom() + 1, area.width(), area.bottom() - in.bottom()),
      QRect(area.left(), in.top(), in.left() - area.left(), in.height()),
      QRect(in.right() + 1, in.top(), area.right() - in.right(), in.height()),
  };
  return std::all_of(std::begin(strips), std::end(strips),
                     [&](const QRect& strip) { return strip.isEmpty() || AllOf(bits, stride, strip, colour); });
}

}  // namespace

void CGlyphTiles::MakeShape(Shape& shape, const QRawFont& font, const CTableGlyph& glyph, int fraction64) {
  // Drawn into an alpha image the glyph shows its coverage of each pixel; white on black shows
  // every pixel QPainter changes, and that it changes them by the coverage as it does for the
  // face's other glyphs.
  const QRectF bounds = font.boundingRect(glyph.index);
  // The margin leaves room for pixels touched beyond the font's bounds, and for the shift of up to
  // 63/64 pixel to the right. With bounds starting at -1.3 the pen goes to x = 4 + 2 = 6, so the
  // outline starts at 4.7, still inside the image.
  constexpr int kMargin = 4;
  const QPoint origin(kMargin - static_cast<int>(std::floor(bounds.left())),
                      kMargin - static_cast<int>(std::floor(bounds.top())));
  const QSize size(static_cast<int>(std::ceil(bounds.width())) + 2 * kMargin + 1,
                   static_cast<int>(std::ceil(bounds.height())) + 2 * kMargin + 1);
  QImage alpha(size, QImage::Format_Alpha8), light(size, QImage::Format_RGB32);
  alpha.fill(0);
  light.fill(0xFF000000u);
  DrawGlyph(&alpha, font, glyph.index, fraction64, origin, 0xFFFFFFFFu);
  DrawGlyph(&light, font, glyph.index, fraction64, origin, 0xFFFFFFFFu);
  const auto coverage = [&](int x, int y) { return alpha.constScanLine(y)[x]; };
  const auto lit = [&](int x, int y) { return reinterpret_cast<const QRgb*>(light.constScanLine(y))[x]; };
  QRect ink;
  std::vector<std::uint8_t> coverages;
  std::vector<QRgb> pixels;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      // A pixel that changes in either image belongs to the box, even where its coverage is 0. A
      // glyph without ink leaves the rectangle null, and its width of 0 is what makes Draw skip
      // it.
      if (coverage(x, y) != 0 || lit(x, y) != 0xFF000000u) ink |= QRect(x, y, 1, 1);
      coverages.push_back(coverage(x, y));
      pixels.push_back(lit(x, y));
    }
  const bool blends = BlendOf(glyph.font).WhiteOverBlackFits(coverages.data(), pixels.data(), coverages.size());
  const QRect box = ink.translated(-origin);
  shape.left = static_cast<std::int16_t>(box.left());
  shape.top = static_cast<std::int16_t>(box.top());
  shape.width = static_cast<std::int16_t>(box.width());
  shape.height = static_cast<std::int16_t>(box.height());
  shape.blends = blends;
  // A shape that does not blend keeps coverage at -1, so shape.blends must be tested before the
  // index is used, as Blend does. Such a glyph can still be drawn as a tile.
  if (blends) {
    shape.coverage = static_cast<int>(m_coverages.size());
    // The start is kept as an offset because m_coverage grows with later shapes and may move in
    // memory.
    Coverages& kept = m_coverages.emplace_back(Coverages{m_coverage.size(), {}});
    for (int y = ink.top(); y <= ink.bottom(); ++y)
      for (int x = ink.left(); x <= ink.right(); ++x) {
        m_coverage.push_back(coverage(x, y));
        // Coverage 0 stays out of the set, so no curve is asked for on its account.
        if (coverage(x, y) != 0) kept.values.set(coverage(x, y));
      }
  }
  // Set for blank and unblendable glyphs too, so each place is measured once.
  shape.made = true;
}

// Faces get their blender at first use. The vector may move its pointers when it grows, but the
// blenders stay where they are, so references handed out earlier remain valid.
CGlyphBlend& CGlyphTiles::BlendOf(std::uint8_t face) {
  if (m_blends.size() <= face) m_blends.resize(static_cast<std::size_t>(face) + 1);
  std::unique_ptr<CGlyphBlend>& blend = m_blends[face];
  if (blend == nullptr) blend = std::make_unique<CGlyphBlend>();
  return *blend;
}

CGlyphTiles::Tiles& CGlyphTiles::TilesFor(QImage::Format format, QRgb color, QRgb background) {
  auto same = [&](const Tiles& t) { return t.color == color && t.background == background && t.format == format; };
  // The pair used last is tried before the search, as texts in the same colours often follow each
  // other. The size check covers the time before the first pair exists.
  if (m_lastTiles < m_tiles.size() && same(m_tiles[m_lastTiles])) return m_tiles[m_lastTiles];
  auto it = std::find_if(m_tiles.begin(), m_tiles.end(), same);
  if (it == m_tiles.end()) {
    // At the limit every pair goes at once, and the pixel count must return to 0 with them.
    if (m_tiles.size() >= kMaxColourPairs) {
      m_tiles.clear();
      m_tilePixels = 0;
    }
    Tiles tiles;
    tiles.color = color;
    tiles.background = background;
    tiles.format = format;
    m_tiles.push_back(std::move(tiles));
    it = m_tiles.end() - 1;
  }
  // Remembered as an index, since adding a pair can move the vector's elements. The returned
  // reference likewise holds only until the next pair is added.
  m_lastTiles = static_cast<std::size_t>(it - m_tiles.begin());
  return *it;
}

int CGlyphTiles::MakeTile(Tiles& tiles, const QRawFont& font, const CTableGlyph& glyph, int fraction64,
                          const QRect& box) {
  // The budget is shared by all colour pairs and checked before the new tile is added, so the
  // total can pass it by one tile. Emptying includes the tiles passed in; glyphs already copied to
  // the target are unaffected.
  if (m_tilePixels >= kMaxTilePixels) {
    for (Tiles& kept : m_tiles) {
      // The starts must be reset together with the pixels, or they would point into an empty
      // vector. Swapping with a new vector gives the memory back, which clear() would not do.
      std::fill(kept.start.begin(), kept.start.end(), -1);
      std::vector<QRgb>().swap(kept.pixels);
    }
    m_tilePixels = 0;
  }
  QImage image(box.size(), tiles.format);
  image.fill(tiles.background);
  // The pen is placed so that the box's corner falls on pixel (0, 0): for a box at (-1, -9) it
  // stands at (1, 9).
  DrawGlyph(&image, font, glyph.index, fraction64, -box.topLeft(), tiles.color);
  const int start = static_cast<int>(tiles.pixels.size());
  m_tilePixels += static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height());
  for (int y = 0; y < box.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    tiles.pixels.insert(tiles.pixels.end(), line, line + box.width());
  }
  // Same index as in m_shapes: slot 2 at fraction 16 is place 2 * 64 + 16 = 144.
  tiles.start[static_cast<std::size_t>(glyph.slot * 64 + fraction64)] = start;
  return start;
}

bool CGlyphTiles::Draw(const CGlyphTarget& target, const std::vector<QRawFont>& fonts, const CTableGlyph* glyphs,
                       const int* x64, std::size_t n, int x, int baseline, QRect* ink) {
  QImage& image = *target.image;
  const QImage::Format format = image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
  if (image.devicePixelRatio() != 1) return false;
  // Sized once and not resized later, so the Shape pointers in m_shapesDrawn stay valid while
  // further shapes are made.
  if (m_shapes.empty()) m_shapes.resize(kPlaces);
  m_boxes.resize(n);
  m_shapesDrawn.resize(n);
  QRect all;
  int lastRight = INT_MIN;
  bool apart = true, blends = true;
  const int penX = x + target.offset.x();
  const int penY = baseline + target.offset.y();
  for (std::size_t i = 0; i < n; ++i) {
    // The low six bits are the fraction and the shift below rounds down, which agree for negative
    // positions too: -10 gives pixel -1 and fraction 54, and -1 + 54/64 is -10/64.
    const Shape& shape = ShapeOf(fonts[glyphs[i].font], glyphs[i], x64[i] & 63);
    m_shapesDrawn[i] = &shape;
    m_boxes[i] = QRect();
    if (shape.width <= 0) continue;
    const QRect box(penX + (x64[i] >> 6) + shape.left, penY + shape.top, shape.width, shape.height);
    // A box must start right of every earlier one. Glyphs given out of order therefore count as
    // overlapping, even if their boxes do not touch.
    apart = apart && box.left() > lastRight;
    blends = blends && shape.blends;
    // Tiles need boxes apart and Blend needs blendable shapes; once both have failed, neither path
    // is left.
    if (!apart && !blends) return false;
    lastRight = std::max(lastRight, box.right());
    m_boxes[i] = box;
    all = dclayer::Joined(all, box);
  }
  const QRect area = dclayer::Common(dclayer::Common(all, target.clip), QRect(0, 0, image.width(), image.height()));
  *ink = area;
  // Text wholly clipped away counts as drawn, with an empty ink.
  if (area.isEmpty()) return true;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
  // Pixels a fill just left of one colour need no looking at: only those of the area outside it.
  const CSolidPixels* solid = target.solid;
  // (The pixel is read only where nothing is known: it is often not yet in the cache.)
  QRgb background;
  bool plain;
  if (solid != nullptr && solid->Tells(area)) {
    background = solid->colour;
    plain = AllOfOutside(bits, stride, area, solid->area, background);
  } else {
    background = row(area.top())[area.left()];
    plain = AllOf(bits, stride, area, background);
  }
  // A tile carries its background with it, so copying it over another colour or a neighbour's ink
  // would erase what is there.
  if (!apart || !plain) return Blend(image, fonts, glyphs, x64, area, target.color, n);
  Tiles& tiles = TilesFor(format, target.color, background);
  const std::ptrdiff_t down = stride / static_cast<qsizetype>(sizeof(QRgb));
  for (std::size_t i = 0; i < n; ++i) {
    const QRect box = m_boxes[i];
    if (box.isEmpty()) continue;
    const QRect part = dclayer::Common(box, area);
    if (part.isEmpty()) continue;
    const int fraction64 = x64[i] & 63;
    int start = tiles.start[static_cast<std::size_t>(glyphs[i].slot * 64 + fraction64)];
    // The tile is made from the whole box even if only part of it shows now, so a later draw with
    // another clip can use it.
    if (start < 0) start = MakeTile(tiles, fonts[glyphs[i].font], glyphs[i], fraction64, m_shapesDrawn[i]->Box());
    const std::ptrdiff_t tileWidth = box.width();
    // Taken after MakeTile, which may move or empty the pixels. With a box 8 wide and a part
    // starting 2 rows down and 3 pixels in, 2 * 8 + 3 = 19 pixels are skipped.
    const QRgb* from = tiles.pixels.data() + start + (part.top() - box.top()) * tileWidth + (part.left() - box.left());
    QRgb* to = row(part.top()) + part.left();
    const int width = part.width();
    for (int y = part.height(); y > 0; --y, from += tileWidth, to += down) dclayer::CopyShortRow(to, from, width);
  }
  return true;
}

bool CGlyphTiles::Blend(QImage& image, const std::vector<QRawFont>& fonts, const CTableGlyph* glyphs, const int* x64,
                        const QRect& area, QRgb color, std::size_t n) {
  // The curves describe opaque pixels, so an image with an alpha channel is refused.
  if (image.format() != QImage::Format_RGB32) return false;
  // The curves of every coverage first, learnt from a glyph or two a text where they are missing.
  constexpr int kMaxLearnt = 2;
  int learnt = 0;
  // This pass settles every visible glyph before the next one writes, so a refusal at the last
  // glyph leaves no half-drawn text.
  for (std::size_t i = 0; i < n; ++i) {
    if ((m_boxes[i] & area).isEmpty()) continue;
    const Shape& shape = *m_shapesDrawn[i];
    CGlyphBlend& blend = BlendOf(glyphs[i].font);
    if (!shape.blends || blend.Broken()) return false;
    const Coverages& coverages = m_coverages[static_cast<std::size_t>(shape.coverage)];
    if (blend.Knows(color, coverages.values)) continue;
    // The third glyph in need of learning ends the attempt, which bounds the cost of one call; a
    // text with many new coverages may be refused a few times while its curves are gathered.
    if (++learnt > kMaxLearnt || !blend.Learn(fonts[glyphs[i].font], glyphs[i].index, x64[i] & 63, shape.Box(),
                                              m_coverage.data() + coverages.first, color))
      return false;
  }
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  // The order of the glyphs matters: where boxes overlap, a later glyph blends into what the
  // earlier one left.
  for (std::size_t i = 0; i < n; ++i) {
    const QRect& box = m_boxes[i];
    const QRect part = box & area;
    if (part.isEmpty()) continue;
    const std::size_t from = static_cast<std::size_t>(part.top() - box.top()) * static_cast<std::size_t>(box.width()) +
                             static_cast<std::size_t>(part.left() - box.left());
    const std::uint8_t* coverage =
        m_coverage.data() + m_coverages[static_cast<std::size_t>(m_shapesDrawn[i]->coverage)].first + from;
    QRgb* to = reinterpret_cast<QRgb*>(bits) + part.top() * stride + part.left();
    BlendOf(glyphs[i].font).Blend(to, stride, coverage, box.width(), part.width(), part.height(), color);
  }
  return true;
}

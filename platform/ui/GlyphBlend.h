#pragma once

// Private to the window layer: how QPainter blends a face's glyphs into any pixels, learnt from
// QPainter itself.

#include <QImage>
#include <QRawFont>
#include <QRect>

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

// The coverages a glyph has (the values of its pixels when QPainter draws it into an 8-bit alpha
// image), as a set.
using CCoverageSet = std::bitset<256>;

// QPainter blends a glyph into an opaque 32-bit pixel channel by channel: what a channel becomes
// depends only on the glyph's coverage of the pixel, the text colour's value in that channel and
// the channel's old value, by a curve of the font engine's (straight for some faces, gamma-corrected
// for others). The curves are learnt here from QPainter: one glyph drawn in the text colour over
// each of the 256 greys gives, for every coverage it has, the curves of the colour's three channels;
// the same glyph drawn over mixed colours then checks them. A face whose glyphs the curves do not
// explain is left to QPainter from then on.
class CGlyphBlend {
 public:
  CGlyphBlend();
  ~CGlyphBlend();
  CGlyphBlend(const CGlyphBlend&) = delete;
  CGlyphBlend& operator=(const CGlyphBlend&) = delete;

  // Whether the n pixels of a glyph drawn white over black show for each coverage (of the same
  // pixels drawn into an alpha image) what the face's other glyphs show for it; a glyph that fits
  // sets what is shown for the coverages not seen before.
  bool WhiteOverBlackFits(const std::uint8_t* coverage, const QRgb* pixels, std::size_t n);
  // Whether the curves of the colour's three channels are known for every coverage of the set.
  bool Knows(QRgb color, const CCoverageSet& coverages) const;
  // Learns the curves of the colour's channels for the coverages of the glyph, whose box (relative
  // to its whole-pixel pen position on the baseline) has the coverages given row by row; false
  // when the face's glyphs are not blended as the curves say (then for good).
  bool Learn(const QRawFont& font, quint32 index, int fraction64, const QRect& box, const std::uint8_t* coverage,
             QRgb color);
  bool Broken() const { return m_broken; }

  // Blends a box of coverages (row by row, stride apart) into the pixels of an RGB32 image at
  // to, in the colour whose curves Knows found.
  void Blend(QRgb* to, qsizetype toStride, const std::uint8_t* coverage, int stride, int width, int height,
             QRgb color) const;

 private:
  // The values a channel takes by old value and coverage, for one value of the colour's: the few
  // colours under a text keep to a few rows.
  struct Curves {
    std::uint8_t out[256][256];
    CCoverageSet known;
    bool solid = false;  // full coverage gives the colour's value over every old value
  };
  static constexpr std::size_t kMaxCurves = 48;  // then they are learnt afresh

  Curves& CurvesFor(int value);
  const Curves* Find(int value) const { return m_curves[static_cast<std::size_t>(value)].get(); }

  std::vector<std::unique_ptr<Curves>> m_curves;  // by the colour's channel value
  std::vector<std::int64_t> m_whiteOverBlack;     // by coverage; -1 before it is seen
  std::size_t m_count = 0;
  bool m_broken = false;
};

/*
 * Reproduces QPainter's glyph drawing with table lookups. For a channel value of the text colour,
 * a curve gives the new channel value from the old one and the glyph's coverage. Learn fills
 * curves by having QPainter draw a glyph over known backgrounds and reading the pixels back, then
 * checks them over mixed colours; Knows tells whether a colour has what a set of coverages needs,
 * and Blend applies the curves. Blend takes the curves for granted, so the colour must have been
 * learnt first. One mismatch sets m_broken, after which Learn keeps returning false.
 */
#include "platform/ui/GlyphBlend.h"

#include <QGlyphRun>
#include <QPainter>

#include <utility>

namespace {

constexpr int kChecks = 64;  // copies of a learnt glyph over mixed colours

// Copies of a glyph with their boxes pitch apart, a column in from the left edge, drawn by QPainter
// in one run.
void DrawCopies(QImage* image, const QRawFont& font, quint32 index, int fraction64, const QRect& box, int pitch,
                int copies, QRgb color) {
  // setRawData keeps pointers to these arrays without copying them, so they must live until the
  // run is drawn.
  const std::vector<quint32> indexes(static_cast<std::size_t>(copies), index);
  std::vector<QPointF> positions;
  positions.reserve(static_cast<std::size_t>(copies));
  // Puts the box's left edge in column 1 of its band and its top in row 0. With pitch 10,
  // box.left() -1 and fraction64 16, copy 2 has its origin at 20 + 1 + 1 + 0.25 = 22.25.
  for (int k = 0; k < copies; ++k) positions.emplace_back(k * pitch + 1 - box.left() + fraction64 / 64.0, -box.top());
  QPainter p(image);
  p.setPen(QColor::fromRgb(color));
  QGlyphRun run;
  run.setRawFont(font);
  run.setRawData(indexes.data(), positions.data(), copies);
  p.drawGlyphRun(QPointF(0, 0), run);
}

// Each copy's band of an image pitch wide filled with its own colour.
void FillBands(QImage* image, int pitch, QRgb (*colour)(int)) {
  const int width = image->width(), height = image->height();
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image->scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = colour(x / pitch);
  }
}

// Repeats k in the three channels, so k must be within 0 to 255: 128 gives 0xFF808080.
QRgb Grey(int k) { return 0xFF000000u | static_cast<QRgb>(k) * 0x010101u; }

// Mixed colours whose channels differ from each other and from copy to copy.
QRgb Mixed(int k) {
  // The multipliers are odd, so within a channel no value repeats for k below 256. Copy 0 gets 13,
  // 101, 211 and copy 1 gets 110, 26, 14.
  const auto u = static_cast<std::uint32_t>(k);
  return 0xFF000000u | ((u * 97u + 13u) & 255u) << 16 | ((u * 181u + 101u) & 255u) << 8 | ((u * 59u + 211u) & 255u);
}

}  // namespace

// The entries are wider than a pixel so that -1 can mark a coverage not seen yet.
CGlyphBlend::CGlyphBlend() : m_curves(256), m_whiteOverBlack(256, -1) {
  m_whiteOverBlack[0] = 0xFF000000u;  // a pixel the glyph does not cover stays black
}

CGlyphBlend::~CGlyphBlend() = default;

// Finds or makes the curves of one channel value, keeping m_count equal to the number that exist.
// The reference holds until Learn empties the table.
CGlyphBlend::Curves& CGlyphBlend::CurvesFor(int value) {
  std::unique_ptr<Curves>& curves = m_curves[static_cast<std::size_t>(value)];
  if (curves == nullptr) {
    curves = std::make_unique<Curves>();
    ++m_count;
  }
  return *curves;
}

bool CGlyphBlend::WhiteOverBlackFits(const std::uint8_t* coverage, const QRgb* pixels, std::size_t n) {
  // Works on a copy, so a glyph that does not fit leaves the table as it was.
  std::vector<std::int64_t> shown = m_whiteOverBlack;
  for (std::size_t i = 0; i < n; ++i) {
    std::int64_t& seen = shown[coverage[i]];
    if (seen < 0) seen = pixels[i];
    // One coverage must show one pixel value throughout: if 128 gave 0xFF808080 earlier, anything
    // else here fails.
    if (seen != pixels[i]) return false;
  }
  m_whiteOverBlack = std::move(shown);
  return true;
}

bool CGlyphBlend::Knows(QRgb color, const CCoverageSet& coverages) const {
  for (const int value : {qRed(color), qGreen(color), qBlue(color)}) {
    const Curves* curves = Find(value);
    // Each of the three channels must have every coverage asked for; one gap means learning first.
    if (curves == nullptr || (coverages & ~curves->known).any()) return false;
  }
  return true;
}

bool CGlyphBlend::Learn(const QRawFont& font, quint32 index, int fraction64, const QRect& box,
                        const std::uint8_t* coverage, QRgb color) {
  // An empty box has nothing to learn and counts as success unless a mismatch came before.
  if (m_broken || box.isEmpty()) return !m_broken;
  const int values[3] = {qRed(color), qGreen(color), qBlue(color)};
  std::size_t missing = 0;
  for (const int value : values) missing += Find(value) == nullptr ? 1 : 0;
  // Everything is dropped before the pointers below are taken, since a reset afterwards would
  // leave them dangling. A value shared by several channels is counted each time, so this may
  // happen a little early but not late.
  if (m_count + missing > kMaxCurves) {
    for (std::unique_ptr<Curves>& curves : m_curves) curves.reset();
    m_count = 0;
  }
  Curves* curves[3] = {&CurvesFor(values[0]), &CurvesFor(values[1]), &CurvesFor(values[2])};
  const int width = box.width(), height = box.height();
  const int pitch = width + 2;  // a column each side that the glyph must leave alone
  // Points at the box's first column, past the margin, which makes x = -1 a valid index.
  const auto row = [](const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)) + 1; };
  const auto channel = [](QRgb p, int c) { return static_cast<std::uint8_t>(p >> (16 - 8 * c)); };

  // Over the greys: every coverage's value by each old value.
  QImage greys(pitch * 256, height, QImage::Format_RGB32);
  FillBands(&greys, pitch, Grey);
  DrawCopies(&greys, font, index, fraction64, box, pitch, 256, color);
  CCoverageSet seen;
  for (int y = 0; y < height; ++y) {
    const QRgb* line = row(greys, y);
    for (int x = -1; x <= width; ++x) {
      // The margin columns count as uncovered, so ink outside the box is noticed as a changed
      // background.
      const int c = x >= 0 && x < width ? coverage[y * width + x] : 0;
      const auto at = static_cast<std::size_t>(c);
      QRgb differs = 0;
      if (c == 0) {
        for (int k = 0; k < 256; ++k) differs |= line[k * pitch + x] ^ Grey(k);
      } else {
        // A coverage seen first is learnt; one known is checked.
        bool fresh[3];
        // Decided once per pixel for all 256 backgrounds. known changes only after the whole glyph
        // has passed, so seen is what makes a second pixel of the same coverage a check.
        for (int ch = 0; ch < 3; ++ch) fresh[ch] = !curves[ch]->known[at] && !seen[at];
        for (int k = 0; k < 256; ++k) {
          const QRgb p = line[k * pitch + x];
          differs |= (p >> 24) ^ 0xFFu;
          for (int ch = 0; ch < 3; ++ch) {
            std::uint8_t& out = curves[ch]->out[k][c];
            if (fresh[ch])
              out = channel(p, ch);
            else
              differs |= out ^ channel(p, ch);
          }
        }
        seen.set(at);
      }
      if (differs != 0) {
        m_broken = true;
        return false;
      }
    }
  }
  for (int ch = 0; ch < 3; ++ch) {
    Curves& learnt = *curves[ch];
    // Reached only when no pixel disagreed, so values from a failed glyph are not marked as known.
    learnt.known |= seen;
    if (seen[255]) {
      learnt.solid = true;
      // Solid means that full coverage gives the colour's own value over all 256 old values, which
      // lets Blend skip the lookup.
      for (int old = 0; old < 256; ++old) learnt.solid = learnt.solid && learnt.out[old][255] == values[ch];
    }
  }

  // Over mixed colours: the curves must give what QPainter gives.
  QImage mixed(pitch * kChecks, height, QImage::Format_RGB32);
  FillBands(&mixed, pitch, Mixed);
  DrawCopies(&mixed, font, index, fraction64, box, pitch, kChecks, color);
  for (int k = 0; k < kChecks && !m_broken; ++k) {
    const QRgb under = Mixed(k);
    for (int y = 0; y < height; ++y) {
      const QRgb* line = row(mixed, y) + k * pitch;
      for (int x = -1; x <= width; ++x) {
        const int c = x >= 0 && x < width ? coverage[y * width + x] : 0;
        QRgb expected = under;
        if (c != 0) {
          expected = 0xFF000000u;
          for (int ch = 0; ch < 3; ++ch)
            expected |= static_cast<QRgb>(curves[ch]->out[channel(under, ch)][c]) << (16 - 8 * ch);
        }
        m_broken = m_broken || line[x] != expected;
      }
    }
  }
  return !m_broken;
}

void CGlyphBlend::Blend(QRgb* to, qsizetype toStride, const std::uint8_t* coverage, int stride, int width, int height,
                        QRgb color) const {
  // Dereferenced without a test: the three curves must exist, as they do once Knows has returned
  // true for this colour.
  const Curves& red = *Find(qRed(color));
  const Curves& green = *Find(qGreen(color));
  const Curves& blue = *Find(qBlue(color));
  // Where the glyph covers a pixel wholly it is mostly the colour itself.
  const std::uint32_t solid = red.solid && green.solid && blue.solid ? 255 : 256;
  const QRgb opaque = color | 0xFF000000u;
  // toStride counts pixels and stride counts bytes, one per pixel of coverage.
  for (int y = 0; y < height; ++y, coverage += stride, to += toStride)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = coverage[x];
      if (c == 0) continue;
      if (c == solid) {
        to[x] = opaque;
        continue;
      }
      const QRgb p = to[x];
      // An old red of 50 under coverage 128 becomes red.out[50][128]; green and blue are looked up
      // alike, and the result is opaque.
      to[x] = 0xFF000000u | static_cast<QRgb>(red.out[(p >> 16) & 255u][c]) << 16 |
              static_cast<QRgb>(green.out[(p >> 8) & 255u][c]) << 8 | blue.out[p & 255u][c];
    }
}

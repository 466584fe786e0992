#include "platform/ui/Dc.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "platform/ui/DcImpl.h"

using dclayer::ToQ;

// ---- thin lines ----

namespace {

template <int Rop>
inline void Put(QRgb* q, QRgb c) {
  if constexpr (Rop == R2_COPYPEN)
    *q = c;
  else if constexpr (Rop == R2_XORPEN)
    *q = (*q ^ c) | 0xFF000000u;
  else
    *q = ~*q | 0xFF000000u;
}

// A thin line written straight into a plain image: its colours, its pen's pattern and the
// pattern's place at the first step written.
struct DirectLine {
  uchar* bits = nullptr;
  qsizetype stride = 0;  // bytes
  QRect clip;            // device
  QRgb on = 0;
  QRgb off = 0;
  bool offToo = false;  // the pattern's gaps are drawn in the background colour
  const std::array<bool, 32>* dash = nullptr;
  int period = 0;  // 0: solid
  int place = 0;

  QRgb* At(int x, int y) const { return reinterpret_cast<QRgb*>(bits + y * stride) + x; }
};

// The steps [from, to) of a patterned axis-parallel line from device (x0, y0) by (ux, uy), all of
// them inside the clip.
template <int Rop>
void PatternedRun(const DirectLine& l, int x0, int y0, int ux, int uy, int from, int to) {
  if (from >= to) return;
  QRgb* q = l.At(x0 + from * ux, y0 + from * uy);
  const qsizetype step = ux + uy * static_cast<qsizetype>(l.stride / sizeof(QRgb));
  const std::array<bool, 32>& dash = *l.dash;
  const auto one = [&](QRgb* at, int place) {
    if (dash[static_cast<std::size_t>(place)])
      Put<Rop>(at, l.on);
    else if (l.offToo)
      Put<Rop>(at, l.off);
  };
  // Pixel by pixel up to where the pattern starts again, then a whole period at a time by the
  // places it writes, then the rest.
  int i = from, place = l.place;
  for (; i < to && place != 0; ++i, q += step) {
    one(q, place);
    if (++place == l.period) place = 0;
  }
  qsizetype offsets[32];
  QRgb colours[32];
  int written = 0;
  for (int k = 0; k < l.period; ++k)
    if (dash[static_cast<std::size_t>(k)] || l.offToo) {
      offsets[written] = k * step;
      colours[written++] = dash[static_cast<std::size_t>(k)] ? l.on : l.off;
    }
  for (const qsizetype span = l.period * step; to - i >= l.period; i += l.period, q += span)
    for (int k = 0; k < written; ++k) Put<Rop>(q + offsets[k], colours[k]);
  for (; i < to; ++i, q += step) {
    one(q, place);
    if (++place == l.period) place = 0;
  }
}

// The steps [from, to) of a slanted line from device (x, y) with the stepping error err there;
// pixels outside the clip are left. Unless Checked, the first and the last step are inside the
// clip, and so, the steps moving one way on each axis, are those between.
template <int Rop, bool Patterned, bool Checked>
void SlantedRun(const DirectLine& l, int x, int y, int dx, int dy, int sx, int sy, int err, long long from,
                long long to) {
  const int left = l.clip.left(), right = l.clip.right(), top = l.clip.top(), bottom = l.clip.bottom();
  int place = l.place;
  for (long long i = from; i < to; ++i) {
    if (!Checked || (x >= left && x <= right && y >= top && y <= bottom)) {
      QRgb* q = l.At(x, y);
      if constexpr (!Patterned)
        Put<Rop>(q, l.on);
      else if ((*l.dash)[static_cast<std::size_t>(place)])
        Put<Rop>(q, l.on);
      else if (l.offToo)
        Put<Rop>(q, l.off);
    }
    if constexpr (Patterned) {
      if (++place == l.period) place = 0;
    }
    const int e2 = 2 * err;
    if (e2 > -dy) err -= dy, x += sx;
    if (e2 < dx) err += dx, y += sy;
  }
}

using PatternedRunFn = void (*)(const DirectLine&, int, int, int, int, int, int);
using SlantedRunFn = void (*)(const DirectLine&, int, int, int, int, int, int, int, long long, long long);

PatternedRunFn PatternedRunFor(int rop) {
  return rop == R2_COPYPEN  ? PatternedRun<R2_COPYPEN>
         : rop == R2_XORPEN ? PatternedRun<R2_XORPEN>
                            : PatternedRun<R2_NOT>;
}

template <int Rop>
SlantedRunFn SlantedRunOf(bool patterned, bool checked) {
  if (patterned) return checked ? SlantedRun<Rop, true, true> : SlantedRun<Rop, true, false>;
  return checked ? SlantedRun<Rop, false, true> : SlantedRun<Rop, false, false>;
}

SlantedRunFn SlantedRunFor(int rop, bool patterned, bool checked) {
  if (rop == R2_COPYPEN) return SlantedRunOf<R2_COPYPEN>(patterned, checked);
  if (rop == R2_XORPEN) return SlantedRunOf<R2_XORPEN>(patterned, checked);
  return SlantedRunOf<R2_NOT>(patterned, checked);
}

}  // namespace

// A one-pixel line from a to b without b, in the pen's style, as GDI rasterises it.
void CDC::Impl::ThinLine(QPainter* p, QPoint a, QPoint b, const QColor& color, int style) {
  static const std::vector<int> kPatterns[] = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
  const std::vector<int>& pattern = kPatterns[std::clamp(style, 0, 4)];
  const int dx = std::abs(b.x() - a.x());
  const int dy = std::abs(b.y() - a.y());
  if (dx == 0 && dy == 0) return;
  if (pattern.empty()) {
    // Axis-parallel: one run of pixels.
    QRect run;
    if (dy == 0)
      run = QRect(std::min(a.x(), b.x() + (b.x() < a.x() ? 1 : 0)), a.y(), dx, 1);
    else if (dx == 0)
      run = QRect(a.x(), std::min(a.y(), b.y() + (b.y() < a.y() ? 1 : 0)), 1, dy);
    if (!run.isNull()) {
      if (!FillPixels(run, color.rgb(), st.rop2)) p->fillRect(run, color);
      return;
    }
  }
  // Whether each place of the pattern's period is drawn.
  std::array<bool, 32> dash{};
  int period = 0;
  for (std::size_t j = 0; j < pattern.size(); ++j)
    for (int n = 0; n < pattern[j]; ++n) dash[static_cast<std::size_t>(period++)] = j % 2 == 0;
  const auto drawnAt = [&](int i) { return period == 0 || dash[static_cast<std::size_t>((st.dashPos + i) % period)]; };
  const int sx = a.x() < b.x() ? 1 : -1;
  const int sy = a.y() < b.y() ? 1 : -1;
  const int steps = std::max(dx, dy);
  const bool offToo = st.bkMode == OPAQUE;
  if (DirectPixels(st.rop2)) {
    // Straight into a plain image: each pixel is written as it is stepped on, without a list.
    DirectLine line;
    line.bits = bits;
    line.stride = stride;
    line.clip = clipRect;
    line.on = color.rgb();
    line.off = dclayer::ToRgb(st.bk);
    line.offToo = offToo;
    line.dash = &dash;
    line.period = period;
    const auto placeAt = [&](long long step) {
      return period == 0 ? 0 : static_cast<int>((st.dashPos + step) % period);
    };
    const QPoint o = Offset();
    const QRect clip = clipRect;
    if (dx == 0 || dy == 0) {
      // Axis-parallel: only the steps inside the clip are visited.
      const int x0 = a.x() + o.x(), y0 = a.y() + o.y();
      const int ux = dx == 0 ? 0 : sx, uy = dy == 0 ? 0 : sy;
      int from = 0, to = steps;
      const auto within = [&](int start, int unit, int low, int high) {
        if (unit == 0) {
          if (start < low || start > high) to = 0;
          return;
        }
        const int first = unit > 0 ? low - start : start - high, last = unit > 0 ? high - start : start - low;
        from = std::max(from, first);
        to = std::min(to, last + 1);
      };
      within(x0, ux, clip.left(), clip.right());
      within(y0, uy, clip.top(), clip.bottom());
      line.place = placeAt(from);
      PatternedRunFor(st.rop2)(line, x0, y0, ux, uy, from, to);
      st.dashPos += period > 0 ? steps : 0;
      return;
    }
    // The steps move the major axis by one each; the minor axis has moved by MinorAt (i) pixels
    // after i steps, so only the steps whose pixels can fall inside the clip are visited.
    const bool xMajor = dx >= dy;
    const long long major = steps, minor = xMajor ? dy : dx;
    const auto minorAt = [&](long long i) {
      const long long t = 2 * i * minor - major;
      return t <= 0 ? 0LL : (t + 2 * major - 1) / (2 * major);
    };
    const int left = clip.left(), right = clip.right(), top = clip.top(), bottom = clip.bottom();
    const int x0 = a.x() + o.x(), y0 = a.y() + o.y();
    const int m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const int ms = xMajor ? sx : sy, ns = xMajor ? sy : sx;
    const int mLow = xMajor ? left : top, mHigh = xMajor ? right : bottom;
    const int nLow = xMajor ? top : left, nHigh = xMajor ? bottom : right;
    long long from = std::max(0LL, static_cast<long long>(ms > 0 ? mLow - m0 : m0 - mHigh));
    long long to = std::min(major, static_cast<long long>(ms > 0 ? mHigh - m0 : m0 - mLow) + 1);
    // The minor moves inside [nFirst, nLast] pixels of its start keep it in the clip.
    const long long nFirst = ns > 0 ? nLow - n0 : n0 - nHigh, nLast = ns > 0 ? nHigh - n0 : n0 - nLow;
    const auto firstStep = [&](long long moved) {  // the first step after which the minor has moved that far
      long long low = 0, high = major;
      while (low < high) {
        const long long middle = (low + high) / 2;
        if (minorAt(middle) >= moved)
          high = middle;
        else
          low = middle + 1;
      }
      return low;
    };
    if (nLast < 0) to = 0;
    from = std::max(from, firstStep(nFirst));
    to = std::min(to, firstStep(nLast + 1));
    if (from < to) {
      const auto at = [&](long long i) {
        const long long c = minorAt(i);
        return QPoint(x0 + static_cast<int>(xMajor ? i : c) * sx, y0 + static_cast<int>(xMajor ? c : i) * sy);
      };
      const long long c = minorAt(from);
      const QPoint first = at(from), last = at(to - 1);
      const int err = static_cast<int>(xMajor ? (dx - dy) - from * dy + c * dx : (dx - dy) + from * dx - c * dy);
      line.place = placeAt(from);
      const bool inside = clip.contains(first) && clip.contains(last);
      SlantedRunFor(st.rop2, period > 0, !inside)(line, first.x(), first.y(), dx, dy, sx, sy, err, from, to);
    }
    st.dashPos += period > 0 ? steps : 0;
    return;
  }
  QPolygon on;
  QPolygon off;
  int x = a.x(), y = a.y(), err = dx - dy;
  for (int i = 0; i < steps; ++i) {
    (drawnAt(i) ? on : off) << QPoint(x, y);
    const int e2 = 2 * err;
    if (e2 > -dy) err -= dy, x += sx;
    if (e2 < dx) err += dx, y += sy;
  }
  st.dashPos += period > 0 ? steps : 0;
  DrawPixels(p, on, color, st.rop2);
  if (!off.isEmpty() && offToo) DrawPixels(p, off, ToQ(st.bk), st.rop2);
}

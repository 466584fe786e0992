/*
 * Turns a value range and a rectangle into pixel positions and round tick and label steps.
 * CalcTicks may widen the range, then picks the tick step, the label step and the unit, and stores
 * them in fields that the tick range, format and caption methods read afterwards. Length and
 * minimum label spacing are virtual, so the horizontal axis reuses the same calculation with its
 * width. The simple axis has a shorter calculation of its own and shares the step search.
 * Conversions fall back to a fixed position or value when the rectangle has no extent.
 */
#include "charts/axis/ValueAxis.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "charts/paint/ChartMetrics.h"

namespace {

constexpr double kFlat = 0.0001;
// Decades the step searches may climb before they give up (a double spans about 630).
constexpr int kMaxPasses = 700;

// The first of the candidate steps c, times a power of ten, above s (the candidates are scaled in
// place); 0 when the bounded search finds none.
double FirstStepAbove(double s, double (&c)[3]) {
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    for (double x : c)
      if (x > s) return x;
    // The caller's label search goes on from the decade left here: with 1, 2, 5 and s = 7, the
    // result is 10 and the candidates stay at 10, 20, 50.
    for (double& x : c) x *= 10;
  }
  return 0;
}

// Cuts toward zero, so a value less than one pixel above the top still lands on the top row.
int Trunc(double v) { return static_cast<int>(v); }
long long Round(double v) { return std::llround(v); }
// Keeps the logarithm finite by treating zero and negative values as 0.0001.
double LogOf(double v) { return std::log(v > kFlat ? v : kFlat); }

}  // namespace

ChartMetrics& GetChartMetrics() {
  static ChartMetrics metrics;
  return metrics;
}

int CValueAxis::GetLength() const { return m_rc.bottom - m_rc.top; }

int CValueAxis::GetMinLabelSpacing() const { return 2 * GetChartMetrics().smallCharHeight; }

int CValueAxis::ValueToPixel(double v, bool clamp) const {
  const int top = m_rc.top, bottom = m_rc.bottom;
  const int h = bottom - top;
  const double span = m_dMax - m_dMin;
  // A flat range would divide by about zero, so every value goes to the middle.
  if (h <= 0 || (span >= -kFlat && span <= kFlat)) return (top + bottom) / 2;
  const bool log = m_nMode == AXIS_LOG;
  double d;
  // With rows 0 to 100 and a linear range of 0 to 10, the value 7.5 lies at row 25, or at row 75
  // when inverted.
  if (!m_bInverted)
    d = log ? (LogOf(m_dMax) - LogOf(v)) / (LogOf(m_dMax) - LogOf(m_dMin)) * h : (m_dMax - v) / span * h;
  else
    d = log ? (LogOf(v) - LogOf(m_dMin)) / (LogOf(m_dMax) - LogOf(m_dMin)) * h : (v - m_dMin) / span * h;
  if (!std::isfinite(d)) return (top + bottom) / 2;
  int y = top + Trunc(d);
  if (clamp) {
    if (y < top) y = top;
    if (y > bottom - 1) y = bottom - 1;
  }
  return y;
}

// Reverses ValueToPixel apart from its truncation; in log mode it interpolates between the
// logarithms and takes the exponential.
double CValueAxis::PixelToValue(int p) const {
  const int h = m_rc.bottom - m_rc.top;
  if (h <= 0) return (m_dMin + m_dMax) / 2;
  const double d = p - m_rc.top;
  if (m_nMode == AXIS_LOG) {
    const double lmax = LogOf(m_dMax), lmin = LogOf(m_dMin);
    return m_bInverted ? std::exp(lmin + d * (lmax - lmin) / h) : std::exp(lmax - d * (lmax - lmin) / h);
  }
  return m_bInverted ? m_dMin + d * (m_dMax - m_dMin) / h : m_dMax - d * (m_dMax - m_dMin) / h;
}

void CValueAxis::CalcTicks() {
  // Cleared first, so each early return leaves the axis invalid.
  m_bValid = 0;
  const int len = GetLength();
  if (len <= 0) return;
  if (!std::isfinite(m_dMax) || !std::isfinite(m_dMin)) return;
  if (m_nMode == AXIS_PERCENT && !std::isfinite(m_dBase)) return;
  if (m_nMode == AXIS_CHANGE && !std::isfinite(m_dRef)) return;

  double c[3] = {1, 2, 5};
  if (m_nDecimals < 0) {
    c[0] = 0.0001, c[1] = 0.0002, c[2] = 0.0005;
  } else {
    // The decimals set the smallest step allowed: 2 gives 0.01, 0.02 and 0.05.
    for (int i = 0; i < m_nDecimals; ++i)
      for (double& x : c) x *= 0.1;
  }

  double r;
  if (m_nMode == AXIS_PERCENT || m_nMode == AXIS_CHANGE) {
    const double base = m_nMode == AXIS_PERCENT ? m_dBase : m_dRef;
    if (base <= kFlat) return;
    // With a base of 100, a maximum of 110 becomes 110 in AXIS_PERCENT but 10 in AXIS_CHANGE.
    const double shift = m_nMode == AXIS_PERCENT ? 0 : 100;
    m_dPctMax = m_dMax / base * 100 - shift;
    m_dPctMin = m_dMin / base * 100 - shift;
    r = std::fabs(m_dPctMax - m_dPctMin);
    if (r < 2 * c[0]) {
      r = 2 * c[0];
      m_dPctMax += c[0];
      m_dPctMin -= c[0];
      // ValueToPixel works on m_dMax and m_dMin, so they must follow the widened percentages. In
      // AXIS_CHANGE with two decimals, a reference of 10 and both ends at 10, the range becomes
      // 9.999 to 10.001.
      if (m_nMode == AXIS_PERCENT) {
        m_dMax = m_dPctMax * base * 0.01;
        m_dMin = m_dPctMin * base * 0.01;
      } else {
        m_dMax = (m_dPctMax * 0.01 + 1) * base;
        m_dMin = (m_dPctMin * 0.01 + 1) * base;
      }
    }
  } else {
    if (m_nMode == AXIS_LOG) {
      if (m_dMax <= kFlat) m_dMax = kFlat;
      if (m_dMin <= kFlat) m_dMin = kFlat;
    }
    r = std::fabs(m_dMax - m_dMin);
    // Without decimals only the top moves, 5 to 5 becoming 5 to 6; with two decimals both ends
    // move, giving 4.99 to 5.01.
    if (m_nDecimals == 0) {
      if (r < c[0]) {
        r = c[0];
        m_dMax += c[0];
      }
    } else if (r < 2 * c[0]) {
      r = 2 * c[0];
      m_dMax += c[0];
      m_dMin -= c[0];
    }
  }
  if (!std::isfinite(r)) return;

  // Aims at ticks no closer than about four pixels: a length of 200 and a range of 12 give n = 50,
  // s = 0.24 and a step of 0.5.
  int n = len / 4;
  if (n < 1) n = 1;
  const double s = r / n;
  const double step = FirstStepAbove(s, c);
  if (step == 0) return;
  m_dTickStep = step;

  const double t = r / m_dTickStep;
  if (Round(t) == 0) return;
  const double ppt = len / t;
  // Continuing that example, 24 ticks lie 8.33 pixels apart, so a minimum spacing of 24 pixels
  // takes 3 ticks and a label step of 1.5.
  m_nLabelEvery = static_cast<int>(Round(GetMinLabelSpacing() / ppt));
  if (m_nLabelEvery < 1) m_nLabelEvery = 1;
  m_dLabelStep = m_nLabelEvery * m_dTickStep;

  bool found = false;
  for (int pass = 0; pass < kMaxPasses && !found; ++pass) {
    for (double x : c) {
      if (x < m_dLabelStep) continue;
      m_dLabelStep = x;
      const double ratio = x / m_dTickStep;
      m_nLabelEvery = static_cast<int>(Round(ratio));
      // The label step must be round and also a whole number of ticks. The 1.5 above becomes 2, or
      // four ticks; with ticks of 0.2, a step of 0.5 would be 2.5 ticks, so the search goes on to
      // 1.
      if (std::fabs(m_nLabelEvery - ratio) < 0.001) {
        found = true;
        break;
      }
    }
    if (!found)
      for (double& x : c) x *= 10;
  }
  if (m_nLabelEvery < 1) m_nLabelEvery = 1;

  // Keeps the label step below 10000 after division while the unit can still grow: 50000 gets a
  // unit of 10.
  m_nUnit = 1;
  while (m_dLabelStep / m_nUnit >= 10000 && m_nUnit < 1000000000u) m_nUnit *= 10;
  m_bValid = 1;
}

void CValueAxis::GetTickRange(double& hi, double& lo) const {
  const bool pct = m_nMode == AXIS_PERCENT || m_nMode == AXIS_CHANGE;
  const double top = pct ? m_dPctMax : m_dMax, bottom = pct ? m_dPctMin : m_dMin;
  // Truncation is toward zero: with a step of 0.5, 12.3 gives 12 and 9.3 gives 9, so the lower
  // tick can lie below the range.
  hi = std::trunc(top / m_dTickStep) * m_dTickStep;
  lo = std::trunc(bottom / m_dTickStep) * m_dTickStep;
}

std::string CValueAxis::GetLabelFormat() const {
  std::string format;
  if (m_nDecimals >= 0 && (m_nMode == AXIS_NORMAL || m_nMode == AXIS_LOG))
    format = fmt::format("%.{}f", m_nDecimals);
  else if (m_dLabelStep <= 0.001)
    format = "%.4f";
  else if (m_dLabelStep <= 0.01)
    format = "%.3f";
  else if (m_dLabelStep <= 0.1)
    format = "%.2f";
  else if (m_dLabelStep <= 1)
    format = "%.1f";
  else
    format = "%.0f";
  // The doubled sign prints as a single one once the string is used as a printf format.
  if (m_nMode == AXIS_PERCENT || m_nMode == AXIS_CHANGE) format += "%%";
  return format;
}

std::string CValueAxis::FormatLabel(double v) const {
  // Keeps a tiny negative remainder from printing as a negative zero.
  if (std::fabs(v) < kFlat) v = 0;
  char text[64];
  std::snprintf(text, sizeof text, GetLabelFormat().c_str(), v / m_nUnit);
  return text;
}

std::string CValueAxis::GetUnitCaption() const {
  if (m_nUnit <= 1) return {};
  if (m_nUnit < 10000) return fmt::format("x{}", m_nUnit);
  if (m_nUnit < 100000000) return fmt::format("x{}万", m_nUnit / 10000);
  return fmt::format("x{}亿", m_nUnit / 100000000);
}

int CHorzValueAxis::GetLength() const { return m_rc.right - m_rc.left; }

int CHorzValueAxis::GetMinLabelSpacing() const { return 6 * GetChartMetrics().smallCharWidth + 4; }

int CHorzValueAxis::ValueToPixel(double v, bool) const {
  const int width = m_rc.right - m_rc.left;
  if (width < 1) return m_rc.left;
  // A flat range divides by zero here; the infinite or NaN result then falls back to the left
  // edge.
  const double d = (v - m_dMin) / (m_dMax - m_dMin) * width;
  return std::isfinite(d) ? m_rc.left + Trunc(d) : m_rc.left;
}

double CHorzValueAxis::PixelToValue(int p) const {
  const int width = m_rc.right - m_rc.left;
  if (width < 1) return m_dMin;
  return m_dMin + (p - m_rc.left) * (m_dMax - m_dMin) / width;
}

int CSimpleValueAxis::ValueToPixel(double v) const {
  const double d = (m_rc.bottom - m_rc.top) / (m_dMax - m_dMin) * (v - m_dMin);
  return std::isfinite(d) ? m_rc.bottom - Trunc(d) : m_rc.bottom;
}

double CSimpleValueAxis::PixelToValue(int y) const {
  const int h = m_rc.bottom - m_rc.top;
  if (h == 0) return m_dMin;
  return m_dMin + (m_rc.bottom - y) * (m_dMax - m_dMin) / h;
}

void CSimpleValueAxis::CalcTicks() {
  if (!std::isfinite(m_dMax) || !std::isfinite(m_dMin)) return;
  double r = m_dMax - m_dMin;
  // A reversed range is caught here too, and its minimum is moved to just below the maximum.
  if (r < 0.001) {
    m_dMin = m_dMax - 0.001;
    r = 0.001;
  }
  const int height = m_rc.bottom - m_rc.top;
  int quarters = height / 4;
  if (quarters < 1) quarters = 1;
  const double s = r / quarters;
  double c[3] = {0.001, 0.002, 0.005};
  const double step = FirstStepAbove(s, c);
  if (step == 0) return;
  m_dTickStep = step;
  const double t = r / m_dTickStep;
  double ppt = height / t;
  // Where the range is under half a step, the range itself becomes the step: a height of 6 and a
  // range of 2.1 pick 5, then 2.1.
  if (Round(t) == 0) {
    ppt = height;
    m_dTickStep = r;
  }
  m_nLabelEvery = ppt > 0 ? static_cast<int>(Round(m_nMinSpacing / ppt)) : 1;
  if (m_nLabelEvery < 1) m_nLabelEvery = 1;
  m_dLabelStep = m_nLabelEvery * m_dTickStep;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    for (double x : c) {
      // A candidate equal to the current label step is passed over, whereas the search in
      // CValueAxis accepts it.
      if (x <= m_dLabelStep) continue;
      m_dLabelStep = x;
      const double ratio = x / m_dTickStep;
      m_nLabelEvery = static_cast<int>(Round(ratio));
      if (std::fabs(m_nLabelEvery - ratio) < 0.001) return;
    }
    for (double& x : c) x *= 10;
  }
}

std::string CSimpleValueAxis::GetLabelFormat() const {
  if (m_dLabelStep <= 0.01) return "%.3f";
  if (m_dLabelStep <= 0.1) return "%.2f";
  if (m_dLabelStep <= 1) return "%.1f";
  return "%.0f";
}

/*
 * Draws the three kinds of axis from the steps that CalcTicks stored, so that has to run first.
 * Each Paint empties m_arrTicks, then walks the ticks from m_dMin's end, with an integer counter
 * beside the value, and collects positions of labelled ticks. A tick is labelled when its counter
 * is a multiple of m_nLabelEvery, which ties labels to multiples of the label step wherever the
 * range starts. The vertical axis also makes room for a title, a unit caption and a reference
 * price. Pens and fonts selected on the way are put back at the end.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "charts/axis/ValueAxis.h"
#include "core/format/ValueFormat.h"
#include "core/goods/SecurityId.h"
#include "core/paint/ValueDraw.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kNumberFont = 7;
constexpr int kFractionFont = 11;
constexpr UINT kLabelFormat = DT_VCENTER | DT_SINGLELINE;
// Ends the walk when ticks don't move: for a flat range ValueToPixel keeps returning one position,
// which might never pass the edge.
constexpr int kMaxTicks = 1001;

COLORREF Scheme(int i) { return GetColorScheme()[i]; }

}  // namespace

int DrawPriceLabel(CDC* dc, std::int64_t price, CRect rect, std::uint32_t color, CFont* intFont, CFont* fracFont,
                   int priceFormat, bool leftAligned) {
  dc->SetTextColor(color);
  std::string whole, fraction;
  // The absolute value is split, so a negative price is drawn without its sign.
  SplitPriceParts(std::llabs(price), priceFormat, whole, fraction);
  whole += ".";
  CFont* old = dc->SelectObject(intFont);
  int width = 0;
  if (leftAligned) {
    // Each part has to be measured while its own font is selected, since the width decides where
    // the other part starts.
    const int w = dc->GetTextExtent(whole).cx;
    dc->DrawText(whole, rect, DT_LEFT | kLabelFormat);
    rect.left += w;
    dc->SelectObject(fracFont);
    width = w + dc->GetTextExtent(fraction).cx;
    dc->DrawText(fraction, rect, DT_LEFT | kLabelFormat);
  } else {
    // Right-aligned text starts with the fraction, because only the right edge is known; the whole
    // part then ends where the fraction begins.
    dc->SelectObject(fracFont);
    const int w = dc->GetTextExtent(fraction).cx;
    dc->DrawText(fraction, rect, DT_RIGHT | kLabelFormat);
    rect.right -= w;
    dc->SelectObject(intFont);
    width = w + dc->GetTextExtent(whole).cx;
    dc->DrawText(whole, rect, DT_RIGHT | kLabelFormat);
  }
  dc->SelectObject(old);
  return width;
}

int CValueAxis::MeasureLabelWidth(CDC* dc) const {
  if (!m_bValid) return 0;
  double hi = 0, lo = 0;
  GetTickRange(hi, lo);
  CFont* number = SharedFonts().Font(kNumberFont);
  CFont* fraction = SharedFonts().Font(kFractionFont);
  const int format = GetPriceFormat(static_cast<SecurityId>(m_nSecurityId));
  // Prices are measured in thousandths, so a tick at 12.5 is passed as 12500. The bottom tick
  // counts only when m_dMin is positive.
  const int top = MeasurePriceWidth(dc, static_cast<std::int64_t>(hi * 1000), number, fraction, format);
  const int bottom =
      m_dMin > 0 ? MeasurePriceWidth(dc, static_cast<std::int64_t>(lo * 1000), number, fraction, format) : 0;
  return std::max(top, bottom) + 14;
}

void CValueAxis::Paint(CDC* dc, bool fillBackground) {
  if (fillBackground) {
    dc->FillSolidRect(&m_rc, Scheme(0));
    CBrush frame(Scheme(5));
    // A frame leaves out the rectangle's bottom edge, so the extra row puts its last line on
    // m_rc.bottom.
    const CRect box(m_rc.left, m_rc.top, m_rc.right, m_rc.bottom + 1);
    dc->FrameRect(&box, &frame);
  }
  // Emptied before the validity test, so an invalid axis keeps no rows from an earlier paint.
  m_arrTicks.clear();
  if (!m_bValid || m_dTickStep <= 0) return;
  CPen pen(PS_SOLID, 1, Scheme(21));
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* small = SharedFonts().Font(CSharedFonts::kSmallNumberFont);
  CFont* oldFont = dc->SelectObject(small);
  dc->SetBkMode(TRANSPARENT);
  const int h = dc->GetTextExtent("0").cy;
  const bool right = m_bRightSide != 0;
  const UINT align = (right ? DT_LEFT : DT_RIGHT) | kLabelFormat;
  const bool priceLabels = m_cChartStyle == 0 && m_nMode == AXIS_NORMAL && m_bPriceStyle && m_dLabelStep < 1;
  const SecurityId id = static_cast<SecurityId>(m_nSecurityId);

  // Ten pixels stay free on the left of a right-side axis and on the right of a left-side one.
  int left = right ? m_rc.left + 10 : m_rc.left;
  int rightEdge = right ? m_rc.right : m_rc.right - 10;
  if (right && priceLabels) {
    left = m_rc.left;
    rightEdge = std::min(m_rc.left + MeasureLabelWidth(dc) - 2, m_rc.right);
  }
  int top = m_rc.top, bottom = m_rc.bottom;
  // A text wider than the band moves into the gap by the axis line rather than run off the axis.
  auto fitted = [&](CRect box, const std::string& text) {
    const int w = dc->GetTextExtent(text).cx;
    if (right && box.left + w > m_rc.right) box.left = std::max(m_rc.left + 1, m_rc.right - w);
    if (!right && box.right - w < m_rc.left) box.right = std::min(m_rc.right - 1, m_rc.left + w);
    return box;
  };

  if (!m_strTitle.empty()) {
    dc->SetTextColor(Scheme(2));
    const int th = dc->GetTextExtent(m_strTitle).cy;
    dc->DrawText(m_strTitle, CRect(m_rc.left, m_rc.top, m_rc.right, m_rc.top + th),
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Tick labels that would start at or above this row are pushed below it.
    top = m_rc.top + th + 4;
  }
  dc->SetTextColor(Scheme(21));
  m_nRefPixel = m_dRef > 0 ? ValueToPixel(m_dRef, false) : -1;

  const std::string caption = GetUnitCaption();
  if (!caption.empty()) {
    const CRect box = fitted(CRect(left, m_rc.bottom - 1 - h, rightEdge, m_rc.bottom - 1), caption);
    dc->DrawText(caption, box, align);
    const int w = dc->GetTextExtent(caption).cx;
    CBrush frame(Scheme(5));
    const CRect around = right ? CRect(box.left - 2, box.top, box.left + w + 2, box.bottom + 1)
                               : CRect(box.right - w - 2, box.top, box.right + 2, box.bottom + 1);
    dc->FrameRect(&around, &frame);
    // Tick labels that reach into the caption's box are dropped further down.
    bottom = box.top;
  }

  bool refDrawn = false;
  CRect refBox;
  // Drawn ahead of the ticks, so a tick label that overlaps this box gives way to it.
  if (m_nMode == AXIS_CHANGE && m_bRefLabel && m_bPriceStyle && m_dRef < 1000) {
    const int y = ValueToPixel(m_dRef, false);
    refBox = CRect(left, y - h / 2, rightEdge, y - h / 2 + h);
    DrawPriceLabel(dc, std::llround(GetPriceDivisor(id) * m_dRef), refBox, Scheme(12), SharedFonts().Font(kNumberFont),
                   SharedFonts().Font(kFractionFont), GetPriceFormat(id), right);
    refDrawn = true;
  }

  const bool pct = m_nMode == AXIS_PERCENT || m_nMode == AXIS_CHANGE;
  // Reverses the percentage conversion in CalcTicks: with a base and reference of 20, a tick of
  // 110 in AXIS_PERCENT and one of 10 in AXIS_CHANGE both go to the row of 22.
  auto rowOf = [&](double v) {
    if (m_nMode == AXIS_PERCENT) return ValueToPixel(v * m_dBase * 0.01, false);
    if (m_nMode == AXIS_CHANGE) return ValueToPixel((v * 0.01 + 1) * m_dRef, false);
    return ValueToPixel(v, false);
  };
  const double lo = pct ? m_dPctMin : m_dMin;
  // With a minimum of 9.3 and a step of 0.5, k starts at 18 and v at 9. That tick lies outside the
  // range and is skipped; with a label every 4 ticks, the first one is k = 20, at 10.
  auto k = static_cast<long long>(lo / m_dTickStep);
  double v = k * m_dTickStep;
  // A reversed range steps down in value, so the rows still move from m_dMin's edge toward the
  // other.
  const double step = m_dMax >= m_dMin ? m_dTickStep : -m_dTickStep;
  const long long every = std::max(m_nLabelEvery, 1);
  int y = rowOf(v);
  // Rows run upward to the top edge, or downward to the bottom one when the axis is inverted.
  for (int round = 0; round < kMaxTicks && (m_bInverted ? y <= m_rc.bottom : y >= m_rc.top); ++round) {
    const bool inRange = m_bInverted ? y >= m_rc.top : y <= m_rc.bottom;
    if (inRange && k % every == 0) {
      // Repeated addition can leave a tiny remainder at zero, which would print with a minus sign.
      const double value = std::fabs(v) < 0.0001 ? 0 : v;
      int boxTop = y - h / 2;
      // A box too near an edge is shifted inward at full height, so its text isn't cut; it is then
      // no longer centred on its tick.
      if (boxTop <= top) boxTop = top + 1;
      int boxBottom = boxTop + h;
      if (boxBottom > m_rc.bottom) {
        boxBottom = m_rc.bottom;
        boxTop = m_rc.bottom - h;
      }
      const bool dropped = boxBottom > bottom || (!m_bKeepEdgeLabels && boxTop <= top) ||
                           (refDrawn && boxBottom >= refBox.top && boxTop <= refBox.bottom);
      if (!dropped) {
        const CRect box(left, boxTop, rightEdge, boxBottom);
        if (pct || m_nMode == AXIS_LOG || !m_bPriceStyle) {
          // A change is coloured against 0, while the price branches below compare with m_dRef.
          dc->SetTextColor(m_nMode == AXIS_CHANGE ? PriceColorF(value, 0) : Scheme(21));
          const std::string text = FormatLabel(value);
          dc->DrawText(text, fitted(box, text), align);
        } else if (priceLabels) {
          dc->SelectObject(small);
          DrawPriceLabel(dc, static_cast<std::int64_t>(GetPriceDivisor(id) * value), box, PriceColorF(value, m_dRef),
                         small, small, GetPriceFormat(id), right);
        } else {
          dc->SetTextColor(PriceColorF(value, m_dRef));
          // A label step of 0.5 needs one decimal; smaller steps, and those from 1 up, print two.
          const char* format = m_dLabelStep >= 0.1 && m_dLabelStep < 1 ? "%.01f" : "%.02f";
          char text[64];
          std::snprintf(text, sizeof text, format, value);
          dc->DrawText(text, fitted(box, text), align);
        }
      }
      // The row is recorded even when its text was dropped, but the reference row and the two
      // edges are left out.
      if (y != m_nRefPixel && y != m_rc.bottom && y != m_rc.top) m_arrTicks.push_back(static_cast<std::uint32_t>(y));
    }
    v += step;
    ++k;
    y = rowOf(v);
  }
  dc->SelectObject(oldFont);
  // The pen is a local object and must leave the device context before it is destroyed.
  dc->SelectObject(oldPen);
}

namespace {
std::string FormatValue(const std::string& format, double v) {
  char text[64];
  // The format comes in at run time and must hold exactly one conversion for a double, as the
  // GetLabelFormat methods return. Text beyond 63 characters is cut.
  std::snprintf(text, sizeof text, format.c_str(), v);
  return text;
}
}  // namespace

void CHorzValueAxis::Paint(CDC* dc, bool fillBackground) {
  if (fillBackground) dc->FillSolidRect(&m_rc, Scheme(0));
  m_arrTicks.clear();
  CPen pen(PS_SOLID, 1, Scheme(21));
  CPen* oldPen = dc->SelectObject(&pen);
  dc->MoveTo(m_rc.left, m_rc.top);
  // LineTo leaves out its end point, so the extra pixel brings the line onto the column
  // m_rc.right.
  dc->LineTo(m_rc.right + 1, m_rc.top);
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallNumberFont));
  dc->SetBkMode(TRANSPARENT);
  int limit = m_rc.right;
  if (!m_strTitle.empty()) {
    dc->SetTextColor(Scheme(2));
    const int w = dc->GetTextExtent(m_strTitle).cx;
    dc->DrawText(m_strTitle, CRect(m_rc.right - w, m_rc.top + 3, m_rc.right, m_rc.bottom),
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Labels have to end before this column, four pixels short of the title.
    limit = m_rc.right - w - 4;
  }
  dc->SetTextColor(Scheme(21));
  if (m_bValid && m_dTickStep > 0) {
    const std::string format = GetLabelFormat();
    const int every = std::max(m_nLabelEvery, 1);
    auto k = static_cast<long long>(m_dMin / m_dTickStep);
    double v = k * m_dTickStep;
    int x = ValueToPixel(v, false);
    for (int round = 0; round < kMaxTicks && x <= m_rc.right; ++round) {
      if (x >= m_rc.left) {
        // A labelled tick in the title's area gets the short mark too, so no grid line crosses the
        // title.
        if (k % every != 0 || x >= limit) {
          dc->MoveTo(x, m_rc.top + 1);
          dc->LineTo(x, m_rc.top + 3);
        } else {
          dc->MoveTo(x, m_rc.top + 1);
          dc->LineTo(x, m_rc.bottom);
        }
        if (k % every == 0) {
          const double value = std::fabs(v) < 0.0001 ? 0 : v;
          // In AXIS_CHANGE the label shows the distance from 100, so 105 is printed as 5 percent.
          const std::string text = FormatValue(format, m_nMode == AXIS_CHANGE ? value - 100 : value);
          const int w = dc->GetTextExtent(text).cx;
          // A label without enough room is left out, yet its column is still recorded below.
          if (x + 1 > m_rc.left && x + w + 2 < limit)
            dc->DrawText(text, CRect(x + 1, m_rc.top + 3, x + w + 2, m_rc.bottom), DT_LEFT | kLabelFormat);
          m_arrTicks.push_back(static_cast<std::uint32_t>(x));
        }
      }
      v += m_dTickStep;
      ++k;
      x = ValueToPixel(v, false);
    }
  }
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CSimpleValueAxis::Paint(CDC* dc) {
  m_arrTicks.clear();
  if (m_dTickStep <= 0) return;
  CPen pen(PS_SOLID, 1, m_crText);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->SetTextColor(m_crText);
  dc->SetBkMode(TRANSPARENT);
  // Measured in the font the caller selected, which this method leaves in place.
  const int h = dc->GetTextExtent("0").cy;
  const std::string format = GetLabelFormat();
  const int every = std::max(m_nLabelEvery, 1);
  auto k = static_cast<long long>(m_dMin / m_dTickStep);
  double v = k * m_dTickStep;
  int y = ValueToPixel(v);
  for (int round = 0; round < kMaxTicks && y >= m_rc.top; ++round) {
    // The first tick can lie below the bottom, since k is cut toward zero; it then only moves the
    // walk on.
    if (y <= m_rc.bottom) {
      const bool labelled = k % every == 0;
      const int length = labelled ? 8 : 2;
      // Marks start one pixel inside the chosen side and run inward, 8 pixels for a labelled tick
      // and 2 for the rest.
      const int x0 = m_bRightSide ? m_rc.right - 1 : m_rc.left + 1;
      dc->MoveTo(x0, y);
      dc->LineTo(m_bRightSide ? x0 - length : x0 + length, y);
      if (labelled) {
        const double value = std::fabs(v) < 0.001 ? 0 : v;
        dc->DrawText(FormatValue(format, value), CRect(m_rc.left, y - h / 2, m_rc.right, y - h / 2 + h),
                     DT_RIGHT | kLabelFormat);
        m_arrTicks.push_back(static_cast<std::uint16_t>(y));
      }
    }
    v += m_dTickStep;
    ++k;
    y = ValueToPixel(v);
  }
  dc->SelectObject(oldPen);
}

#pragma once

#include <algorithm>

#include "charts/pic/BlockPic.h"
#include "core/goods/SecurityId.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"

// Hong Kong changed its trading hours on this date; before it 09:31-10:00 and 13:31-14:00 were
// breaks.
inline constexpr std::uint32_t kHongKongHoursSwitchDate = 20110307;

// Whether the minute (yymmddHHMM) of the stock is a Hong Kong break minute, which the intraday
// lines skip.
inline bool IsHKBreakMinute(SecurityId id, std::uint32_t time) {
  if (!IsHongKongId(id) || time / 10000 >= kHongKongHoursSwitchDate % 20000000) return false;
  const std::uint32_t hhmm = time % 10000;
  return (hhmm >= 931 && hhmm <= 1000) || (hhmm >= 1331 && hhmm <= 1400);
}

namespace chartpaint {

// The small gap the strips keep between a text and its neighbour.
inline constexpr int kSmallMargin = 2;

inline COLORREF Scheme(int i) {
  return GetColorScheme()[((i % kColorSchemeSize) + kColorSchemeSize) % kColorSchemeSize];
}

// The visible bars that are also valid: [from, to).
struct BarSpan {
  int from = 0;
  int to = 0;
};
inline BarSpan Shown(const CBlockPic& c) {
  return {std::max(c.m_nFirstShown, c.m_nFirstValid), std::min(c.m_nEndShown, c.m_nEndValid)};
}

// A dashed horizontal or vertical line drawn as runs: `dash` pixels, then the position moves on
// by dash + gap, up to the end point.
inline void DashedHLine(CDC* dc, int x0, int x1, int y, int width, int dash, int gap, COLORREF color) {
  for (int x = x0; x < x1; x += dash + gap) dc->FillSolidRect(x, y, std::min(dash, x1 - x), width, color);
}
inline void DashedVLine(CDC* dc, int x, int y0, int y1, int width, int dash, int gap, COLORREF color) {
  for (int y = y0; y < y1; y += dash + gap) dc->FillSolidRect(x, y, width, std::min(dash, y1 - y), color);
}

// Selects a pen and brush and puts the previous ones back when it goes.
class Selection {
 public:
  explicit Selection(CDC* dc) : m_dc(dc), m_pen(dc->GetCurrentPen()), m_brush(dc->GetCurrentBrush()) {}
  ~Selection() {
    if (m_pen != nullptr) m_dc->SelectObject(m_pen);
    if (m_brush != nullptr) m_dc->SelectObject(m_brush);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  CDC* m_dc;
  CPen* m_pen;
  CBrush* m_brush;
};

}  // namespace chartpaint

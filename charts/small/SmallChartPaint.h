#pragma once

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/ui/Wnd.h"

class CDC;
class CFont;
struct CKLineBar;
class CSimpleValueAxis;

// What the small chart windows of the dialogs share: the parent's font they measure and draw
// with, the pens and colours of their plots and the candles and month marks of K-line bars.
namespace smallchart {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kGrey = RGB(128, 128, 128);
inline constexpr COLORREF kRise = RGB(255, 0, 0);
inline constexpr COLORREF kFall = RGB(0, 0, 255);

// The parent window's font (WM_GETFONT); null when the parent has none (the DC's font serves).
CFont* ParentFont(const CWnd& wnd);
// The extent of the text in the window's font.
CSize TextSize(const CWnd& wnd, const char* text);
// The start of a window's painting: the client area filled in the system window colour, the
// parent's font selected and texts drawn transparently; the DC's saved state, to restore.
int BeginPaint(CDC& dc, const CWnd& wnd, CRect& client);
// Dotted grey lines across [left, right) at each tick row of the axis.
void DrawGridRows(CDC* dc, const CSimpleValueAxis& axis, int left, int right);
// A candle of the bar at x with the half width on the axis: a falling bar blue and filled, a
// rising one red and framed, the wicks out to the high and the low.
void DrawCandle(CDC* dc, const CSimpleValueAxis& axis, const CKLineBar& bar, int x, int halfWidth);
// The volume bar from the axis's zero to the bar's volume, coloured as the candle.
void DrawVolumeBar(CDC* dc, const CSimpleValueAxis& axis, const CKLineBar& bar, int x, int halfWidth);

// The month marks of a date strip: at the first bar of each month whose x lies past the last
// label a grey tick across the strip and "MM" (or "YYYY/MM" when the year changed).
class CMonthMarks {
 public:
  CMonthMarks(CDC* dc, const CRect& strip) : m_dc(dc), m_strip(strip) {}
  void Bar(std::uint32_t date, int x);

 private:
  CDC* m_dc;
  CRect m_strip;
  std::uint32_t m_lastMonth = 0;
  std::uint32_t m_labelYear = 0;
  int m_nextX = -0x7fffffff;
};

}  // namespace smallchart

/*
 * Measures text and draws the shared parts of the small charts on a DC that the caller supplies. A
 * paint handler calls BeginPaint first, draws grid rows, candles and volume bars through axes
 * whose ranges and ticks are already set, and finally restores the state BeginPaint returned. The
 * drawing helpers put back the pens they select. The month marks keep state between bars, so one
 * object serves one pass over the bars from left to right.
 */
#include "charts/small/SmallChartPaint.h"

#include <algorithm>

#include <fmt/format.h>

#include "calc/BarRecords.h"
#include "charts/axis/ValueAxis.h"
#include "platform/ui/Dc.h"
#include "platform/ui/SystemMetrics.h"

namespace smallchart {

CFont* ParentFont(const CWnd& wnd) {
  const CWnd* parent = wnd.GetParent();
  return parent != nullptr ? parent->GetFont() : nullptr;
}

CSize TextSize(const CWnd& wnd, const char* text) {
  CDC dc;
  // A memory DC allows measuring outside painting, for instance during layout.
  dc.CreateCompatibleDC(nullptr);
  CFont* font = ParentFont(wnd);
  CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
  const CSize size = dc.GetTextExtent(text);
  if (old != nullptr) dc.SelectObject(old);
  return size;
}

int BeginPaint(CDC& dc, const CWnd& wnd, CRect& client) {
  wnd.GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  // The state is saved before the font is selected, so restoring it also removes the font.
  const int saved = dc.SaveDC();
  if (CFont* font = ParentFont(wnd)) dc.SelectObject(font);
  dc.SetBkMode(TRANSPARENT);
  return saved;
}

void DrawGridRows(CDC* dc, const CSimpleValueAxis& axis, int left, int right) {
  CPen dotted(PS_DOT, 1, kGrey);
  CPen* old = dc->SelectObject(&dotted);
  for (const std::uint16_t y : axis.m_arrTicks) {
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
  }
  dc->SelectObject(old);
}

void DrawCandle(CDC* dc, const CSimpleValueAxis& axis, const CKLineBar& bar, int x, int halfWidth) {
  const bool falling = bar.close < bar.open;
  const COLORREF colour = falling ? kFall : kRise;
  CPen pen(PS_SOLID, 1, colour);
  CPen* oldPen = dc->SelectObject(&pen);
  const int yOpen = axis.ValueToPixel(bar.open), yClose = axis.ValueToPixel(bar.close);
  // The extra row keeps a body visible when open equals close.
  const int top = std::min(yOpen, yClose), bottom = std::max(yOpen, yClose) + 1;
  dc->MoveTo(x, axis.ValueToPixel(bar.high));
  dc->LineTo(x, top);
  dc->MoveTo(x, bottom);
  dc->LineTo(x, axis.ValueToPixel(bar.low) + 1);
  const CRect body(x - halfWidth, top, x + halfWidth + 1, bottom);
  if (falling) {
    dc->FillSolidRect(&body, colour);
  } else {
    CBrush frame(colour);
    dc->FrameRect(&body, &frame);
  }
  dc->SelectObject(oldPen);
}

void DrawVolumeBar(CDC* dc, const CSimpleValueAxis& axis, const CKLineBar& bar, int x, int halfWidth) {
  const bool falling = bar.close < bar.open;
  const CRect body(x - halfWidth, axis.ValueToPixel(bar.volume), x + halfWidth + 1, axis.ValueToPixel(0) + 1);
  if (falling) {
    dc->FillSolidRect(&body, kFall);
  } else {
    CBrush frame(kRise);
    dc->FrameRect(&body, &frame);
  }
}

void CMonthMarks::Bar(std::uint32_t date, int x) {
  const std::uint32_t month = date / 100;
  const bool newMonth = month != m_lastMonth;
  // The month is recorded even when its label does not fit, so a later bar of that month does not
  // get the mark instead.
  m_lastMonth = month;
  if (!newMonth || x < m_nextX) return;
  CPen pen(PS_SOLID, 1, kGrey);
  CPen* old = m_dc->SelectObject(&pen);
  m_dc->MoveTo(x, m_strip.top);
  m_dc->LineTo(x, m_strip.bottom);
  m_dc->SelectObject(old);
  const std::uint32_t year = month / 100;
  // Bars from December 2023 to February 2024 read "2023/12", "2024/01", "02" if all fit.
  const std::string text = year != m_labelYear ? fmt::format("{}/{:02}", year, month % 100) : fmt::format("{:02}", month % 100);
  m_labelYear = year;
  m_dc->SetTextColor(kBlack);
  CRect r(x, m_strip.top, m_strip.right, m_strip.bottom);
  m_dc->DrawText(text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  m_nextX = x + 1 + m_dc->GetTextExtent(text).cx;
}

}  // namespace smallchart

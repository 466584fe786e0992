/*
 * Writes a pane's title strip as one left-to-right run of text: the indicator's name, its
 * parameters, then the values at one bar with arrows against the bar before. DrawTitle clips to
 * the strip and restores the device context at the end, while TitleWriter holds the running x at
 * which the next piece starts. The order of the calls is therefore the order on screen. Colour
 * indices are counted along with the drawn lines, so a line whose value can't be shown still uses
 * up its colour.
 */
#include <cmath>
#include <string>

#include "charts/BlockPic.h"
#include "charts/ChartPaintUtil.h"
#include "charts/ChartPane.h"
#include "core/streams/TextHelpers.h"
#include "formula/StockInd.h"
#include "skin/fonts/SharedFonts.h"

using chartpaint::Scheme;

namespace {

constexpr int kChartTextFont = 2;
constexpr int kTextFont = 3;

// Draws texts left to right from a running x.
class TitleWriter {
 public:
  TitleWriter(CDC* dc, int x, int top, int height) : m_dc(dc), m_x(x), m_top(top), m_height(height) {}
  // The text is centred in the strip's height and x moves on by its measured width, so the font
  // selected at the time of the call decides the layout.
  void Put(const std::string& text, COLORREF color) {
    if (text.empty()) return;
    const CSize size = m_dc->GetTextExtent(text);
    m_dc->SetTextColor(color);
    m_dc->TextOut(m_x, m_top + (m_height - size.cy) / 2, text);
    m_x += size.cx;
  }
  int& X() { return m_x; }

 private:
  CDC* m_dc;
  int m_x;
  int m_top;
  int m_height;
};

// Accepts MA and MA1 to MA9; MA10 and MACD fail the size test.
bool IsMovingAverage(const std::string& name) {
  return name == "MA" || (name.size() == 3 && name[0] == 'M' && name[1] == 'A' && name[2] >= '1' && name[2] <= '9');
}

}  // namespace

void CChartPane::DrawTitle(CDC* dc, int bar, bool background) {
  if (m_nTitleHeight <= 0 || m_pChart == nullptr || dc == nullptr) return;
  const CBlockPic& c = *m_pChart;
  // A negative bar stands for the last valid one: with m_nEndValid at 250, bar 249 is shown.
  if (bar < 0) bar = c.m_nEndValid - 1;
  const CRect strip(m_rcPane.left, m_rcPane.top, m_rcPane.right, m_rcPane.top + m_nTitleHeight);
  if (background) dc->FillSolidRect(&strip, Scheme(0));
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(kChartTextFont));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // Saved after the font and mode are set, so RestoreDC undoes the clip and text colours, and the
  // two calls after it put back the caller's mode and font.
  const int saved = dc->SaveDC();
  CRect clip = strip;
  if (!m_bMain) clip.right -= 24;
  dc->IntersectClipRect(&clip);
  TitleWriter out(dc, strip.left, strip.top, m_nTitleHeight);
  const bool intraday = c.IsIntraday();
  // Moving average parameters start from this index too, so parameters and lines run through the
  // same colours when every expression is drawn.
  const int lineStart = intraday ? 29 : 27;
  if (m_bMain && intraday && c.m_cStyle == 0) {
    out.Put("分时走势 ", Scheme(24));
    out.Put("均线 ", Scheme(18));
    out.Put("成交量 ", Scheme(24));
  }
  CStockInd* ind = m_pInd.get();
  if (ind != nullptr)
    out.Put(" " + m_strName + " ", Scheme(3));
  else if (!intraday && !m_strName.empty())
    out.Put(" 无(" + m_strName + ")指标! ", Scheme(3));
  if (ind != nullptr && !ind->m_arrParam.empty()) {
    int index = 20;
    int step = 0;
    if (ind->m_strName == "VOL" || ind->m_strName == "AMOUNT") index = 28, step = 1;
    if (IsMovingAverage(ind->m_strName)) index = lineStart, step = 1;
    out.Put("(", Scheme(20));
    bool any = false;
    // The index also moves on for a skipped parameter: with 5, 0, 20 and a start of 27, the 20 is
    // given index 29.
    for (int i = 0; i < static_cast<int>(ind->m_arrParam.size()); ++i, index += step) {
      const double value = ind->GetParamValue(i);
      // The negated test drops NaN as well as zero and negative values.
      if (!(value > 0)) continue;
      if (any) out.Put(",", Scheme(20));
      any = true;
      const COLORREF color = i < static_cast<int>(ind->m_arrExp.size())
                                 ? ind->m_arrExp[static_cast<std::size_t>(i)].GetColor(index)
                                 : Scheme(index);
      out.Put(NumberText(value), color);
    }
    out.Put(")  ", Scheme(20));
  }
  out.X() = std::max(out.X(), m_rcPane.left);
  if (ind != nullptr && bar >= c.m_nFirstValid && bar < c.m_nEndValid) {
    int index = lineStart;
    bool first = true;
    COLORREF previous = 0;
    for (const CQRExp& exp : ind->m_arrExp) {
      if (exp.m_nDrawStyle <= 0) continue;
      const int colorIndex = index++;
      if (!exp.m_bValid || exp.m_pValue == nullptr || exp.m_nFirst > bar || bar >= exp.Size()) continue;
      const double value = exp.m_pValue[bar];
      if (!std::isfinite(value)) continue;
      // The comma takes the colour of the value before it.
      if (!first) out.Put(",", previous);
      first = false;
      const COLORREF color = exp.GetColor(colorIndex);
      char format[16];
      // The format is built first: 2 decimals give "%.2f", which then prints the value.
      if (ind->m_bShowDecimals)
        std::snprintf(format, sizeof format, "%%.0%df", static_cast<int>(exp.m_nDecimals));
      else
        std::snprintf(format, sizeof format, "%%.0f");
      char number[64];
      std::snprintf(number, sizeof number, format, value);
      out.Put((exp.m_strName.empty() ? std::string() : exp.m_strName + "=") + number, color);
      if (bar > exp.m_nFirst && bar > 0 && std::isfinite(exp.m_pValue[bar - 1])) {
        const double before = exp.m_pValue[bar - 1];
        if (value > before) out.Put("↑", Scheme(22));
        if (value < before) out.Put("↓", Scheme(23));
      }
      previous = color;
    }
    // The stick lines' values, in the colour reached after the lines.
    const auto& draws = ind->m_arrDrawExp;
    for (const CQRDrawFunc& f : ind->m_arrDrawFunc) {
      const int want = f.ExpWant();
      // The function's arguments are the slice from m_nFirst to m_nEnd, which must hold enough
      // entries and lie inside m_arrDrawExp before it is indexed.
      if (f.m_nType != 7 || want < 1 || f.m_nFirst < 0 || f.m_nEnd - f.m_nFirst < want ||
          f.m_nEnd > static_cast<int>(draws.size()))
        continue;
      bool ready = true;
      // Every argument must have values, although only the first one's value is printed.
      for (int k = f.m_nFirst; k < f.m_nEnd && ready; ++k)
        ready = draws[static_cast<std::size_t>(k)].m_bValid && draws[static_cast<std::size_t>(k)].m_pValue != nullptr;
      const CQRExp& exp = draws[static_cast<std::size_t>(f.m_nFirst)];
      if (!ready || exp.m_nFirst > bar || bar >= exp.Size() || !std::isfinite(exp.m_pValue[bar])) continue;
      if (!first) out.Put(",", previous);
      first = false;
      // The index isn't advanced here, so all stick values share the one that follows the last
      // drawn line.
      const COLORREF color = exp.GetColor(index);
      char number[64];
      if (ind->m_bShowDecimals)
        std::snprintf(number, sizeof number, "%.*f", static_cast<int>(exp.m_nDecimals), exp.m_pValue[bar]);
      else
        std::snprintf(number, sizeof number, "%.0f", exp.m_pValue[bar]);
      out.Put(number, color);
      if (bar > exp.m_nFirst && std::isfinite(exp.m_pValue[bar - 1])) {
        // Only the arrows use this font; the number font must return before the next Put measures
        // its text.
        CFont* numbers = dc->SelectObject(SharedFonts().Font(kTextFont));
        if (exp.m_pValue[bar] > exp.m_pValue[bar - 1]) out.Put("↑", Scheme(22));
        if (exp.m_pValue[bar] < exp.m_pValue[bar - 1]) out.Put("↓", Scheme(23));
        dc->SelectObject(numbers);
      }
      previous = color;
    }
  }
  dc->RestoreDC(saved);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

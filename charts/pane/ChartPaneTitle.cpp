/*
 * Draws the title strip of a pane and keeps the floating value bar in step with the bar it
 * describes. DrawTitle first updates the value bar, then paints the background and writes from
 * left to right through a TitleWriter: quote, overlay or intraday captions, system icons, the
 * indicator with its parameters, and the values at the bar. The icon rectangles it stores in the
 * systems are what HitTestSignals tests later. Colours follow the running line index, so the order
 * in which lines are counted matters.
 */
#include <cmath>
#include <string>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsSeries.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/TextHelpers.h"
#include "formula/StockInd.h"
#include "platform/sys/Profile.h"
#include "platform/ui/HoverButton.h"
#include "platform/ui/Image.h"
#include "skin/fonts/SharedFonts.h"

using chartpaint::Scheme;

namespace {

constexpr int kChartTextFont = 2;
constexpr int kTextFont = 3;

// Draws texts left to right from a running x.
class TitleWriter {
 public:
  TitleWriter(CDC* dc, int x, int top, int height) : m_dc(dc), m_x(x), m_top(top), m_height(height) {}
  // Centres the text vertically in the strip and moves x on by its width. The width is measured
  // with the font selected in the DC at that moment, so a font change between calls affects the
  // layout from there on.
  void Put(const std::string& text, COLORREF color) {
    if (text.empty()) return;
    const CSize size = m_dc->GetTextExtent(text);
    m_dc->SetTextColor(color);
    m_dc->TextOut(m_x, m_top + (m_height - size.cy) / 2, text);
    m_x += size.cx;
  }
  // Handed out by reference so that callers can add gaps or skip the room taken by an icon.
  int& X() { return m_x; }

 private:
  CDC* m_dc;
  int m_x;
  int m_top;
  int m_height;
};

// The 12 × 12 title icons: 4 dot, 5 flag, 6 up arrow, 7 candle, 11 question mark; drawn
// transparent with their top left at (x, y).
void DrawTitleIcon(CDC* dc, int n, int x, int y, COLORREF color) {
  auto row = [&](int dx, int dy, int w) { dc->FillSolidRect(x + dx, y + dy, w, 1, color); };
  switch (n) {
    case 4:
      for (int k = 0; k < 6; ++k) row(k == 0 || k == 5 ? 4 : 3, 3 + k, k == 0 || k == 5 ? 4 : 6);
      break;
    case 5:
      dc->FillSolidRect(x + 2, y + 1, 1, 11, color);
      dc->FillSolidRect(x + 3, y + 1, 7, 5, color);
      break;
    case 6:
      // Row k is 2 + 2k pixels wide and starts at 5 - k, so the head grows evenly on both sides: 2
      // pixels at offset 5, then 4 at offset 4, up to 10 at offset 1.
      for (int k = 0; k < 5; ++k) row(5 - k, 1 + k, 2 + 2 * k);
      dc->FillSolidRect(x + 4, y + 6, 4, 6, color);
      break;
    case 7:
      dc->FillSolidRect(x + 5, y, 1, 12, color);
      dc->FillSolidRect(x + 2, y + 3, 7, 6, color);
      break;
    case 11:
      row(3, 1, 5);
      dc->FillSolidRect(x + 2, y + 2, 1, 2, color);
      dc->FillSolidRect(x + 8, y + 2, 1, 3, color);
      row(6, 5, 2);
      dc->FillSolidRect(x + 5, y + 6, 1, 2, color);
      dc->FillSolidRect(x + 5, y + 9, 1, 2, color);
      break;
    default: break;
  }
}

// Accepts MA and MA1 to MA9; MA0 and MA10 are not matched.
bool IsMovingAverage(const std::string& name) {
  return name == "MA" || (name.size() == 3 && name[0] == 'M' && name[1] == 'A' && name[2] >= '1' && name[2] <= '9');
}

// The three quote items of a multi-stock page cell: price, volume and change, 4 pixels apart.
void PutQuoteItems(TitleWriter& out, const CGoods& goods) {
  const std::int64_t price = goods.GetFieldValue(4), ratio = goods.GetFieldValue(-140);
  const COLORREF tone = Scheme(ratio > 0 ? 11 : ratio == 0 ? 12 : 13);
  char text[64];
  // Prices are held in thousandths: 12345 is written as 12.345 with three decimals and as 12.34
  // with two, since the last digit is cut off, not rounded. A price below 1 counts as no quote and
  // gives dashes.
  if (price < 1)
    std::snprintf(text, sizeof text, "价:--");
  else if (goods.IsThreeDecimalPrice())
    std::snprintf(text, sizeof text, "价:%d.%03d", static_cast<int>(price / 1000), static_cast<int>(price % 1000));
  else
    std::snprintf(text, sizeof text, "价:%d.%02d", static_cast<int>(price / 1000), static_cast<int>(price % 1000 / 10));
  out.Put(text, tone);
  out.X() += 4;
  std::int64_t volume = goods.GetFieldValue(500);
  // For kinds other than 7 and 8 the volume is divided by 100 with rounding: 1250 becomes 13. A
  // volume of 49 becomes 0 and is then shown as dashes.
  if (goods.kind != 7 && goods.kind != 8) volume = (volume + 50) / 100;
  std::string number = "--", unit;
  if (volume > 0) FormatBigNumber(volume, number, unit);
  out.Put("量:" + number + unit, Scheme(14));
  out.X() += 4;
  // The sign is put into the format and the digits come from the magnitude. A ratio of -35 has a
  // whole part of 0, which would lose the minus sign; this way it prints as -0.35%.
  const std::int64_t magnitude = ratio < 0 ? -ratio : ratio;
  if (price < 1)
    std::snprintf(text, sizeof text, "幅:--");
  else
    std::snprintf(text, sizeof text, ratio < 0 ? "幅:-%d.%02d%%" : "幅:%d.%02d%%", static_cast<int>(magnitude / 100),
                  static_cast<int>(magnitude % 100));
  out.Put(text, tone);
  out.X() += 4;
}

}  // namespace

// Does its work only while the crosshair is on, the value bar follows this chart and the bar is a
// valid one. The range test also keeps the record pointer computed at the end inside the bar
// array.
void CChartPane::UpdateValueBar(int bar) {
  const CBlockPic& c = *m_pChart;
  IChartValueBar* valueBar = c.m_pValueBar;
  if (valueBar == nullptr || !c.m_bCrosshair || !valueBar->FollowsChart(&c) || bar < c.m_nFirstValid ||
      bar >= c.m_nEndValid || bar >= c.m_nBarCount)
    return;
  CGoods* goods = GoodsFind(static_cast<SecurityId>(c.m_nStockId));
  const std::string caption = goods != nullptr ? goods->GetName() : "查价";
  if (valueBar->GetCaption() != caption) valueBar->SetCaption(caption);
  const int kind = c.m_nKind;
  const bool minutes = c.IsIntraday() || kind == kChartTicks;
  const int rows = minutes ? 3 : goods != nullptr && goods->IsIndex() ? 4 : 5;
  // Three, four and five rows give heights of 112, 139 and 166 pixels.
  const int height = 27 * rows + 31;
  const CSize size = valueBar->GetSize();
  // A value bar that already has the right height may be wider than 220; if the height has to
  // change, the width goes back to 220 as well.
  if (size.cx < 220 || size.cy != height) valueBar->Resize(220, height);
  // Minute and tick charts compare with the chart's reference price, other charts with the close
  // of the bar before. The first valid bar has none before it, so its own open is used.
  const double reference = minutes ? c.m_dRefPrice : bar > c.m_nFirstValid ? c.GetBarClose(bar - 1) : c.GetBarOpen(bar);
  // One record of the chart's own kind: 40, 444, 36 or 180 bytes.
  const int record = CBlockPic::RecordSize(c.m_nKind);
  valueBar->SetBar(kind, goods, reference, c.GetBars() + static_cast<std::size_t>(bar) * record, record);
}

// A negative bar stands for the last valid one. With background false the texts go over what is
// already there, and without a title image the strip is filled with the background colour
// otherwise.
void CChartPane::DrawTitle(CDC* dc, int bar, bool background) {
  if (m_pChart == nullptr || dc == nullptr) return;
  const CBlockPic& c = *m_pChart;
  if (bar < 0) bar = c.m_nEndValid - 1;
  // Comes before the height test, so the value bar is updated even for a pane whose title strip is
  // hidden.
  if (m_bMain && c.m_nBarCount > 0) UpdateValueBar(bar);
  if (m_nTitleHeight <= 0) return;
  const CRect strip(m_rcPane.left, m_rcPane.top, m_rcPane.right, m_rcPane.top + m_nTitleHeight);
  int left = strip.left;
  if (background) {
    const CImage* image = c.m_imgIndTitle;
    if (image != nullptr && !image->IsNull()) {
      // On the main pane the image ends before the two zoom buttons.
      CRect area = strip;
      if (m_bMain)
        for (const CHoverButton* button : {c.m_btnZoomIn.get(), c.m_btnZoomOut.get()})
          if (button != nullptr) area.right -= button->GetBtnWidth();
      image->StretchBlt(dc, area, CRect(0, 0, image->GetWidth(), image->GetHeight()));
      left += 2 * GetProfileInt("User", "LineSkipSpace", 3);
    } else {
      dc->FillSolidRect(&strip, Scheme(0));
    }
  }
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(kChartTextFont));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // Saved so that RestoreDC can lift the clipping set next, which would otherwise cut off the help
  // icon drawn at the right end.
  const int saved = dc->SaveDC();
  CRect clip = strip;
  // Keeps the texts of the other panes out of the last 24 pixels, where the help icon stands.
  if (!m_bMain) clip.right -= 24;
  dc->IntersectClipRect(&clip);
  TitleWriter out(dc, left, strip.top, m_nTitleHeight);
  const bool intraday = c.IsIntraday();
  // First colour index of the indicator lines. It also starts the overlay names, so overlay i is
  // written in colour 27 + i, or 29 + i on intraday charts.
  const int lineStart = intraday ? 29 : 27;
  const bool overlays = c.DrawsOverlays();
  if (m_bMain && c.m_cStyle == 2) {
    // The cell's live quote is left out while it replays.
    const CGoods* goods = GoodsFind(static_cast<SecurityId>(c.m_nStockId));
    if (goods != nullptr && !c.m_bInReplay) PutQuoteItems(out, *goods);
  } else if (m_bMain && overlays) {
    out.Put("叠加< ", Scheme(6));
    for (std::size_t i = 0; i < c.m_arrOverlays.size(); ++i) {
      const CGoodsSeries* series = c.m_arrOverlays[i]->series;
      if (series == nullptr || series->owner == nullptr) continue;
      out.Put(series->owner->GetName() + " ", Scheme(static_cast<int>(i) + lineStart));
    }
    out.Put(">", Scheme(6));
    if (intraday) out.Put("成交量 ", Scheme(24));
  } else if (m_bMain && intraday && c.m_cStyle == 0) {
    out.Put("分时走势 ", Scheme(24));
    out.Put("均线 ", Scheme(18));
    out.Put("成交量 ", Scheme(24));
  }
  if (m_bMain && !overlays && c.m_cStyle == 0 && c.m_nKLineType != 4) {
    // One icon per system, the colour-candle system first; each keeps its hit rectangle.
    auto icon = [&](CIndSignalTest& system) {
      const int cls = system.m_nClass;
      const int x = out.X();
      // Classes 1 to 3 use icons 5 to 7, other classes the dot.
      DrawTitleIcon(dc, cls >= 1 && cls <= 3 ? cls + 4 : 4, x, strip.top + 1, Scheme(3));
      // One pixel larger than the icon on the left, top and bottom sides, given that the icon is
      // drawn a pixel below the strip's top.
      system.m_rcIcon = CRect(x - 1, strip.top, x + 12, strip.top + 13);
      if (&system == c.m_pSelSystem) {
        dc->SetBkColor(Scheme(0));
        // The complement of the background colour, so that the frame shows up on dark and light
        // schemes alike: black gives white.
        dc->SetTextColor(0xFFFFFF - Scheme(0));
        dc->DrawFocusRect(&system.m_rcIcon);
      }
      out.X() += 12;
    };
    if (c.m_pColorSystem != nullptr) icon(*c.m_pColorSystem);
    for (const auto& system : c.m_arrSystems) icon(*system);
  }
  CStockInd* ind = m_pInd.get();
  if (ind != nullptr)
    out.Put(" " + m_strName + " ", Scheme(3));
  else if (!intraday && !m_strName.empty())
    out.Put(" 无(" + m_strName + ")指标! ", Scheme(3));
  if (ind != nullptr && !ind->m_arrParam.empty()) {
    // By default the parameters share one colour. For VOL, AMOUNT and the moving averages the
    // index goes up with each parameter, so VOL takes 28, 29, 30 and a moving average starts at
    // lineStart like its lines do below.
    int index = 20;
    int step = 0;
    if (ind->m_strName == "VOL" || ind->m_strName == "AMOUNT") index = 28, step = 1;
    if (IsMovingAverage(ind->m_strName)) index = lineStart, step = 1;
    out.Put("(", Scheme(20));
    bool any = false;
    for (int i = 0; i < static_cast<int>(ind->m_arrParam.size()); ++i, index += step) {
      const double value = ind->GetParamValue(i);
      // Written as a negation so that a NaN is skipped along with zero and negative values. The
      // colour index still advances, so the parameters after it keep their own colours.
      if (!(value > 0)) continue;
      if (any) out.Put(",", Scheme(20));
      any = true;
      // A parameter takes the colour of the line with the same position, including one the user
      // has set; parameters beyond the last line use the scheme colour.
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
      // Counted up before the validity tests, so a drawn line without a value at this bar still
      // uses up its index and the lines after it do not change colour from bar to bar.
      const int colorIndex = index++;
      if (!exp.m_bValid || exp.m_pValue == nullptr || exp.m_nFirst > bar || bar >= exp.Size()) continue;
      const double value = exp.m_pValue[bar];
      if (!std::isfinite(value)) continue;
      // The comma is written ahead of the next value in the colour of the one before it, which
      // leaves no comma after the last value.
      if (!first) out.Put(",", previous);
      first = false;
      const COLORREF color = exp.GetColor(colorIndex);
      char format[16];
      // The number format is built first: with two decimals it becomes %.2f, and without decimals
      // %.0f.
      if (ind->m_bShowDecimals)
        std::snprintf(format, sizeof format, "%%.0%df", static_cast<int>(exp.m_nDecimals));
      else
        std::snprintf(format, sizeof format, "%%.0f");
      char number[64];
      std::snprintf(number, sizeof number, format, value);
      out.Put((exp.m_strName.empty() ? std::string() : exp.m_strName + "=") + number, color);
      // An arrow needs a finite value one bar earlier within the line; equal values get none.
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
      // The function's expressions are the entries m_nFirst up to but not including m_nEnd of the
      // draw array. A want of at least 1 and the range tests ensure that the entry at m_nFirst
      // exists before it is referenced below.
      const int want = f.ExpWant();
      if (f.m_nType != 7 || want < 1 || f.m_nFirst < 0 || f.m_nEnd - f.m_nFirst < want ||
          f.m_nEnd > static_cast<int>(draws.size()))
        continue;
      bool ready = true;
      // Every expression of the function must be valid and have values, although only the first
      // one is printed.
      for (int k = f.m_nFirst; k < f.m_nEnd && ready; ++k)
        ready = draws[static_cast<std::size_t>(k)].m_bValid && draws[static_cast<std::size_t>(k)].m_pValue != nullptr;
      const CQRExp& exp = draws[static_cast<std::size_t>(f.m_nFirst)];
      if (!ready || exp.m_nFirst > bar || bar >= exp.Size() || !std::isfinite(exp.m_pValue[bar])) continue;
      if (!first) out.Put(",", previous);
      first = false;
      const COLORREF color = exp.GetColor(index);
      char number[64];
      if (ind->m_bShowDecimals)
        std::snprintf(number, sizeof number, "%.*f", static_cast<int>(exp.m_nDecimals), exp.m_pValue[bar]);
      else
        std::snprintf(number, sizeof number, "%.0f", exp.m_pValue[bar]);
      out.Put(number, color);
      if (bar > exp.m_nFirst && std::isfinite(exp.m_pValue[bar - 1])) {
        // The arrows use another font here; the previous one is put back so that the next value is
        // measured and drawn like this one.
        CFont* numbers = dc->SelectObject(SharedFonts().Font(kTextFont));
        if (exp.m_pValue[bar] > exp.m_pValue[bar - 1]) out.Put("↑", Scheme(22));
        if (exp.m_pValue[bar] < exp.m_pValue[bar - 1]) out.Put("↓", Scheme(23));
        dc->SelectObject(numbers);
      }
      previous = color;
    }
  }
  dc->RestoreDC(saved);
  if (!m_bMain && ind != nullptr && !ind->m_strComment.empty()) {
    // With more than two panes the icon moves 12 pixels further left.
    const int right = strip.right - (c.GetPaneCount() > 2 ? 32 : 20);
    DrawTitleIcon(dc, 11, right, strip.top + m_nTitleHeight / 2 - 5, Scheme(3));
  }
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

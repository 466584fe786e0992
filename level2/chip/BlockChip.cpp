/*
 * Draws the chip distribution of the main chart's stock, with its price levels on the same screen
 * rows as in the chart. OnDraw fetches the chart's bars, Update recomputes the distribution when
 * stock, cursor bar or settings have changed, and the drawing methods share the result in m_chips.
 * Chart notifications either repaint the panel or just move the reference price, which redraws one
 * text line and shifts an XOR line. The settings come from the profile at construction and are
 * written back when changed. The fields m_nComputedCursor and m_nLineY remember the last pass and
 * are reset when it no longer holds.
 */
#include "level2/chip/BlockChip.h"

#include <QImage>
#include <QPainter>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/BarRecords.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "level2/base/L2Paint.h"
#include "level2/chip/DlgCostSet.h"
#include "panels/base/PanelHost.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Resources.h"

using namespace l2;

namespace {

constexpr const char* kSection = "PVSet";
constexpr const char* kPeriodKeys[4] = {"ZQ1", "ZQ2", "ZQ3", "ZQ4"};
constexpr unsigned kChipCentred = DT_CENTER | DT_SINGLELINE;
constexpr unsigned kChipLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr int kChartIntraday = 2, kChartMinuteBars = 3, kChartDayBars = 4, kChartTicks = 13;

// The four 16 x 16 buttons on the mask colour: the composition bar, the chips older than the
// periods (warm), those younger (cold) and the settings.
QImage DrawButtons() {
  QImage image(64, 16, QImage::Format_RGB32);
  image.fill(QColor(0x00, 0x80, 0x80));
  QPainter p(&image);
  const QColor rise(255, 60, 60), fall(0, 200, 0);
  for (int row = 0; row < 5; ++row) {
    // The five rows come out 6, 11, 7, 3 and 8 pixels wide, which gives the bars an uneven
    // outline.
    const int width = 3 + (row * 5 + 3) % 9;
    p.fillRect(2, 2 + row * 2, width / 2, 1, rise);
    p.fillRect(2 + width / 2, 2 + row * 2, width - width / 2, 1, fall);
  }
  p.fillRect(2, 13, 7, 2, rise);
  p.fillRect(9, 13, 5, 2, fall);
  auto hill = [&](int origin, const QColor& a, const QColor& b) {
    const QPoint outer[] = {{origin + 2, 1}, {origin + 8, 5}, {origin + 12, 8}, {origin + 8, 11}, {origin + 2, 14}};
    p.setPen(Qt::NoPen);
    p.setBrush(a);
    p.drawPolygon(outer, 5);
    const QPoint inner[] = {{origin + 2, 4}, {origin + 6, 7}, {origin + 8, 8}, {origin + 6, 10}, {origin + 2, 12}};
    p.setBrush(b);
    p.drawPolygon(inner, 5);
  };
  hill(16, QColor(255, 85, 0), QColor(255, 220, 0));
  hill(32, QColor(0, 90, 255), QColor(0, 220, 255));
  p.setPen(QColor(230, 230, 230));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPoint(56, 8), 4, 4);
  for (int i = 0; i < 4; ++i) {
    const double a = i * 3.14159265 / 4;
    p.drawLine(QPointF(56 + 6 * std::cos(a), 8 + 6 * std::sin(a)), QPointF(56 - 6 * std::cos(a), 8 - 6 * std::sin(a)));
  }
  // Painted in the mask colour, the hub becomes a hole when the strip is drawn transparently.
  p.setBrush(QColor(0x00, 0x80, 0x80));
  p.drawEllipse(QPoint(56, 8), 2, 2);
  return image;
}

const CImage& ButtonsImage() {
  static const CImage image = [] {
    RegisterResourceImage(ResourceKind::Bitmap, kChipButtonsBitmap, DrawButtons);
    CImage loaded;
    loaded.SetQImage(LoadResourceImage(ResourceKind::Bitmap, kChipButtonsBitmap));
    return loaded;
  }();
  return image;
}

int ReadSetting(const char* key, int fallback) { return GetProfileInt(kSection, key, fallback); }

}  // namespace

CBlockChip::CBlockChip(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 120;
  m_strShortCaption = "筹";
  m_strCaption = "筹码";
  m_nFollowFlags |= 1;
  // It reads the main chart's bars, which a replay cuts at its clock.
  m_bReplayCapable = TRUE;
  m_settings.style = ReadSetting("Style", 0);
  m_settings.type = ReadSetting("Type", 0);
  m_settings.decay = ReadSetting("XS", 2);
  m_settings.concentration = ReadSetting("JZD", 10);
  // A period missing from the profile keeps the default it was constructed with.
  for (int i = 0; i < 4; ++i) m_settings.periods[i] = ReadSetting(kPeriodKeys[i], m_settings.periods[i]);
  // With no price above 0 yet, neither the profit line of text nor the price line is drawn.
  m_chips.referencePrice = -1.0;
}

BOOL CBlockChip::SetStock(int stockId, const CBoard* board) {
  if (stockId != m_nStockId) {
    CBlockWnd::SetStock(stockId, board);
    m_chips.referencePrice = 0;
    m_nComputedCursor = 0;
  }
  return TRUE;
}

IChartBarsSource* CBlockChip::MainChart() const {
  return m_pOwnerView != nullptr ? m_pOwnerView->GetMainChart() : nullptr;
}

// Gives what to add to a row of the chart to get the row of this panel. A chart whose window
// starts at screen row 120 and a panel at 100 give 20, so the chart's row 50 is row 70 here.
// Without both windows it is 0.
int CBlockChip::ChartOffset(const IChartBarsSource& chart) const {
  const CWnd* window = chart.ChartWindow();
  if (window == nullptr || window->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr) return 0;
  CPoint theirs(0, 0), ours(0, 0);
  window->ClientToScreen(&theirs);
  ClientToScreen(&ours);
  return theirs.y - ours.y;
}

CRect CBlockChip::ButtonStrip() const {
  return CRect(m_rcDraw.right - 65, m_rcDraw.top + 1, m_rcDraw.right - 1, m_rcDraw.top + 17);
}

CRect CBlockChip::TextLine(int i) const {
  const int lh = SmallCharHeight() + 2;
  const int top = m_rcDraw.bottom - 6 * lh + i * lh;
  return CRect(m_rcDraw.left + 1, top, m_rcDraw.right, top + lh);
}

void CBlockChip::Update(const CChartBarsView& chart) {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(chart.stockId));
  const int end = chart.firstBar + chart.length;
  if (goods == nullptr || chart.bars == nullptr || chart.firstBar >= end) return;
  // The same cursor index in another stock means another bar, so the remembered one is dropped.
  if (m_nChartStock != static_cast<std::uint32_t>(chart.stockId)) {
    m_nChartStock = static_cast<std::uint32_t>(chart.stockId);
    m_nComputedCursor = 0;
  }
  CChipBars bars;
  bars.bars = static_cast<const CKLineBar*>(chart.bars);
  bars.first = chart.firstBar;
  bars.end = end;
  bars.cursor = chart.cursorBar;
  bars.dayBars = chart.dataKind == kChartDayBars;
  // Compute runs again for a moved cursor, while ComputeResults below runs on each pass with
  // usable bars.
  if (chart.cursorBar != m_nComputedCursor) {
    m_nComputedCursor = chart.cursorBar;
    m_chips.Compute(*goods, bars, m_settings);
  }
  m_chips.ComputeResults(bars);
}

void CBlockChip::DrawExplanation(CDC* dc, const char* first, const char* second) {
  CFont* old = dc->SelectObject(SmallNumberFont());
  dc->SetTextColor(Color(3));
  const int middle = (m_rcDraw.top + m_rcDraw.bottom) / 2;
  const int h = SmallCharHeight() + 2;
  if (second == nullptr) {
    DrawText(dc, first, CRect(m_rcDraw.left, middle - h / 2, m_rcDraw.right, middle + h), kChipCentred);
  } else {
    DrawText(dc, first, CRect(m_rcDraw.left, middle - h, m_rcDraw.right, middle), kChipCentred);
    DrawText(dc, second, CRect(m_rcDraw.left, middle, m_rcDraw.right, middle + h), kChipCentred);
  }
  dc->SelectObject(old);
}

void CBlockChip::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  // The redraw has covered the old XOR line; were its row kept, MovePriceLine would draw it again
  // instead of erasing it.
  m_nLineY = -1;
  IChartBarsSource* chart = MainChart();
  CChartBarsView view;
  if (chart == nullptr || !chart->GetChartBars(view)) {
    DrawExplanation(dc, "没有主分析窗", nullptr);
    return;
  }
  if (view.dataKind == kChartIntraday || view.dataKind == kChartTicks) {
    DrawExplanation(dc, "筹码分析不能", view.dataKind == kChartIntraday ? "显示在分时图上" : "显示在分笔图上");
    return;
  }
  Update(view);
  DrawButtons(dc);
  double upperSum = 0, lowerSum = 0;
  int lowestRow = m_rcDraw.top;
  if (!m_chips.levels.empty()) {
    DrawHistogram(dc, *chart, upperSum, lowerSum, lowestRow);
    if (m_settings.style == 1 || m_settings.style == 2) DrawOverlays(dc, *chart);
    if (m_settings.style == 0) DrawComposition(dc, upperSum, lowerSum, lowestRow);
  }
  DrawTexts(dc, false);
  // The line comes last, as it inverts the finished picture beneath it.
  MovePriceLine(dc, *chart);
}

void CBlockChip::DrawButtons(CDC* dc) {
  const CRect strip = ButtonStrip();
  const CImage& image = ButtonsImage();
  if (!image.IsNull())
    image.TransparentBlt(dc, CRect(strip.left, strip.top, strip.left + 64, strip.top + 16), CRect(0, 0, 64, 16),
                         kChipButtonsMask);
  // The profile may hold a style outside 0 to 2, which the frame must not follow.
  const int x = strip.left + 16 * std::clamp(m_settings.style, 0, 2);
  CBrush frame(Color(4));
  const CRect cell(x, strip.top, x + 16, strip.top + 16);
  dc->FrameRect(&cell, &frame);
}

void CBlockChip::DrawHistogram(CDC* dc, const IChartBarsSource& chart, double& upperSum, double& lowerSum,
                               int& lowestRow) {
  const int offset = ChartOffset(chart);
  // The bars are thicker while the computed 90% concentration figure lies below the one set.
  const int pen = m_settings.concentration > m_chips.concentration90 ? 2 : 1;
  CPen rise(PS_SOLID, pen, Color(kColorRise)), fall(PS_SOLID, pen, Color(kColorFall));
  CPen* old = dc->SelectObject(&rise);
  const int left = m_rcDraw.left;
  const double width = m_rcDraw.Width();
  for (const ChipLevel& level : m_chips.levels) {
    // Level prices are in thousandths, so 12340 is looked up as 12.34.
    const int y = chart.PriceToY(level.price / 1000.0) + offset;
    int x = left;
    if (level.upper > 0) {
      // Both parts are scaled by the largest level. At a width of 200 and a largest of 50, an
      // upper part of 20 and a lower of 5 give 80 pixels of one colour, then 20 of the other.
      const int w = static_cast<int>(width * level.upper / m_chips.largest);
      dc->SelectObject(&rise);
      DrawLine(dc, x, y, x + w, y);
      x += w;
    }
    if (level.lower > 0) {
      const int w = static_cast<int>(width * level.lower / m_chips.largest);
      dc->SelectObject(&fall);
      DrawLine(dc, x, y, x + w, y);
    }
    // The sums include levels whose row lies outside the panel, so the shares cover the whole
    // distribution.
    upperSum += level.upper;
    lowerSum += level.lower;
    lowestRow = std::max(lowestRow, y);
  }
  dc->SelectObject(old);
}

void CBlockChip::DrawOverlays(CDC* dc, const IChartBarsSource& chart) {
  const int offset = ChartOffset(chart);
  const int lh = SmallCharHeight() + 2;
  const int textTop = TextLine(0).top;
  const int left = m_rcDraw.left;
  const double width = m_rcDraw.Width();
  CPen pen(PS_SOLID, std::max(GetProfileInt("System", "LineWidth", 1), 1), Color(4));
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* oldFont = dc->SelectObject(SmallNumberFont());
  const int boxWidth = dc->GetTextExtent("888天前成本100.00%").cx;
  const bool older = m_settings.style == 1;
  for (int k = 0; k < 4; ++k) {
    // Later shapes are painted over earlier ones. With ascending periods, the chips older than the
    // first period include those older than the second, so this order starts with the widest shape
    // and reverses for the younger chips.
    const int period = older ? k : 3 - k;
    std::vector<CPoint> points;
    for (const ChipLevel& level : m_chips.levels) {
      const double chips = level.older[period];
      const int y = chart.PriceToY(level.price / 1000.0) + offset;
      if (chips <= 0 || y < m_rcDraw.top || y > textTop) continue;
      const double value = older ? chips : level.total - chips;
      points.emplace_back(left + static_cast<int>(width * value / m_chips.largest), y);
    }
    CBrush brush(older ? RGB(255, 85 * k, 0) : RGB(0, 255 - 85 * k, 255));
    CBrush* oldBrush = dc->SelectObject(&brush);
    if (!points.empty()) {
      // Two points on the left edge, level with the first and last rows, close the outline.
      points.insert(points.begin(), CPoint(left, points.front().y));
      points.emplace_back(left, points.back().y);
      dc->SetPolyFillMode(ALTERNATE);
      dc->Polygon(points.data(), static_cast<int>(points.size()));
    }
    // The place depends on the period, not on the painting order: the first period's box starts
    // four lines above the texts, the last one's directly above them.
    const CRect box(std::max(m_rcDraw.right - boxWidth - 2, m_rcDraw.left), textTop - (4 - period) * lh, m_rcDraw.right - 4,
                    textTop - (3 - period) * lh);
    dc->Rectangle(&box);
    dc->SelectObject(oldBrush);
    const double share = m_chips.sumTotal > 0 ? m_chips.sumOlder[period] / m_chips.sumTotal * 100 : 0;
    const std::string text = older ? Format("%d天前成本%.02f%%", m_settings.periods[period], share)
                                   : Format("%d天内成本%.02f%%", m_settings.periods[period], 100 - share);
    dc->SetTextColor(RGB(0, 0, 0));
    CRect inside = box;
    inside.DeflateRect(2, 1);
    DrawText(dc, text, inside, kChipLeft);
  }
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CBlockChip::DrawComposition(CDC* dc, double upperSum, double lowerSum, int lowestRow) {
  if (upperSum + lowerSum <= 1.0) return;
  const double u = upperSum / (upperSum + lowerSum) * 100;
  const int sh = SmallCharHeight();
  // The row of percentages and the bar need two character heights, so they move up when the lowest
  // level is too near the texts.
  const int y = std::min(lowestRow, TextLine(0).top - 2 * sh);
  CFont* old = dc->SelectObject(SmallNumberFont());
  dc->SetTextColor(Color(6));
  const CRect row(m_rcDraw.left, y, m_rcDraw.right, y + sh + 1);
  DrawText(dc, Format("%.1f%%", u), row, DT_LEFT | DT_SINGLELINE);
  DrawText(dc, Format("%.1f%%", 100 - u), row, DT_RIGHT | DT_SINGLELINE);
  dc->SelectObject(old);
  const CRect bar(m_rcDraw.left + 2, y + sh + 2, m_rcDraw.right - 2, y + 2 * sh - 2);
  if (bar.IsRectEmpty()) return;
  // At 62.5% a bar 200 wide splits into 125 and 75; taking the rest for the second part leaves no
  // gap from rounding.
  const int split = static_cast<int>(bar.Width() * u / 100);
  dc->FillSolidRect(bar.left, bar.top, split, bar.Height(), Color(kColorRise));
  dc->FillSolidRect(bar.left + split, bar.top, bar.Width() - split, bar.Height(), Color(kColorFall));
}

std::string CBlockChip::TextOf(int line) const {
  const CChipDistribution& c = m_chips;
  // The chips belong to the chart's stock, which may differ from the panel's, so its prices set
  // the precision.
  const SecurityId id = m_nChartStock != 0 ? m_nChartStock : static_cast<SecurityId>(m_nStockId);
  // Lines 3 to 6 in the precision of the security's prices.
  struct Formats {
    const char* profitAt;
    const char* average;
    const char* range90;
    const char* range70;
  };
  // The three sets share the calls below, so their placeholders must keep the same number, order
  // and type.
  static const Formats kThree{"%.03f处获利盘:%.02f%%", "平均成本:%.03f", "90%%成本%.03f-%.03f,集中度%.01f",
                              "70%%成本%.03f-%.03f,集中度%.01f"};
  static const Formats kIndex{"%.0f处获利盘:%.02f%%", "平均成本:%.0f", "90%%成本%.0f-%.0f,集中度%.01f",
                              "70%%成本%.0f-%.0f,集中度%.01f"};
  static const Formats kOther{"%.02f处获利盘:%.02f%%", "平均成本:%.02f", "90%%成本%.02f-%.02f,集中度%.01f",
                              "70%%成本%.02f-%.02f,集中度%.01f"};
  const Formats& f = IsThreeDecimalPrice(id) ? kThree : IsIndexId(id) ? kIndex : kOther;
  switch (line) {
    case 0:
      return c.date != 0 ? Format("日期:%04u/%02u/%02u", c.date / 10000, c.date / 100 % 100, c.date % 100) : "";
    case 1: return Format("获利比例:%.02f%%", c.profitRatio);
    case 2:
      if (c.referencePrice <= 0 || c.sumTotal <= 0) return "";
      return fmt::sprintf(f.profitAt, c.referencePrice, c.ShareBelow(c.referencePrice));
    case 3: return fmt::sprintf(f.average, c.averageCost);
    case 4: return fmt::sprintf(f.range90, c.cost5, c.cost95, c.concentration90);
    default: return fmt::sprintf(f.range70, c.cost15, c.cost85, c.concentration70);
  }
}

void CBlockChip::DrawTexts(CDC* dc, bool partial) {
  CFont* old = dc->SelectObject(SmallNumberFont());
  dc->SetBkMode(TRANSPARENT);
  for (int i = 0; i < 6; ++i) {
    // A partial pass redraws the one line that depends on the reference price, clearing it first
    // because nothing else has wiped the old text.
    if (partial && i != 2) continue;
    const CRect r = TextLine(i);
    if (partial) dc->FillSolidRect(&r, Color(0));
    dc->SetTextColor(Color(6));
    DrawText(dc, TextOf(i), r, kChipLeft);
  }
  dc->SelectObject(old);
}

void CBlockChip::MovePriceLine(CDC* dc, const IChartBarsSource& chart) {
  CPen pen(PS_SOLID, 1, Color(4));
  CPen* old = dc->SelectObject(&pen);
  // Drawing a line twice in XOR mode restores what was there, so the old line is removed by
  // repeating it, without repainting the panel. The pen must therefore stay the same for both.
  const int oldMode = dc->SetROP2(R2_XORPEN);
  if (m_nLineY >= 0) DrawLine(dc, m_rcDraw.left, m_nLineY, m_rcDraw.right, m_nLineY);
  m_nLineY = -1;
  if (m_chips.referencePrice > 0) {
    const int y = chart.PriceToY(m_chips.referencePrice) + ChartOffset(chart);
    // A line out of view is not drawn, and m_nLineY stays -1 so that the next move has nothing to
    // erase.
    if (y >= m_rcDraw.top && y < m_rcDraw.bottom) {
      DrawLine(dc, m_rcDraw.left, y, m_rcDraw.right, y);
      m_nLineY = y;
    }
  }
  dc->SetROP2(oldMode);
  dc->SelectObject(old);
}

// Of the chart changes, 0 to 2 repaint the whole panel, 0 also dropping the remembered cursor; 3
// carries a row of the chart in lParam and moves the reference price.
void CBlockChip::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != UM_CHART_CHANGED) {
    CBlockWnd::OnNotify(message, wParam, lParam);
    return;
  }
  if (wParam == 0) m_nComputedCursor = 0;
  if (wParam <= 2) {
    if (GetSafeHwnd() != nullptr && !m_bHidden) {
      Invalidate();
      UpdateWindow();
    }
    return;
  }
  IChartBarsSource* chart = MainChart();
  CChartBarsView view;
  if (wParam != 3 || chart == nullptr || !chart->GetChartBars(view)) return;
  if (view.dataKind != kChartMinuteBars && view.dataKind != kChartDayBars) return;
  m_chips.referencePrice = chart->YToPrice(static_cast<int>(lParam));
  // The price is kept even for a hidden panel, so that its next drawing can show it.
  if (GetSafeHwnd() == nullptr || m_bHidden) return;
  CClientDC dc(this);
  DrawTexts(&dc, true);
  MovePriceLine(&dc, *chart);
}

void CBlockChip::SetStyle(int style) {
  if (style == m_settings.style) return;
  // The style changes just the picture, so the computed chips remain in use.
  m_settings.style = style;
  WriteProfileInt(kSection, "Style", style);
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockChip::EditSettings() {
  CDlgCostSet dialog(this);
  dialog.m_nShape = m_settings.type;
  dialog.m_nDecay = m_settings.decay;
  dialog.m_nConcentration = m_settings.concentration;
  std::copy(std::begin(m_settings.periods), std::end(m_settings.periods), dialog.m_nPeriods);
  if (dialog.DoModal() != IDOK) return;
  m_settings.type = dialog.m_nShape;
  m_settings.decay = dialog.m_nDecay;
  m_settings.concentration = dialog.m_nConcentration;
  std::copy(std::begin(dialog.m_nPeriods), std::end(dialog.m_nPeriods), m_settings.periods);
  WriteProfileInt(kSection, "Type", m_settings.type);
  WriteProfileInt(kSection, "XS", m_settings.decay);
  WriteProfileInt(kSection, "JZD", m_settings.concentration);
  for (int i = 0; i < 4; ++i) WriteProfileInt(kSection, kPeriodKeys[i], m_settings.periods[i]);
  // The cursor has not moved, so a different remembered value is needed to make Update compute
  // with the new settings.
  m_nComputedCursor = -2;
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockChip::OnLButtonUp(UINT flags, int x, int y) {
  const CRect strip = ButtonStrip();
  if (!strip.PtInRect(CPoint(x, y))) {
    CBlockWnd::OnLButtonUp(flags, x, y);
    return;
  }
  // A click 40 pixels into the strip gives cell 2; cells 0 to 2 are styles and 3 opens the
  // settings.
  const int cell = (x - strip.left) / 16;
  if (cell <= 2)
    SetStyle(cell);
  else
    EditSettings();
}

/*
 * Shows the traded volume of a stock by price level, as a compact three-part row or a full
 * six-column row depending on the width. Refresh fetches the level series, copies its levels, lays
 * out the columns and subscribes; OnQuotesChanged repeats the copy and layout whenever the series'
 * update count moves. Layout derives the maxima and column edges that the row drawing scales its
 * bars against, so it has to follow each change of m_levels or of the total volume. Shares in
 * percent refer to the total volume of the quote, bar lengths to the largest level.
 */
#include "level2/book/BlockPriceTable.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/ValueDraw.h"
#include "level2/base/L2Paint.h"
#include "net/series/TickSeries.h"
#include "platform/ui/Dc.h"

using namespace l2;

namespace {
const char* const kTitles[6] = {"分价表", "成交价", "成交量", "比例", "成交笔数", "每笔均量"};
constexpr unsigned kRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
}  // namespace

CBlockPriceTable::CBlockPriceTable(IPanelPageNode* node) : CBlockL2Scroll(node) {
  m_nType = 104;
  m_strShortCaption = "价";
  m_strCaption = "分价";
  m_nFollowFlags |= 1;
}

// The base class goes first because Layout measures against the client area, and the scroll bar
// comes last.
void CBlockPriceTable::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  Layout();
  UpdateScrollBar(FALSE);
}

void CBlockPriceTable::ResetContent() {
  // These defaults stay in force if Refresh finds no quote. A total volume of 0 makes the drawing
  // skip the percent figures or show them as 0.
  m_nPrevClose = m_nLastPrice = 1000;
  m_nTotalVolume = 0;
  Refresh();
}

BOOL CBlockPriceTable::SetStock(int stockId, const CBoard* board) {
  // The same stock again changes nothing, which keeps the levels and the scroll position.
  if (stockId == m_nStockId) return TRUE;
  // The old stock is kept because the base class replaces m_nStockId, while MoveReplayTo needs the
  // former one after the reset.
  const int old = m_nStockId;
  CBlockWnd::SetStock(stockId, board);
  ResetContent();
  MoveReplayTo(old);
  return TRUE;
}

int CBlockPriceTable::ClearData() {
  m_levels.clear();
  return CBlockWnd::ClearData();
}

void CBlockPriceTable::ReadQuote() {
  if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) {
    m_nPrevClose = static_cast<std::int32_t>(goods->GetFieldValue(0));
    m_nLastPrice = static_cast<std::int32_t>(goods->GetFieldValue(4));
    m_nTotalVolume = goods->GetFieldValue(500);
  }
}

void CBlockPriceTable::CopyLevels() {
  // The cast yields null for a missing series or one of another kind, and m_levels then stays as
  // it was.
  if (auto* s = dynamic_cast<CPriceLevelSeries*>(m_pSeries)) m_levels = s->levels;
}

void CBlockPriceTable::Refresh() {
  if (!IsLive()) return;
  ClearData();
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) {
    ReadQuote();
    m_pSeries = goods->GetSeries(21, 0, 0, 1);
    if (m_pSeries != nullptr) {
      // The count is noted before subscribing, so an update that arrives afterwards differs from
      // it and is picked up by OnQuotesChanged.
      m_nSeriesValue = m_pSeries->updateCount;
      CopyLevels();
      Layout();
      // A fresh load starts at the top row; OnQuotesChanged leaves m_nFirstRow alone, so updates
      // do not reset the scrolling here.
      m_nFirstRow = 0;
      UpdateScrollBar(TRUE);
      m_pSeries->Subscribe();
    }
  }
  CBlockL2Scroll::Refresh();
}

void CBlockPriceTable::OnQuotesChanged() {
  if (m_pSeries == nullptr || m_pSeries->updateCount == m_nSeriesValue) return;
  m_nSeriesValue = m_pSeries->updateCount;
  // Read before Layout, which needs the new total volume for the width of the percent column.
  ReadQuote();
  const int rowsBefore = GetRowCount();
  CopyLevels();
  Layout();
  // The scroll bar is touched only if the number of levels changed. Data and layout are brought up
  // to date even while hidden; just the repaint is left out.
  if (GetRowCount() != rowsBefore) UpdateScrollBar(TRUE);
  if (!m_bHidden && GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockPriceTable::Layout() {
  // The maxima are computed before the window check, so they match m_levels even when there is no
  // window or area to measure in.
  m_maxima = PriceTableMaxima(m_levels);
  if (m_rcClient.IsRectEmpty() || GetSafeHwnd() == nullptr) return;
  CWindowDC dc(this);
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  CPriceTableWidths w;
  w.title = TextWidth(&dc, SmallTextFont(), kTitles[0]) + 5;
  w.price = MeasurePriceWidth(&dc, m_maxima.highestPrice, NumberFont(), FractionFont(), GetPriceFormat(id)) + 2;
  w.volume =
      TextWidth(&dc, NumberFont(), Format("%lld", static_cast<long long>(SharesToLots(m_maxima.highestVolume, id))));
  // The widest percent text belongs to the largest level: 250 of 4000 shares gives "6.25%".
  // Without a total the column is measured with "0.00%", which also avoids dividing by zero.
  const std::string percent =
      m_nTotalVolume > 0
          ? Format("%.02f%%", static_cast<double>(m_maxima.highestVolume) * 100 / static_cast<double>(m_nTotalVolume))
          : "0.00%";
  w.percent = TextWidth(&dc, NumberFont(), percent) + 4;
  w.number = TextWidth(&dc, NumberFont(), Format("%d", GetRowCount() + 1));
  m_columns = PriceTableColumns(w, m_rcClient.Width());
  m_nPercentWidth = w.percent;
  m_nCountWidth = TextWidth(&dc, NumberFont(), Format("%u", m_maxima.highestCount)) + 4;
  // Count and average widths are not passed to PriceTableColumns; DrawFullRow uses them to
  // separate the figure from the bar that follows it in the same column.
  m_nAverageWidth =
      TextWidth(&dc, NumberFont(), Format("%lld", static_cast<long long>(SharesToLots(m_maxima.highestAverage, id)))) +
      4;
}

void CBlockPriceTable::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  {
    const CRect strip(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_nTitleHeight);
    const CTitleStripPaint title(dc, strip);
    const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const int L = m_rcClient.left;
    if (m_columns.narrow) {
      DrawText(dc, kTitles[0], strip, centred);
    } else {
      int left = L;
      for (int k = 0; k < 6; ++k) {
        // The edges are offsets from the client's left side. Five of them separate six columns,
        // and the last column runs to the panel's right side.
        const int right = k < 5 ? L + m_columns.edges[k] : m_rcDraw.right;
        DrawText(dc, kTitles[k], CRect(left, strip.top, right, strip.bottom), centred);
        if (k < 5) DrawLine(dc, right, m_rcDraw.top, right, m_rcDraw.bottom);
        left = right;
      }
    }
    DrawLine(dc, strip.left, strip.bottom - 1, strip.right, strip.bottom - 1);
  }
  // Both ends are clamped to the existing levels, so a first row outside the list cannot index
  // beyond m_levels.
  const int end = std::min(m_nFirstRow + m_nVisibleRows, GetRowCount());
  for (int i = std::max(m_nFirstRow, 0); i < end; ++i) {
    const int top = m_rcClient.top + (i - m_nFirstRow) * m_nRowHeight;
    if (m_columns.narrow)
      DrawCompactRow(dc, m_levels[static_cast<std::size_t>(i)], top);
    else
      DrawFullRow(dc, m_levels[static_cast<std::size_t>(i)], i, top);
  }
}

void CBlockPriceTable::DrawCompactRow(CDC* dc, const CPriceLevel& level, int top) {
  const int L = m_rcClient.left, R = m_rcClient.right, bottom = top + m_nRowHeight;
  const int e0 = m_columns.edges[0], e1 = m_columns.edges[1];
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  const bool last = static_cast<std::int32_t>(level.price) == m_nLastPrice;
  const COLORREF color = PriceColor(static_cast<int>(level.price), m_nPrevClose);
  // The level at the last price is shaded behind its price and its volume. Each shade is filled
  // before its text, which it would otherwise cover.
  if (last) {
    const CRect shade(L + 1, top, L + e0 + 1, bottom);
    dc->FillSolidRect(&shade, Color(1));
  }
  DrawPriceValue(dc, level.price, CRect(L, top, L + e0, bottom), color, NumberFont(), GetPriceFormat(id), false, true,
                 kRight);
  if (last) {
    const CRect shade(L + e0, top, L + e1, bottom);
    dc->FillSolidRect(&shade, Color(1));
  }
  const std::int64_t volume = CompactValue(level.firstVolume);
  dc->SetTextColor(color);
  DrawRightText(dc, Format("%lld", static_cast<long long>(SharesToLots(volume, id))),
                CRect(L + e0, top, L + e1, bottom), NumberFont());
  // Neither percent nor bar is drawn without a total. Leaving here is possible because no pen or
  // brush has been selected yet.
  if (m_nTotalVolume <= 0) return;
  DrawNumberAndUnit(dc, Format("%.02f", static_cast<double>(volume) * 100 / static_cast<double>(m_nTotalVolume)), "%",
                    CRect(L + e1 + 2, top, R - 4, bottom), NumberFont(), TextFont());
  if (m_maxima.highestVolume <= 0) return;
  const CRect cell(L + e1 + 2, top + 1, R - 2, bottom - 1);
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  // The bar is combined by XOR over the percent already drawn, so the figure shows through: a
  // pixel of the bar's own colour turns black, a black one takes that colour. The text must
  // therefore come first. With 80 pixels of room, 300 shares against a highest of 1200 give a bar
  // of 20.
  const int old = dc->SetROP2(R2_XORPEN);
  dc->Rectangle(cell.left, cell.top, cell.left + static_cast<int>(cell.Width() * volume / m_maxima.highestVolume),
                cell.bottom);
  dc->SetROP2(old);
  // With the normal drawing mode back, the empty brush lets the second rectangle outline the whole
  // cell without filling over bar and text.
  dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&cell);
  // The old brush and pen go back before the local ones are destroyed at the end of the method, as
  // a GDI object must not be deleted while selected.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CBlockPriceTable::DrawFullRow(CDC* dc, const CPriceLevel& level, int index, int top) {
  const int L = m_rcClient.left, R = m_rcClient.right, bottom = top + m_nRowHeight;
  const int* e = m_columns.edges;
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  const bool last = static_cast<std::int32_t>(level.price) == m_nLastPrice;
  CFont* oldFont = dc->SelectObject(NumberFont());
  dc->SetTextColor(Color(8));
  DrawRightText(dc, Format("%d", index + 1), CRect(L, top, L + e[0] - 4, bottom), NumberFont());
  if (last) {
    const CRect shade(L + e[0] + 2, top, L + e[1] - 2, bottom);
    dc->FillSolidRect(&shade, Color(1));
  }
  DrawPriceValue(dc, level.price, CRect(L + e[0], top, L + e[1] - 4, bottom),
                 PriceColor(static_cast<int>(level.price), m_nPrevClose), NumberFont(), GetPriceFormat(id), false, true,
                 kRight);
  if (last) {
    const CRect shade(L + e[1] + 2, top, L + e[2] - 2, bottom);
    dc->FillSolidRect(&shade, Color(1));
  }
  const std::int64_t volume = CompactValue(level.firstVolume);
  dc->SetTextColor(Color(14));
  DrawRightText(dc, Format("%lld", static_cast<long long>(SharesToLots(volume, id))),
                CRect(L + e[1], top, L + e[2] - 4, bottom), NumberFont());
  const CRect percent(L + e[2] + 4, top, L + e[2] + 4 + m_nPercentWidth, bottom);
  dc->SetTextColor(Color(8));
  const double share = m_nTotalVolume > 0 ? static_cast<double>(volume) * 100 / static_cast<double>(m_nTotalVolume) : 0;
  DrawNumberAndUnit(dc, Format("%.02f", share), "%", percent, NumberFont(), TextFont());
  // Draws the one-pixel border of the volume and count bars; their fills are deflated by one pixel
  // so that they do not overwrite it.
  auto frame = [&](const CRect& r) {
    CBrush b(Color(12));
    dc->FrameRect(&r, &b);
  };
  if (m_maxima.highestVolume > 0 && volume > 0) {
    const int left = percent.right + 4;
    // The room left after the percent figure stands for the largest level. With 120 pixels, 500
    // shares against 1000 give a bar of 60.
    const int width = static_cast<int>((L + e[3] - 4 - left) * volume / m_maxima.highestVolume);
    const CRect bar(left, top + 3, left + width, bottom - 3);
    frame(bar);
    CRect inside = bar;
    inside.DeflateRect(1, 1);
    // Splits the inside by the share of secondVolume. A bar of 60 has 58 inside; with 125 of 500
    // shares the left part takes 14 pixels and the right part the other 44. The volume > 0 test
    // above protects this division.
    const int second = static_cast<int>(inside.Width() * CompactValue(level.secondVolume) / volume);
    const CRect fall(inside.left, inside.top, inside.left + second, inside.bottom);
    const CRect rise(inside.left + second, inside.top, inside.right, inside.bottom);
    dc->FillSolidRect(&fall, Color(23));
    dc->FillSolidRect(&rise, Color(22));
  }
  const CRect count(L + e[3] + 4, top, L + e[3] + 4 + m_nCountWidth, bottom);
  dc->SetTextColor(Color(8));
  // TradeCountShown affects only the printed figure; the bar below is scaled with the raw counts.
  DrawRightText(dc, Format("%lld", static_cast<long long>(TradeCountShown(level.firstCount))), count, NumberFont());
  if (m_maxima.highestCount > 0 && level.firstCount != 0) {
    const int left = count.right + 4;
    // Widened to 64 bits before multiplying, as pixels times a large trade count could exceed 32
    // bits.
    const int width =
        static_cast<int>(static_cast<std::int64_t>(L + e[4] - 4 - left) * level.firstCount / m_maxima.highestCount);
    const CRect bar(left, top + 3, left + width, bottom - 3);
    frame(bar);
    CRect inside = bar;
    inside.DeflateRect(1, 1);
    const int second =
        static_cast<int>(static_cast<std::int64_t>(inside.Width()) * level.secondCount / level.firstCount);
    const CRect fall(inside.left, inside.top, inside.left + second, inside.bottom);
    const CRect rise(inside.left + second, inside.top, inside.right, inside.bottom);
    dc->FillSolidRect(&fall, Color(kColorFall));
    dc->FillSolidRect(&rise, Color(kColorRise));
  }
  // A level without trades has no average, so its last column stays blank and the division is
  // avoided.
  if (level.firstCount != 0) {
    // Integer division drops the remainder: a volume of 500 with a count of 4 gives 1250. The bar
    // is measured against m_maxima.highestAverage, so both have to be on the same scale.
    const std::int64_t average = volume * 10 / level.firstCount;
    const CRect avg(L + e[4] + 4, top, L + e[4] + 4 + m_nAverageWidth, bottom);
    DrawRightText(dc, Format("%lld", static_cast<long long>(SharesToLots(average, id))), avg, NumberFont());
    if (m_maxima.highestAverage > 0) {
      const int left = avg.right + 4;
      const CRect bar(left, top + 4, left + static_cast<int>((R - left - 4) * average / m_maxima.highestAverage),
                      bottom - 4);
      dc->FillSolidRect(&bar, Color(8));
    }
  }
  dc->SelectObject(oldFont);
}

int CBlockPriceTable::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  std::int32_t id = 0;
  const int result = ReadStockRecord(*this, buffer, key, version, id);
  // A nonzero result goes back to the caller before SetStock, so the panel keeps its present
  // stock.
  if (result != 0) return result;
  SetStock(id, nullptr);
  return 0;
}

void CBlockPriceTable::SaveState(CBuffer& buffer, int key) { WriteStockRecord(*this, buffer, key, 1); }

/*
 * Lists the day's trades in one column of rows and beside each trade the sell and buy orders it
 * filled. Two series feed it: the trades, handled by the base class, and the order spans in
 * m_pSpans, which this class requests, watches and releases itself. A span covers a run of trade
 * numbers; FindOrderSpan maps a trade to its span, and DrawOrderCell draws the span as one block
 * across its rows. Both requests start from m_nFirstRow, so the base class must settle the window
 * before the spans are asked for.
 */
#include "level2/ticks/BlockTickList2.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/ValueDraw.h"
#include "level2/base/L2Paint.h"
#include "net/series/TickSeries.h"
#include "platform/ui/Dc.h"

using namespace l2;

namespace {
const char* const kCaptions[5] = {"时间", "价格", "成交", "卖单", "买单"};
constexpr unsigned kRightText = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
}  // namespace

CBlockTickList2::CBlockTickList2(IPanelPageNode* node) : CBlockTickBase(node, 11) {
  m_nType = 115;
  m_strShortCaption = "交";
  m_strCaption = "交易";
}

// A virtual call from the base destructor would no longer reach this class, so the spans are
// released here, by a qualified call.
CBlockTickList2::~CBlockTickList2() { CBlockTickList2::ClearData(); }

int CBlockTickList2::ClearData() {
  const int result = CBlockWnd::ClearData();
  if (m_pSpans != nullptr) {
    // A span series with an owner goes back through that owner; only one without is deleted here.
    // The pointer is then cleared, so a second call does nothing more to it.
    if (m_pSpans->owner != nullptr) m_pSpans->owner->ReleaseSeries(m_pSpans);
    else delete m_pSpans;
  }
  m_pSpans = nullptr;
  m_nSpansSeen = 0;
  return result;
}

// Spans have their own indices, so the top row's distance from the last trade is carried over to
// them. With 500 trades and first row 470 the distance is 30: spans ending at 200 are asked for
// from 170, spans ending at 20 from 0, and with none held yet the result is -30.
int CBlockTickList2::SpanRequestStart() const {
  CTickSeries* trades = Series();
  if (trades == nullptr || trades->store.total == 0) return -(m_nVisibleRows + 1);
  const int a = trades->store.total - m_nFirstRow;
  if (m_pSpans == nullptr || m_pSpans->store.end == 0) return -a;
  return std::max(m_pSpans->store.end - a, 0);
}

void CBlockTickList2::Refresh() {
  CBlockTickBase::Refresh();
  if (!IsLive()) return;
  CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods == nullptr || Series() == nullptr) return;
  m_pSpans = dynamic_cast<CGoodsSeries22703*>(goods->GetSeries(12, 0, 0, 1));
  if (m_pSpans == nullptr) return;
  m_nSpansSeen = m_pSpans->updateCount;
  m_pSpans->RequestFrom(SpanRequestStart(), true);
}

void CBlockTickList2::OnQuotesChanged() {
  if (m_bInReplay) return;
  const bool spansChanged = m_pSpans != nullptr && m_pSpans->updateCount != m_nSpansSeen;
  if (spansChanged) m_nSpansSeen = m_pSpans->updateCount;
  // Only compared here: the base call stores the new value itself and would return early if it
  // were already stored.
  CTickSeries* s = Series();
  const bool tradesChanged = s != nullptr && s->updateCount != m_nSeriesValue;
  if (tradesChanged) {
    CBlockTickBase::OnQuotesChanged();  // follows the end, repaints when on screen
    if (spansChanged) RecomputeMaxima();
  } else if (spansChanged) {
    RecomputeMaxima();
  }
  // The base class repaints only for trades on screen, so changed spans need a repaint of their
  // own.
  if (spansChanged && !m_bHidden && GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockTickList2::OnScrolled() {
  // Runs first because SpanRequestStart reads the first row it settles.
  CBlockTickBase::OnScrolled();
  if (m_pSpans != nullptr) m_pSpans->RequestFrom(SpanRequestStart(), false);
}

void CBlockTickList2::RecomputeMaxima() {
  if (HighestOfHeld<CTradeSeries>(m_nHighestPrice, m_nHighestVolume) && !m_rcClient.IsRectEmpty()) CalcVisibleRows();
}

void CBlockTickList2::CalcVisibleRows() {
  m_nVisibleRows = std::max(m_nRowHeight > 0 ? m_rcClient.Height() / m_nRowHeight : 1, 1);
  if (GetSafeHwnd() != nullptr) {
    CWindowDC dc(this);
    const int caption = TextWidth(&dc, SmallTextFont(), kCaptions[0]);
    CFont* old = dc.SelectObject(NumberFont());
    const SecurityId id = static_cast<SecurityId>(m_nStockId);
    int price = MeasurePriceWidth(&dc, m_nHighestPrice, NumberFont(), FractionFont(), GetPriceFormat(id)) + 15;
    int volume = dc.GetTextExtent(Format("%u.", (m_nHighestVolume + 50) / 100)).cx + 2 * SmallCharWidth() + 10;
    int time = dc.GetTextExtent("00:00:00").cx + 2;
    dc.SelectObject(old);
    price = std::max(price, caption);
    volume = std::max(volume, caption);
    time = std::max(time, caption);
    const int width = m_rcClient.Width();
    // Spare width is shared as four gaps, one for the price and three for the volume columns.
    // Width 400, bar 16, time 60, price 70 and volume 50 leave 104, so the gap is 26 and the
    // columns are 60, 96 and three of 76, together 384.
    const int free = width - m_nBarWidth - (time + 3 * volume + price);
    int gap = 4;
    if (free < 0) {
      // Too narrow: the volume columns take what is left after time, price and four gaps of 4.
      // Width 230 with time 60 and price 70 gives 84 / 3 = 28.
      volume = (width - time - price - 16) / 3;
    } else {
      gap = free / 4;
      if (gap < 4) {
        // The volume text gives up what the gap gains, so the volume columns keep their full
        // width.
        volume -= 4 - gap;
        gap = 4;
      }
    }
    m_widths[0] = time;
    m_widths[1] = price + gap;
    m_widths[2] = m_widths[3] = m_widths[4] = volume + gap;
    m_nTimeWidth = time;
    m_nPriceWidth = price;
    m_nVolumeWidth = volume;
  }
  m_nColumns = 1;
  m_nRowsPerColumn = m_nVisibleRows;
  Rescroll();
}

const CPartOrderRecord* CBlockTickList2::FindOrderSpan(std::uint32_t n, bool sell) const {
  // An order's span holds its fills of the whole day: none while the page replays.
  if (m_pSpans == nullptr || m_bInReplay) return nullptr;
  // Searches from the newest span back, so the latest match wins. Flag 8 marks the sell side, and
  // both ends of the range count: a span 101 to 105 matches trade 105.
  for (int i = m_pSpans->store.end - 1; i >= 0; --i) {
    const CPartOrderRecord* r = m_pSpans->Merged(i);
    if (r == nullptr) continue;
    if (((r->flags & 8) != 0) == sell && r->first <= n && n <= r->second) return r;
  }
  return nullptr;
}

void CBlockTickList2::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  const CRect strip(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_nTitleHeight);
  FillTitleStrip(dc, strip);
  CPen pen43(PS_SOLID, 1, Color(43));
  CPen* oldPen = dc->SelectObject(&pen43);
  CFont* oldFont = dc->SelectObject(SmallTextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(Color(44));
  int left = m_rcDraw.left;
  for (int c = 0; c < 5; ++c) {
    const int right = c == 4 ? m_rcClient.right - 1 : std::min(left + m_widths[c], static_cast<int>(m_rcClient.right));
    DrawText(dc, kCaptions[c], CRect(left, strip.top, right, strip.bottom), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawLine(dc, right + 1, strip.top, right + 1, strip.bottom);
    left = right;
  }
  DrawLine(dc, m_rcDraw.left, strip.bottom - 1, m_rcDraw.right, strip.bottom - 1);
  dc->SelectObject(oldFont);
  auto* s = static_cast<CTradeSeries*>(Series());
  if (m_nRecordCount > 0 && s != nullptr && s->store.end > s->store.start) {
    const SecurityId id = static_cast<SecurityId>(m_nStockId);
    CTradeRecord previous{};
    if (IsHeld(m_nFirstRow - 1)) previous = *s->Record(m_nFirstRow - 1);
    for (int i = m_nFirstRow; i < m_nEndIndex; ++i) {
      if (!IsHeld(i)) continue;
      const CTradeRecord record = *s->Record(i);
      const int top = m_rcClient.top + (i - m_nFirstRow) * m_nRowHeight;
      CRect cells[5];
      int x = m_rcClient.left;
      for (int c = 0; c < 5; ++c) {
        // The last cell takes the rest of the width, so rounding leaves no strip at the right.
        cells[c] = CRect(x, top, c == 4 ? m_rcClient.right : x + m_widths[c], top + m_nRowHeight);
        x = cells[c].right;
      }
      CFont* f = dc->SelectObject(NumberFont());
      const std::uint32_t time = record.time;
      CRect text = cells[0];
      text.right -= 2;
      if (i == m_nFirstRow || record.sequence <= 1) {
        dc->SetTextColor(Color(9));
        DrawText(dc, Format("%02u:%02u:%02u", time / 10000, time / 100 % 100, time % 100), text, kRightText);
      } else {
        dc->SetTextColor(Color(6));
        DrawText(dc, Format("%d", int{record.sequence}), text, kRightText);
      }
      // The minute line goes under this row and needs the next record, which may not be held yet.
      if (IsHeld(i + 1) && s->Record(i + 1)->time / 100 != time / 100) {
        DrawDottedRows(dc, m_rcClient.left, m_rcClient.right, cells[0].bottom - 1, 0, 1, Color(21));
      }
      text = cells[1];
      text.right -= 2;
      const std::uint32_t price = record.price;
      const int mark = previous.time != 0 ? (price > previous.price ? 1 : price < previous.price ? -1 : 0) : 0;
      DrawPriceWithMark(dc, price, text, PriceColor(static_cast<int>(price), m_nRefPrice), NumberFont(), FractionFont(),
                        GetPriceFormat(id), mark);
      text = cells[2];
      text.right -= 2;
      const bool raw = IsIndexId(id) || IsBondId(id);
      DrawVolumeValue(dc, record.volume, text, Color(record.side < 0 ? kColorFall : kColorRise), NumberFont(),
                      SmallNumberFont(), raw, record.volume < 10000);
      DrawOrderCell(dc, cells[3], record, true);
      DrawOrderCell(dc, cells[4], record, false);
      dc->SelectObject(f);
      previous = record;
    }
  }
  dc->SelectObject(oldPen);
}

// A span is drawn once, at its last visible row, as a block reaching up over the rows already
// painted; this relies on OnDraw going from top to bottom. A trade without a span on this side
// gets its own volume instead.
void CBlockTickList2::DrawOrderCell(CDC* dc, const CRect& cell, const CTradeRecord& trade, bool sell) {
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  const bool raw = IsIndexId(id) || IsBondId(id);
  const COLORREF color = Color(sell ? kColorFall : kColorRise);
  CPen columnPen(PS_SOLID, 1, color);
  CPen* oldPen = dc->SelectObject(&columnPen);
  const std::uint32_t n = trade.tradeNumber;
  const CPartOrderRecord* span = FindOrderSpan(n, sell);
  if (span != nullptr) {
    // Shading is done per row, before the return below, so the rows that draw no block are shaded
    // too and the value drawn later lies on top.
    if ((span->flags & 4) != 0) {
      const CRect shade(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom);
      dc->FillSolidRect(&shade, Color(1));
    }
    int piece = span->flags & 3;
    std::uint32_t from = span->first, to = span->second;
    // Trade numbers start at 1 and rows at 0: the first visible row holds number m_nFirstRow + 1
    // and the last m_nEndIndex. With first row 102 a span 101 to 105 is cut to 103 to 105.
    const auto topNumber = static_cast<std::uint32_t>(m_nFirstRow + 1);
    const auto bottomNumber = static_cast<std::uint32_t>(m_nEndIndex);
    if (from < topNumber) {
      from = topNumber;
      // The piece code chooses the arrows: 3 none, 0 right, 2 left, 1 both. A cut at the top adds
      // the left arrow, a cut at the bottom the right one, so a span with 3 cut at both ends goes
      // 3, 2, 1.
      piece = piece == 3 ? 2 : piece == 0 ? 1 : piece;
    }
    if (to > bottomNumber) {
      to = bottomNumber;
      piece = piece == 3 ? 0 : piece == 2 ? 1 : piece;
    }
    if (n != to && from != to) {
      // The pen is a local object and must leave the DC before it is destroyed, on this early
      // return as well.
      dc->SelectObject(oldPen);
      return;
    }
    // For the span cut to 103 to 105, drawn at 105, the block starts two rows above this cell.
    const int blockTop = cell.top - static_cast<int>(to - from) * m_nRowHeight;
    const int blockBottom = cell.bottom;
    if (from != to) {
      // A solid line in Color(0) goes under the dashes, so their gaps do not show what was drawn
      // there before.
      CPen black(PS_SOLID, 1, Color(0));
      dc->SelectObject(&black);
      DrawLine(dc, cell.left + 1, blockTop, cell.right, blockTop);
      DrawLine(dc, cell.left + 1, blockBottom, cell.right, blockBottom);
      dc->SelectObject(&columnPen);
      DrawDashedLine(dc, 1, 1, cell.left + 1, blockTop, cell.right, blockTop);
      DrawDashedLine(dc, 1, 1, cell.left + 1, blockBottom, cell.right, blockBottom);
      DrawDashedLine(dc, 1, 1, cell.left + 1, blockTop, cell.left + 1, blockBottom + 1);
      DrawDashedLine(dc, 1, 1, cell.right - 1, blockTop, cell.right - 1, blockBottom + 1);
    }
    int textRight = cell.right - 4;
    const int middle = (blockTop + blockBottom) / 2;
    if (piece == 0 || piece == 1) {
      for (int k = 0; k < 3; ++k) DrawLine(dc, textRight - k, middle - k, textRight - k, middle + 1 + k);
    }
    textRight -= 3;
    // The returned text width places the left arrow just before the number.
    const int w = DrawVolumeValue(dc, span->volume, CRect(cell.left, middle - m_nRowHeight / 2, textRight,
                                                          middle + m_nRowHeight / 2),
                                  color, NumberFont(), SmallNumberFont(), raw, span->volume < 10000);
    if (piece == 1 || piece == 2) {
      const int x0 = textRight - w - 4;
      for (int k = 0; k < 3; ++k) DrawLine(dc, x0 + k, middle - k, x0 + k, middle + 1 + k);
    }
  } else {
    // If the other side has a span, this cell takes the opposite of its shading. With neither, the
    // trade's side decides: a negative side shades the sell cell, any other the buy cell, so
    // exactly one of the two is shaded. In replay this is the case used, as FindOrderSpan then
    // returns null.
    const CPartOrderRecord* other = FindOrderSpan(n, !sell);
    const bool shade = other != nullptr ? (other->flags & 4) == 0
                                        : (sell ? trade.side < 0 : trade.side >= 0);
    if (shade) {
      const CRect r(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom);
      dc->FillSolidRect(&r, Color(1));
    }
    DrawVolumeValue(dc, trade.volume, CRect(cell.left, cell.top, cell.right - 7, cell.bottom), color, NumberFont(),
                    SmallNumberFont(), raw, trade.volume < 10000);
  }
  dc->SelectObject(oldPen);
}

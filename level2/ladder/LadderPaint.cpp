/*
 * Draws the cells and the title strip of a price ladder into rectangles the caller supplies.
 * CLadderQuote::Of copies the quote out of the goods record, and the price and band cells compare
 * row prices with that copy, so the rows drawn from one copy agree with each other. Fonts and pens
 * selected here are put back, but the text colour is left changed.
 */
#include "level2/ladder/LadderPaint.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/SecurityId.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/ValueDraw.h"
#include "core/streams/CompactNumber.h"
#include "core/util/ColorScheme.h"
#include "level2/base/L2Paint.h"
#include "level2/ladder/LadderLines.h"
#include "net/series/TickSeries.h"
#include "platform/ui/Dc.h"

using namespace l2;

namespace ladder {

namespace {
constexpr unsigned kLadderCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kLadderLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
}  // namespace

CLadderQuote CLadderQuote::Of(const CGoods& goods) {
  CLadderQuote q;
  q.id = goods.GetId();
  q.priceFormat = goods.GetPriceFormat();
  q.last = goods.last;
  q.high = goods.high;
  q.low = goods.low;
  q.open = goods.open;
  q.prevClose = goods.lastClose;
  // Put on the price step because DrawPriceCell looks for an exact match with a row's price.
  q.avgBid = RoundToStep(goods.avgBidPrice, q.priceFormat);
  q.avgAsk = RoundToStep(goods.avgAskPrice, q.priceFormat);
  for (int k = 0; k < 10; ++k) {
    // The record runs from ask 10 to ask 1 and then from bid 1 to bid 10, so the asks are turned
    // round: index 0 is the best price on both sides.
    q.asks[k] = goods.ladderPrices[9 - k];
    q.bids[k] = goods.ladderPrices[10 + k];
    q.askVolumes[k] = goods.ladderVolumes[9 - k].GetValue();
    q.bidVolumes[k] = goods.ladderVolumes[10 + k].GetValue();
    // Ends as the last filled index, whatever gaps lie before it: prices at 0, 1 and 3 give 3.
    if (q.asks[k] != 0) q.deepAsk = k;
    if (q.bids[k] != 0) q.deepBid = k;
  }
  q.riseBand = ScaleColor(Color(kColorRise), 1, 2);
  q.fallBand = ScaleColor(Color(kColorFall), 1, 2);
  return q;
}

void DrawTitleStrip(CDC* dc, const CRect& strip, int bottom, std::span<const CTitleColumn> columns,
                    std::span<const CRect> buttons, const std::function<void(int, const CRect&)>& drawButton) {
  CTitleStripPaint paint(dc, strip);
  CPen pen44(PS_SOLID, 1, Color(44));
  int x = strip.left;
  // The last visible column gets the buttons instead of a divider on its right.
  const std::size_t lastShown = [&] {
    std::size_t last = 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i].width > 0) last = i;
    return last;
  }();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const CTitleColumn& c = columns[i];
    if (c.width <= 0) continue;
    CRect text(x, strip.top, x + c.width, strip.bottom);
    if (i != lastShown) {
      DrawLine(dc, text.right - 1, strip.top, text.right - 1, bottom);
    } else {
      for (std::size_t b = 0; b < buttons.size(); ++b) {
        const CRect& button = buttons[b];
        if (button.IsRectEmpty()) continue;
        // This pen is for drawButton only; the line beside the button uses the pen that was
        // selected before.
        CPen* old = dc->SelectObject(&pen44);
        drawButton(static_cast<int>(b), button);
        dc->SelectObject(old);
        DrawLine(dc, button.left - 1, strip.top, button.left - 1, strip.bottom);
        // The caption is centred in what the buttons leave free; taking the minimum makes their
        // order irrelevant.
        text.right = std::min(text.right, button.left - 1);
      }
    }
    DrawText(dc, c.caption, text, kLadderCentred);
    x += c.width;
  }
  DrawLine(dc, strip.left, strip.bottom - 1, strip.right, strip.bottom - 1);
}

void DrawButtonText(CDC* dc, const CRect& button, const char* text) {
  dc->SetTextColor(Color(44));
  DrawText(dc, text, button, kLadderCentred);
}

void DrawPriceCell(CDC* dc, CRect cell, std::uint32_t price, const CLadderQuote& q) {
  cell.DeflateRect(1, 1);
  COLORREF color;
  // The last price stands on a filled ground and so takes a fixed text colour instead of the one
  // for rise or fall.
  if (price == q.last) {
    dc->FillSolidRect(cell.left + 3, cell.top + 3, cell.Width() - 5, cell.Height() - 5, Color(6));
    dc->FillSolidRect(cell.right - 2, cell.top, 3, cell.Height() + 1, Color(1));
    color = Color(0);
  } else {
    color = PriceColor(static_cast<int>(price), static_cast<int>(q.prevClose));
  }
  CRect text = cell;
  text.right -= 4;
  const int w = DrawSplitPrice(dc, price, text, color, NumberFont(), FractionFont(), q.priceFormat);
  if (price == q.avgBid || price == q.avgAsk) {
    dc->SetTextColor(color);
    // Ends where the price text begins, w pixels in from the right.
    DrawRightText(dc, "*", CRect(text.left, text.top, text.right - w, text.bottom), NumberFont());
  }
  const COLORREF mark = Color(1);
  // The three marks use different edges and separate tests, so a price that is high, low and open
  // at once shows them all.
  if (price == q.high) dc->FillSolidRect(cell.left, cell.top, cell.Width() + 1, 3, mark);
  if (price == q.low) dc->FillSolidRect(cell.left, cell.bottom - 2, cell.Width() + 1, 3, mark);
  if (price == q.open) dc->FillSolidRect(cell.left, cell.top, 3, cell.Height() + 1, mark);
}

void DrawBandCell(CDC* dc, const CRect& block, std::uint32_t price, const CLadderQuote& q) {
  // Bid is tested first, so a price that would fit both sides counts as bid. Prices strictly
  // between the best bid and ask get no band: with 10010 and 10030, the row of 10020 stays empty.
  const bool bid = q.BestBid() != 0 && price <= q.BestBid();
  const bool ask = !bid && q.BestAsk() != 0 && price >= q.BestAsk();
  if (!bid && !ask) return;
  CRect band = block;
  band.left += 1;
  band.top += 1;
  const std::uint32_t* prices = bid ? q.bids : q.asks;
  const int deep = bid ? q.deepBid : q.deepAsk;
  const COLORREF full = Color(bid ? kColorRise : kColorFall);
  const COLORREF halved = bid ? q.riseBand : q.fallBand;
  const bool beyond = deep < 0 || (bid ? price < prices[deep] : price > prices[deep]);
  int level = -1;
  if (!beyond) {
    for (int k = 0; k <= deep; ++k) {
      if (prices[k] == price) {
        level = k;
        break;
      }
      // Prices run away from the best one, so the search can stop once it has passed the row's
      // price: with bids of 10010 and 9990, the row of 10000 stops at 9990 without a level.
      if (bid ? prices[k] < price : prices[k] > price) break;
    }
  }
  // Reached both by prices beyond the deepest quote and by gaps between quotes; they get the
  // half-strength band without number or volume.
  if (level < 0) {
    dc->FillSolidRect(&band, halved);
    return;
  }
  dc->FillSolidRect(&band, full);
  CRect text = band;
  text.DeflateRect(2, 2);
  dc->SetTextColor(Color(0));
  CFont* old = dc->SelectObject(TextFont());
  DrawText(dc, CircledDigit(level), text, kLadderLeft);
  dc->SelectObject(old);
  const std::int64_t volume = bid ? q.bidVolumes[level] : q.askVolumes[level];
  DrawRightText(dc, Format("%lld", static_cast<long long>(SharesToLots(volume, q.id))), text, NumberFont());
}

void DrawTradedCell(CDC* dc, const CRect& cell, const CPriceLevel* level, std::int64_t highestVolume, int numberWidth,
                    std::uint32_t id) {
  if (level == nullptr) return;
  CRect r = cell;
  r.DeflateRect(1, 1);
  r.DeflateRect(4, 0);
  const std::int64_t volume = CompactValue(level->firstVolume);
  dc->SetTextColor(Color(14));
  DrawRightText(dc, Format("%lld", static_cast<long long>(SharesToLots(volume, id))), r, NumberFont());
  // Also keeps the division below from a zero divisor.
  if (highestVolume <= 0 || volume <= 0) return;
  // The bar leaves room for the number at the right. A cell 150 wide shrinks to 140 and, with a
  // number width of 50, leaves 86 pixels, so half the highest volume gets a bar of 43.
  const int area = r.Width() - numberWidth - 4;
  if (area <= 0) return;
  // Multiplied in 64 bits, since pixels times shares can exceed 32. A small volume can round to 0
  // and then has no bar.
  const int width = static_cast<int>(static_cast<std::int64_t>(area) * volume / highestVolume);
  if (width <= 0) return;
  const CRect bar(r.left, r.top + 3, r.left + width, r.bottom - 3);
  if (bar.Height() <= 0) return;
  dc->FillSolidRect(&bar, Color(12));
  CRect inside = bar;
  inside.DeflateRect(1, 1);
  if (inside.IsRectEmpty()) return;
  // Held within the total so that the fall part cannot run past the bar. Inside 41 pixels, a
  // quarter of the volume takes 10, and the rise part gets the other 31.
  const std::int64_t second = std::clamp<std::int64_t>(CompactValue(level->secondVolume), 0, volume);
  const int fall = static_cast<int>(static_cast<std::int64_t>(inside.Width()) * second / volume);
  dc->FillSolidRect(inside.left, inside.top, fall, inside.Height(), Color(kColorFall));
  dc->FillSolidRect(inside.left + fall, inside.top, inside.Width() - fall, inside.Height(), Color(kColorRise));
}

std::uint32_t HighestRecentTrade(const CTradeSeries& trades, int count) {
  const CTickStore& store = trades.store;
  std::uint32_t highest = 0;
  // With fewer than count trades the scan begins at the store's first one; a count of 0 scans
  // nothing and gives 0.
  for (int i = std::max(store.end - count, store.start); i < store.end; ++i)
    if (const CTradeRecord* t = trades.Record(i)) highest = std::max(highest, t->volume);
  return highest;
}

}  // namespace ladder

/*
 * Works out the price range of the two ladders and cuts the queue ladder into display lines. The
 * candidates for the ends pass through EndsBuilder, which leaves out unknown prices, and the
 * result is snapped to a grid of ten steps. Build then walks from the top price down and notes
 * which lines belong to each price. FindRow and FindLine go back from a price by arithmetic alone,
 * which holds only while the rows lie one step apart.
 */
#include "level2/ladder/LadderLines.h"

#include <algorithm>
#include <initializer_list>

#include "core/goods/Goods.h"
#include "core/streams/CompactNumber.h"

namespace ladder {

namespace {

// Field order of the goods record's ladder: ask 10 .. ask 1, bid 1 .. bid 10.
constexpr int kTenthAsk = 0;
constexpr int kTenthBid = 19;

// Gathers the highest and lowest known price. A low of 0 means none so far, so the first known
// price replaces it instead of losing to it.
struct EndsBuilder {
  std::uint32_t high = 0;
  std::uint32_t low = 0;
  void Add(std::uint32_t price) {
    if (price == 0) return;
    high = std::max(high, price);
    low = low == 0 ? price : std::min(low, price);
  }
  // Needs no test for 0, which can never raise the maximum.
  void AddHigh(std::uint32_t price) { high = std::max(high, price); }
  void AddLow(std::uint32_t price) {
    if (price != 0) low = low == 0 ? price : std::min(low, price);
  }
  CLadderEnds Done(const CGoods& goods) const {
    CLadderEnds e{high, low};
    if (e.high == 0) e.high = goods.lastClose;
    if (e.low == 0) e.low = goods.lastClose;
    return e;
  }
};

void AddQueueEnds(EndsBuilder& ends, const std::vector<COrderQueue>& side) {
  if (side.empty()) return;
  // Looks at the two end entries only, so the side has to be sorted by price; either direction
  // will do.
  ends.Add(side.front().price);
  ends.Add(side.back().price);
}

}  // namespace

int PriceStep(int priceFormat) { return priceFormat != 0 ? 1 : 10; }

std::uint32_t RoundToStep(std::uint32_t price, int priceFormat) {
  // Halves go up: 10014 becomes 10010 and 10015 becomes 10020.
  return priceFormat == 0 ? (price + 5) / 10 * 10 : price;
}

CLadderEnds QueueLadderEnds(const CGoods& goods, const COrderQueueBook* book) {
  const int format = goods.GetPriceFormat();
  EndsBuilder ends;
  for (std::uint32_t p : {goods.high, RoundToStep(goods.avgAskPrice, format), goods.ladderPrices[kTenthAsk]})
    ends.AddHigh(p);
  for (std::uint32_t p : {goods.low, RoundToStep(goods.avgBidPrice, format), goods.ladderPrices[kTenthBid]})
    ends.AddLow(p);
  if (book != nullptr) {
    AddQueueEnds(ends, book->bids);
    AddQueueEnds(ends, book->asks);
  }
  return ends.Done(goods);
}

CLadderEnds DepthLadderEnds(const CGoods& goods) {
  const int format = goods.GetPriceFormat();
  EndsBuilder ends;
  ends.AddHigh(goods.high);
  ends.AddHigh(RoundToStep(goods.avgAskPrice, format));
  ends.AddLow(goods.low);
  ends.AddLow(RoundToStep(goods.avgBidPrice, format));
  return ends.Done(goods);
}

const COrderQueue* FindQueue(const COrderQueueBook& book, std::uint32_t price) {
  int i = COrderQueueArray::Find(book.bids, true, price);
  if (i >= 0) return &book.bids[static_cast<std::size_t>(i)];
  i = COrderQueueArray::Find(book.asks, false, price);
  return i >= 0 ? &book.asks[static_cast<std::size_t>(i)] : nullptr;
}

void CQueueLadder::Clear() {
  top = bottom = 0;
  rows.clear();
  lines.clear();
}

void CQueueLadder::SetRange(const CGoods& goods, const COrderQueueBook& book) {
  Clear();
  const auto step = static_cast<std::uint32_t>(PriceStep(goods.GetPriceFormat()));
  const CLadderEnds ends = QueueLadderEnds(goods, &book);
  // The top always lies above the highest price, even one already on the grid. With a step of 10,
  // a high of 10230 gives 10300, as does 10200, and a low of 10070 gives 10000, which makes 31
  // rows.
  top = step * (ends.high / step / 10 + 1) * 10;
  bottom = step * (ends.low / step / 10) * 10;
}

void CQueueLadder::Build(const CGoods& goods, const COrderQueueBook& book, int cellsPerLine, bool oneLinePerPrice,
                         bool singleWithoutContent) {
  SetRange(goods, book);
  const auto step = static_cast<std::uint32_t>(PriceStep(goods.GetPriceFormat()));
  // The ends fall back on the previous close separately, so a known low far above it can put the
  // top below the bottom. Without this return the unsigned row count would wrap.
  if (top < bottom) return;
  const auto c = static_cast<std::uint32_t>(std::max(cellsPerLine, 1));
  rows.reserve((top - bottom) / step + 1);
  for (std::uint32_t v = top;; v -= step) {
    CLadderRow row{v, static_cast<std::int32_t>(lines.size()), 0};
    const COrderQueue* q = FindQueue(book, v);
    if (q == nullptr || (q->hasDetail == 0 && singleWithoutContent)) {
      lines.push_back({v, -1});
    } else if (oneLinePerPrice) {
      lines.push_back({v, 0});
    } else {
      // Counts the leading cells DrawQueueCells puts before the orders, so even a queue with no
      // orders gets a line. Twelve orders with detail make 13 cells, and at 5 per line the offsets
      // are 0, 5 and 10.
      const auto n = static_cast<std::uint32_t>(q->orders.size()) + (q->hasDetail != 0 ? 1 : 2);
      for (std::uint32_t offset = 0; offset < n; offset += c) lines.push_back({v, static_cast<std::int16_t>(offset)});
    }
    row.endLine = static_cast<std::int32_t>(lines.size());
    rows.push_back(row);
    // The prices are unsigned: at price 0 the subtraction would wrap to a huge value, so v < step
    // has to end the walk first.
    if (v < step || v - step < bottom) break;
  }
}

int CQueueLadder::FindLine(std::uint32_t price) const {
  const CLadderRow* row = FindRow(price);
  return row != nullptr ? row->firstLine : -1;
}

const CLadderRow* CQueueLadder::FindRow(std::uint32_t price) const {
  // The rows run from the top down one step apart.
  if (rows.empty() || price > top || price < rows.back().price) return nullptr;
  // Taken from the rows, so no price format is needed. With a single row the value does not
  // matter, as only its own price passes the range test.
  const std::uint32_t step = rows.size() > 1 ? rows[0].price - rows[1].price : 1;
  // A price between two steps, such as 10015 on a step of 10, has no row.
  if ((top - price) % step != 0) return nullptr;
  const std::size_t i = (top - price) / step;
  return i < rows.size() ? &rows[i] : nullptr;
}

CDepthRange DepthLadderRange(const CGoods& goods) {
  const std::int32_t step = PriceStep(goods.GetPriceFormat());
  const CLadderEnds ends = DepthLadderEnds(goods);
  const auto high = static_cast<std::int32_t>(ends.high);
  const auto low = static_cast<std::int32_t>(ends.low);
  CDepthRange r;
  r.top = high / step / 10 * 10 + 10;
  // One step is taken off before snapping, so a low already on the grid still gets prices below
  // it: with a step of 10, 10000 gives 990 and 10070 gives 1000, counted in steps. A low of one
  // step or less ends at 0 rather than going negative.
  r.bottom = step < low ? (low - step) / step / 10 * 10 : 0;
  return r;
}

std::int64_t HighestLevelVolume(const std::vector<CPriceLevel>& levels) {
  std::int64_t highest = 0;
  for (const CPriceLevel& l : levels) highest = std::max(highest, CompactValue(l.firstVolume));
  return highest;
}

std::int64_t HighestLadderVolume(const CGoods& goods) {
  std::int64_t highest = 0;
  for (const CompactNumber& v : goods.ladderVolumes) highest = std::max(highest, v.GetValue());
  return highest;
}

}  // namespace ladder

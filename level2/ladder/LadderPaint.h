#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "level2/records/QueueRecords.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

class CDC;
class CGoods;
class CTradeSeries;

// What the two price ladders draw alike: the title strip, the price cell with its marks, the bid
// and ask bands with the ladder volumes and the day's volume at a price.
namespace ladder {

// The stock's quote as the rows read it.
struct CLadderQuote {
  std::uint32_t last = 0, high = 0, low = 0, open = 0, prevClose = 0;
  // The average bid and ask on the ladder's grid.
  std::uint32_t avgBid = 0, avgAsk = 0;
  // Best first; deep: the deepest level with a price, -1 none.
  std::uint32_t bids[10] = {}, asks[10] = {};
  std::int64_t bidVolumes[10] = {}, askVolumes[10] = {};
  int deepBid = -1, deepAsk = -1;
  int priceFormat = 0;
  std::uint32_t id = 0;
  COLORREF riseBand = 0, fallBand = 0;

  static CLadderQuote Of(const CGoods& goods);
  std::uint32_t BestBid() const { return bids[0]; }
  std::uint32_t BestAsk() const { return asks[0]; }
};

// One column of the title strip.
struct CTitleColumn {
  int width = 0;
  std::string caption;
};
// The strip filled in colour 42 and ruled at its bottom; a rule in colour 43 at the right edge of
// every column but the last from the strip's top to `bottom`; each caption centred in its column,
// the last one's ending left of the caption buttons that are not empty, each of which is drawn by
// drawButton with the pen of colour 44 and has a rule 1 px left of it.
void DrawTitleStrip(CDC* dc, const CRect& strip, int bottom, std::span<const CTitleColumn> columns,
                    std::span<const CRect> buttons, const std::function<void(int, const CRect&)>& drawButton);
// A caption button's text, centred.
void DrawButtonText(CDC* dc, const CRect& button, const char* text);

// The price cell: the last price highlighted, otherwise coloured against the previous close; "*"
// left of the price for the average bid or ask; 3-px bands for the day's high, low and open.
void DrawPriceCell(CDC* dc, CRect cell, std::uint32_t price, const CLadderQuote& q);
// The bid band at or below the best bid, the ask band at or above the best ask, over the block of
// the price: the full colour with the circled level number and the ladder volume on a level, the
// halved colour between levels and beyond the deepest.
void DrawBandCell(CDC* dc, const CRect& block, std::uint32_t price, const CLadderQuote& q);
// The day's volume at the price in lots with its bar, split into the seller-initiated part (fall
// colour, at the left) and the rest (rise colour). The bar's area ends numberWidth + 4 px left of
// the number's right edge.
void DrawTradedCell(CDC* dc, const CRect& cell, const CPriceLevel* level, std::int64_t highestVolume, int numberWidth,
                    std::uint32_t id);

// The highest volume among the held trades from max(end - count, first held) to end - 1.
std::uint32_t HighestRecentTrade(const CTradeSeries& trades, int count);

}  // namespace ladder

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

class CDC;
class CGoods;

// One item of the dynamic-information strip: a label and a quote field id of the stock record.
// kLabelOnly marks an item without a value; an empty label marks a value without one.
struct CStripItem {
  const char* label;
  std::int16_t fieldId;
};
inline constexpr std::int16_t kLabelOnly = -9999;

// Layouts of the strip by the kind of security.
enum StripLayout : std::uint8_t {
  kStripCustom = 0,  // the frame's own list (quote list, five-level blocks or Level-2 ladder)
  kStripIndex = 1,   // boards and indices
  kStripHongKong = 2,
  kStripFutures5 = 3,  // index futures with five levels
  kStripFutures1 = 4,  // index futures with one level
};

// The item lists.
std::span<const CStripItem> QuoteStripItems();                 // 12 items
std::span<const CStripItem> FiveLevelStripItems();             // 24: the sell block, then the buy block
std::span<const CStripItem> Level2QuoteStripItems();           // 24, while a Level-2 ladder is on the page
std::span<const CStripItem> Level2LadderItems();               // 40
std::span<const CStripItem> StripItemsOf(StripLayout layout);  // the fixed lists of layouts 1-4

// The length of a ladder row's volume bar: it ends at the strip's right edge and runs over the
// gap right of the volume cell in proportion to the largest volume shown; 0 for no volume.
int LadderBarLength(int stripRight, int volumeCellRight, std::int64_t volume, std::int64_t largest);

// What the strips are drawn from: the frame's state and metrics.
struct CStripGeometry {
  CRect strip;            // the dynamic-information strip
  int contentBottom = 0;  // lines under rows are drawn only above it
  int h = 0;              // text height of the small shared font
  int c = 0;              // character width of the small shared font
  int g = 3;              // the spacing unit
  int indent = 20;        // label indent
};

// Draws the strip of a layout and item list for the stock (nothing without a record).
void DrawInfoStrip(CDC* dc, const CStripGeometry& geo, StripLayout layout, int stripMode,
                   std::span<const CStripItem> items, bool fiveLevelBlocks, std::uint32_t stockId);
// The name and code of the stock in the band, closed by a line at its bottom.
void DrawNameStrip(CDC* dc, const CRect& band, std::uint32_t stockId);
// English short name, trading phase and trading states of the stock; true when any line came.
bool GetStockTipLines(std::uint32_t stockId, std::vector<std::string>& lines);

// The rectangles of ladder row r's two cells: label and price, and volume.
void LadderCells(const CStripGeometry& geo, int row, CRect* priceCell, CRect* volumeCell);
// The volume bar of a ladder row (empty for no volume).
CRect LadderBar(const CStripGeometry& geo, const CRect& volumeCell, std::int64_t volume, std::int64_t largest);

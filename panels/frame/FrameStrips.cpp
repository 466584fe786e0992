/*
 * Draws the strips that show a stock's quote fields and its name and code, and collects tooltip
 * lines for a stock. The tables pair labels with field ids in drawing order. DrawInfoStrip picks
 * the arrangement from the layout, the strip mode and the five-level flag, then uses DrawRows for
 * plain pairs and DrawLadder for price and volume rows with bars. Both end in DrawItem, which
 * relies on the font, text colour and background mode that DrawInfoStrip set on the device
 * context.
 */
#include "panels/frame/FrameStrips.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/FieldCell.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kSmallFont = 5;  // 宋体, smaller size: the strip labels
constexpr int kNameFont = 4;   // 宋体 bold: the stock name
constexpr int kCodeFont = 8;   // Tahoma bold: the code

constexpr CStripItem kQuoteItems[] = {
    {"最新", 4}, {"涨跌幅", -140}, {"涨跌", -120}, {"今开", 1},    {"昨收", 0},    {"最低", 3},
    {"最高", 2}, {"金额", 501},    {"总手", 500},  {"换手", -162}, {"振幅", -145}, {"5日", -163},
};

// Two blocks of twelve, sells first; DrawInfoStrip cuts the list at index 12, so both halves must
// keep that length. Sell ids fall from 110 to 106 while buy ids rise from 111 to 115, which puts
// level 1 at the top of both blocks.
constexpr CStripItem kFiveLevelItems[] = {
    {"    卖", kLabelOnly},
    {"盘", kLabelOnly},
    {"1", 110},
    {"", 610},
    {"2", 109},
    {"", 609},
    {"3", 108},
    {"", 608},
    {"4", 107},
    {"", 607},
    {"5", 106},
    {"", 606},
    {"    买", kLabelOnly},
    {"盘", kLabelOnly},
    {"1", 111},
    {"", 611},
    {"2", 112},
    {"", 612},
    {"3", 113},
    {"", 613},
    {"4", 114},
    {"", 614},
    {"5", 115},
    {"", 615},
};

constexpr CStripItem kLevel2QuoteItems[] = {
    {"最新", 4},    {"均价", -101}, {"涨跌", -120}, {"开盘", 1},    {"涨幅", -140}, {"最高", 2},
    {"总手", 500},  {"最低", 3},    {"现手", 507},  {"量比", -160}, {"金额", 501},  {"强弱", 13},
    {"换手", -162}, {"5日", -163},  {"涨停", 8},    {"跌停", 9},    {"笔数", 5},    {"均笔", -501},
    {"总卖", 503},  {"均卖", 7},    {"总买", 502},  {"均买", 6},    {"内盘", 506},  {"外盘", -500},
};

// One price and volume pair per row, from sell 10 down to buy 10. DrawLadder depends on this
// alternation, taking items 2r and 2r + 1 for row r. The characters before the numbers read
// downwards as 卖盘 and 买盘.
constexpr CStripItem kLadderItems[] = {
    {"  10", 101}, {"", 601}, {"   9", 102}, {"", 602}, {"   8", 103}, {"", 603}, {"卖 7", 104}, {"", 604},
    {"   6", 105}, {"", 605}, {"   5", 106}, {"", 606}, {"盘 4", 107}, {"", 607}, {"   3", 108}, {"", 608},
    {"   2", 109}, {"", 609}, {"   1", 110}, {"", 610}, {"   1", 111}, {"", 611}, {"   2", 112}, {"", 612},
    {"   3", 113}, {"", 613}, {"买 4", 114}, {"", 614}, {"   5", 115}, {"", 615}, {"   6", 116}, {"", 616},
    {"盘 7", 117}, {"", 617}, {"   8", 118}, {"", 618}, {"   9", 119}, {"", 619}, {"  10", 120}, {"", 620},
};

constexpr CStripItem kIndexItems[] = {
    {"最新", 4},    {"昨收", 0},        {"涨跌", -120}, {"开盘", 1},        {"涨幅", -140}, {"最高", 2},
    {"震幅", -145}, {"最低", 3},        {"现手", 507},  {"量比", -160},     {"总手", 500},  {"金额", 501},
    {"委卖", 503},  {"上涨家数", -201}, {"委买", 502},  {"平盘家数", -203}, {"换手", -162}, {"下跌家数", -202},
};

constexpr CStripItem kHongKongItems[] = {
    {"卖 1", 110}, {"", 610},      {"买 1", 111},  {"", 611},     {"最新", 4},   {"均价", -101}, {"涨跌", -120},
    {"开盘", 1},   {"涨幅", -140}, {"最高", 2},    {"总手", 500}, {"最低", 3},   {"现手", 507},  {"量比", -160},
    {"金额", 501}, {"按盘", 15},   {"换手", -162}, {"5日", -163}, {"内盘", 506}, {"外盘", -500},
};

// The first 20 entries are ladder pairs, the other 24 plain fields. The single-level list ends
// with the same 24 after only 4 ladder entries, so each plain field sits 16 indexes lower there.
constexpr CStripItem kFutures5Items[] = {
    {"   5", 106},  {"", 606},      {"卖 4", 107}, {"", 607},      {"   3", 108},  {"", 608},     {"盘 2", 109},
    {"", 609},      {"   1", 110},  {"", 610},     {"   1", 111},  {"", 611},      {"买 2", 112}, {"", 612},
    {"   3", 113},  {"", 613},      {"盘 4", 114}, {"", 614},      {"   5", 115},  {"", 615},     {"最新", 4},
    {"均价", -101}, {"涨跌", -120}, {"开盘", 1},   {"涨幅", -140}, {"最高", 2},    {"总手", 500}, {"最低", 3},
    {"现手", 507},  {"量比", -160}, {"金额", 501}, {"震幅", -145}, {"持仓", 511},  {"日增", 513}, {"增仓", 512},
    {"开平", -705}, {"结算", 16},   {"前结", 17},  {"基差", -122}, {"差幅", -151}, {"涨停", 8},   {"跌停", 9},
    {"内盘", 506},  {"外盘", -500},
};

constexpr CStripItem kFutures1Items[] = {
    {"卖 1", 110}, {"", 610},      {"买 1", 111},  {"", 611},     {"最新", 4},   {"均价", -101}, {"涨跌", -120},
    {"开盘", 1},   {"涨幅", -140}, {"最高", 2},    {"总手", 500}, {"最低", 3},   {"现手", 507},  {"量比", -160},
    {"金额", 501}, {"震幅", -145}, {"持仓", 511},  {"日增", 513}, {"增仓", 512}, {"开平", -705}, {"结算", 16},
    {"前结", 17},  {"基差", -122}, {"差幅", -151}, {"涨停", 8},   {"跌停", 9},   {"内盘", 506},  {"外盘", -500},
};

constexpr unsigned kLabelFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kValueFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

// The label of an item and its value, both in one cell.
void DrawItem(CDC* dc, const CStripItem& item, const CRect& cell, std::uint32_t stockId) {
  if (item.label[0] != '\0') {
    CRect label = cell;
    dc->DrawText(item.label, &label, kLabelFormat);
  }
  if (item.fieldId == kLabelOnly) return;
  CFieldCell value;
  value.id = stockId;
  value.fieldId = item.fieldId;
  value.fontKind = 2;
  value.textFormat = kValueFormat;
  value.SetRect(cell.left, cell.top, cell.right, cell.bottom);
  value.DrawField(dc, false, true);
  // Puts the label colour back, so the next label does not depend on the colour the value was
  // drawn in.
  dc->SetTextColor(GetColorScheme()[8]);
}

// Items two per row in plain half cells: left from l0 to r0, right from l1 to r1.
void DrawRows(CDC* dc, std::span<const CStripItem> items, std::size_t first, int top, int pitch, int cellHeight, int l0,
              int r0, int l1, int r1, std::uint32_t stockId) {
  for (std::size_t i = first; i < items.size(); ++i) {
    // The row follows from the absolute index, not the distance from first: with first 20, drawing
    // starts in row 10, directly below a ten-row ladder of the same top and pitch.
    const int row = static_cast<int>(i / 2);
    const int y = top + row * pitch;
    const CRect cell = i % 2 == 0 ? CRect(l0, y, r0, y + cellHeight) : CRect(l1, y, r1, y + cellHeight);
    DrawItem(dc, items[i], cell, stockId);
  }
}

// A line across the strip under the row of item i (pitch and first row top as drawn).
void LineUnderRow(CDC* dc, const CStripGeometry& geo, int top, int pitch, int item) {
  // The last pixel line before the next row. Item 18 is in row 9, so top 1 and pitch 14 give 1 +
  // 10 * 14 - 1 = 140, and row 10 starts at 141.
  const int y = top + (item / 2 + 1) * pitch - 1;
  if (y >= geo.contentBottom) return;
  dc->MoveTo(geo.strip.left, y);
  dc->LineTo(geo.strip.right, y);
}

std::int64_t LevelVolume(const CGoods& goods, int volumeFieldId) { return goods.GetFieldValue(volumeFieldId); }

// Ladder rows 0 .. rows - 1: label and price left, volume right with its bar.
void DrawLadder(CDC* dc, const CStripGeometry& geo, std::span<const CStripItem> items, int rows, const CGoods& goods,
                int firstLevel, int levelCount) {
  std::int64_t largest = 0;
  // 601 + k runs from sell 10 (601) through sell 1 (610) and buy 1 (611) to buy 10 (620). Both
  // sides share one maximum, so their bar lengths can be compared.
  for (int k = firstLevel; k < firstLevel + levelCount; ++k) largest = std::max(largest, LevelVolume(goods, 601 + k));
  const std::uint32_t stockId = goods.GetId();
  const std::int64_t lastClose = goods.GetFieldValue(0);
  // The second test ends the ladder early when the list has fewer pairs than the rows asked for.
  for (int r = 0; r < rows && 2 * r + 1 < static_cast<int>(items.size()); ++r) {
    CRect price, volume;
    LadderCells(geo, r, &price, &volume);
    const CStripItem& volumeItem = items[static_cast<std::size_t>(2 * r + 1)];
    const CRect bar = LadderBar(geo, volume, LevelVolume(goods, volumeItem.fieldId), largest);
    if (!bar.IsRectEmpty()) {
      // A level's price id is 500 below its volume id, 610 giving 110.
      const std::int64_t levelPrice = goods.GetFieldValue(volumeItem.fieldId - 500);
      dc->FillSolidRect(&bar, PriceColor(static_cast<int>(levelPrice), static_cast<int>(lastClose)));
    }
    DrawItem(dc, items[static_cast<std::size_t>(2 * r)], price, stockId);
    DrawItem(dc, volumeItem, volume, stockId);
  }
}

// LineTo leaves out its end point, so bottom is exclusive.
void VerticalLine(CDC* dc, int x, int top, int bottom) {
  dc->MoveTo(x, top);
  dc->LineTo(x, bottom);
}

}  // namespace

// The spans view arrays of static storage, so a caller may keep one without owning anything.
std::span<const CStripItem> QuoteStripItems() { return kQuoteItems; }
std::span<const CStripItem> FiveLevelStripItems() { return kFiveLevelItems; }
std::span<const CStripItem> Level2QuoteStripItems() { return kLevel2QuoteItems; }
std::span<const CStripItem> Level2LadderItems() { return kLadderItems; }

std::span<const CStripItem> StripItemsOf(StripLayout layout) {
  switch (layout) {
    case kStripIndex: return kIndexItems;
    case kStripHongKong: return kHongKongItems;
    case kStripFutures5: return kFutures5Items;
    case kStripFutures1: return kFutures1Items;
    default: return {};
  }
}

int LadderBarLength(int stripRight, int volumeCellRight, std::int64_t volume, std::int64_t largest) {
  if (volume <= 0 || largest <= 0) return 0;
  // Keeps three pixels between the volume cell and the longest bar. A strip right of 200 and a
  // cell right of 164 leave 33.
  const std::int64_t room = stripRight - volumeCellRight - 3;
  if (room <= 0) return 0;
  // Capping the volume keeps the bar within the room, and multiplying first preserves the
  // fraction: 33 * 500 / 1000 is 16. A tiny share rounds to 0 and gets no bar.
  return static_cast<int>(room * std::min(volume, largest) / largest);
}

void LadderCells(const CStripGeometry& geo, int row, CRect* priceCell, CRect* volumeCell) {
  // For a strip from 0 to 200 with top 0, h 12 and c 6, row 1 starts at 15, the price cell spans 0
  // to 88 and the volume cell 89 to 164. The last 6 * c pixels are left for the bar.
  const int pitch = geo.h + 2;
  const int top = geo.strip.top + 1 + row * pitch;
  const int middle = (geo.strip.left + geo.strip.right) / 2;
  *priceCell = CRect(geo.strip.left, top, middle - 2 * geo.c, top + geo.h);
  *volumeCell = CRect(middle - 2 * geo.c + 1, top, geo.strip.right - 6 * geo.c, top + geo.h);
}

CRect LadderBar(const CStripGeometry& geo, const CRect& volumeCell, std::int64_t volume, std::int64_t largest) {
  const int length = LadderBarLength(geo.strip.right, volumeCell.right, volume, largest);
  if (length <= 0) return {};
  // The bar grows leftwards from the strip's right edge; h 12 trims 4 pixels above and below.
  return CRect(geo.strip.right - length, volumeCell.top + geo.h / 3, geo.strip.right, volumeCell.bottom - geo.h / 3);
}

void DrawInfoStrip(CDC* dc, const CStripGeometry& geo, StripLayout layout, int stripMode,
                   std::span<const CStripItem> items, bool fiveLevelBlocks, std::uint32_t stockId) {
  if (stripMode == 0) return;
  const CGoods* goods = GoodsFind(stockId);
  if (goods == nullptr) return;
  const COLORREF* scheme = GetColorScheme();
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(kSmallFont));
  CPen pen(PS_SOLID, 1, scheme[5]);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(scheme[8]);
  const CRect& s = geo.strip;
  const int h = geo.h, g = geo.g, c = geo.c, indent = geo.indent;
  const int middle = (s.left + s.right) / 2;
  // Held until return, so the largest volume and the bars scaled by it are read under one hold of
  // the stock's lock.
  std::lock_guard hold(const_cast<CGoods*>(goods)->lock);
  // The four layouts with their own tables come first; for them items, fiveLevelBlocks and the
  // particular nonzero mode make no difference.
  if (layout == kStripIndex) {
    DrawRows(dc, kIndexItems, 0, s.top + 5, h + 2, h + 5, s.left + indent, middle - 2 * g - indent,
             middle + 2 * g + indent, s.right - indent, stockId);
  } else if (layout == kStripHongKong) {
    DrawRows(dc, kHongKongItems, 0, s.top + 1, h + 2, h, s.left, middle, middle + 1, s.right, stockId);
    for (const int item : {0, 2, 16}) LineUnderRow(dc, geo, s.top + 1, h + 2, item);
    // 9 * h + 18 is nine pitches of h + 2, so the divider covers only the last row, between 内盘 and
    // 外盘.
    VerticalLine(dc, middle, s.top + 9 * h + 18, s.top + 10 * h + 20);
  } else if (layout == kStripFutures5 || layout == kStripFutures1) {
    const int levels = layout == kStripFutures5 ? 5 : 1;
    const std::span<const CStripItem> list = StripItemsOf(layout);
    // Five levels start at level index 5 (fields 606 to 615), one level at index 9 (610 and 611).
    DrawLadder(dc, geo, list, 2 * levels, *goods, 10 - levels, 2 * levels);
    DrawRows(dc, list, static_cast<std::size_t>(4 * levels), s.top + 1, h + 2, h, s.left, middle, middle + 1, s.right,
             stockId);
    if (levels == 5) VerticalLine(dc, s.left + 2 * c, s.top + 1, s.top + 1 + 10 * (h + 2));
    // Items whose rows close a group: 8 ends the sells and 18 the buys. These indexes must follow
    // any change to the tables.
    static constexpr int kLines5[] = {8, 18, 30, 38, 40};
    static constexpr int kLines1[] = {0, 2, 14, 22, 24};
    for (const int item : levels == 5 ? kLines5 : kLines1) LineUnderRow(dc, geo, s.top + 1, h + 2, item);
  } else if (stripMode == 2) {
    DrawLadder(dc, geo, items, 20, *goods, 0, 20);
    // Item 18 is the sell 1 row, so this line parts sells from buys.
    LineUnderRow(dc, geo, s.top + 1, h + 2, 18);
    VerticalLine(dc, s.left + 2 * c, s.top + 1, s.top + 1 + 20 * (h + 2));
  } else if (fiveLevelBlocks && items.size() == 24) {
    // The Level-2 quote list also has 24 entries, so the flag has to tell them apart; the length
    // test keeps both subspans in range.
    for (int block = 0; block < 2; ++block) {
      const int left = block == 0 ? s.left : middle;
      const int right = block == 0 ? middle : s.right;
      const int blockMiddle = (left + right) / 2;
      DrawRows(dc, items.subspan(static_cast<std::size_t>(12 * block), 12), 0, s.top + 1, h + 2, h, left + indent,
               blockMiddle, blockMiddle + indent, right - indent, stockId);
    }
    DrawEdgeLine(dc, CRect(s.left, s.top + g, middle, s.bottom - g), scheme[50], scheme[51], 3);
  } else {
    DrawRows(dc, items, 0, s.top + 5, h + g, h + 5, s.left + indent, middle - 4 * g - indent, middle + 4 * g + indent,
             s.right - indent, stockId);
  }
  // The local pen must leave dc before its destructor runs, since GDI does not delete a selected
  // pen.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldFont);
}

void DrawNameStrip(CDC* dc, const CRect& band, std::uint32_t stockId) {
  const COLORREF* scheme = GetColorScheme();
  if (const CGoods* goods = GoodsFind(stockId)) {
    dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(SharedFonts().Font(kNameFont));
    const std::string name = goods->GetName();
    // Measured while the name font is still selected, because the code is placed 4 pixels after
    // this width.
    const CSize nameSize = dc->GetTextExtent(name);
    CRect rect = band;
    dc->SetTextColor(scheme[6]);
    dc->DrawText(name, &rect, kLabelFormat);
    dc->SelectObject(SharedFonts().Font(kCodeFont));
    rect.left += nameSize.cx + 4;
    dc->SetTextColor(scheme[7]);
    dc->DrawText(goods->GetCodeText(), &rect, kLabelFormat);
    dc->SelectObject(oldFont);
  }
  // Reached for an unknown stock too, which leaves the line without text.
  CPen pen(PS_SOLID, 1, scheme[5]);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->MoveTo(band.left, band.bottom);
  dc->LineTo(band.right, band.bottom);
  dc->SelectObject(oldPen);
}

bool GetStockTipLines(std::uint32_t stockId, std::vector<std::string>& lines) {
  const CGoods* goods = GoodsFind(stockId);
  if (goods == nullptr) return false;
  // lines may already hold entries, so success is judged by growth.
  const std::size_t before = lines.size();
  if (!goods->englishName.empty()) lines.push_back("英文简称: " + goods->englishName);
  const std::string phase = goods->GetPhaseName();
  if (!phase.empty()) lines.push_back("竞价状态: " + phase);
  goods->GetTradingStates(lines);
  return lines.size() > before;
}

/*
 * Draws a price ladder with one row per price step, row 0 being the top of m_range. Row and price
 * convert through m_range.top and Step(), so drawing, scrolling to the last price and placing
 * trades must use the same pair. Refresh takes the data anew, while OnQuotesChanged takes over
 * what moved since. Both go through Maxima, which finds the largest volumes and then lays out the
 * columns whose widths depend on them. The base class handles the divider drag and the trades
 * column and calls back here for column widths and row positions.
 */
#include "level2/ladder/BlockDepthMatrix.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/ValueDraw.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "core/util/ColorScheme.h"
#include "level2/base/L2Paint.h"
#include "level2/ladder/LadderPaint.h"
#include "net/series/TickSeries.h"
#include "platform/ui/Dc.h"

using namespace l2;
using ladder::CLadderQuote;

namespace {
// In the order of the Column enum, which indexes it.
const char* const kDepthTitles[CBlockDepthMatrix::kColumns] = {"逐笔", "价格", "委托量", "成交"};
constexpr std::uint16_t kDepthStateVersion = 2;
}  // namespace

CBlockDepthMatrix::CBlockDepthMatrix(IPanelPageNode* node) : CBlockLadder(node) {
  m_nType = 105;
  m_strShortCaption = "盘";
  m_strCaption = "盘口";
}

int CBlockDepthMatrix::Step() const { return ladder::PriceStep(GetPriceFormat(static_cast<SecurityId>(m_nStockId))); }

// Without a stock the range keeps its former value.
void CBlockDepthMatrix::PriceRange() {
  if (m_pGoods != nullptr) m_range = ladder::DepthLadderRange(*m_pGoods);
}

// The order matters: ClearData lets go of the old series before new ones are taken, Maxima needs
// the new levels, and Locate and the scroll bar need the new range.
void CBlockDepthMatrix::Refresh() {
  if (!IsLive()) return;
  ClearData();
  if (m_pGoods != nullptr) {
    PriceRange();
    // This is the trades width of the previous layout, since Maxima runs later. If it is still 0,
    // the default number of trades is asked for, and Layout asks again once the width is known.
    TakeLevelsAndTrades(m_columns[kTrades]);
  }
  Maxima();
  if (m_bFollowPrice) Locate();
  UpdateScrollBar(TRUE);
  CBlockL2Scroll::Refresh();
}

void CBlockDepthMatrix::OnQuotesChanged() {
  // Off during a divider drag, so that arriving quotes don't lay out the columns under the mouse.
  if (!m_bQuotesEnabled) return;
  const bool changed = ReadSeriesChanges();
  bool repaint = changed;
  if (m_pGoods != nullptr && (m_pGoods->changedFlag != 0 || m_bRangePending)) {
    const int rowsBefore = GetRowCount();
    PriceRange();
    if (GetRowCount() != rowsBefore) UpdateScrollBar(TRUE);
    // A Locate that scrolled has already repainted. Otherwise the rows are repainted even if
    // neither series changed, because the quote or the range may have.
    repaint = !(m_bFollowPrice && Locate());
  }
  m_bRangePending = 0;
  if (changed) Maxima();
  if (!m_bHidden && repaint) Repaint();
}

void CBlockDepthMatrix::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  Maxima();
  UpdateScrollBar(FALSE);
}

void CBlockDepthMatrix::Maxima() {
  ReadMaxima();
  Layout();
}

void CBlockDepthMatrix::Layout() {
  if (m_rcClient.IsRectEmpty() || GetSafeHwnd() == nullptr) return;
  CWindowDC dc(this);
  // The price at the top of the range is the highest one shown, so the price column is measured by
  // it.
  MeasureWidths(dc, static_cast<std::int64_t>(m_range.top) * Step());
  m_columns[kPrice] = m_nPriceWidth;
  m_columns[kLadder] = m_nLadderWidth;
  const int body = m_rcClient.Width();
  const int rest = body - m_nPriceWidth - m_nLadderWidth;
  const int h = m_nTitleHeight;
  // Example with number width 40, price 60 and ladder 80: the body must be wider than 300. At 400
  // the rest is 260, and a ratio of 5000 gives 130 to each side. A ratio of 8000 would leave 52
  // for the traded column, so it gets its minimum of 80 and the trades get 180.
  if (m_nLadderWidth + 4 * m_nNumberWidth + m_nPriceWidth < body) {
    m_columns[kTrades] = m_nTradesMode != 0 ? MulDiv(rest, m_nTradesRatio, 10000) : 0;
    m_columns[kTraded] = rest - m_columns[kTrades];
    if (m_columns[kTraded] < 2 * m_nNumberWidth) {
      m_columns[kTraded] = 2 * m_nNumberWidth;
      m_columns[kTrades] = std::max(rest - m_columns[kTraded], 0);
    }
    m_rcCaptionButtons[0] = CRect(m_rcDraw.right - h, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + h);
    m_rcCaptionButtons[1] = CRect(m_rcDraw.right - 2 * h - 1, m_rcDraw.top, m_rcDraw.right - h - 1, m_rcDraw.top + h);
  } else {
    // Too narrow for trades: the zero width also turns the divider off in DividerAt, and the empty
    // rectangles take the caption buttons away.
    m_columns[kTrades] = 0;
    m_columns[kTraded] = rest;
    m_rcCaptionButtons[0] = m_rcCaptionButtons[1] = CRect();
  }
  // Must come after the widths are set, as the number of bars, and so their full scale, follows
  // from the trades width.
  TakeBarTrades(m_columns[kTrades]);
}

bool CBlockDepthMatrix::Locate() {
  if (m_pGoods == nullptr) return false;
  // With range top 1050, step 10 and last price 10430 the row is 1050 - 1043 = 7.
  return ScrollRowIntoView(m_range.top - static_cast<int>(m_pGoods->last) / Step());
}

int CBlockDepthMatrix::DividerAt(int x, int y) const {
  if (m_columns[kTrades] <= 0 || m_columns[kTraded] <= 0) return -1;
  if (y < m_rcDraw.top || y >= m_rcDraw.top + m_nTitleHeight) return -1;
  // The left edges of price, ladder and traded all count as the one divider 0, with 2 pixels of
  // reach to either side. Price and ladder keep their widths, so the three edges move together.
  for (int c = 1; c <= 3; ++c)
    if (std::abs(x - ColumnLeft(m_columns, c)) <= 2) return 0;
  return -1;
}

// Moves d pixels between trades and traded, keeping two number widths for each, and stores the new
// share in ten-thousandths. From 180 and 80, d = -50 gives 130 and 130, ratio 5000. A refused move
// changes nothing.
bool CBlockDepthMatrix::MoveDivider(int d) {
  const int min = 2 * m_nNumberWidth;
  if (m_columns[kTrades] + d < min || m_columns[kTraded] - d < min) return false;
  m_columns[kTrades] += d;
  m_columns[kTraded] -= d;
  m_nTradesRatio = MulDiv(m_columns[kTrades], 10000, m_columns[kTrades] + m_columns[kTraded]);
  return true;
}

void CBlockDepthMatrix::DividerReleased() {
  // Forces the range to be read again even if the quote is not flagged as changed. Quotes must be
  // enabled again by now, or OnQuotesChanged returns at once.
  m_bRangePending = 1;
  OnQuotesChanged();
}

BOOL CBlockDepthMatrix::OnMenuCommand(UINT id, int arg) {
  if (id == kCaptionButtonCommand || id == kCaptionButtonCommand + 1) {
    if (id == kCaptionButtonCommand) {
      // Cycles 0, 1, 2, 0. Mode 0 has no trades column, so the widths must be worked out again
      // before the repaint.
      m_nTradesMode = static_cast<std::uint8_t>((m_nTradesMode + 1) % 3);
      Layout();
    } else {
      m_bFollowPrice = m_bFollowPrice ? 0 : 1;
      if (m_bFollowPrice) Locate();
    }
    Repaint();
  }
  return CBlockL2Scroll::OnMenuCommand(id, arg);
}

int CBlockDepthMatrix::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  std::int32_t id = 0;
  const int result = ReadStockRecord(*this, buffer, key, version, id);
  if (result != 0) return result;
  // Records below version 2 end before these settings, which then keep their present values.
  if (version >= 2) {
    try {
      // All three are read before the first is stored, so a record that ends early leaves the
      // settings as they were.
      const std::uint8_t follow = buffer.ReadByte();
      const std::uint8_t mode = buffer.ReadByte();
      const auto ratio = static_cast<std::int32_t>(buffer.ReadInt());
      m_bFollowPrice = follow;
      m_nTradesMode = mode;
      // Keeps the trades share in Layout between nothing and the whole rest.
      m_nTradesRatio = std::clamp(ratio, 0, 10000);
    } catch (const CStreamError& e) {
      if (!e.IsShortData()) throw;
      return -1;
    }
  }
  SetStock(id, nullptr);
  return 0;
}

// The fields must stay in the order LoadState reads them; a change of layout needs a new version
// number and a branch for it there.
void CBlockDepthMatrix::SaveState(CBuffer& buffer, int key) {
  WriteStockRecord(*this, buffer, key, kDepthStateVersion);
  buffer.WriteByte(m_bFollowPrice);
  buffer.WriteByte(m_nTradesMode);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nTradesRatio));
}

void CBlockDepthMatrix::DrawTitles(CDC* dc) {
  ladder::CTitleColumn columns[kColumns];
  for (int c = 0; c < kColumns; ++c) columns[c] = {m_columns[c], kDepthTitles[c]};
  columns[kTrades].caption = TradesCaption(kDepthTitles[kTrades]);
  const CRect strip(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_nTitleHeight);
  ladder::DrawTitleStrip(
      dc, strip, m_rcDraw.bottom, columns, std::span<const CRect>(m_rcCaptionButtons, 2), [&](int i, const CRect& b) {
        if (i == 0) {
          ladder::DrawButtonText(dc, b, m_nTradesMode == 1 ? "数" : m_nTradesMode == 2 ? "图" : "逐");
        } else {
          const CPoint c = b.CenterPoint();
          DrawSmallGlyph(dc, c.x, c.y, m_bFollowPrice ? 0 : 1);
        }
      });
}

void CBlockDepthMatrix::DrawRows(CDC* dc) {
  const CLadderQuote q = CLadderQuote::Of(*m_pGoods);
  const int step = Step();
  const int h = m_nRowHeight;
  const int end = std::min(m_nFirstRow + m_nVisibleRows, GetRowCount());
  CPen grid(PS_SOLID, 1, Color(43));
  CPen* oldPen = dc->SelectObject(&grid);
  dc->SetBkMode(TRANSPARENT);
  const int xPrice = ColumnLeft(m_columns, kPrice), xLadder = ColumnLeft(m_columns, kLadder),
            xTraded = ColumnLeft(m_columns, kTraded);
  for (int r = std::max(m_nFirstRow, 0); r < end; ++r) {
    const auto v = static_cast<std::uint32_t>((m_range.top - r) * step);
    const int top = m_rcClient.top + (r - m_nFirstRow) * h;
    const int y = top + h - 1;
    // The line runs along the bottom of the row, so the solid ones enclose the spread. With step
    // 10, ask 10020 and bid 10000 they lie under rows 10020 and 10010. If ask and bid are one step
    // apart, both tests meet in the same row. A best price of 0 gives no solid line.
    if ((q.BestAsk() != 0 && v == q.BestAsk()) ||
        (q.BestBid() != 0 && v == q.BestBid() + static_cast<std::uint32_t>(step)))
      DrawLine(dc, m_rcClient.left, y, m_rcClient.right, y);
    else
      DrawDashedLine(dc, 1, 3, m_rcClient.left, y, m_rcClient.right, y);
    ladder::DrawPriceCell(dc, CRect(xPrice, top, xPrice + m_columns[kPrice], top + h), v, q);
    ladder::DrawBandCell(dc, CRect(xLadder, top, xLadder + m_columns[kLadder], top + h), v, q);
    ladder::DrawTradedCell(dc, CRect(xTraded, top, xTraded + m_columns[kTraded], top + h), LevelAt(v),
                           m_nHighestLevelVolume, m_nNumberWidth, q.id);
  }
  dc->SelectObject(oldPen);
}

// Returns the top of the row for a price, or -1 if it is out of view. With range top 1050, step
// 10, first row 0 and 20 rows in view, prices above 10300 up to 10500 are in view, and 10430 lands
// on row 7. A price between two steps goes to the row of the higher one.
int CBlockDepthMatrix::TradeRowTop(std::uint32_t price) {
  const int step = Step();
  const int firstPrice = (m_range.top - m_nFirstRow) * step;
  const int lastRow = std::min(m_nFirstRow + m_nVisibleRows, GetRowCount()) - 1;
  const int belowPrice = (m_range.top - lastRow - 1) * step;
  const auto p = static_cast<int>(price);
  if (p <= belowPrice || p > firstPrice) return -1;
  return m_rcClient.top + (firstPrice - p) / step * m_nRowHeight;
}

void CBlockDepthMatrix::DrawTrades(CDC* dc) {
  // Trades out of view take no room here: the rows in view show all they can.
  DrawTradesColumn(dc, m_rcClient.left, m_columns[kTrades], false, 4);
}

/*
 * Keeps a copy of a stock's order queue book and shows it as a price ladder in which a price can
 * take several display lines. Refresh takes the series and subscribes, OnQuotesChanged copies the
 * book again when its counter has moved, and both run Maxima, which measures the widths, shares
 * out the columns and rebuilds the lines. Painting and scrolling work on those finished lines, so
 * a change of width, option or book has to rebuild them first.
 */
#include "level2/ladder/BlockQueueMatrix.h"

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
#include "net/series/OrderQueueSeries.h"
#include "net/series/TickSeries.h"
#include "platform/ui/Dc.h"

using namespace l2;
using ladder::CLadderLine;
using ladder::CLadderQuote;
using ladder::CLadderRow;

namespace {
// Indexed by Column, so the order has to match the enum: DrawTitles pairs each caption with the
// width of the same index.
const char* const kQueueTitles[CBlockQueueMatrix::kColumns] = {"成交", "逐笔", "价格", "委托量", "队列"};
constexpr unsigned kQueueTextLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr std::uint16_t kQueueStateVersion = 1;
}  // namespace

CBlockQueueMatrix::CBlockQueueMatrix(IPanelPageNode* node) : CBlockLadder(node) {
  m_nType = 107;
  m_strShortCaption = "矩";
  m_strCaption = "矩阵";
  // Estimates from the character width; they stand until Layout has a window to measure on.
  m_nNumberWidth = m_nPriceWidth = m_nLadderWidth = 6 * CharWidth();
  m_nCellWidth = 5 * CharWidth() + 2;
}

CBlockQueueMatrix::~CBlockQueueMatrix() { ReleaseQueues(); }

// Takes back the depth viewer that Refresh added, then returns the series to its owner, or deletes
// it when it has none. The pointer is null afterwards, so a second call, as from the destructor
// after ClearData, releases nothing twice.
void CBlockQueueMatrix::ReleaseQueues() {
  if (m_pQueueSeries != nullptr) {
    m_pQueueSeries->ReleaseDepthViewer();
    if (m_pQueueSeries->owner != nullptr)
      m_pQueueSeries->owner->ReleaseSeries(m_pQueueSeries);
    else
      delete m_pQueueSeries;
  }
  m_pQueueSeries = nullptr;
  m_nBookValue = 0;
}

// Gives back the queue series but leaves m_book as it was; Refresh empties the copy itself.
int CBlockQueueMatrix::ClearData() {
  const int result = CBlockLadder::ClearData();
  ReleaseQueues();
  return result;
}

// Starts again for the current stock. The old series go back before new ones are taken, and the
// layout runs even without a stock, which leaves the ladder empty.
void CBlockQueueMatrix::Refresh() {
  if (!IsLive()) return;
  ClearData();
  m_book.Clear();
  if (m_pGoods != nullptr) {
    // The width is still that of the previous layout; Layout hands the new one to TakeBarTrades.
    TakeLevelsAndTrades(m_columns[kTrades]);
    // Without a queue series the book stays empty and the ladder's ends come from the goods record
    // alone.
    m_pQueueSeries = dynamic_cast<COrderQueueSeries*>(m_pGoods->GetSeries(22, 0, 0, 1));
    if (m_pQueueSeries != nullptr) {
      m_pQueueSeries->AddDepthViewer();
      // Counter and book are taken together, so the next update shows up in OnQuotesChanged as a
      // difference. Queues the series already holds are shown without waiting for that update.
      m_nBookValue = m_pQueueSeries->book.updateCounter;
      m_book = m_pQueueSeries->book;
      m_pQueueSeries->Subscribe();
    }
  }
  // Locate searches the lines and the scroll bar counts them, so both have to wait until Maxima
  // has rebuilt them.
  Maxima();
  if (m_bFollowPrice) Locate();
  UpdateScrollBar(TRUE);
  CBlockL2Scroll::Refresh();
}

void CBlockQueueMatrix::OnQuotesChanged() {
  // Leaving before a counter is read keeps the changes pending: when DividerReleased calls this
  // after a drag, they still count as differences.
  if (!m_bQuotesEnabled) return;
  const int rowsBefore = GetRowCount();
  // ReadSeriesChanges stands first because it also copies the levels; behind the goods flag, the
  // || would skip it whenever that flag is set.
  bool changed = ReadSeriesChanges() || (m_pGoods != nullptr && m_pGoods->changedFlag != 0);
  if (m_pQueueSeries != nullptr && m_pQueueSeries->book.updateCounter != m_nBookValue) {
    m_nBookValue = m_pQueueSeries->book.updateCounter;
    m_book = m_pQueueSeries->book;
    changed = true;
  }
  if (!changed) return;
  Maxima();
  // The number of lines can change while the price range stays the same: with 10 cells per line, a
  // queue with detail fills one line with 9 orders and needs a second for the tenth, since its
  // order count takes a cell.
  if (GetRowCount() != rowsBefore) UpdateScrollBar(TRUE);
  if (m_bFollowPrice && Locate()) return;
  if (!m_bHidden) Repaint();
}

void CBlockQueueMatrix::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  Maxima();
  UpdateScrollBar(FALSE);
}

void CBlockQueueMatrix::Maxima() {
  ReadMaxima();
  Layout();
}

// Price and ladder columns get their measured widths, 成交 its share of the rest, 逐笔 its share of
// what is then left, and the queue the remainder, so rounding leaves no gap. With 1000 pixels of
// rest and ratios of 1500 and 3333 that is 150, 283 and 567.
void CBlockQueueMatrix::Layout() {
  m_nPriceWidth = m_nLadderWidth = m_nNumberWidth = 6 * CharWidth();
  m_nCellWidth = 5 * CharWidth() + 2;
  m_nCellsPerLine = 1;
  m_ladder.Clear();
  // With no window or no room the estimates stand and the ladder stays empty.
  if (m_rcClient.IsRectEmpty() || GetSafeHwnd() == nullptr) return;
  // Only the ends are needed yet: the top price sets the price width. The lines must wait for the
  // cells per line, which follow from the widths.
  if (m_pGoods != nullptr) m_ladder.SetRange(*m_pGoods, m_book);
  CWindowDC dc(this);
  const int t = TextWidth(&dc, SmallTextFont(), kQueueTitles[kLadder]);
  MeasureWidths(dc, m_ladder.top);
  m_nCellWidth = TextWidth(&dc, NumberFont(), "10000") + 2;
  const int body = m_rcClient.Width();
  m_columns[kPrice] = m_nPriceWidth;
  m_columns[kLadder] = m_nLadderWidth;
  int rest = body - m_nLadderWidth - m_nPriceWidth;
  // The two optional columns appear only when four number widths fit beside the ladder and the
  // price. Their ratios are kept when they go, so they return at the same shares once the block is
  // wide enough.
  if (m_nLadderWidth + 4 * m_nNumberWidth + m_nPriceWidth < body) {
    m_columns[kTraded] = m_bShowTraded ? MulDiv(rest, m_nTradedRatio, 10000) : 0;
    rest -= m_columns[kTraded];
    m_columns[kTrades] = m_nTradesMode != 0 ? MulDiv(rest, m_nTradesRatio, 10000) : 0;
    m_columns[kQueue] = rest - m_columns[kTrades];
  } else {
    m_columns[kTraded] = m_columns[kTrades] = 0;
    m_columns[kQueue] = rest;
  }
  const int h = m_nTitleHeight;
  // Button 0 is the rightmost. With a title height of 20, the right edges lie 0, 21, 42, 63 and 84
  // pixels from the strip's right end. In a narrow queue column the five rectangles are empty, and
  // DrawTitleStrip passes over them.
  for (int i = 0; i < 5; ++i) {
    const int right = m_rcDraw.right - i * (h + 1);
    m_rcCaptionButtons[i] =
        m_columns[kQueue] > t + 5 * h ? CRect(right - h, m_rcDraw.top, right, m_rcDraw.top + h) : CRect();
  }
  // At least one cell, even when the queue column has no width left, because the lines are built
  // in steps of this number.
  m_nCellsPerLine = static_cast<std::int16_t>(std::max(m_columns[kQueue] / std::max(m_nCellWidth, 1), 1));
  BuildLines();
  TakeBarTrades(m_columns[kTrades]);
}

// Built from the copied book rather than the series, so the lines agree with the queues DrawRows
// looks up later.
void CBlockQueueMatrix::BuildLines() {
  m_ladder.Clear();
  if (m_pGoods == nullptr) return;
  m_ladder.Build(*m_pGoods, m_book, m_nCellsPerLine, m_bOneLinePerPrice != 0, m_bSingleWithoutContent != 0);
}

bool CBlockQueueMatrix::Locate() {
  if (m_pGoods == nullptr) return false;
  // A last price outside the ladder or between two steps has no line, and the list stays where it
  // is.
  const int line = m_ladder.FindLine(m_pGoods->last);
  return line >= 0 && ScrollRowIntoView(line);
}

int CBlockQueueMatrix::DividerAt(int x, int y) const {
  if (m_columns[kTraded] <= 0 && m_columns[kTrades] <= 0) return -1;
  if (y < m_rcDraw.top || y >= m_rcDraw.top + m_nTitleHeight) return -1;
  int boundary = m_rcClient.left;
  for (int c = 0; c < kQueue; ++c) {
    // A hidden column has no edge of its own; it would only repeat the boundary before it.
    if (m_columns[c] <= 0) continue;
    boundary += m_columns[c];
    if (std::abs(x - boundary) <= 2) return c == kTraded ? 0 : 1;
  }
  return -1;
}

// Changes widths and ratios together, because the next Layout computes the widths from the ratios
// again. Each check comes before the first write, so a refused move leaves everything as it was.
bool CBlockQueueMatrix::MoveDivider(int d) {
  const int min = m_nNumberWidth + 2;
  const int a = m_columns[kTraded], b = m_columns[kTrades], q = m_columns[kQueue];
  const int sum = b + q;
  if (m_nDragDivider == 1) {
    if (b + d < min || q - d < min) return false;
    m_columns[kTrades] = b + d;
    m_columns[kQueue] = q - d;
    // The share is taken of 逐笔 and queue together, as in Layout: 283 and 567 moved by 30 give 313
    // of 850, a ratio of 3682.
    m_nTradesRatio = MulDiv(m_columns[kTrades], 10000, sum);
  } else {
    // Moving the first divider keeps the 逐笔 ratio and applies it to the smaller rest. From 150,
    // 283 and 567, a move of 50 leaves 800, which gives 200, 267 and 533 and a 成交 ratio of 2000. A
    // hidden 逐笔 column stays at 0 and is not held to the minimum.
    const int rest = sum - d;
    if (a + d < min || rest < min) return false;
    int trades = 0;
    if (b != 0) {
      trades = MulDiv(rest, m_nTradesRatio, 10000);
      if (trades < min || rest - trades < min) return false;
    }
    m_columns[kTrades] = trades;
    m_columns[kTraded] = a + d;
    m_columns[kQueue] = rest - trades;
    m_nTradedRatio = MulDiv(m_columns[kTraded], 10000, sum + a);
  }
  m_nCellsPerLine = static_cast<std::int16_t>(std::max(m_columns[kQueue] / std::max(m_nCellWidth, 1), 1));
  BuildLines();
  return true;
}

BOOL CBlockQueueMatrix::OnMenuCommand(UINT id, int arg) {
  // The offset from kCaptionButtonCommand is the button's index, as in Layout and DrawTitles; the
  // three have to keep the same order.
  if (id >= kCaptionButtonCommand && id < kCaptionButtonCommand + 5) {
    switch (id - kCaptionButtonCommand) {
      case 0: m_bFollowPrice = m_bFollowPrice ? 0 : 1; break;
      case 1:
        m_bOneLinePerPrice = m_bOneLinePerPrice ? 0 : 1;
        BuildLines();
        UpdateScrollBar(TRUE);
        break;
      case 2:
        // Goes round from none to numbers to bars. The column comes and goes with mode 0, and the
        // bars need their trades, so the full layout runs, not just the lines.
        m_nTradesMode = static_cast<std::uint8_t>((m_nTradesMode + 1) % 3);
        Layout();
        break;
      case 3:
        m_bShowTraded = m_bShowTraded ? 0 : 1;
        Layout();
        break;
      default:
        m_bSingleWithoutContent = m_bSingleWithoutContent ? 0 : 1;
        BuildLines();
        UpdateScrollBar(TRUE);
        break;
    }
    // New lines can move the last price out of view, so following it comes first; Repaint is
    // called when nothing was scrolled.
    if (!(m_bFollowPrice && Locate())) Repaint();
  }
  return CBlockL2Scroll::OnMenuCommand(id, arg);
}

int CBlockQueueMatrix::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  std::int32_t id = 0;
  const int result = ReadStockRecord(*this, buffer, key, version, id);
  if (result != 0) return result;
  try {
    // Read into locals in the order SaveState writes them, so a record that ends early leaves the
    // options unchanged.
    const std::uint8_t follow = buffer.ReadByte();
    const std::uint8_t one = buffer.ReadByte();
    const std::uint8_t mode = buffer.ReadByte();
    const std::uint8_t traded = buffer.ReadByte();
    const std::uint8_t single = buffer.ReadByte();
    const auto tradedRatio = static_cast<std::int32_t>(buffer.ReadInt());
    const auto tradesRatio = static_cast<std::int32_t>(buffer.ReadInt());
    m_bFollowPrice = follow;
    m_bOneLinePerPrice = one;
    m_nTradesMode = mode;
    m_bShowTraded = traded;
    m_bSingleWithoutContent = single;
    // Shares of the room in ten-thousandths; a damaged record gets the nearest sound one.
    m_nTradedRatio = std::clamp(tradedRatio, 0, 10000);
    m_nTradesRatio = std::clamp(tradesRatio, 0, 10000);
  } catch (const CStreamError& e) {
    // Only a record that is too short becomes -1; other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  // Comes last, so the restored options are in place when the stock is set.
  SetStock(id, nullptr);
  return 0;
}

// After the stock record come five bytes and two integers; LoadState depends on this order and
// these sizes.
void CBlockQueueMatrix::SaveState(CBuffer& buffer, int key) {
  WriteStockRecord(*this, buffer, key, kQueueStateVersion);
  buffer.WriteByte(m_bFollowPrice);
  buffer.WriteByte(m_bOneLinePerPrice);
  buffer.WriteByte(m_nTradesMode);
  buffer.WriteByte(m_bShowTraded);
  buffer.WriteByte(m_bSingleWithoutContent);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nTradedRatio));
  buffer.WriteInt(static_cast<std::uint32_t>(m_nTradesRatio));
}

void CBlockQueueMatrix::DrawTitles(CDC* dc) {
  ladder::CTitleColumn columns[kColumns];
  for (int c = 0; c < kColumns; ++c) columns[c] = {m_columns[c], kQueueTitles[c]};
  columns[kTrades].caption = TradesCaption(kQueueTitles[kTrades]);
  const CRect strip(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_nTitleHeight);
  ladder::DrawTitleStrip(
      dc, strip, m_rcDraw.bottom, columns, std::span<const CRect>(m_rcCaptionButtons, 5), [&](int i, const CRect& b) {
        const CPoint c = b.CenterPoint();
        switch (i) {
          case 0: DrawSmallGlyph(dc, c.x, c.y, m_bFollowPrice ? 0 : 1); break;
          case 1: DrawSmallGlyph(dc, c.x, c.y, m_bOneLinePerPrice ? 3 : 2); break;
          case 2: ladder::DrawButtonText(dc, b, m_nTradesMode == 0 ? "逐" : m_nTradesMode == 1 ? "数" : "图"); break;
          case 3: ladder::DrawButtonText(dc, b, "分"); break;
          default: ladder::DrawButtonText(dc, b, "对"); break;
        }
      });
}

void CBlockQueueMatrix::DrawRows(CDC* dc) {
  const CLadderQuote q = CLadderQuote::Of(*m_pGoods);
  const int count = GetRowCount();
  const int end = std::min(m_nFirstRow + m_nVisibleRows, count);
  const int h = m_nRowHeight;
  CPen grid(PS_SOLID, 1, Color(43));
  CPen* oldPen = dc->SelectObject(&grid);
  dc->SetBkMode(TRANSPARENT);
  const int xQueue = ColumnLeft(m_columns, kQueue), xPrice = ColumnLeft(m_columns, kPrice),
            xLadder = ColumnLeft(m_columns, kLadder);
  const int xTraded = ColumnLeft(m_columns, kTraded);
  std::uint32_t previous = 0;
  bool havePrevious = false;
  const COrderQueue* queue = nullptr;
  const CLadderRow* row = nullptr;
  for (int i = std::max(m_nFirstRow, 0); i < end; ++i) {
    const CLadderLine& line = m_ladder.lines[static_cast<std::size_t>(i)];
    const int top = m_rcClient.top + (i - m_nFirstRow) * h;
    // True on the first visible line of a price, so a block that begins above the view still gets
    // its price and band. The separate flag is needed because the ladder can reach down to price
    // 0.
    const bool first = !havePrevious || line.price != previous;
    if (first) {
      queue = ladder::FindQueue(m_book, line.price);
      row = m_ladder.FindRow(line.price);
      previous = line.price;
      havePrevious = true;
    }
    if (line.offset != -1 && queue != nullptr && queue->price != 0 && m_columns[kQueue] > 0)
      DrawQueueCells(dc, CRect(xQueue, top, xQueue + m_columns[kQueue], top + h), line, *queue, top);
    if (first) {
      DrawPriceCell(dc, CRect(xPrice, top, xPrice + m_columns[kPrice], top + h), line.price, q);
      const int blockEnd = row != nullptr ? std::min(row->endLine, end) : i + 1;
      const CRect block(xLadder, top, xLadder + m_columns[kLadder], top + (blockEnd - i) * h);
      ladder::DrawBandCell(dc, block, line.price, q);
      if (m_columns[kTraded] > 0)
        ladder::DrawTradedCell(dc, CRect(xTraded, top, xTraded + m_columns[kTraded], top + h), LevelAt(line.price),
                               m_nHighestLevelVolume, m_nNumberWidth, q.id);
    }
    // Separators follow the cells, so those inside a block are drawn over the band that already
    // spans its lines.
    const int y = top + h - 1;
    if (IsSolidSeparator(i))
      DrawLine(dc, m_rcClient.left, y, m_rcClient.right, y);
    else
      DrawDashedLine(dc, 1, 1, m_rcClient.left, y, m_rcClient.right, y);
  }
  dc->SelectObject(oldPen);
}

bool CBlockQueueMatrix::IsSolidSeparator(int line) const {
  if (m_pGoods == nullptr) return false;
  const auto step = static_cast<std::uint32_t>(ladder::PriceStep(m_pGoods->GetPriceFormat()));
  // The block one step above the best bid ends where the best bid begins, so both solid lines
  // enclose the spread. With an ask of 10030, a bid of 10010 and a step of 10, they lie under
  // 10030 and 10020; without a spread they are the same line.
  const std::uint32_t bestAsk = m_pGoods->ladderPrices[9], bestBid = m_pGoods->ladderPrices[10];
  for (const ladder::CLadderRow* row :
       {bestAsk != 0 ? m_ladder.FindRow(bestAsk) : nullptr, bestBid != 0 ? m_ladder.FindRow(bestBid + step) : nullptr})
    if (row != nullptr && line == row->endLine - 1) return true;
  return false;
}

// An offset counts cells, including the leading ones: the order count, and before it the time when
// the queue has no detail. With 5 cells per line and detail, the first line shows the count and
// orders 0 to 3, and the line at offset 5 goes on with order 4. Build counts the same leading
// cells, so the two must change together.
void CBlockQueueMatrix::DrawQueueCells(CDC* dc, const CRect& column, const CLadderLine& line, const COrderQueue& queue,
                                       int top) {
  const COLORREF color = Color(queue.side == 1 ? kColorRise : kColorFall);
  const CRect rowRect(column.left, top, column.right, top + m_nRowHeight);
  const bool content = queue.hasDetail != 0;
  int cells = m_nCellsPerLine;
  int firstVolume;
  if (line.offset == 0) {
    int x = column.left + 2;
    auto put = [&](const std::string& text, CFont* font, COLORREF c) {
      CFont* old = dc->SelectObject(font);
      dc->SetTextColor(c);
      DrawText(dc, text, CRect(x, rowRect.top, column.right, rowRect.bottom), kQueueTextLeft);
      x += dc->GetTextExtent(text).cx;
      dc->SelectObject(old);
    };
    if (!content) {
      // The time is packed in decimal digits: 9301500 gives 09:30.
      put(Format("[%02u:%02u]", queue.time / 1000000, queue.time % 1000000 / 10000), SmallNumberFont(), Color(9));
      --cells;
    }
    put(Format(" %d", queue.orderCount), NumberFont(), Color(15));
    put("笔", TextFont(), Color(8));
    --cells;
    firstVolume = 0;
  } else {
    firstVolume = line.offset - (content ? 1 : 2);
  }
  const bool raw = IsIndexId(m_pGoods->GetId()) || IsBondId(m_pGoods->GetId());
  const int n = static_cast<int>(queue.orders.size());
  for (int j = 0; j < cells; ++j) {
    const int v = firstVolume + j;
    // With one cell per line and no detail, offset 1 still belongs to the leading cells and yields
    // -1 here.
    if (v < 0 || v >= n) continue;
    // Cells are placed from the right edge, so orders line up between the first line, which has
    // fewer of them, and the lines below.
    const int left = column.right - (cells - j) * m_nCellWidth - 2;
    DrawVolumeValue(dc, queue.orders[static_cast<std::size_t>(v)],
                    CRect(left, rowRect.top, left + m_nCellWidth, rowRect.bottom), color, NumberFont(),
                    SmallNumberFont(), raw, false);
  }
}

int CBlockQueueMatrix::TradeRowTop(std::uint32_t price) {
  // This is the block's first line; once that has scrolled away, the trade counts as out of view
  // even if later lines of its price still show.
  const int line = m_ladder.FindLine(price);
  if (line < m_nFirstRow || line >= m_nFirstRow + m_nVisibleRows) return -1;
  return m_rcClient.top + (line - m_nFirstRow) * m_nRowHeight;
}

void CBlockQueueMatrix::DrawTrades(CDC* dc) {
  DrawTradesColumn(dc, ColumnLeft(m_columns, kTrades), m_columns[kTrades], true, 8);
}

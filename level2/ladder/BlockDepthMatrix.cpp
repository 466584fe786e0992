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
const char* const kDepthTitles[CBlockDepthMatrix::kColumns] = {"逐笔", "价格", "委托量", "成交"};
constexpr std::uint16_t kDepthStateVersion = 2;
}  // namespace

CBlockDepthMatrix::CBlockDepthMatrix(IPanelPageNode* node) : CBlockLadder(node) {
  m_nType = 105;
  m_strShortCaption = "盘";
  m_strCaption = "盘口";
}

int CBlockDepthMatrix::Step() const { return ladder::PriceStep(GetPriceFormat(static_cast<SecurityId>(m_nStockId))); }

void CBlockDepthMatrix::PriceRange() {
  if (m_pGoods != nullptr) m_range = ladder::DepthLadderRange(*m_pGoods);
}

void CBlockDepthMatrix::Refresh() {
  if (!IsLive()) return;
  ClearData();
  if (m_pGoods != nullptr) {
    PriceRange();
    TakeLevelsAndTrades(m_columns[kTrades]);
  }
  Maxima();
  if (m_bFollowPrice) Locate();
  UpdateScrollBar(TRUE);
  CBlockL2Scroll::Refresh();
}

void CBlockDepthMatrix::OnQuotesChanged() {
  if (!m_bQuotesEnabled) return;
  const bool changed = ReadSeriesChanges();
  bool repaint = changed;
  if (m_pGoods != nullptr && (m_pGoods->changedFlag != 0 || m_bRangePending)) {
    const int rowsBefore = GetRowCount();
    PriceRange();
    if (GetRowCount() != rowsBefore) UpdateScrollBar(TRUE);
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
  MeasureWidths(dc, static_cast<std::int64_t>(m_range.top) * Step());
  m_columns[kPrice] = m_nPriceWidth;
  m_columns[kLadder] = m_nLadderWidth;
  const int body = m_rcClient.Width();
  const int rest = body - m_nPriceWidth - m_nLadderWidth;
  const int h = m_nTitleHeight;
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
    m_columns[kTrades] = 0;
    m_columns[kTraded] = rest;
    m_rcCaptionButtons[0] = m_rcCaptionButtons[1] = CRect();
  }
  TakeBarTrades(m_columns[kTrades]);
}

bool CBlockDepthMatrix::Locate() {
  if (m_pGoods == nullptr) return false;
  const int p = static_cast<int>(m_pGoods->last) / Step();
  const int last = std::min(m_nFirstRow + m_nVisibleRows, GetRowCount()) - 1;
  if (p <= m_range.top - m_nFirstRow && p >= m_range.top - last) return false;
  const int maxFirst = std::max(GetRowCount() - m_nVisibleRows, 0);
  const int first = std::clamp(m_range.top - m_nVisibleRows / 2 - p, 0, maxFirst);
  if (first == m_nFirstRow) return false;
  m_nFirstRow = first;
  m_scrollBar.SetScrollPos(m_nFirstRow, TRUE);
  OnScrolled();
  Repaint();
  return true;
}

int CBlockDepthMatrix::ColumnLeft(int c) const {
  int x = m_rcClient.left;
  for (int i = 0; i < c; ++i) x += m_columns[i];
  return x;
}

bool CBlockDepthMatrix::HitDivider(int x, int y) const {
  if (m_columns[kTrades] <= 0 || m_columns[kTraded] <= 0) return false;
  if (y < m_rcDraw.top || y >= m_rcDraw.top + m_nTitleHeight) return false;
  for (int c = 1; c <= 3; ++c)
    if (std::abs(x - ColumnLeft(c)) <= 2) return true;
  return false;
}

void CBlockDepthMatrix::OnLButtonDown(UINT flags, int x, int y) {
  if (!HitDivider(x, y)) {
    CBlockWnd::OnLButtonDown(flags, x, y);
    return;
  }
  StartDrag(x);
}

void CBlockDepthMatrix::OnMouseMove(UINT flags, int x, int y) {
  if (m_nDragX < 0) {
    if (HitDivider(x, y))
      SetCursor(LoadStandardCursor(IDC_SIZEWE));
    else
      CBlockL2Scroll::OnMouseMove(flags, x, y);
    return;
  }
  SetCursor(LoadStandardCursor(IDC_SIZEWE));
  const int d = x - m_nDragX;
  const int min = 2 * m_nNumberWidth;
  if (m_columns[kTrades] + d < min || m_columns[kTraded] - d < min) return;
  m_columns[kTrades] += d;
  m_columns[kTraded] -= d;
  m_nTradesRatio = MulDiv(m_columns[kTrades], 10000, m_columns[kTrades] + m_columns[kTraded]);
  m_nDragX = x;
  Repaint();
}

void CBlockDepthMatrix::OnLButtonUp(UINT flags, int x, int y) {
  if (!EndDrag()) {
    CBlockL2Scroll::OnLButtonUp(flags, x, y);
    return;
  }
  m_bRangePending = 1;
  OnQuotesChanged();
}

BOOL CBlockDepthMatrix::OnMenuCommand(UINT id, int arg) {
  if (id == kCaptionButtonCommand || id == kCaptionButtonCommand + 1) {
    if (id == kCaptionButtonCommand) {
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
  if (version >= 2) {
    try {
      const std::uint8_t follow = buffer.ReadByte();
      const std::uint8_t mode = buffer.ReadByte();
      const auto ratio = static_cast<std::int32_t>(buffer.ReadInt());
      m_bFollowPrice = follow;
      m_nTradesMode = mode;
      m_nTradesRatio = ratio;
    } catch (const CStreamError& e) {
      if (!e.IsShortData()) throw;
      return -1;
    }
  }
  SetStock(id, nullptr);
  return 0;
}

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
  ladder::DrawTitleStrip(dc, strip, m_rcDraw.bottom, columns, std::span<const CRect>(m_rcCaptionButtons, 2),
                         [&](int i, const CRect& b) {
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
  const int xPrice = ColumnLeft(kPrice), xLadder = ColumnLeft(kLadder), xTraded = ColumnLeft(kTraded);
  for (int r = std::max(m_nFirstRow, 0); r < end; ++r) {
    const auto v = static_cast<std::uint32_t>((m_range.top - r) * step);
    const int top = m_rcClient.top + (r - m_nFirstRow) * h;
    const int y = top + h - 1;
    if ((q.BestAsk() != 0 && v == q.BestAsk()) || (q.BestBid() != 0 && v == q.BestBid() + static_cast<std::uint32_t>(step)))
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

void CBlockDepthMatrix::DrawTrades(CDC* dc) {
  m_tradeRowsDrawn.clear();
  const int width = m_columns[kTrades];
  if (m_nTradesMode == 0 || width <= 0 || m_pTradeSeries == nullptr || m_pTradeSeries->GetHeldCount() <= 0) return;
  const int step = Step();
  const int h = m_nRowHeight;
  const int left = m_rcClient.left;
  int right = left + width - 2;
  const int firstPrice = (m_range.top - m_nFirstRow) * step;
  const int lastRow = std::min(m_nFirstRow + m_nVisibleRows, GetRowCount()) - 1;
  const int belowPrice = (m_range.top - lastRow - 1) * step;
  const CTickStore& store = m_pTradeSeries->store;
  auto rowTop = [&](const CTradeRecord& t) -> int {
    const auto price = static_cast<int>(t.price);
    if (price <= belowPrice || price > firstPrice) return -1;
    const int row = (firstPrice - price) / step;
    m_tradeRowsDrawn.push_back(m_nFirstRow + row);
    return m_rcClient.top + row * h;
  };
  if (m_nTradesMode == 1) {
    CFont* old = dc->SelectObject(NumberFont());
    for (int i = store.end - 1; i >= store.start && right > left; --i) {
      const CTradeRecord* t = m_pTradeSeries->Record(i);
      if (t == nullptr || static_cast<int>(t->price) <= belowPrice || static_cast<int>(t->price) > firstPrice) continue;
      const std::string text = Format("%lld", static_cast<long long>(SharesToLots(t->volume, m_pGoods->GetId())));
      const int w = dc->GetTextExtent(text).cx;
      if (right - w < left) break;
      const int top = rowTop(*t);
      dc->SetTextColor(PriceColor(t->side, 0));
      DrawText(dc, text, CRect(left, top, right, top + h), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      right -= w + 2 * CharWidth();
    }
    dc->SelectObject(old);
    return;
  }
  if (m_nFullScale == 0) return;
  for (int i = store.end - 1; i >= std::max(store.end - (width - 2) / 6, store.start) && right > left; --i) {
    const CTradeRecord* t = m_pTradeSeries->Record(i);
    if (t == nullptr) continue;
    const int top = rowTop(*t);
    if (top < 0) continue;
    const int height = std::max(MulDiv(h - 1, static_cast<int>(t->volume), static_cast<int>(m_nFullScale)), 1);
    dc->FillSolidRect(right - 4, top + h - height, 4, height, PriceColor(t->side, 0));
    right -= 6;
  }
}

#include "level2/ticks/BlockBargain.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/ValueDraw.h"
#include "core/streams/Buffer.h"
#include "level2/base/L2Paint.h"
#include "level2/ticks/FuturesNature.h"
#include "net/series/TickSeries.h"
#include "panels/base/PanelHost.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

using namespace l2;

namespace {


}  // namespace

CBlockBargain::CBlockBargain(IPanelPageNode* node) : CBlockTickBase(node, 13) {
  m_nType = 101;
  m_strShortCaption = "即";
  m_strCaption = "分笔";
  m_borders[3] = 1;
  m_nStateVersion = 2;
}

std::int32_t CBlockBargain::ReferencePrice(const CGoods& goods) const {
  return static_cast<std::int32_t>(goods.GetRefPrice());
}

BOOL CBlockBargain::LoadSkin(BOOL reload) {
  m_pTitleImage = GetSkinManager()->GetImage("BlockBargain", "Title", "image");
  return CBlockWnd::LoadSkin(reload);
}

int CBlockBargain::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  std::int32_t id = 0;
  const int result = ReadStockRecord(*this, buffer, key, version, id, [](std::uint16_t v) { return v <= 1 ? 4 : 0; });
  if (result != 0) return result;
  SetStock(id, nullptr);
  return 0;
}

std::int64_t CBlockBargain::Count(const CSnapshotTickRecord& record) const {
  return IsFuturesId(static_cast<SecurityId>(m_nStockId)) ? CompactValue(record.trades) : std::int64_t{record.trades};
}

void CBlockBargain::RecalcLayout() {
  m_nCaptionRowHeight = SmallCharHeight() + LineSkipSpace();
  CBlockL2Scroll::RecalcLayout();
  if (m_pTitleImage != nullptr && !m_pTitleImage->IsNull()) {
    m_nTitleHeight = static_cast<std::int16_t>(m_pTitleImage->GetHeight() + m_nCaptionRowHeight);
    m_rcExtraCopy = m_rcDraw;
    m_rcExtraCopy.bottom = m_rcDraw.top + m_nTitleHeight;
    m_rcClient.top = m_rcExtraCopy.bottom;
    CalcVisibleRows();
  }
}

void CBlockBargain::RecomputeMaxima() {
  m_nHighestPrice = 0;
  m_nHighestVolume = 0;
  m_nHighestCount = 0;
  auto* s = static_cast<CSnapshotTickSeries*>(Series());
  if (s == nullptr) return;
  for (int i = s->store.start; i < s->store.end; ++i) {
    const CSnapshotTickRecord* r = s->Record(i);
    if (r == nullptr) continue;
    m_nHighestPrice = std::max(m_nHighestPrice, std::uint32_t{r->price});
    m_nHighestVolume = std::max(m_nHighestVolume, CompactValue(r->volume));
    m_nHighestCount = std::max(m_nHighestCount, static_cast<std::uint32_t>(Count(*r)));
  }
  if (!m_rcClient.IsRectEmpty()) CalcVisibleRows();
}

void CBlockBargain::CalcVisibleRows() {
  if (GetSafeHwnd() == nullptr) return;
  CWindowDC dc(this);
  CFont* old = dc.SelectObject(NumberFont());
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  auto width = [&](const std::string& text) { return static_cast<int>(dc.GetTextExtent(text).cx); };
  m_nPriceWidth = MeasurePriceWidth(&dc, m_nHighestPrice, NumberFont(), FractionFont(), GetPriceFormat(id)) + 10;
  int group = 0;
  const bool futures = IsFuturesId(id);
  if (futures) {
    m_nVolumeWidth = width(Format("%lld", static_cast<long long>(m_nHighestVolume)));
    m_nTimeWidth = width("00:00") + 2;
    m_nCountWidth = TextWidth(&dc, SmallTextFont(), "性质") + 2;
    group = m_nTimeWidth + m_nPriceWidth + 3 * m_nVolumeWidth + m_nCountWidth;
  } else {
    // In the unit the rows draw: lots of a share, an index's volume itself.
    m_nVolumeWidth = width(Format("%lld", static_cast<long long>(SharesToLots(m_nHighestVolume, id)))) + 10;
    m_nCountWidth = IsHongKongId(id) ? 0 : width(Format("%u", m_nHighestCount));
    m_nTimeWidth = width("00:00") + 2;
    group = m_nVolumeWidth + m_nCountWidth + m_nPriceWidth + m_nTimeWidth;
  }
  dc.SelectObject(old);
  const int bodyWidth = m_rcClient.Width();
  const int columns = std::max(bodyWidth / (std::max(group, 20 * CharWidth()) + 12), 1);
  m_nGap = std::max((bodyWidth / columns - group) / (futures ? 5 : 3), 4);
  const int rows = std::max(m_nRowHeight > 0 ? m_rcClient.Height() / m_nRowHeight : 1, 1);
  ApplyGrid(columns, rows);
}

void CBlockBargain::SetHighlightRange(const CSnapshotTickRecord& record, const CSnapshotTickRecord& previous,
                                      WPARAM how) {
  if (m_pOwnerView == nullptr) return;
  CTradeHighlight* highlight = m_pOwnerView->GetTradeHighlight();
  if (highlight == nullptr || !highlight->enabled) return;
  highlight->low = static_cast<std::int32_t>(previous.trades);
  highlight->high = static_cast<std::int32_t>(record.trades);
  m_pOwnerView->BroadcastToPage(UM_TRADE_HIGHLIGHT, how, 0);
}

void CBlockBargain::FollowLatest() {
  auto* s = static_cast<CSnapshotTickSeries*>(Series());
  if (m_pOwnerView == nullptr || s == nullptr) return;
  CTradeHighlight* highlight = m_pOwnerView->GetTradeHighlight();
  const int end = HeldEnd();
  const int n = std::min(s->store.total, end - s->store.start);
  if (highlight == nullptr || !highlight->followLatest || n <= 0) return;
  const CSnapshotTickRecord* last = s->Record(end - 1);
  if (last == nullptr) return;
  const CSnapshotTickRecord* before = n > 1 ? s->Record(end - 2) : nullptr;
  SetHighlightRange(*last, before != nullptr ? *before : CSnapshotTickRecord{}, 1);
}

int CBlockBargain::SnapshotAt(int x, int y) const {
  if (y < m_rcClient.top) return -1;
  const int columnWidth = std::max(m_rcClient.Width() / std::max(m_nColumns, 1), 1);
  const int column = (x - m_rcClient.left) / columnWidth;
  const int row = (y - m_rcClient.top) / std::max<int>(m_nRowHeight, 1);
  return m_nFirstRow + column * m_nRowsPerColumn + row;
}

void CBlockBargain::OnLButtonUp(UINT flags, int x, int y) {
  if (y < m_rcClient.top) {
    CBlockL2Scroll::OnLButtonUp(flags, x, y);
    return;
  }
  auto* s = static_cast<CSnapshotTickSeries*>(Series());
  const int index = SnapshotAt(x, y);
  if (m_nRecordCount == 0 || s == nullptr || !IsHeld(index)) return;
  if (m_pOwnerView != nullptr) {
    if (CTradeHighlight* highlight = m_pOwnerView->GetTradeHighlight())
      highlight->followLatest = index == s->store.end - 1 ? 1 : 0;
  }
  const CSnapshotTickRecord record = *s->Record(index);
  const CSnapshotTickRecord previous = IsHeld(index - 1) ? *s->Record(index - 1) : CSnapshotTickRecord{};
  SetHighlightRange(record, previous, 2);
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockBargain::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_TRADE_HIGHLIGHT) {
    if (wParam != 1 && !m_bHidden && GetSafeHwnd() != nullptr) {
      Invalidate();
      UpdateWindow();
    }
    return;
  }
  CBlockL2Scroll::OnNotify(message, wParam, lParam);
}

void CBlockBargain::DrawCaptions(CDC* dc) {
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  const int top = m_rcExtraCopy.bottom - m_nCaptionRowHeight;
  const int bottom = m_rcExtraCopy.bottom;
  const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (!IsFuturesId(id)) {
    DrawText(dc, "分时成交", CRect(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, top), centred);
  }
  for (int h = 0; h < m_nColumns; ++h) {
    int x = (h * m_rcClient.right + (m_nColumns - h) * m_rcClient.left) / m_nColumns;
    const int groupRight = ((h + 1) * m_rcClient.right + (m_nColumns - h - 1) * m_rcClient.left) / m_nColumns;
    auto cell = [&](const char* text, int width, bool line) {
      const int right = width < 0 ? groupRight : std::min(x + width, groupRight);
      DrawText(dc, text, CRect(x, top, right, bottom), centred);
      if (line) DrawLine(dc, right, top, right, bottom);
      x = right;
    };
    const bool last = h + 1 == m_nColumns;
    if (IsFuturesId(id)) {
      cell("分笔", m_nTimeWidth, true);
      cell("价格", m_nPriceWidth + m_nGap, true);
      cell("量", m_nGap + m_nVolumeWidth, true);
      cell("开", m_nVolumeWidth + m_nGap, true);
      cell("平", m_nVolumeWidth + m_nGap, true);
      cell("性质", -1, !last);
    } else {
      cell("时间", m_nTimeWidth, true);
      cell("成交价", m_nPriceWidth + m_nGap, true);
      cell("手数", m_nGap + m_nVolumeWidth, !IsHongKongId(id) || !last);
      if (!IsHongKongId(id)) cell("笔", -1, !last);
    }
  }
}

void CBlockBargain::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  if (m_pTitleImage != nullptr && !m_pTitleImage->IsNull()) {
    const CRect dest(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_pTitleImage->GetHeight());
    m_pTitleImage->StretchBlt(dc, dest, CRect(0, 0, m_pTitleImage->GetWidth(), m_pTitleImage->GetHeight()));
  } else {
    FillTitleStrip(dc, m_rcExtraCopy);
  }
  CFont* oldFont = dc->SelectObject(SmallTextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(Color(44));
  CPen gridPen(PS_SOLID, 1, Color(43));
  CPen textPen(PS_SOLID, 1, Color(44));
  CPen* oldPen = dc->SelectObject(&gridPen);
  if (!IsFuturesId(static_cast<SecurityId>(m_nStockId))) dc->SelectObject(&textPen);
  DrawCaptions(dc);
  dc->SelectObject(&gridPen);
  DrawLine(dc, m_rcDraw.left, m_rcExtraCopy.bottom, m_rcDraw.right, m_rcExtraCopy.bottom);
  for (int i = 1; i < m_nColumns; ++i) {
    const int x = (i * m_rcClient.right + (m_nColumns - i) * m_rcClient.left) / m_nColumns;
    DrawLine(dc, x, m_rcExtraCopy.bottom, x, m_rcClient.bottom);
  }
  dc->SelectObject(oldPen);
  dc->SelectObject(oldFont);

  auto* s = static_cast<CSnapshotTickSeries*>(Series());
  if (m_nRecordCount > 0 && s != nullptr && s->store.end > s->store.start) {
    CSnapshotTickRecord previous{};
    if (IsHeld(m_nFirstRow - 1)) previous = *s->Record(m_nFirstRow - 1);
    for (int i = m_nFirstRow; i < m_nEndIndex; ++i) {
      if (!IsHeld(i)) continue;
      const CSnapshotTickRecord record = *s->Record(i);
      CRect cell = CellRect(i - m_nFirstRow);
      cell.left += 2;
      DrawRow(dc, cell, record, previous, i == m_nFirstRow);
      previous = record;
    }
  }
  DrawEdgeLine(dc, m_rcDraw, Color(50), Color(51), 0);
  DrawEdgeLine(dc, CRect(m_rcDraw.left, m_rcDraw.top + 1, m_rcDraw.right, m_rcDraw.bottom), Color(50), Color(51), 2);
}

void CBlockBargain::DrawRow(CDC* dc, const CRect& cell, const CSnapshotTickRecord& record,
                            const CSnapshotTickRecord& previous, bool top) {
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  const bool futures = IsFuturesId(id);
  const bool hongKong = IsHongKongId(id);
  const CTradeHighlight* highlight = m_pOwnerView != nullptr ? m_pOwnerView->GetTradeHighlight() : nullptr;
  if (!futures && !hongKong && highlight != nullptr && highlight->enabled &&
      static_cast<std::int64_t>(record.trades) == highlight->high) {
    const CRect shade(cell.left + 1, cell.top, cell.right - 1, cell.bottom);
    dc->FillSolidRect(&shade, Color(1));
  }
  CFont* oldFont = dc->SelectObject(NumberFont());
  const unsigned right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  const int timeEdge = cell.left + m_nTimeWidth;
  const CRect timeRect(cell.left, cell.top, timeEdge, cell.bottom);
  const std::uint32_t time = record.time;
  dc->SetTextColor(Color(9));
  if (top || time / 100 != previous.time / 100) {
    DrawText(dc, Format("%02u:%02u", time / 10000, time / 100 % 100), timeRect, right);
    if (!top) {
      DrawDottedRows(dc, cell.left, cell.right, cell.top, 0, 1, Color(21));
    }
  } else {
    CFont* f = dc->SelectObject(SmallNumberFont());
    DrawText(dc, Format(":%02u", time % 100), timeRect, right);
    dc->SelectObject(f);
  }
  const int priceEdge = timeEdge + m_nPriceWidth + m_nGap;
  const std::uint32_t price = record.price;
  const int mark = previous.time != 0 ? (price > previous.price ? 1 : price < previous.price ? -1 : 0) : 0;
  DrawPriceWithMark(dc, price, CRect(timeEdge, cell.top, priceEdge, cell.bottom),
                    PriceColor(static_cast<int>(price), m_nRefPrice), NumberFont(), FractionFont(), GetPriceFormat(id),
                    mark);
  const int volumeEdge = hongKong ? cell.right - 2 : priceEdge + m_nGap + m_nVolumeWidth;
  const CRect volumeRect(priceEdge, cell.top, volumeEdge, cell.bottom);
  const std::int64_t volume = CompactValue(record.volume);
  const int side = record.side;
  if (futures) {
    DrawVolumeValue(dc, volume, volumeRect, side > 0 ? Color(kColorRise) : Color(kColorFall), NumberFont(),
                    SmallNumberFont(), true, false);
  } else {
    DrawDirectionMark(dc, volume, side, volumeRect, Color(15), NumberFont(), SmallNumberFont(), id, false);
  }
  dc->SetTextColor(Color(7));
  if (futures) {
    std::int64_t base = CompactValue(previous.trades);
    if (base == 0) {
      if (const CGoods* goods = GoodsFind(id)) base = goods->prevOpenInterest.GetValue();
    }
    const CFuturesOpenClose oc = FuturesOpenClose(CompactValue(record.trades) - base, volume);
    const int openedEdge = volumeEdge + m_nGap + m_nVolumeWidth;
    const int closedEdge = openedEdge + m_nGap + m_nVolumeWidth;
    DrawText(dc, Format("%lld", static_cast<long long>(oc.opened)), CRect(volumeEdge, cell.top, openedEdge, cell.bottom),
             right);
    DrawText(dc, Format("%lld", static_cast<long long>(oc.closed)), CRect(openedEdge, cell.top, closedEdge, cell.bottom),
             right);
    dc->SelectObject(SmallTextFont());
    dc->SetTextColor(side > 0 ? Color(kColorRise) : Color(kColorFall));
    DrawText(dc, FuturesNature(oc.opened, oc.closed, side), CRect(closedEdge, cell.top, cell.right - 2, cell.bottom),
             right);
  } else if (!hongKong) {
    const auto interval = static_cast<long long>(record.trades) - static_cast<long long>(previous.trades);
    DrawText(dc, Format("%lld", interval), CRect(volumeEdge, cell.top, cell.right - 2, cell.bottom), right);
  }
  dc->SelectObject(oldFont);
}

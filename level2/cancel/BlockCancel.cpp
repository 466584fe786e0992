/*
 * Shows two cancellation rankings side by side, sell orders left and buy orders right, and keeps
 * them current through request and reply. WriteRequest names the kind and board letter, and
 * OnReply accepts an answer that carries the same pair. Accepted blocks go both into the panel and
 * into the program-wide cache, from which Refresh fills a panel again. New data leads through
 * RecalcMaxima to RecalcWidths, whose results DrawHalf uses; a rank or time width of zero there
 * means that the column is dropped. The kind is saved with the panel's state, and the letter
 * follows from the stock.
 */
#include "level2/cancel/BlockCancel.h"

#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/FieldCell.h"
#include "core/paint/ValueDraw.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "level2/base/L2Paint.h"
#include "platform/ui/Dc.h"

using namespace l2;

namespace {

constexpr int kCancelBShareCategory = 2;

void DrawCancelField(CDC* dc, std::uint32_t id, std::int16_t field, std::int64_t preset, const CRect& rect, unsigned format) {
  CFieldCell cell;
  cell.id = id;
  cell.fieldId = field;
  if (preset != 0) cell.preset.SetValue(preset);
  cell.textFormat = format;
  cell.SetRect(rect.left, rect.top, rect.right, rect.bottom);
  cell.DrawField(dc, false, false);
}

// The digits are split by division: 93005 becomes 09:30:05.
std::string CancelClockText(std::uint32_t hhmmss) {
  return Format("%02d:%02d:%02d", static_cast<int>(hhmmss / 10000), static_cast<int>(hhmmss / 100 % 100),
                static_cast<int>(hhmmss % 100));
}

}  // namespace

CBlockCancel::CBlockCancel(IPanelPageNode* node) : CBlockL2Scroll(node) {
  m_nType = kType;
  m_nRequestType = kRequestType;
  SetKind(kCancelLargest);
}

// The base constructor has already chosen the largest cancellations, so type and kind are set over
// its values; the request type stays inherited.
CBlockCancelTotal::CBlockCancelTotal(IPanelPageNode* node) : CBlockCancel(node) {
  m_nType = kType;
  SetKind(kCancelTotal);
}

void CBlockCancel::SetKind(std::uint8_t kind) {
  m_nKind = kind;
  m_strShortCaption = kind == kCancelLargest ? "撤" : "累";
  m_strCaption = kind == kCancelLargest ? "撤单" : "累计";
}

BOOL CBlockCancel::SetStock(int stockId, const CBoard* board) {
  if (stockId == m_nStockId) return TRUE;
  // The replay state is noted before the change, as replay is left for the old stock and entered
  // again once the new one is in place.
  const bool replay = m_bInReplay != 0;
  if (replay) LeaveReplay();
  CBlockWnd::SetStock(stockId, board);
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(stockId));
  // A stock that is not found ranks with the A shares.
  m_nLetter = goods != nullptr && goods->kind == kCancelBShareCategory ? kLetterB : kLetterA;
  ResetContent();
  if (replay) EnterReplay();
  return TRUE;
}

void CBlockCancel::ResetContent() {
  m_sell = CancelBlock{};
  m_buy = CancelBlock{};
  Refresh();
}

void CBlockCancel::Refresh() {
  if (!IsLive()) return;
  ClearData();
  m_sell = CachedCancelBlock(m_nKind, 0, m_nLetter);
  m_buy = CachedCancelBlock(m_nKind, 1, m_nLetter);
  RecalcMaxima();
  UpdateScrollBar(TRUE);
  CBlockWnd::Refresh();
}

BOOL CBlockCancel::WriteRequest(CBuffer& body) {
  body.WriteByte(m_nKind);
  body.WriteByte(m_nLetter);
  return TRUE;
}

BOOL CBlockCancel::OnReply(CBuffer& body) {
  body.readMode = true;
  // Both sides go into locals first, so a reply that breaks off leaves the shown and the cached
  // rankings as they were.
  CancelBlock sell, buy;
  try {
    const std::uint8_t kind = body.ReadByte();
    const std::uint8_t letter = body.ReadByte();
    // An answer for another kind or letter, such as one asked for before the stock changed, is
    // dropped without reaching the cache.
    if (kind != m_nKind || letter != m_nLetter) return TRUE;
    ReadCancelBlock(body, kind, sell);
    ReadCancelBlock(body, kind, buy);
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return TRUE;
  }
  const int rowsBefore = GetRowCount();
  m_sell = CachedCancelBlock(m_nKind, 0, m_nLetter) = sell;
  m_buy = CachedCancelBlock(m_nKind, 1, m_nLetter) = buy;
  RecalcMaxima();
  if (GetRowCount() != rowsBefore) UpdateScrollBar(TRUE);
  RepaintNow(*this);
  return TRUE;
}

void CBlockCancel::RecalcMaxima() {
  m_nHighestPrice = m_nHighestVolume = 0;
  for (const CancelBlock* block : {&m_sell, &m_buy}) {
    for (int i = 0; i < block->count; ++i) {
      const CancelEntry& e = block->entries[static_cast<std::size_t>(i)];
      if (m_nKind == kCancelLargest) m_nHighestPrice = std::max(m_nHighestPrice, e.price);
      m_nHighestVolume = std::max(m_nHighestVolume, e.volume);
    }
  }
  RecalcWidths();
}

void CBlockCancel::RecalcWidths() {
  m_nRankWidth = m_nNameWidth = m_nTimeWidth = m_nPriceWidth = m_nVolumeWidth = m_nGap = 0;
  if (m_rcClient.IsRectEmpty() || GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  const bool largest = m_nKind == kCancelLargest;
  if (largest) {
    m_nPriceWidth = MeasurePriceWidth(&dc, m_nHighestPrice, NumberFont(), FractionFont(), 0) + 2;
    m_nTimeWidth = TextWidth(&dc, NumberFont(), "00:00:00") + 2;
  }
  // Shares are rounded to lots, 12350 to 124, and the sum is taken in 64 bits because adding 50 to
  // a volume near the 32-bit limit would wrap.
  m_nVolumeWidth = TextWidth(&dc, NumberFont(), std::to_string((std::int64_t{m_nHighestVolume} + 50) / 100)) + 2;
  // The name column is as wide as a name of four Chinese characters.
  m_nNameWidth = TextWidth(&dc, TextFont(), "招商银行") + 2;
  m_nRankWidth = TextWidth(&dc, TextFont(), "⑩") + 2;
  const int half = (m_rcClient.Width() - 1) / 2;
  int d = m_nNameWidth + m_nVolumeWidth + m_nRankWidth + m_nTimeWidth + m_nPriceWidth;
  if (d <= half) {
    // The spare width counts as 3.5 gaps, or 1.5 without time and price: half a gap for the rank,
    // one for each column after the name. With 35 pixels to spare and times shown, the gap is 10.
    m_nGap = 2 * (half - d) / (largest ? 7 : 3);
    return;
  }
  // Too narrow: the rank column goes first, then the time column.
  d -= m_nRankWidth;
  m_nRankWidth = 0;
  if (d <= half) {
    // Without the rank's half gap there are three shares for time, price and volume, or one for
    // volume alone.
    m_nGap = (half - d) / (largest ? 3 : 1);
    return;
  }
  // If the columns do not fit even without the time, the gap stays 0 and the volume gets what is
  // left.
  if (half >= d - m_nTimeWidth) m_nGap = std::max(0, half + m_nTimeWidth - d) / (largest ? 2 : 1);
  m_nTimeWidth = 0;
}

void CBlockCancel::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  RecalcWidths();
  UpdateScrollBar(FALSE);
}

void CBlockCancel::DrawHalf(CDC* dc, const CancelBlock& block, const char* title, int left, int right) {
  const CRect strip(left, m_rcExtraCopy.top, right, m_rcExtraCopy.bottom);
  dc->SetTextColor(Color(44));
  const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (block.time == 0) {
    dc->SelectObject(SmallTextFont());
    DrawText(dc, title, strip, centred);
  } else {
    const std::string time = CancelClockText(block.time);
    const int tw = TextWidth(dc, SmallTextFont(), title), cw = TextWidth(dc, SmallNumberFont(), time);
    // Title, a space of 4 pixels and clock are centred as one piece.
    const int x = (left + right - tw - 4 - cw) / 2;
    dc->SelectObject(SmallTextFont());
    DrawText(dc, title, CRect(x, strip.top, x + tw, strip.bottom), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(SmallNumberFont());
    dc->SetTextColor(Color(9));
    DrawText(dc, time, CRect(x + tw + 4, strip.top, x + tw + 4 + cw, strip.bottom), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  const bool largest = m_nKind == kCancelLargest;
  const unsigned leftFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  const unsigned rightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  // The two sides may differ in length, so the shorter one simply ends early while both scroll
  // together.
  const int end = std::min<int>(m_nFirstRow + m_nVisibleRows, block.count);
  for (int i = std::max(m_nFirstRow, 0); i < end; ++i) {
    const CancelEntry& e = block.entries[static_cast<std::size_t>(i)];
    const int top = m_rcClient.top + (i - m_nFirstRow) * m_nRowHeight;
    const int bottom = top + m_nRowHeight;
    int x = left + 2;
    if (m_nRankWidth > 0) {
      dc->SelectObject(TextFont());
      dc->SetTextColor(Color(8));
      const int w = m_nRankWidth + m_nGap / 2;
      DrawText(dc, CircledDigit(i), CRect(x, top, x + w, bottom), leftFormat);
      x += w;
    }
    DrawCancelField(dc, e.id, kFieldName, 0, CRect(x, top, x + m_nNameWidth, bottom), leftFormat);
    x += m_nNameWidth;
    if (largest) {
      if (m_nTimeWidth > 0) {
        const int w = m_nTimeWidth + m_nGap;
        // A missing time leaves its cell blank, but x still moves on so that the price stays in
        // its column.
        if (e.time != 0) {
          dc->SelectObject(NumberFont());
          dc->SetTextColor(Color(9));
          DrawText(dc, CancelClockText(e.time), CRect(x, top, x + w, bottom), rightFormat);
        }
        x += w;
      }
      const int w = m_nPriceWidth + m_nGap;
      DrawCancelField(dc, e.id, 4, e.price, CRect(x, top, x + w, bottom), rightFormat);
      x += w;
    }
    // The volume takes the rest of the half; its measured width serves just to decide which
    // columns and gaps fit.
    DrawCancelField(dc, e.id, 611, e.volume, CRect(x, top, right - 2, bottom), rightFormat);
  }
}

void CBlockCancel::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  // The strip's pen draws the rules; its font and pen come back when it goes.
  CTitleStripPaint strip(dc, m_rcExtraCopy);
  const int middle = (m_rcClient.left + m_rcClient.right) / 2;
  DrawHalf(dc, m_sell, "委卖撤单", m_rcClient.left, middle - 1);
  DrawHalf(dc, m_buy, "委买撤单", middle + 1, m_rcClient.right);
  DrawLine(dc, middle, m_rcDraw.top, middle, m_rcDraw.bottom);
  DrawLine(dc, m_rcDraw.left, m_rcClient.top - 1, m_rcDraw.right, m_rcClient.top - 1);
}

int CBlockCancel::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  if (const int r = LoadVersionedState(buffer, key, version); r != 0) return r;
  try {
    const std::uint8_t kind = buffer.ReadByte();
    // Only the two kinds exist; another stored byte keeps the panel's own.
    if (kind == kCancelLargest || kind == kCancelTotal) SetKind(kind);
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  return 0;
}

void CBlockCancel::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  // LoadState reads the kind right after the version, so the order of these two must stay.
  buffer.WriteShort(1);
  buffer.WriteByte(m_nKind);
}

// The industry ranking: its record and shared caches, layout, painting, the two lists' mouse
// handling and the right list's scroll bar.
#include "panels/industry/BlockIndustryRank.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"
#include "skin/fonts/SharedFonts.h"
#include "skin/scrollbar/ScrollCode.h"

namespace {
constexpr int kIndustryTitleFont = 13;
constexpr int kIndustryListFont = 3;
constexpr int kIndustryNumberFont = 7;
constexpr int kIndustrySmallFont = 5;
constexpr const char* kIndustryLeftTitle = "行业排名 - 成交金额(万)";
constexpr const char* kIndustryRightTitle = "行业内个股排名 - 成交金额(万)";

// Measures in the given font and selects the previous one again, so the caller's device context is
// left as it was.
int IndustryTextWidth(CDC& dc, int font, const std::string& text) {
  CFont* old = dc.SelectObject(SharedFonts().Font(font));
  const int w = dc.GetTextExtent(text).cx;
  dc.SelectObject(old);
  return w;
}
}  // namespace

CBlockIndustryRank::CBlockIndustryRank(IPanelPageNode* node) : CBlockL2Scroll(node) {
  m_nType = kType;
  m_nFollowFlags = 1;
  m_nRequestType = kRequestType;
  m_strShortCaption = "行";
  m_strCaption = "行业";
}

int CBlockIndustryRank::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockL2Scroll::OnCreate(cs) == -1) return -1;
  // Created with an empty rectangle; UpdateRightBar gives it place and size once the layout is
  // known.
  m_rightBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  return 0;
}

void CBlockIndustryRank::OnDestroy() {
  CBlockL2Scroll::OnDestroy();
  if (m_rightBar.GetSafeHwnd() != nullptr) m_rightBar.DestroyWindow();
}

// Gives 0 when the selection lies beyond the entries received, as with an empty record. Code that
// indexes the entries by m_nSelIndustry depends on this check or repeats it.
int CBlockIndustryRank::SelectedStockCount() const {
  return m_nSelIndustry < m_record.count ? m_record.entries[m_nSelIndustry].stockCount : 0;
}

BOOL CBlockIndustryRank::SetStock(int stockId, const CBoard* board) {
  if (stockId == m_nStockId) return TRUE;
  CBlockL2Scroll::SetStock(stockId, board);
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(stockId));
  // The ranking depends on the market alone: a stock of kind 2 selects B, while others and unknown
  // ids select A.
  m_cMarket = goods != nullptr && goods->kind == 2 ? 'B' : 'A';
  ResetContent();
  return TRUE;
}

// Empties the record first, so a panel that isn't live shows nothing old. A live one gets the
// cached ranking of its market from Refresh.
void CBlockIndustryRank::ResetContent() {
  m_record = CIndustryRankRecord();
  Refresh();
}

void CBlockIndustryRank::Refresh() {
  if (!IsLive()) return;
  ClearData();
  // The cached record fills the lists without waiting for a reply. The maxima must follow each
  // change of the record, since the column widths are measured from them.
  m_record = IndustryRankCache(m_cMarket);
  RecomputeMaxima();
  CBlockL2Scroll::Refresh();
}

// The request is the market letter only; OnReply expects the same letter at the start of the
// answer.
BOOL CBlockIndustryRank::WriteRequest(CBuffer& body) {
  body.WriteByte(static_cast<std::uint8_t>(m_cMarket));
  return TRUE;
}

BOOL CBlockIndustryRank::OnReply(CBuffer& body) {
  try {
    // An answer for the other market, for example one asked for before the stock changed, is
    // dropped but counts as handled.
    if (static_cast<char>(body.ReadByte()) != m_cMarket) return TRUE;
    const int before = SelectedStockCount();
    // Read into a local record first, so that an answer which ends early leaves both the shown
    // record and the cache untouched.
    CIndustryRankRecord record;
    record.Read(body);
    m_record = record;
    IndustryRankCache(m_cMarket) = record;
    RecomputeMaxima();
    if (SelectedStockCount() != before) UpdateRightBar();
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return FALSE;
  }
  // New maxima can widen the turnover columns, so the layout comes before the repaint.
  RecalcLayout();
  RepaintNow();
  return TRUE;
}

// Finds the largest turnover of the industries and of the selected industry's stocks. The second
// depends on the selection, so OnLButtonUp calls this as well. Without entries both stay 0.
void CBlockIndustryRank::RecomputeMaxima() {
  m_nMaxIndustry = m_nMaxStock = 0;
  for (int i = 0; i < m_record.count; ++i)
    m_nMaxIndustry = std::max(m_nMaxIndustry, m_record.entries[i].turnover);
  for (int j = 0; j < SelectedStockCount(); ++j)
    m_nMaxStock = std::max(m_nMaxStock, m_record.entries[m_nSelIndustry].stockTurnovers[j]);
}

// Measures the columns, shares out the width left over and splits the panel into two lists. It
// needs the maxima to be current and ends by placing both scroll bars.
void CBlockIndustryRank::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  CSharedFonts& fonts = SharedFonts();
  const int w = fonts.MainCell().width;
  const int bar = w + 4;
  m_nTitleHeight = static_cast<std::int16_t>(fonts.MainCell().height + 2);
  // A memory device context allows text to be measured outside of painting.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  m_nRankWidth = 3 * fonts.SmallCell().width;
  m_nNameWidth = 0;
  // Measures the names of all possible industries, not just those received, so this column keeps
  // its width when a new ranking arrives.
  for (int i = 0; i < CIndustryRankRecord::kIndustries; ++i) {
    const char* code = IndustryCodeAt(i);
    const char pair[2] = {code[0], code[1]};
    m_nNameWidth = std::max(m_nNameWidth, IndustryTextWidth(dc, kIndustryListFont, IndustryNameByCode(pair)));
  }
  m_nNameWidth += 2;
  // The largest turnover stands for the whole column, as the longest text is expected from it.
  m_nTurnoverWidth = IndustryTextWidth(dc, kIndustryNumberFont, FormatIndustryTurnover(m_nMaxIndustry)) + 2;
  // A name of four characters serves as the measure; longer ones are cut off at the column's edge.
  m_nStockNameWidth = IndustryTextWidth(dc, kIndustryListFont, "招商银行") + 2;
  m_nStockTurnoverWidth = IndustryTextWidth(dc, kIndustryNumberFont, FormatIndustryTurnover(m_nMaxStock)) + 2;

  const CRect& body = m_rcDraw;
  const bool leftScrolls = m_nVisibleRows < CIndustryRankRecord::kIndustries;
  const bool rightScrolls = m_nVisibleRows < SelectedStockCount();
  int available = body.Width();
  if (leftScrolls) available -= bar;
  if (rightScrolls) available -= bar;
  const int t = m_nNameWidth + m_nTurnoverWidth + m_nStockNameWidth + m_nStockTurnoverWidth;
  // The rank columns appear only if both fit beside the four text columns. With t = 300 and a rank
  // width of 20, an available 400 shows them with a spacing of (400 - 300 - 40) / 4 = 15. An
  // available 320 drops them and leaves (320 - 300) / 2 = 10, and below 300 the spacing is 0.
  m_bRankColumn = available >= t + 2 * m_nRankWidth;
  if (!m_bRankColumn) {
    m_nSpacing = std::max(0, (available - t) / 2);
  } else {
    m_nSpacing = (available - t - 2 * m_nRankWidth) / 4;
  }
  const int rank = m_bRankColumn ? m_nRankWidth : 0;
  // Two and a half spacings go to the left list. At a spacing of 15 that is 37 pixels: 7 before
  // the first column, 15 between name and turnover and 15 after it, matching the steps in drawRow.
  m_nSplit = m_nTurnoverWidth + m_nSpacing * 5 / 2 + m_nNameWidth + rank + (leftScrolls ? bar : 0);
  m_rcLeft = CRect(body.left, body.top + m_nTitleHeight, body.left + m_nSplit, body.bottom);
  m_rcRight = CRect(body.left + m_nSplit, body.top + m_nTitleHeight, body.right, body.bottom);
  m_rcClient = m_rcLeft;

  if (m_scrollBar.GetSafeHwnd() != nullptr) {
    // A bar as wide as the list itself would cover it, so it is then shrunk to nothing, just as
    // when all industries fit.
    if (leftScrolls && bar < m_rcLeft.Width()) {
      m_scrollBar.MoveWindow(m_rcLeft.right - bar, m_rcLeft.top, bar, m_rcLeft.Height(), FALSE);
      m_bBarShown = 1;
    } else {
      m_scrollBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
      m_bBarShown = 0;
    }
  }
  UpdateRightBar();
}

// Brings range, position and place of the right bar up to date. The members are set even while the
// bar has no window, because drawing and mouse handling use them.
void CBlockIndustryRank::UpdateRightBar() {
  const int stocks = SelectedStockCount();
  const bool shown = m_nVisibleRows < stocks;
  m_nRightMax = m_nVisibleRows < CIndustryRankRecord::kStocks ? CIndustryRankRecord::kStocks - m_nVisibleRows : 0;
  // More visible rows lower the maximum, so a position from before may have to be pulled back.
  m_nRightFirst = std::clamp(m_nRightFirst, 0, m_nRightMax);
  m_bRightBarShown = shown ? 1 : 0;
  if (m_rightBar.GetSafeHwnd() == nullptr) return;
  // Must be the same width that RecalcLayout subtracts for the bar.
  const int bar = SharedFonts().MainCell().width + 4;
  if (shown)
    m_rightBar.MoveWindow(m_rcRight.right - bar, m_rcRight.top, bar, m_rcRight.Height(), FALSE);
  else
    m_rightBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = m_nRightMax;
  info.nPage = static_cast<UINT>(m_nVisibleRows);
  info.nPos = m_nRightFirst;
  m_rightBar.SetScrollInfo(&info, TRUE);
}

void CBlockIndustryRank::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  // Messages from the left bar, or without a bar, belong to the base class, which scrolls the left
  // list.
  if (bar == nullptr || bar != &m_rightBar) {
    CBlockL2Scroll::OnVScroll(code, pos, bar);
    return;
  }
  // A scroll code without a target keeps the present row, and the comparison below then ends the
  // call without a repaint.
  const int target = std::clamp(
      ScrollCodeTarget(code, pos, bar, m_nRightFirst, m_nVisibleRows, m_nRightMax).value_or(m_nRightFirst), 0,
      m_nRightMax);
  if (target == m_nRightFirst) return;
  m_nRightFirst = target;
  m_rightBar.SetScrollPos(target, TRUE);
  RepaintNow();
}

// UpdateWindow paints at once instead of waiting until the message queue is empty, so clicks and
// scrolling show without delay.
void CBlockIndustryRank::RepaintNow() {
  if (m_bHidden || GetSafeHwnd() == nullptr) return;
  Invalidate();
  UpdateWindow();
}

void CBlockIndustryRank::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockL2Scroll::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  CSharedFonts& fonts = SharedFonts();
  const CRect& body = m_rcDraw;
  CRect strip(body.left, body.top, body.right, body.top + m_nTitleHeight);
  dc->FillSolidRect(&strip, scheme[42]);
  CPen pen(PS_SOLID, 1, scheme[43]);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->MoveTo(m_rcRight.left - 1, body.top);
  dc->LineTo(m_rcRight.left - 1, body.bottom);
  dc->MoveTo(body.left, strip.bottom - 1);
  dc->LineTo(body.right, strip.bottom - 1);
  // The local pen has to be deselected before it goes out of scope.
  dc->SelectObject(oldPen);
  dc->SetBkMode(TRANSPARENT);

  // The titles: the left one with the ranking's time.
  CFont* oldFont = dc->SelectObject(fonts.Font(kIndustryTitleFont));
  CRect leftTitle(m_rcLeft.left, strip.top, m_rcLeft.right, strip.bottom);
  CRect rightTitle(m_rcRight.left, strip.top, m_rcRight.right, strip.bottom);
  const int titleWidth = dc->GetTextExtent(kIndustryLeftTitle).cx;
  dc->SetTextColor(scheme[44]);
  // A time of 0 means that there is none to show, and the title then stands alone.
  if (m_record.time != 0) {
    // The time is packed as decimal digits: 93005 splits into 9, 30 and 5 and reads 09:30:05.
    const std::string time =
        fmt::format(" {:02d}:{:02d}:{:02d}", m_record.time / 10000, m_record.time / 100 % 100, m_record.time % 100);
    dc->SelectObject(fonts.Font(kIndustrySmallFont));
    const int timeWidth = dc->GetTextExtent(time).cx;
    // Title and time are centred as one unit: in 300 pixels, 180 and 60 leave 30 on the left. If
    // they don't fit, they start at the left edge.
    const int x = std::max<int>(leftTitle.left, leftTitle.left + (leftTitle.Width() - titleWidth - timeWidth) / 2);
    dc->SelectObject(fonts.Font(kIndustryTitleFont));
    CRect t(x, strip.top, x + titleWidth, strip.bottom);
    dc->DrawText(kIndustryLeftTitle, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(fonts.Font(kIndustrySmallFont));
    dc->SetTextColor(scheme[9]);
    CRect tt(t.right, strip.top, leftTitle.right, strip.bottom);
    dc->DrawText(time, &tt, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(fonts.Font(kIndustryTitleFont));
    dc->SetTextColor(scheme[44]);
  } else {
    // A title that is too wide is aligned left, since centring would cut off its beginning as
    // well.
    dc->DrawText(kIndustryLeftTitle, &leftTitle,
                 (titleWidth <= leftTitle.Width() ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
  }
  dc->DrawText(kIndustryRightTitle, &rightTitle,
               (dc->GetTextExtent(kIndustryRightTitle).cx <= rightTitle.Width() ? DT_CENTER : DT_LEFT) | DT_VCENTER |
                   DT_SINGLELINE);

  // The lower limit of 1 is the same as in the mouse handlers, so that a click hits the row
  // painted there.
  const int rowHeight = std::max<int>(1, m_nRowHeight);
  const int rank = m_bRankColumn ? m_nRankWidth : 0;
  // Draws one row for either list. place counts from the top of the visible part, number is the
  // rank printed. The horizontal steps must agree with the widths that RecalcLayout added up.
  const auto drawRow = [&](const CRect& list, int place, int number, bool selected, const std::string& name,
                           COLORREF nameColor, std::int64_t turnover, int nameWidth, int turnoverWidth) {
    CRect row(list.left, list.top + place * rowHeight, list.right, list.top + (place + 1) * rowHeight);
    if (selected) {
      CRect fill = row;
      fill.DeflateRect(1, 1);
      dc->FillSolidRect(&fill, scheme[1]);
    }
    int x = row.left + m_nSpacing / 2;
    if (m_bRankColumn) {
      dc->SelectObject(fonts.Font(kIndustrySmallFont));
      dc->SetTextColor(scheme[8]);
      CRect r(x, row.top, x + rank, row.bottom);
      dc->DrawText(fmt::format("{}", number), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      x += rank;
    }
    dc->SelectObject(fonts.Font(kIndustryListFont));
    dc->SetTextColor(nameColor);
    CRect n(x, row.top, x + nameWidth, row.bottom);
    dc->DrawText(name, &n, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    x = n.right + m_nSpacing;
    dc->SelectObject(fonts.Font(kIndustryNumberFont));
    dc->SetTextColor(scheme[16]);
    CRect v(x, row.top, x + turnoverWidth, row.bottom);
    dc->DrawText(FormatIndustryTurnover(turnover), &v, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  };
  const int leftEnd = std::min<int>(CIndustryRankRecord::kIndustries, m_nFirstRow + m_nVisibleRows);
  // Stops at the end of the page or of the entries received, whichever comes first.
  for (int i = m_nFirstRow; i < leftEnd && i < m_record.count; ++i) {
    const CIndustryRankRecord::Entry& e = m_record.entries[i];
    drawRow(m_rcLeft, i - m_nFirstRow, i + 1, i == m_nSelIndustry, IndustryNameByCode(e.code), scheme[6], e.turnover,
            m_nNameWidth, m_nTurnoverWidth);
  }
  if (m_nSelIndustry < m_record.count) {
    const CIndustryRankRecord::Entry& e = m_record.entries[m_nSelIndustry];
    const int rightEnd = std::min<int>(e.stockCount, m_nRightFirst + m_nVisibleRows);
    for (int j = m_nRightFirst; j < rightEnd; ++j) {
      // A stock that isn't in the goods table appears with its id in place of the name, and in
      // another colour.
      const CGoods* goods = GoodsFind(e.stockIds[j]);
      drawRow(m_rcRight, j - m_nRightFirst, j + 1, j == m_nSelStock,
              goods != nullptr ? goods->GetName() : fmt::format("{}", e.stockIds[j]), scheme[goods != nullptr ? 6 : 7],
              e.stockTurnovers[j], m_nStockNameWidth, m_nStockTurnoverWidth);
    }
  }
  dc->SelectObject(oldFont);
}

// The row under the pointer is the first visible row plus the whole row heights above it: with
// first row 5, height 20 and 47 pixels below the top it is row 7. A click on the row already
// selected changes nothing.
void CBlockIndustryRank::OnLButtonUp(UINT flags, int x, int y) {
  const int rowHeight = std::max<int>(1, m_nRowHeight);
  if (m_rcLeft.PtInRect(CPoint(x, y))) {
    const int row = m_nFirstRow + (y - m_rcLeft.top) / rowHeight;
    if (row < CIndustryRankRecord::kIndustries && row != m_nSelIndustry) {
      const int before = SelectedStockCount();
      m_nSelIndustry = static_cast<std::uint8_t>(row);
      // The selected stock belonged to the previous industry, so the choice returns to the first
      // one.
      m_nSelStock = 0;
      // Has to run after the new selection is set, as the stock maximum is taken from it.
      RecomputeMaxima();
      if (SelectedStockCount() != before) RecalcLayout();
      RepaintNow();
    }
    return;
  }
  if (m_rcRight.PtInRect(CPoint(x, y))) {
    const int row = m_nRightFirst + (y - m_rcRight.top) / rowHeight;
    if (row < SelectedStockCount() && row != m_nSelStock) {
      m_nSelStock = static_cast<std::uint8_t>(row);
      RepaintNow();
    }
    return;
  }
  CBlockL2Scroll::OnLButtonUp(flags, x, y);
}

// A double click on a stock selects it and has the owner view show it. Below the last stock, or
// outside the right list, the base class handles it.
void CBlockIndustryRank::OnLButtonDblClk(UINT flags, int x, int y) {
  if (m_rcRight.PtInRect(CPoint(x, y))) {
    const int row = m_nRightFirst + (y - m_rcRight.top) / std::max<int>(1, m_nRowHeight);
    if (row < SelectedStockCount()) {
      m_nSelStock = static_cast<std::uint8_t>(row);
      const int stock = static_cast<int>(m_record.entries[m_nSelIndustry].stockIds[row]);
      // The view receives a copy of the board rather than the panel's own.
      if (m_pOwnerView != nullptr) m_pOwnerView->ShowGoodsOnPage(stock, CBoard(m_board));
      return;
    }
  }
  CBlockL2Scroll::OnLButtonDblClk(flags, x, y);
}

// Passes a negative result on and turns any other into 0.
int CBlockIndustryRank::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  const int r = LoadVersionedState(buffer, key, version);
  return r < 0 ? r : 0;
}

void CBlockIndustryRank::SaveState(CBuffer& buffer, int key) {
  CBlockL2Scroll::SaveState(buffer, key);
  // Only the version number is stored; the ranking itself comes from the cache or from the server.
  buffer.WriteShort(1);
}

/*
 * Spreads a stock's trades and orders over size classes and draws them as small histograms beside
 * a table of the selected view. Two distribution records feed everything: RequestData seeds them
 * from the stock's book when the block is live, and OnReply decodes changes into them and copies
 * the result back to the book. Recompute turns the records into statistics per view, then column
 * widths, then rectangles, and the drawing reads those results. Mode and view are shared by
 * measuring, drawing and hit testing, so a change of either has to pass through RecalcWidths and
 * RecalcRects before the repaint.
 */
#include "level2/stats/BlockTickSizeStat.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "level2/base/L2Paint.h"
#include "net/series/SizeDistDecoder.h"
#include "panels/grid/kinds/BlockPictureGrid.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/scrollbar/ScrollCode.h"

using namespace l2;

namespace {

// Two to four lines are drawn, depending on the data, but the header always sits four rows down,
// so the table keeps its place when a view is empty.
constexpr int kSizeStatTextLines = 4;  // the figures above the header row

// Views 0..2 are the trade views and 3..5 the order views in the same sequence, so views three
// apart share a colour.
COLORREF SizeViewColor(int view) {
  if (view == 1 || view == 4) return Color(11);
  if (view == 2 || view == 5) return Color(13);
  return Color(12);
}

// Pieces of one line, drawn from the right edge leftwards.
struct SizeStatPiece {
  std::string text;
  // Picks the font: true for NumberFont, false for TextFont.
  bool number;
};

// Walks the pieces backwards, so the last one ends at right and each earlier one ends where its
// successor begins. The caller's font is put back after each piece.
void DrawSizeStatPieces(CDC* dc, const std::vector<SizeStatPiece>& pieces, int right, int top, int bottom) {
  int x = right;
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    CFont* font = it->number ? NumberFont() : TextFont();
    const int w = TextWidth(dc, font, it->text);
    CFont* old = dc->SelectObject(font);
    DrawText(dc, it->text, CRect(x - w, top, x, bottom), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
    x -= w;
  }
}

// Rounds shares to the nearest lot of 100: 149 gives 1 and 150 gives 2.
std::string SizeStatLots(std::int64_t shares) { return std::to_string((shares + 50) / 100); }

}  // namespace

CBlockTickSizeStat::CBlockTickSizeStat(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nRequestType = kRequestType;
  m_strShortCaption = "统";
  m_strCaption = "统计";
  m_nFollowFlags |= 1;
  // Provisional widths in characters. No window exists during construction, so the Recompute below
  // leaves RecalcWidths at its first test and these values stand until a layout can measure text.
  const int cw = CharWidth();
  m_nBlockWidth = 25 * cw;
  m_nClassWidth = 10 * cw;
  m_nValueWidth = 10 * cw;
  m_nShareWidth = 5 * cw;
  Recompute();
}

CBlockTickSizeStat::~CBlockTickSizeStat() = default;

int CBlockTickSizeStat::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  // Created with an empty rectangle; RecalcLayout places it and decides whether it is shown.
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  return 0;
}

void CBlockTickSizeStat::OnDestroy() {
  CBlockWnd::OnDestroy();
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.DestroyWindow();
}

// Counts are widened so that both modes give the same type; volumes are in shares. The index is
// not checked here, so sizeClass must lie in 0..kSizeClasses-1, as the drawing loops ensure.
std::int64_t CBlockTickSizeStat::ClassValue(const SizeDistStats& s, int sizeClass) const {
  const auto i = static_cast<std::size_t>(sizeClass);
  return m_nMode == kCountMode ? std::int64_t{s.counts[i]} : s.volumes[i];
}

// A negative result means there is no largest class, and callers test for it before asking for a
// label.
std::int8_t CBlockTickSizeStat::LargestClass(const SizeDistStats& s) const {
  return m_nMode == kCountMode ? s.largestCountClass : s.largestVolumeClass;
}

// The order matters: the widths measure the largest figures in m_stats, and the rectangles are cut
// from m_nBlockWidth.
void CBlockTickSizeStat::Recompute() {
  ComputeSizeDistStats(m_trades, m_orders, m_stats);
  RecalcWidths();
  RecalcRects();
}

void CBlockTickSizeStat::RecalcWidths() {
  // Text can't be measured without a window and a body, so the previous widths are kept.
  if (m_rcBody.IsRectEmpty() || GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  const bool count = m_nMode == kCountMode;
  // Reset first, because only the last branch below sets it.
  m_nExtra = 0;
  m_nClassWidth = TextWidth(&dc, SmallTextFont(), "成交手数") + 4;
  m_nValueWidth = TextWidth(&dc, SmallTextFont(), count ? "笔数" : "成交量") + 4;
  m_nShareWidth = TextWidth(&dc, SmallTextFont(), "比例") + 4;
  m_nClassWidth = std::max(m_nClassWidth, TextWidth(&dc, NumberFont(), "5000-7000") + 4);
  // Only the selected view is measured, which is why a click on another view has to run this
  // again.
  const SizeDistStats& s = m_stats[m_nView];
  const std::string figure = count ? std::to_string(s.largestCount) : SizeStatLots(s.largestVolume);
  const int f = TextWidth(&dc, NumberFont(), figure) + 6;
  m_nValueWidth = std::max(m_nValueWidth, f);
  // From here to the fixed text added below, m_nBlockWidth collects the width of the line naming
  // the largest class, the longest of the figures above the table.
  m_nBlockWidth = f;
  if (const std::int8_t largest = LargestClass(s); largest >= 0)
    m_nBlockWidth += TextWidth(&dc, NumberFont(), SizeClassLabel(largest));
  m_nShareWidth = std::max(m_nShareWidth, TextWidth(&dc, NumberFont(), "99.9%") + 4);
  m_nBlockWidth += TextWidth(&dc, TextFont(), count ? "最大分布:()手笔" : "最大分布:()手手") + 4;
  // The scroll bar's width is counted even while the bar is hidden.
  const int t = m_nBarWidth + m_nValueWidth + m_nShareWidth + m_nClassWidth;
  // The block is as wide as the wider of text line and table. If the text wins, the surplus goes
  // evenly to the three columns: with a text of 260 and a table of 200, m_nExtra is 20.
  if (m_nBlockWidth < t)
    m_nBlockWidth = t;
  else
    m_nExtra = (m_nBlockWidth - t) / 3;
}

void CBlockTickSizeStat::RecalcRects() {
  m_rcStatArea = m_rcBody;
  m_rcSelector.SetRectEmpty();
  // The selector appears only when more than 20 pixels are left beside the statistics; otherwise
  // its rectangle stays empty, which OnDraw and OnLButtonUp take as absent.
  if (m_rcBody.Width() > m_nBlockWidth + 20) {
    // Forces an odd width, so that one centre line leaves two columns of equal width. A body of
    // 400 and a block of 250 give 149: two columns of 74 and the line.
    const int w = (m_rcBody.Width() - m_nBlockWidth - 1) / 2 * 2 + 1;
    m_rcSelector = CRect(m_rcBody.left, m_rcBody.top, m_rcBody.left + w, m_rcBody.bottom);
    // The skipped pixel column holds the dividing line that DrawSelector draws at the selector's
    // right edge.
    m_rcStatArea.left = m_rcSelector.right + 1;
  }
  m_rcHeader = CRect(m_rcStatArea.left, m_rcStatArea.top + kSizeStatTextLines * m_nRowHeight, m_rcStatArea.right,
                     m_rcStatArea.top + (kSizeStatTextLines + 1) * m_nRowHeight);
  m_rcTable = CRect(m_rcStatArea.left, m_rcHeader.bottom, m_rcStatArea.right, m_rcStatArea.bottom);
  // Only the table gives way to the bar; the header keeps the full width, since the bar starts
  // below it.
  if (m_bBarShown) m_rcTable.right = m_rcBody.right - m_nBarWidth;
}

void CBlockTickSizeStat::RecalcLayout() {
  m_nTitleHeight = m_nRowHeight = CharHeight() + 2;
  m_rcTitle = CRect(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_nTitleHeight);
  m_rcBody = CRect(m_rcDraw.left, m_rcTitle.bottom, m_rcDraw.right, m_rcDraw.bottom);
  m_rcButtonA = CRect(m_rcTitle.right - m_nTitleHeight, m_rcTitle.top, m_rcTitle.right, m_rcTitle.bottom);
  m_rcButtonB = CRect(m_rcButtonA.left - m_nTitleHeight, m_rcTitle.top, m_rcButtonA.left, m_rcTitle.bottom);
  // Whole rows left under the text lines and the header. A body of 300 with rows of 18 holds 16
  // rows, so 11 fit. The result is negative when the body is too low even for the fixed rows.
  const int fit = m_nRowHeight > 0 ? m_rcBody.Height() / m_nRowHeight - (kSizeStatTextLines + 1) : 0;
  // Rounds to an odd width: a character width of 8 gives 13, and 7 gives 11.
  const int barWidth = (CharWidth() + 4) / 2 * 2 + 1;
  // No bar when not even one table row fits, when all classes fit, or when the block is narrower
  // than the bar.
  const bool bar = fit >= 1 && fit < kSizeClasses && barWidth < m_rcDraw.Width();
  m_bBarShown = bar ? 1 : 0;
  m_nBarWidth = barWidth;
  // A layout can run while the bar has no window; the sizes and rows are still worked out then.
  if (m_scrollBar.GetSafeHwnd() != nullptr) {
    if (bar) {
      const int top = m_rcBody.top + (kSizeStatTextLines + 1) * m_nRowHeight;
      m_scrollBar.MoveWindow(m_rcBody.right - barWidth, top, barWidth, m_rcBody.bottom - top, FALSE);
      m_scrollBar.ShowWindow(SW_SHOW);
    } else {
      m_scrollBar.ShowWindow(SW_HIDE);
    }
  }
  m_nVisibleRows = std::clamp(fit, 0, kSizeClasses);
  // Has to follow the bar decision: RecalcWidths adds m_nBarWidth to the table and RecalcRects
  // shortens the table by it.
  RecalcWidths();
  RecalcRects();
  // With 25 classes and 11 visible rows the last possible first row is 14, which puts the final
  // class on the bottom row.
  m_nMaxFirstRow = fit >= kSizeClasses ? 0 : kSizeClasses - m_nVisibleRows;
  // A taller block lowers the maximum, so an old scroll position is pulled back to keep the table
  // filled.
  m_nFirstRow = std::clamp(m_nFirstRow, 0, m_nMaxFirstRow);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = m_nMaxFirstRow;
  info.nPage = static_cast<UINT>(m_nVisibleRows);
  info.nPos = m_nFirstRow;
  info.nTrackPos = 0;
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.SetScrollInfo(&info, TRUE);
}

// Every scroll ends here. The target is clamped first, so callers may pass rows out of range, and
// an unchanged row costs no repaint.
void CBlockTickSizeStat::ScrollTo(int row) {
  row = std::clamp(row, 0, std::max(m_nMaxFirstRow, 0));
  if (row == m_nFirstRow) return;
  m_nFirstRow = row;
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.SetScrollPos(m_nFirstRow, TRUE);
  RepaintNow(*this);
}

void CBlockTickSizeStat::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  // When the scroll code gives no target, the current row is passed and ScrollTo does nothing.
  ScrollTo(ScrollCodeTarget(code, pos, bar, m_nFirstRow, m_nVisibleRows, m_nMaxFirstRow).value_or(m_nFirstRow));
}

BOOL CBlockTickSizeStat::OnMouseWheel(UINT, short delta, int, int) {
  if (!m_bBarShown) return FALSE;
  // One wheel notch is 120 and moves one row; turning up is positive and goes to earlier rows. A
  // delta of 240 at row 5 leads to row 3, and a delta below 120 moves nothing.
  ScrollTo(m_nFirstRow - delta / 120);
  return TRUE;
}

void CBlockTickSizeStat::OnLButtonUp(UINT, int x, int y) {
  const CPoint point(x, y);
  if (m_rcButtonB.PtInRect(point)) {
    m_nMode = m_nMode == kCountMode ? kVolumeMode : kCountMode;
    // The largest class and the caption widths depend on the mode, so the widths and rectangles
    // are redone too.
    Recompute();
    RepaintNow(*this);
    return;
  }
  if (m_rcSelector.IsRectEmpty() || !m_rcSelector.PtInRect(point)) return;
  const CRect& s = m_rcSelector;
  // Splits the height in thirds: with top 0 and bottom 300, y below 100 is row 0, below 200 row 1,
  // the rest row 2. The right half adds 3, the same numbering as column * 3 + row in DrawSelector.
  int view = y < (s.bottom + 2 * s.top) / 3 ? 0 : y < (s.top + 2 * s.bottom) / 3 ? 1 : 2;
  if (x > (s.left + s.right) / 2) view += 3;
  if (view == m_nView) return;
  m_nView = static_cast<std::uint8_t>(view);
  // m_stats already covers every view, so only the measures that depend on the selected one are
  // renewed.
  RecalcWidths();
  RecalcRects();
  RepaintNow(*this);
}

void CBlockTickSizeStat::RequestData() {
  if (IsLive()) {
    if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) {
      // Book index 0 holds orders and 1 trades, the same order as the records array in OnReply.
      // Seeding from the book shows stored figures until a reply comes.
      SizeDistRecordCopy(m_orders, goods->book.sizeDists[0]);
      SizeDistRecordCopy(m_trades, goods->book.sizeDists[1]);
      Recompute();
    }
  }
  CBlockWnd::RequestData();
}

BOOL CBlockTickSizeStat::WriteRequest(CBuffer& body) {
  // The body is the stock's id alone; OnReply compares it with the id that comes back.
  body.WriteInt(static_cast<std::uint32_t>(m_nStockId));
  return TRUE;
}

BOOL CBlockTickSizeStat::OnReply(CBuffer& body) {
  body.readMode = true;
  CGoods* goods = nullptr;
  try {
    const std::uint32_t id = body.ReadInt();
    // The stock may have changed since the request, so a reply for another one is dropped before
    // it touches the records.
    if (id != static_cast<std::uint32_t>(m_nStockId)) return FALSE;
    goods = GoodsFind(static_cast<SecurityId>(id));
  } catch (const CStreamError& e) {
    // A message that ends too early is refused quietly; other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    return FALSE;
  }
  if (goods == nullptr) return FALSE;
  CBitStream bits(&body, true);
  // The message carries orders first, then trades, and k is also the index in the book, so this
  // order must not change.
  CSizeDistRecord* records[2] = {&m_orders, &m_trades};
  for (int k = 0; k < 2; ++k) {
    int result = 0;
    try {
      // A leading 0 bit means nothing was sent for this record; it stays as it is and is not
      // written back. The second bit tells the change form from the full one.
      if (bits.ReadBits(1) == 0) continue;
      const bool delta = bits.ReadBits(1) != 0;
      if (delta) {
        // The change form replaces the record only when the message checks.
        result = DecodeSizeDistributionDelta(*records[k], bits);
      } else {
        // The full form is taken only when it checks: a copy holds what was decoded.
        CSizeDistRecord copy = *records[k];
        result = DecodeSizeDistribution(copy, bits);
        if (result >= 0) *records[k] = copy;
      }
    } catch (const CStreamError&) {
      // A stream error during decoding counts as a failed decode, so the tests below handle both
      // alike.
      result = -2;
    }
    if (result < 0) {
      // If the trades fail, the orders before them may already have been accepted, so the
      // statistics are rebuilt and shown before the failure is reported.
      Recompute();
      RepaintNow(*this);
      return FALSE;
    }
    // Writing back lets a later RequestData start from this state.
    SizeDistRecordCopy(goods->book.sizeDists[k], *records[k]);
  }
  Recompute();
  RepaintNow(*this);
  return TRUE;
}

// Builds the same lines, under the same conditions, as DrawStatArea draws in pieces; a change to
// one has to be made in the other.
std::vector<std::string> CBlockTickSizeStat::StatLines() const {
  const int view = m_nView;
  const SizeDistStats& s = m_stats[static_cast<std::size_t>(view)];
  const bool orders = IsOrderView(view);
  const char* unit = orders ? "单" : "笔";
  std::vector<std::string> lines;
  lines.push_back(std::string(SizeViewCaption(view)) + ":" + std::to_string(s.totalCount) + unit);
  if (const std::int8_t largest = LargestClass(s); largest >= 0) {
    // The last class's label comes without its 万, so it is added here, as it is wherever that
    // label is drawn.
    std::string line = "最大分布:(" + SizeClassLabel(largest) + (largest == kSizeClasses - 1 ? "万" : "") + ")手";
    if (m_nMode == kCountMode)
      line += std::to_string(s.largestCount) + unit;
    else
      line += SizeStatLots(s.largestVolume) + "手";
    lines.push_back(line);
  }
  lines.push_back(std::string(orders ? "最大委托单:" : "单笔最大成交:") + SizeStatLots(s.largestSingle) + "手");
  if (s.totalCount != 0) {
    const std::int64_t a = s.totalVolume / s.totalCount;
    // The average is in shares and is shown in lots with two decimals, cut and not rounded: 1000
    // shares in 3 trades give 333, shown as 3.33.
    lines.push_back(std::string(orders ? "每单平均委托:" : "单笔平均成交:") + Format("%d.%02d", static_cast<int>(a / 100), static_cast<int>(a % 100)) + "手");
  }
  return lines;
}

void CBlockTickSizeStat::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  // Without this, text would paint background boxes over the selected cell's fill.
  dc->SetBkMode(TRANSPARENT);
  DrawTitle(dc);
  if (!m_rcSelector.IsRectEmpty()) DrawSelector(dc);
  DrawStatArea(dc);
}

void CBlockTickSizeStat::DrawTitle(CDC* dc) {
  CTitleStripPaint strip(dc, m_rcTitle);
  const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  const char* title = m_nMode == kCountMode ? "逐笔、逐单统计(笔数)" : "逐笔、逐单统计(成交量)";
  DrawText(dc, title, CRect(m_rcTitle.left, m_rcTitle.top, m_rcButtonB.left, m_rcTitle.bottom), centred);
  DrawText(dc, "逐", m_rcButtonA, centred);
  // The button names the mode a click leads to, not the current one.
  DrawText(dc, m_nMode == kCountMode ? "量" : "笔", m_rcButtonB, centred);
  for (const CRect* button : {&m_rcButtonA, &m_rcButtonB})
    DrawLine(dc, button->left - 1, m_rcTitle.top, button->left - 1, m_rcTitle.bottom);
  DrawLine(dc, m_rcTitle.left, m_rcTitle.bottom - 1, m_rcTitle.right, m_rcTitle.bottom - 1);
}

void CBlockTickSizeStat::DrawSelector(CDC* dc) {
  const CRect& s = m_rcSelector;
  const int middle = (s.left + s.right) / 2;
  const int h = (s.Height() - 2) / 3;
  for (int column = 0; column < 2; ++column) {
    const int left = column == 0 ? s.left : middle + 1;
    const int right = column == 0 ? middle : s.right;
    for (int row = 0; row < 3; ++row) {
      const int top = s.top + row * h;
      // The division by 3 can leave pixels over, and the last row takes them: a height of 300
      // gives rows of 99, 99 and 102.
      const CRect cell(left, top, right, row == 2 ? s.bottom : top + h);
      const int view = column * 3 + row;
      if (view == m_nView) dc->FillSolidRect(&cell, Color(1));
      DrawHistogram(dc, view, cell);
    }
  }
  // The grid goes on after the cells, so the fill of the selected cell can't cover it.
  CPen pen(PS_SOLID, 1, Color(43));
  CPen* old = dc->SelectObject(&pen);
  DrawLine(dc, middle, s.top, middle, s.bottom);
  DrawLine(dc, s.right, s.top, s.right, s.bottom);
  for (int row = 1; row < 3; ++row) DrawLine(dc, s.left, s.top + row * h, s.right, s.top + row * h);
  dc->SelectObject(old);
}

void CBlockTickSizeStat::DrawHistogram(CDC* dc, int view, const CRect& cell) {
  const COLORREF color = SizeViewColor(view);
  const bool count = m_nMode == kCountMode;
  // The scale comes from the view of all trades or all orders, so the three histograms of a column
  // can be compared by height.
  const SizeDistStats& kind = m_stats[IsOrderView(view) ? 3 : 0];
  const SizeDistStats& s = m_stats[static_cast<std::size_t>(view)];
  const std::int64_t maximum = count ? std::int64_t{kind.largestCount} : kind.largestVolume;
  const int sh = SmallCharHeight();
  CPen axisPen(PS_SOLID, 1, Color(43));
  CPen barPen(PS_SOLID, 1, color);
  CPen* oldPen = dc->SelectObject(&axisPen);
  CFont* oldFont = dc->SelectObject(SmallTextFont());
  dc->SetTextColor(color);
  DrawText(dc, SizeViewCaption(view), cell, DT_RIGHT | DT_TOP | DT_SINGLELINE);
  const auto scaleText = [count](std::int64_t v) { return std::to_string(count ? v : (v + 50) / 100); };
  const std::string label = scaleText(maximum);
  // Leaves one line of small text under the axis for the class labels.
  const int base = cell.bottom - sh;
  const int labelWidth = TextWidth(dc, SmallTextFont(), label);
  DrawText(dc, label, CRect(cell.left, cell.top, cell.left + labelWidth, base), DT_LEFT | DT_TOP | DT_SINGLELINE);
  const int axisX = cell.left + labelWidth + 3;
  const int topTick = cell.top + sh / 2;
  DrawLine(dc, axisX - 2, topTick, axisX, topTick);
  // The half-way mark is drawn only where it has room between the top label and the axis.
  if (base - topTick > 3 * sh) {
    const int mid = (topTick + base) / 2;
    const std::string half = count ? std::to_string(maximum / 2) : std::to_string((maximum / 2 + 50) / 100);
    DrawText(dc, half, CRect(cell.left, mid - sh / 2, axisX - 3, mid + sh / 2), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    DrawLine(dc, axisX - 2, mid, axisX, mid);
  }
  DrawLine(dc, axisX, cell.top, axisX, base);
  DrawLine(dc, axisX, base, cell.right, base);
  // The distance between bars is odd and at least 3. With 200 pixels and 25 classes, 200 / 25 is
  // 8, and 2 * (7 / 2) + 1 gives 7.
  const int pitch = std::max(3, 2 * (((cell.right - axisX) / kSizeClasses - 1) / 2) + 1);
  int previousRight = cell.left;
  for (int i = 0; i < kSizeClasses; ++i) {
    const int x = axisX + (pitch + 1) / 2 + pitch * i;
    // At the minimum distance a narrow cell can't hold all classes; those past its right edge are
    // left out.
    if (x > cell.right) break;
    const std::int64_t value = ClassValue(s, i);
    if (value > 0 && maximum > 0) {
      // The added pixel keeps a small non-zero class visible, and the largest value just reaches
      // the top tick. With 101 pixels between tick and axis, 5 out of 20 gives 5 * 100 / 20 + 1 =
      // 26.
      const int height = static_cast<int>(value * (base - topTick - 1) / maximum) + 1;
      dc->SelectObject(&barPen);
      DrawLine(dc, x, base - 1, x, base - 1 - height);
      dc->SelectObject(&axisPen);
    }
    // Every sixth class gets a tick; with 25 classes that includes the first and the last.
    if (i % 6 != 0) continue;
    DrawLine(dc, x, base, x, base + 3);
    const std::string tick = i == kSizeClasses - 1 ? "1万" : std::to_string(SpecialGridBound(static_cast<std::int8_t>(i)) / 100);
    const int w = TextWidth(dc, SmallTextFont(), tick);
    const int left = x - w / 2;
    // A label that would touch the previous one or leave the cell is skipped, while its tick
    // stays.
    if (left > previousRight && left + w <= cell.right) {
      DrawText(dc, tick, CRect(left, base + 1, left + w, cell.bottom), DT_LEFT | DT_TOP | DT_SINGLELINE);
      previousRight = left + w;
    }
  }
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CBlockTickSizeStat::DrawStatArea(CDC* dc) {
  const CRect& area = m_rcStatArea;
  const bool count = m_nMode == kCountMode;
  const int view = m_nView;
  const SizeDistStats& s = m_stats[static_cast<std::size_t>(view)];
  const COLORREF color = SizeViewColor(view);
  const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  const int classRight = area.left + m_nClassWidth + m_nExtra;
  const int valueRight = classRight + m_nValueWidth + m_nExtra;
  {
    // The inner block ends the strip's lifetime before the text colour for the figures is set.
    CTitleStripPaint strip(dc, m_rcHeader);
    DrawText(dc, "成交手数", CRect(area.left, m_rcHeader.top, classRight, m_rcHeader.bottom), centred);
    DrawText(dc, count ? "笔数" : "成交量", CRect(classRight, m_rcHeader.top, valueRight, m_rcHeader.bottom), centred);
    DrawText(dc, "比例", CRect(valueRight, m_rcHeader.top, m_rcHeader.right, m_rcHeader.bottom), centred);
    DrawLine(dc, classRight, m_rcHeader.top, classRight, area.bottom);
    DrawLine(dc, valueRight, m_rcHeader.top, valueRight, area.bottom);
    DrawLine(dc, m_rcHeader.left, m_rcHeader.top, m_rcHeader.right, m_rcHeader.top);
    DrawLine(dc, m_rcHeader.left, m_rcHeader.bottom - 1, m_rcHeader.right, m_rcHeader.bottom - 1);
  }
  dc->SetTextColor(color);
  const bool orders = IsOrderView(view);
  const char* unit = orders ? "单" : "笔";
  const int right = area.right - 2;
  int line = 0;
  // The row advances only when something is drawn, so a line left out leaves no gap between the
  // others.
  const auto draw = [&](const std::vector<SizeStatPiece>& pieces) {
    const int top = area.top + line * m_nRowHeight;
    DrawSizeStatPieces(dc, pieces, right, top, top + m_nRowHeight);
    ++line;
  };
  draw({{std::string(SizeViewCaption(view)) + ":", false}, {std::to_string(s.totalCount), true}, {unit, false}});
  if (const std::int8_t largest = LargestClass(s); largest >= 0) {
    std::vector<SizeStatPiece> pieces = {{"最大分布:(", false}, {SizeClassLabel(largest), true}};
    if (largest == kSizeClasses - 1) pieces.push_back({"万", false});
    pieces.push_back({")手", false});
    if (count) {
      pieces.push_back({std::to_string(s.largestCount), true});
      pieces.push_back({unit, false});
    } else {
      pieces.push_back({SizeStatLots(s.largestVolume), true});
      pieces.push_back({"手", false});
    }
    draw(pieces);
  }
  draw({{orders ? "最大委托单:" : "单笔最大成交:", false}, {SizeStatLots(s.largestSingle), true}, {"手", false}});
  if (s.totalCount != 0) {
    const std::int64_t a = s.totalVolume / s.totalCount;
    draw({{orders ? "每单平均委托:" : "单笔平均成交:", false},
          {Format("%d.%02d", static_cast<int>(a / 100), static_cast<int>(a % 100)), true},
          {"手", false}});
  }
  const std::int64_t total = count ? std::int64_t{s.totalCount} : s.totalVolume;
  // Moves right-aligned figures in from the column line by half the extra width, so they stay near
  // the middle of a widened column.
  const int inset = m_nExtra / 2 + 2;
  const int end = std::min(m_nFirstRow + m_nVisibleRows, kSizeClasses);
  CFont* old = dc->SelectObject(NumberFont());
  for (int i = std::max(m_nFirstRow, 0); i < end; ++i) {
    const int top = m_rcTable.top + (i - m_nFirstRow) * m_nRowHeight;
    const int bottom = top + m_nRowHeight;
    if (i == kSizeClasses - 1) {
      DrawSizeStatPieces(dc, {{SizeClassLabel(i), true}, {"万", false}}, classRight - inset, top, bottom);
      dc->SelectObject(NumberFont());
    } else {
      DrawText(dc, SizeClassLabel(i), CRect(area.left, top, classRight - inset, bottom), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    const std::int64_t value = ClassValue(s, i);
    DrawText(dc, std::to_string(count ? value : (value + 50) / 100), CRect(classRight, top, valueRight - inset, bottom),
             DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (total > 0) {
      // Hundredths of a percent, rounded to one decimal: 2 of 3 gives 6666, plus 5 is 6671, shown
      // as 66.7%. An empty view draws no share, which avoids dividing by zero.
      const std::int64_t share = value * 10000 / total;
      const std::string text = Format("%d.%d%%", static_cast<int>((share + 5) / 100), static_cast<int>((share + 5) / 10 % 10));
      // The last column reaches to the table's right edge, which lies left of the scroll bar when
      // that is shown.
      const int shareRight = std::max(valueRight + m_nShareWidth + m_nExtra, static_cast<int>(m_rcTable.right)) - inset;
      DrawText(dc, text, CRect(valueRight, top, shareRight, bottom), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
  }
  dc->SelectObject(old);
}

int CBlockTickSizeStat::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  std::int32_t id = 0;
  const int result = ReadStockRecord(*this, buffer, key, version, id);
  if (result != 0) return result;
  try {
    // Any non-zero byte means count mode, so m_nMode holds one of the two defined values.
    m_nMode = buffer.ReadByte() != 0 ? kCountMode : kVolumeMode;
    const std::uint8_t view = buffer.ReadByte();
    // Only views 0..5 exist.
    m_nView = view < kSizeViews ? view : 0;
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  SetStock(id, nullptr);
  // The statistics and widths have to follow the mode and view just read.
  Recompute();
  return 0;
}

// Mode goes before view, the order in which LoadState reads them back.
void CBlockTickSizeStat::SaveState(CBuffer& buffer, int key) {
  WriteStockRecord(*this, buffer, key, 1);
  buffer.WriteByte(m_nMode);
  buffer.WriteByte(m_nView);
}

/*
 * Runs a text formula over the day bars of the page's chart and shows the lines it yields for one
 * bar. Feed computes the formula, SetBar collects the raw lines of a bar, Rewrap cuts them to the
 * panel's width and OnDraw paints the wrapped rows in view. Refresh and a chart notification with
 * wParam 0 go through all of this, while wParam 2 only moves to the cursor's bar. RecalcLayout
 * sets the width and wraps the kept raw lines again without touching the formula.
 */
#include "level2/commentary/BlockJiePan.h"

#include <algorithm>

#include "core/goods/GoodsTable.h"
#include "core/streams/TextHelpers.h"
#include "formula/IndLibrary.h"
#include "level2/base/L2Paint.h"
#include "panels/base/PanelHost.h"
#include "platform/ui/Dc.h"

using namespace l2;

namespace {

constexpr char kFormulaName[] = "实时解盘";
constexpr int kMaxWrap = 80;

bool IsDayChart(const CChartBarsView& chart) { return chart.dataKind == 4 && chart.subPeriod == 1; }

}  // namespace

CBlockJiePan::CBlockJiePan(IPanelPageNode* node) : CBlockL2Scroll(node) {
  m_nType = 121;
  m_strShortCaption = "解";
  m_strCaption = "解盘";
  m_nFollowFlags |= 1;
  auto formula = std::make_unique<CStockInd>();
  // If the library has no such formula, m_formula stays null, and Feed and SetBar return at once.
  if (IndLibrary().CopyFormula(0, kFormulaName, *formula)) m_formula = std::move(formula);
}

CBlockJiePan::~CBlockJiePan() {
  // Finish is paired with a completed Run, which m_bComputed records.
  if (m_formula != nullptr && m_bComputed) m_formula->Finish();
}

bool CBlockJiePan::Feed(const CChartBarsView& chart) {
  if (!IsDayChart(chart) || m_formula == nullptr) return false;
  if (m_bComputed) m_formula->Finish();
  m_bComputed = false;
  // A zero length makes SetBar return early, so the formula's output is not read when the chart
  // has no bars.
  m_nLength = 0;
  if (chart.bars == nullptr || chart.length <= 0) return true;
  m_formula->Prepare(static_cast<std::uint32_t>(chart.stockId), 4, 1);
  CGoods* goods = GoodsFind(static_cast<SecurityId>(chart.stockId));
  // The formula runs from bar 0, not from the chart's first visible bar. With firstBar 200, length
  // 120 and barCount 300, end is 300 and the last bar computed is 299.
  const int end = std::min(chart.firstBar + chart.length, chart.barCount);
  m_formula->Run(goods, chart.bars, end, 0, end - 1, 0);
  m_bComputed = true;
  m_nLength = end;
  return true;
}

void CBlockJiePan::SetBar(int index) {
  // An unchanged bar is not collected again. Callers store -2 in m_nBarIndex to force it after a
  // new computation.
  if (m_formula == nullptr || index == m_nBarIndex || m_nLength == 0) return;
  m_nBarIndex = index;
  // A negative index means no cursor and selects the last computed bar. An index past the end is
  // held to that bar too.
  const int bar = index < 0 ? m_nLength - 1 : std::min(index, m_nLength - 1);
  std::vector<FormulaTextLine> lines;
  CollectFormulaTextLines(*m_formula, lines, bar);
  m_raw.assign(lines.begin(), lines.end());
  Rewrap();
}

void CBlockJiePan::Rewrap() {
  m_wrapped.clear();
  for (const Line& line : m_raw) {
    std::vector<std::string> pieces;
    // The wrap counts GBK bytes, as the screen's character cells; a line ends after width + 1.
    WrapText(line.first, pieces, std::max<int>(m_nWrapWidth - 1, 1), 0, true);
    // An empty text line still takes a row, which keeps the spacing between paragraphs.
    if (pieces.empty()) pieces.emplace_back();
    for (const std::string& piece : pieces) m_wrapped.emplace_back(piece, line.second);
  }
}

void CBlockJiePan::Refresh() {
  CChartBarsView chart;
  if (m_pOwnerView != nullptr && m_pOwnerView->GetChartBars(chart)) {
    Feed(chart);
    // The cursor index may be the same as before while the bars behind it have changed.
    m_nBarIndex = -2;
    SetBar(chart.cursorBar);
  }
  CBlockL2Scroll::Refresh();
}

void CBlockJiePan::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != UM_CHART_CHANGED) {
    CBlockL2Scroll::OnNotify(message, wParam, lParam);
    return;
  }
  CChartBarsView chart;
  if (m_pOwnerView == nullptr || !m_pOwnerView->GetChartBars(chart)) return;
  if (wParam == 0) {
    Feed(chart);
    m_nBarIndex = -2;
  } else if (wParam != 2) {
    return;
  }
  // The layout, and with it the scroll bar, is redone only when the new text has a different
  // number of rows.
  const int rowsBefore = GetRowCount();
  if (IsDayChart(chart)) SetBar(chart.cursorBar);
  if (GetRowCount() != rowsBefore) RecalcLayout();
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockJiePan::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  // The minimum of 1 protects the division below. A client width of 200 with cells of 7 gives a
  // wrap width of 28.
  const int cell = std::max(SmallCharWidth(), 1);
  m_nWrapWidth = static_cast<std::int16_t>(std::min(m_rcClient.Width() / cell, kMaxWrap));
  Rewrap();
  // Has to follow Rewrap, because GetRowCount is the number of wrapped rows.
  UpdateScrollBar(FALSE);
}

void CBlockJiePan::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  const CRect strip(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_nTitleHeight);
  FillTitleStrip(dc, strip);
  CFont* oldFont = dc->SelectObject(SmallTextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(Color(44));
  const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  DrawText(dc, "自动解盘", strip, centred);
  CPen pen(PS_SOLID, 1, Color(43));
  CPen* oldPen = dc->SelectObject(&pen);
  DrawLine(dc, strip.left, strip.bottom - 1, strip.right, strip.bottom - 1);
  dc->SelectObject(oldPen);
  CChartBarsView chart;
  if (m_pOwnerView == nullptr || !m_pOwnerView->GetChartBars(chart)) {
    dc->SetTextColor(Color(3));
    DrawText(dc, "没有主分析窗", m_rcDraw, centred);
  } else if (IsDayChart(chart)) {
    const int end = std::min(m_nFirstRow + m_nVisibleRows, GetRowCount());
    for (int i = std::max(m_nFirstRow, 0); i < end; ++i) {
      const Line& line = m_wrapped[static_cast<std::size_t>(i)];
      if (line.first.empty()) continue;
      const int top = m_rcClient.top + (i - m_nFirstRow) * m_nRowHeight;
      dc->SetTextColor(line.second);
      DrawText(dc, line.first, CRect(m_rcDraw.left + 2, top, m_rcDraw.right - 2, top + m_nRowHeight),
               DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
  } else {
    dc->SetTextColor(Color(3));
    const int mid = (m_rcDraw.top + m_rcDraw.bottom) / 2;
    DrawText(dc, "自动解盘只能", CRect(m_rcDraw.left, mid - m_nRowHeight, m_rcDraw.right, mid), centred);
    DrawText(dc, "显示在日线图上", CRect(m_rcDraw.left, mid, m_rcDraw.right, mid + m_nRowHeight), centred);
  }
  dc->SelectObject(oldFont);
}

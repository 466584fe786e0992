// The sub-charts' common part: their panes, record and text line.
#include "charts/sub/BlockSubMinute.h"

#include <algorithm>

#include "charts/paint/ChartPaintUtil.h"
#include "core/goods/GoodsSeries.h"
#include "core/streams/Buffer.h"
#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr int kSubTextFont = 2;
constexpr std::uint16_t kSubRecordVersion = 1;
constexpr int kSubPixelsPerBar = 4;
constexpr int kSubLeastBars = 10;
}  // namespace

CBlockSubMinute::CBlockSubMinute(IPanelPageNode* node) : CBlockPicNullCmd(node) {
  m_nType = kType;
  m_strShortCaption = "势";
  m_strCaption = "分时";
  m_nKind = kChartIntraday;
  m_nSubPeriod = 0;
  m_bTimeAxis = 0;
  m_strText = "分时走势";
  m_nFollowFlags = 1;
  m_bShowMine = 0;
  m_bShowMaxMin = 0;
  m_bAxisRight = 1;
  m_bSecondAxis = 0;
  m_cStyle = 1;
  // A text line in place of the title strip, no indicator strip; the user's last chart period
  // stays the full chart's.
  m_bPicTitle = 0;
  m_bTabStrip = 0;
  m_nStateFlag = 0;
}

void CBlockSubMinute::MakeSubPanes(int visible) {
  m_nVisible = visible;
  m_bQuoteHeader = 0;
  MakeFixedPanes();
}

void CBlockSubMinute::ResetContent() {
  // A day's minutes fill the chart, so the count does not depend on its width.
  MakeSubPanes(GetMinutesPerDay());
  RelayoutPanes();
}

int CBlockSubMinute::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  const int result = LoadVersionedState(buffer, key, version);
  // A failed load returns before the reset, so the panes are not rebuilt.
  if (result < 0) return result;
  ResetContent();
  return result;
}

void CBlockSubMinute::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kSubRecordVersion);
}

CRect CBlockSubMinute::TextBand() const {
  return CRect(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.top + m_nTitleHeight);
}

// Leaves its font, text colour and background mode selected for the text that follows, so callers
// must hold a SaveDC around it.
void CBlockSubMinute::FillTextBand(CDC* dc, const CRect& band) const {
  dc->FillSolidRect(&band, chartpaint::Scheme(42));
  dc->SelectObject(SharedFonts().Font(kSubTextFont));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(chartpaint::Scheme(44));
}

void CBlockSubMinute::RuleTextBand(CDC* dc, const CRect& band) const {
  CPen pen(PS_SOLID, 1, chartpaint::Scheme(43));
  CPen* old = dc->SelectObject(&pen);
  // The band's bottom is exclusive, so its last row is bottom - 1.
  dc->MoveTo(band.left, band.bottom - 1);
  dc->LineTo(band.right, band.bottom - 1);
  // The pen is local and must leave the DC before it is destroyed.
  dc->SelectObject(old);
}

void CBlockSubMinute::DrawTextLine(CDC* dc) {
  const CRect band = TextBand();
  if (dc == nullptr || band.IsRectEmpty()) return;
  const int saved = dc->SaveDC();
  FillTextBand(dc, band);
  CRect text = band;
  dc->DrawText(m_strText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  RuleTextBand(dc, band);
  dc->RestoreDC(saved);
}

// Needs the plot rectangle of a finished layout, which is why the charts call it after
// CBlockPic::RecalcLayout. A bar chart with a plot 400 pixels wide shows 400 / 4 = 100 bars; 30
// pixels would give 7 and is raised to 10.
void CBlockSubMinute::FitBarsToPlot() {
  m_nVisible = IsIntraday() ? GetMinutesPerDay() : std::max(m_rcPlot.Width() / kSubPixelsPerBar, kSubLeastBars);
  const int first = m_nFirstShown, end = m_nEndShown;
  ScrollToCursor();
  // An unmoved window needs neither new bars nor new ranges, which keeps repeated layouts cheap.
  if (first == m_nFirstShown && end == m_nEndShown) return;
  // A chart without a series still updates its ranges.
  if (m_pSeries != nullptr) m_pSeries->RequestFrom(GetRequestCount(), false);
  UpdateRanges();
}

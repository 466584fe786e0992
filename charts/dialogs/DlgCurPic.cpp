/*
 * Shows one stock's minutes of one day in a modeless window whose dialog object is made once and
 * reused. The day and the stock have to be set before CreatePopup, since OnInitDialog reads both
 * while it builds the chart. The chart lives from there until OnDestroy, so GetChart gives null
 * while the window is closed and NotifyHistoryTrend then does nothing.
 */
#include "charts/dialogs/DlgCurPic.h"

#include "charts/cells/BlockPicFlow.h"
#include "platform/ui/Dc.h"

CDlgCurPic::CDlgCurPic(CWnd* parent) : CDialog(IDD, parent) {
  Layout().Caption("历史走势").Size(322, 258);
  m_dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
}

CDlgCurPic::~CDlgCurPic() {
  // The window goes while the object is still a CDlgCurPic; in the base destructor virtual calls
  // would no longer reach OnDestroy here.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
  m_pChart.reset();
}

BOOL CDlgCurPic::CreatePopup(CWnd* parent) { return Create(IDD, parent); }

BOOL CDlgCurPic::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // A past day's minutes (today's for day 0) with the net fund flow over a volume pane.
  auto chart = std::make_unique<CBlockPicFlow>();
  chart->m_nStateFlag = 0;
  chart->m_bTabStrip = 0;
  chart->m_nKind = m_nDay == 0 ? kChartIntraday : kChartPastDay;
  chart->m_nPastDate = static_cast<std::int32_t>(m_nDay);
  // On failure the local pointer frees the chart and m_pChart stays null, which the other methods
  // test for.
  if (!chart->Create(this)) return TRUE;
  chart->ResetContent();
  chart->SetStock(m_nStockId, nullptr);
  chart->Refresh();
  CRect client;
  GetClientRect(&client);
  chart->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(), SWP_NOZORDER);
  m_pChart = std::move(chart);
  return TRUE;
}

void CDlgCurPic::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_pChart != nullptr && m_pChart->GetSafeHwnd() != nullptr)
    m_pChart->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
}

void CDlgCurPic::OnPaint() { CPaintDC dc(this); }

BOOL CDlgCurPic::OnEraseBkgnd(CDC*) { return FALSE; }

// Esc and the close box close the pop-up for good: the window and its chart go.
void CDlgCurPic::OnCancel() { DestroyWindow(); }

void CDlgCurPic::OnClose() { DestroyWindow(); }

void CDlgCurPic::OnDestroy() {
  CDialog::OnDestroy();
  m_pChart.reset();
}

namespace {

std::unique_ptr<CDlgCurPic>& PopupSlot() {
  static std::unique_ptr<CDlgCurPic> popup;
  return popup;
}

}  // namespace

CDlgCurPic& HistoryTrendPopup() {
  auto& popup = PopupSlot();
  if (popup == nullptr) popup = std::make_unique<CDlgCurPic>();
  return *popup;
}

void NotifyHistoryTrend() {
  const auto& popup = PopupSlot();
  if (popup != nullptr && popup->GetChart() != nullptr) popup->GetChart()->OnQuotesChanged();
}

void FreeHistoryTrendPopup() { PopupSlot().reset(); }

/*
 * Edits a working copy of a match pattern: RunMatchDesign copies the caller's pattern in, and
 * copies it back only after IDOK. The kind buttons change m_pattern at once, pass the kind on to
 * the embedded method page and redraw the chart. Name, description and match method stay in the
 * controls and the page until OnOK has accepted the name and gathers them.
 */
#include "formula/dialogs/match/DlgMatchDesign.h"

#include <fmt/format.h>

#include "formula/match/MatchPatternList.h"
#include "platform/ui/controls/MessageBox.h"

CDlgMatchDesign::CDlgMatchDesign(CWnd* parent) : CDialog(IDD, parent), m_page(nullptr) {
  // The chart keeps the address of the member, so the pattern assigned to the dialog later is the
  // one it draws.
  m_chart.m_pPattern = &m_pattern;
  using L = CDialogLayout;
  Layout()
      .Caption("形态匹配设计")
      .Size(304, 270)
      .Static(0xFFFF, "形态名称", L::At(8, 9, 34, 9))
      .Edit(kName, L::At(44, 7, 120, 12), ES_AUTOHSCROLL | WS_TABSTOP, &m_name)
      .Static(0xFFFF, "形态描述", L::At(8, 25, 34, 9))
      .Edit(kDescription, L::At(44, 23, 180, 26), ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, &m_description)
      .Button(kRealBars, "匹配实际K线", L::At(232, 8, 66, 11), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, &m_realBars)
      .Button(kDrawnTrend, "匹配自绘制趋势", L::At(232, 22, 66, 11), BS_AUTORADIOBUTTON, &m_drawnTrend)
      .Control(L::At(8, 54, 288, 48),
               [this](CDialog& d, const CRect& r) { return m_chart.Create(&d, r, kChart); })
      .Button(kAdvanced, "高级>>", L::At(8, 106, 50, 14), WS_TABSTOP, &m_advanced)
      .Button(IDOK, "确认", L::At(188, 106, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(246, 106, 50, 14), WS_TABSTOP)
      .Static(kPlaceholder, "", L::At(2, 124, 300, 146));
  OnCommandId(kAdvanced, [this] { OnAdvanced(); });
  OnCommandId(kRealBars, [this] { OnRealBars(); });
  OnCommandId(kDrawnTrend, [this] { OnDrawnTrend(); });
}

void CDlgMatchDesign::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, kRealBars, m_nRadio); }

BOOL CDlgMatchDesign::OnInitDialog() {
  // Set before the base call, whose data exchange moves it to the radio buttons: 0 is kRealBars, 1
  // is kDrawnTrend.
  m_nRadio = m_pattern.m_nKind == CMatchPattern::kDrawnTrend ? 1 : 0;
  CDialog::OnInitDialog();
  CenterWindow();
  // Both rectangles are in screen coordinates and must be taken after centring, while the window
  // still has its full height; OnAdvanced subtracts their tops.
  GetWindowRect(&m_rcFull);
  if (CWnd* placeholder = GetDlgItem(kPlaceholder)) placeholder->GetWindowRect(&m_rcPlaceholder);
  m_realBars.EnableWindow(!m_pattern.m_arrBars.Bars().empty());
  m_page.AttachToControl(this, kPlaceholder);
  // OnAdvanced toggles, so starting from 1 opens the dialog collapsed.
  m_bAdvanced = 1;
  OnAdvanced();
  m_name.SetWindowText(m_pattern.m_strName);
  m_description.SetWindowText(m_pattern.m_strDescribe);
  RedrawChart();
  m_page.LoadFromPattern(m_pattern);
  return TRUE;
}

void CDlgMatchDesign::OnAdvanced() {
  m_bAdvanced = m_bAdvanced != 0 ? 0 : 1;
  CRect now;
  GetWindowRect(&now);
  // Collapsed, the window ends 10 pixels below the placeholder's top: with tops at 100 and 400 the
  // height is 400 - 100 + 10 = 310.
  const int height = m_bAdvanced != 0 ? m_rcFull.Height() : m_rcPlaceholder.top - m_rcFull.top + 10;
  m_advanced.SetWindowText(m_bAdvanced != 0 ? "高级<<" : "高级>>");
  SetWindowPos(nullptr, 0, 0, now.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_page.ShowWindow(m_bAdvanced != 0 ? SW_SHOW : SW_HIDE);
}

void CDlgMatchDesign::RedrawChart() {
  if (m_chart.GetSafeHwnd() == nullptr) return;
  m_chart.Layout();
  m_chart.SetRange();
  m_chart.Invalidate();
}

void CDlgMatchDesign::OnRealBars() {
  if (m_pattern.m_nKind == CMatchPattern::kRealBars) return;
  m_pattern.m_nKind = CMatchPattern::kRealBars;
  m_page.SetKind(CMatchPattern::kRealBars);
  RedrawChart();
}

void CDlgMatchDesign::OnDrawnTrend() {
  if (m_pattern.m_nKind == CMatchPattern::kDrawnTrend) return;
  m_pattern.m_nKind = CMatchPattern::kDrawnTrend;
  m_page.SetKind(CMatchPattern::kDrawnTrend);
  // A trend that already has points is kept, so switching to real bars and back does not lose it.
  if (m_pattern.m_arrPoints.GetSize() == 0) m_pattern.ResetTrend();
  RedrawChart();
}

void CDlgMatchDesign::OnOK() {
  const std::string name = m_name.GetWindowText();
  if (name.empty()) {
    MessageBox("形态名称不能为空！", "", MB_OK | MB_ICONWARNING);
    m_name.SetFocus();
    return;
  }
  if (MatchPatternList().Get(name, nullptr)) {
    MessageBox(fmt::format("已经有一个名为'{}'的形态存在！", name), "", MB_OK | MB_ICONWARNING);
    m_name.SetFocus();
    return;
  }
  m_pattern.m_strName = name;
  m_pattern.m_strDescribe = m_description.GetWindowText();
  // The page works on its own copy of the method, so cancelling drops its changes; methods saved
  // to the list from the page stay saved.
  m_pattern.m_method = m_page.m_method;
  EndDialog(IDOK);
}

bool RunMatchDesign(CWnd* parent, CMatchPattern& pattern) {
  CDlgMatchDesign dialog(parent);
  dialog.m_pattern = pattern;
  if (dialog.DoModal() != IDOK) return false;
  pattern = dialog.m_pattern;
  return true;
}

/*
 * Shows messages and alarm hits in two lists that share one area, with a tab choosing between
 * them. OnTabChange brings caption and visible list into line with the tab, and code that selects
 * a tab itself must call it afterwards. AddMessage and AddAlarm append rows, and AddAlarm also
 * brings the window up on the alarm page. The alarm rows carry the stock id, which a double click
 * passes to the host.
 */
#include "watch/alarms/dialogs/DlgInfo.h"

#include <QString>

#include <fmt/format.h>

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/ui/SystemMetrics.h"
#include "watch/alarms/AlarmHost.h"
#include "watch/alarms/AlarmStore.h"

namespace {

constexpr DWORD kInfoListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER;
constexpr int kTabHeight = 22;

}  // namespace

CDlgInfo::CDlgInfo(CAlarmStore& store, CWnd* parent) : CDialog(IDD, parent), m_store(store) {
  m_dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  using L = CDialogLayout;
  Layout()
      .Caption("通信状态")
      .Size(180, 110)
      .Control(L::At(0, 0, 180, 110),
               [this](CDialog& d, const CRect& r) { return m_tabs.Create(WS_CHILD | WS_VISIBLE, r, &d, kTabs); })
      .Control(L::At(0, 0, 180, 96),
               [this](CDialog& d, const CRect& r) { return m_messages.Create(kInfoListStyle, r, &d, kMessages); })
      .Control(L::At(0, 0, 180, 96),
               [this](CDialog& d, const CRect& r) { return m_alarms.Create(kInfoListStyle, r, &d, kAlarms); });
}

// An existing window counts as success, so repeated calls create no second one.
BOOL CDlgInfo::CreateHidden() { return GetSafeHwnd() != nullptr || Create(IDD, m_pParentWnd); }

BOOL CDlgInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  CFont* font = GetFont();
  // This is only a starting width, 30 digits or 30 * 7 = 210 without a font; PlaceControls
  // replaces it at once.
  const int column = 30 * (font != nullptr ? font->GetTextWidth(QStringLiteral("8")) : 7);
  for (CListCtrl* list : {static_cast<CListCtrl*>(&m_messages), &m_alarms}) {
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list->InsertColumn(0, "", LVCFMT_LEFT, column);
  }
  m_messages.m_bColorByData = TRUE;
  m_tabs.InsertItem(0, "通讯");
  m_tabs.InsertItem(1, "预警");
  PlaceControls();
  OnTabChange();
  return TRUE;
}

void CDlgInfo::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  PlaceControls();
}

// The tabs along the bottom; each list above them, one pixel inside.
void CDlgInfo::PlaceControls() {
  // A size message can arrive during creation, before the controls exist; OnInitDialog therefore
  // places them again.
  if (m_tabs.GetSafeHwnd() == nullptr || m_messages.GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  m_tabs.MoveWindow(CRect(client.left, client.bottom - kTabHeight, client.right, client.bottom));
  // In a client area 200 high the tabs begin at 178 and the lists end at 174, a gap of 4.
  const CRect list(client.left + 1, client.top + 1, client.right - 1, client.bottom - kTabHeight - 4);
  // Room for a vertical scroll bar is left out so that its appearance does not bring a horizontal
  // one; a very narrow window gives 0, not a negative width.
  const int column = std::max(0, list.Width() - GetSystemMetrics(SM_CXVSCROLL) - 10);
  for (CListCtrl* each : {static_cast<CListCtrl*>(&m_messages), &m_alarms}) {
    each->MoveWindow(list);
    each->SetColumnWidth(0, column);
  }
}

void CDlgInfo::AddMessage(const std::string& text, int level) {
  if (m_messages.GetSafeHwnd() == nullptr) return;
  // Only the low byte counts, read as signed: 255 becomes -1 and gives row data 2, while 1 to 127
  // give 1. The list colours its rows by this data.
  const auto signedLevel = static_cast<signed char>(level);
  const int row = m_messages.InsertItem(LVIF_TEXT | LVIF_PARAM, m_messages.GetItemCount(), text, 0, 0, 0,
                                        signedLevel < 0   ? 2
                                        : signedLevel > 0 ? 1
                                                          : 0);
  m_messages.EnsureVisible(row, FALSE);
  // Each call adds one row and drops at most one, the oldest, which is enough to hold the limit.
  if (m_messages.GetItemCount() > kMaxMessages) m_messages.DeleteItem(0);
}

// With popUp 0 the hit is neither listed nor shown. Otherwise the window comes up even if the
// stock is unknown and no row could be added.
void CDlgInfo::AddAlarm(const CAlarmRecord& record, int popUp) {
  if (popUp == 0 || GetSafeHwnd() == nullptr) return;
  if (m_alarms.GetSafeHwnd() != nullptr) {
    if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(record.id))) {
      // The time is packed as hhmmss: 93005 gives 93005 / 10000 = 9, 930 % 100 = 30 and 93005 %
      // 100 = 5, shown as 09:30:05.
      const std::string line =
          fmt::format("{:02d}:{:02d}:{:02d} {} {} {}", record.time / 10000, record.time / 100 % 100, record.time % 100,
                      record.conditionName, goods->GetName(), goods->GetCodeText());
      const int row = m_alarms.InsertItem(LVIF_TEXT | LVIF_PARAM, m_alarms.GetItemCount(), line, 0, 0, 0, record.id);
      m_alarms.EnsureVisible(row, FALSE);
    }
  }
  m_tabs.SetCurSel(1);
  // SetCurSel sends no TCN_SELCHANGE, so the switch is made by hand, after the insertion so that
  // the caption counts the new row.
  OnTabChange();
  // The null first argument raises the window to the top, while SWP_NOACTIVATE leaves the keyboard
  // focus where the user is working.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

// Empties the messages only; the alarm rows and their count stay.
void CDlgInfo::SafeDeleteAllItems() {
  if (m_messages.GetSafeHwnd() != nullptr) m_messages.DeleteAllItems();
}

void CDlgInfo::ShowList(bool show) {
  if (GetSafeHwnd() != nullptr) ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CDlgInfo::DockToParentCorner() {
  CWnd* parent = m_pParentWnd;
  if (GetSafeHwnd() == nullptr || parent == nullptr || parent->GetSafeHwnd() == nullptr) return;
  CRect outer, own;
  parent->GetWindowRect(&outer);
  GetWindowRect(&own);
  // The window sits 5 pixels inside the parent's lower right corner: a right edge of 1000 and a
  // width of 200 put its left edge at 795.
  SetWindowPos(nullptr, outer.right - 5 - own.Width(), outer.bottom - 5 - own.Height(), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgInfo::OnTabChange() {
  const bool alarms = m_tabs.GetCurSel() == 1;
  // The total comes from the store, the second number from the rows added to this window.
  SetWindowText(alarms ? fmt::format("预警总数:{} 新增:{}", m_store.records.size(), m_alarms.GetItemCount())
                       : "通信状态");
  for (CListCtrl* list : {static_cast<CListCtrl*>(&m_messages), &m_alarms}) {
    const bool shown = (list == &m_alarms) == alarms;
    list->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    // The hidden list is disabled as well, so it cannot take the keyboard focus.
    list->EnableWindow(shown ? TRUE : FALSE);
  }
}

// A visible window is hidden whichever tab is showing; a hidden one comes back on the alarm page.
void CDlgInfo::ToggleAlarmPage() {
  if (GetSafeHwnd() == nullptr) return;
  if (IsWindowVisible()) {
    ShowWindow(SW_HIDE);
    return;
  }
  ShowWindow(SW_RESTORE);
  m_tabs.SetCurSel(1);
  OnTabChange();
}

void CDlgInfo::OnAlarmDblClk() {
  const int row = m_alarms.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || m_pHost == nullptr) return;
  // Here the row data is the plain stock id, without the packed direction used by the alarm
  // dialog's hit list.
  m_pHost->RunShortcut(4, fmt::format("{}", static_cast<long>(m_alarms.GetItemData(row))));
}

BOOL CDlgInfo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    OnTabChange();
    return TRUE;
  }
  if (hdr->idFrom == kAlarms && hdr->code == NM_DBLCLK) {
    OnAlarmDblClk();
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

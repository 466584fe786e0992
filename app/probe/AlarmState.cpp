/*
 * Gathers the alarm scan, its lists, the popup, the status bar clock and the condition editor into
 * one JSON object. AlarmProbeState reads the windows as they stand at the call, with helpers that
 * turn each part into a fragment. Parts whose window does not exist give empty or zero values, or
 * null for the editor, so the keys stay the same. Only the beep count builds up between calls,
 * through the recorder that InstallAlarmProbe sets.
 */
#include "app/probe/AlarmState.h"

#include <fmt/format.h>

#include <atomic>

#include "app/frame/MainFrame.h"
#include "app/probe/ScreenState.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/ui/desktop/Sound.h"
#include "watch/alarms/dialogs/DlgAlarmCond.h"

#include <QApplication>
#include <QWidget>

namespace {

// Atomic, so a beep may be counted on one thread while the state is read on another.
std::atomic<int> g_beeps{0};

std::string Rect(const CWnd& wnd, CRect r) {
  wnd.ClientToScreen(&r);
  return fmt::format("[{},{},{},{}]", r.left, r.top, r.right, r.bottom);
}

// Each row's cells, data and image, with its place on the screen (rows scrolled out of the list
// lie outside it).
std::string Rows(CListCtrl& list) {
  std::string out;
  if (list.GetSafeHwnd() == nullptr) return out;
  CRect area;
  list.GetWindowRect(&area);
  if (CHeaderCtrl* header = list.GetHeaderCtrl();
      header != nullptr && header->GetSafeHwnd() != nullptr && header->IsWindowVisible()) {
    CRect h;
    header->GetWindowRect(&h);
    // Row rectangles are taken as starting below a visible header, so the origin moves down to its
    // bottom edge. With that edge at 120, a row from 40 to 60 is reported from 160 to 180.
    area.top = h.bottom;
  }
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::string cells;
    // A list without columns still gives one cell for each row.
    for (int column = 0; column < std::max(1, list.GetColumnCount()); ++column)
      cells += (column == 0 ? "" : ",") + JsonQuoted(list.GetItemText(row, column));
    CRect r;
    list.GetItemRect(row, &r, LVIR_BOUNDS);
    r.OffsetRect(area.left, area.top);
    out += fmt::format(R"({}{{"cells":[{}],"data":{},"image":{},"rect":[{},{},{},{}]}})", out.empty() ? "" : ",", cells,
                       list.GetItemData(row), list.GetItemImage(row), r.left, r.top, r.right, r.bottom);
  }
  return out;
}

std::string Lines(CListCtrl& list) {
  std::string out;
  // The handle is tested in the loop condition, so a list not yet created gives an empty string.
  for (int row = 0; list.GetSafeHwnd() != nullptr && row < list.GetItemCount(); ++row)
    out += (out.empty() ? "" : ",") + JsonQuoted(list.GetItemText(row, 0));
  return out;
}

// The condition editor on the screen: its stocks with their last prices (thousandths) and the
// parameter box's edits, which are no direct controls of the dialog.
std::string Editor() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // The cast gives null for other windows and for a null pointer, and both are passed over. The
    // first visible editor is the one reported.
    auto* editor = dynamic_cast<CDlgAlarmCond*>(CWnd::FromWidget(top));
    if (editor == nullptr || !top->isVisible()) continue;
    std::string stocks, params;
    for (const AlarmStockEntry& entry : editor->condition.stocks) {
      const CGoods* goods = GoodsFind(static_cast<SecurityId>(entry.id));
      // A stock missing from the goods table is still listed, with a price of 0.
      stocks += fmt::format(R"({}{{"id":{},"last":{}}})", stocks.empty() ? "" : ",", entry.id,
                            goods != nullptr ? goods->last : 0);
    }
    for (const auto& row : editor->m_params.m_box.Rows()) {
      // The box may hold other controls; only edits whose window exists are reported.
      if (row->GetSafeHwnd() == nullptr || dynamic_cast<CEdit*>(row.get()) == nullptr) continue;
      CRect r;
      row->GetWindowRect(&r);
      params += fmt::format(R"({}{{"text":{},"rect":[{},{},{},{}]}})", params.empty() ? "" : ",",
                            JsonQuoted(row->GetWindowText()), r.left, r.top, r.right, r.bottom);
    }
    return fmt::format(R"({{"stocks":[{}],"params":[{}]}})", stocks, params);
  }
  return "null";
}

}  // namespace

void InstallAlarmProbe() {
  SetMessageBeepRecorder([](UINT) { ++g_beeps; });
}

std::string AlarmProbeState(CMainFrame& frame) {
  CDlgAlarm& alarms = frame.Alarms();
  CDlgInfo& info = frame.AlarmInfo();
  CBlockClock& clock = frame.StatusBar().m_clock;
  CRect own;
  // This tells that the popup was created, not that it can be seen. Without it the caption is
  // empty, the tab is -1 and the rectangle is zero.
  const bool popup = info.GetSafeHwnd() != nullptr;
  if (popup) info.GetClientRect(&own);
  CRect clockRect;
  if (clock.GetSafeHwnd() != nullptr) clock.GetClientRect(&clockRect);
  // Doubled braces print as single ones. The arguments must keep the order of the placeholders,
  // because a swap of two strings would still compile.
  return fmt::format(
      R"({{"running":{},"beeps":{},"records":{},"conditions":[{}],"hits":[{}],"popup":{{"visible":{},"caption":{},"tab":{},"alarms":[{}],"messages":[{}],"rect":{}}},"clock":{{"rect":{},"bell":{}}},"passes":{},"editor":{}}})",
      alarms.Store().scanRunning.load() != 0 ? "true" : "false", g_beeps.load(), alarms.Store().records.size(),
      Rows(alarms.m_conditions), Rows(alarms.m_hits), popup && info.IsWindowVisible() ? "true" : "false",
      JsonQuoted(popup ? info.GetWindowText() : ""), popup ? info.m_tabs.GetCurSel() : -1, Lines(info.m_alarms),
      Lines(info.m_messages), popup ? Rect(info, own) : "[0,0,0,0]",
      clock.GetSafeHwnd() != nullptr ? Rect(clock, clockRect) : "[0,0,0,0]", clock.BellShown() ? "true" : "false",
      alarms.Scan().PassCount(), Editor());
}

// The alarm dialog's hit list: its rows with the current price and the gain since the hit, their
// refresh, and the commands of its menu.
#include <fmt/format.h>

#include <cstdlib>

#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/IconList16.h"
#include "net/dialogs/BoardPickers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/desktop/Clipboard.h"
#include "watch/alarms/AlarmHost.h"
#include "watch/alarms/dialogs/DlgAlarm.h"

namespace {

constexpr int kHitPriceField = 4;

// 1 above the hit price, 2 below it, 0 at it; the row's lamp follows.
int Direction(double current, double hit) { return current > hit ? 1 : current < hit ? 2 : 0; }
int LampOf(int direction) { return direction == 1 ? kIconRedLamp : direction == 2 ? kIconGreenLamp : kIconDarkLamp; }

// A hit price of 0 gives a gain of 0 instead of a division by zero. For example, 11 now against 10
// at the hit is 11 * 100 / 10 - 100 = 10, shown as "11.00/10.00%".
std::string PriceAndGain(const CGoods& goods, double current, double hit) {
  const double gain = hit > 0 ? current * 100 / hit - 100 : 0.0;
  return goods.IsThreeDecimalPrice() ? fmt::format("{:.3f}/{:.2f}%", current, gain)
                                     : fmt::format("{:.2f}/{:.2f}%", current, gain);
}

// The text split at the separator: before, a tab, after, a tab; nothing when nothing follows it.
std::string SplitCell(const std::string& text, std::size_t at) {
  if (at == std::string::npos || at + 1 >= text.size()) return {};
  return text.substr(0, at) + "\t" + text.substr(at + 1) + "\t";
}

}  // namespace

// A record whose stock is missing from the goods table gets no row, though it stays in the store.
// Prices here are integers in thousandths, so the direction is compared exactly before they are
// scaled by 0.001.
void CDlgAlarm::AddHitRow(const CAlarmRecord& record) {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(record.id));
  if (goods == nullptr || m_hits.GetSafeHwnd() == nullptr) return;
  const auto current = static_cast<std::uint32_t>(goods->GetFieldValue(kHitPriceField));
  const int direction = current > record.price ? 1 : current < record.price ? 2 : 0;
  // The item data packs stock and direction as id * 10 + direction: stock 1234 above its hit price
  // gives 12341. Readers divide by 10 to get the id back, so both must change together.
  const int row = m_hits.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, m_hits.GetItemCount(),
                                    goods->GetCodeText() + " " + goods->GetName(), 0, 0, LampOf(direction),
                                    static_cast<LPARAM>(record.id) * 10 + direction);
  m_hits.SetItemText(row, 1, record.conditionName);
  m_hits.SetItemText(row, 2, record.line);
  m_hits.SetItemText(row, 3, PriceAndGain(*goods, current * 0.001, record.price * 0.001));
  ShowCount();
}

// A row has no link to its record, so it is found by stock, condition name and line text together.
// Only the first match goes, which keeps the loop clear of shifted indexes.
void CDlgAlarm::DropHitRow(const CAlarmRecord& record) {
  for (int row = 0; row < m_hits.GetItemCount(); ++row) {
    if (static_cast<std::int32_t>(m_hits.GetItemData(row) / 10) != record.id ||
        m_hits.GetItemText(row, 1) != record.conditionName || m_hits.GetItemText(row, 2) != record.line)
      continue;
    m_hits.DeleteItem(row);
    ShowCount();
    return;
  }
}

// The row does not store the hit price as a number; it is read from the last word of the line in
// column 2. A change to that text's ending would stop the refresh for the row.
void CDlgAlarm::RefreshHitPrices() {
  for (int row = 0; row < m_hits.GetItemCount(); ++row) {
    const UINT_PTR data = m_hits.GetItemData(row);
    const auto id = static_cast<SecurityId>(data / 10);
    const CGoods* goods = GoodsFind(id);
    if (goods == nullptr) continue;
    const std::string line = m_hits.GetItemText(row, 2);
    const std::size_t blank = line.rfind(' ');
    if (blank == std::string::npos || blank + 1 >= line.size()) continue;
    const double hit = std::atof(line.c_str() + blank + 1);
    // atof returns 0 for text that is no number, so such rows are left as they are.
    if (!(hit > 0)) continue;
    const auto last = static_cast<std::uint32_t>(goods->GetFieldValue(kHitPriceField));
    // With two-decimal prices the integer division drops the third decimal: 12345 becomes 1234 and
    // then 12.34.
    const double current = goods->IsThreeDecimalPrice() ? last * 0.001 : (last / 10) * 0.01;
    const int direction = Direction(current, hit);
    const UINT_PTR wanted = static_cast<UINT_PTR>(id) * 10 + static_cast<UINT_PTR>(direction);
    // Image, data and text are written only when they differ, so a quiet market causes no needless
    // redrawing at each refresh.
    if (data != wanted) {
      m_hits.SetItemImage(row, LampOf(direction));
      m_hits.SetItemData(row, wanted);
    }
    const std::string cell = PriceAndGain(*goods, current, hit);
    if (m_hits.GetItemText(row, 3) != cell) m_hits.SetItemText(row, 3, cell);
  }
}

void CDlgAlarm::OnHitRClick() {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdShowChart, "查看图形");
  menu.AppendMenu(MF_STRING, kCmdAddToBoard, "加入到板块");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kCmdDeleteRecords, "删除记录");
  menu.AppendMenu(MF_STRING, kCmdClearRecords, "清空记录");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kCmdCopy, "拷贝到剪切板");
  CPoint at;
  GetCursorPos(&at);
  // Without TPM_RETURNCMD the choice arrives as a command sent to this dialog, not as a return
  // value.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
  menu.DestroyMenu();
}

// Serves the commands for hits and for conditions. Those that switch conditions are refused during
// a scan, because the scan uses the same store.
void CDlgAlarm::OnHitCommand(UINT id) {
  switch (id) {
    case kCmdShowChart: {
      const int row = m_hits.GetNextItem(-1, LVNI_SELECTED);
      if (row >= 0 && m_pHost != nullptr)
        m_pHost->RunShortcut(4, fmt::format("{}", static_cast<long>(m_hits.GetItemData(row) / 10)));
      return;
    }
    case kCmdAddToBoard: AddSelectedToBoard(); return;
    case kCmdDeleteRecords: DeleteSelectedRecords(); return;
    case kCmdClearRecords: ClearRecords(); return;
    case kCmdCopy: CopySelected(); return;
    case kCmdToggle:
    case kCmdEnableAll:
    case kCmdDisableAll:
      if (RefuseWhileScanning()) return;
      // Row numbers of the condition list serve as indexes into the store's conditions, so both
      // must keep the same order. Toggling flips selected rows only; the other two commands set
      // every row.
      for (int row = 0; row < static_cast<int>(m_store.conditions.size()); ++row) {
        const std::uint8_t on = m_store.conditions[static_cast<std::size_t>(row)].enabled;
        if (id == kCmdToggle) {
          if ((m_conditions.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0) SetEnabled(row, on != 0 ? 0 : 1);
        } else {
          SetEnabled(row, id == kCmdEnableAll ? 1 : 0);
        }
      }
      return;
    default: return;
  }
}

void CDlgAlarm::AddSelectedToBoard() {
  // Checked first so that the picker does not open for nothing.
  if (m_hits.GetNextItem(-1, LVNI_SELECTED) < 0) return;
  CBoard board;
  if (!PickOneBoard(this, board.className, board.boardName)) return;
  // The existing members are loaded before the new ones go in, so that Save writes both.
  board.Load();
  for (int row = m_hits.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_hits.GetNextItem(row, LVNI_SELECTED)) {
    const auto id = static_cast<std::uint32_t>(m_hits.GetItemData(row) / 10);
    if (BoardContains(board.className, board.boardName, id) != 0) continue;
    if (CGoods* goods = GoodsFind(id)) board.InsertGoods(goods);
  }
  board.Save();
}

void CDlgAlarm::DeleteSelectedRecords() {
  bool removed = false;
  for (int row = m_hits.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_hits.GetNextItem(-1, LVNI_SELECTED)) {
    // The row's texts and data are the key of the stored record, so the record is removed before
    // the row that holds them. The search then restarts at -1, as deletion shifts the rows.
    m_store.RemoveRecord(m_hits.GetItemText(row, 1), static_cast<std::int32_t>(m_hits.GetItemData(row) / 10),
                         m_hits.GetItemText(row, 2));
    m_hits.DeleteItem(row);
    removed = true;
  }
  if (!removed) return;
  FillConditionList();
  ShowCount();
  m_bRecordsChanged = 1;
}

// Clearing the store directly also removes records that never got a row because their stock was
// unknown.
void CDlgAlarm::ClearRecords() {
  if (MessageBox("是否真的清除全部预警记录？", "", MB_YESNO | MB_ICONWARNING) != IDYES) return;
  m_hits.DeleteAllItems();
  m_store.records.clear();
  FillConditionList();
  ShowCount();
  m_bRecordsChanged = 1;
}

void CDlgAlarm::CopySelected() {
  std::string text = "预警记录\r\n股票代码\t预警条件\t预警时间\t预警价格\t现价\t盈亏\r\n";
  for (int row = m_hits.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_hits.GetNextItem(row, LVNI_SELECTED)) {
    // Two columns are split to fill the six headings: the line at its last blank, since the part
    // before the price may contain blanks itself, and "11.00/10.00%" at the slash into price and
    // gain.
    const std::string when = m_hits.GetItemText(row, 2), now = m_hits.GetItemText(row, 3);
    text += m_hits.GetItemText(row, 0) + "\t" + m_hits.GetItemText(row, 1) + "\t" + SplitCell(when, when.rfind(' ')) +
            SplitCell(now, now.find('/')) + "\r\n";
  }
  if (SetClipboardText(text)) MessageBox("预警数据已拷贝到剪切板！", "", MB_OK | MB_ICONWARNING);
}

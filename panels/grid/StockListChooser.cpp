// The quote grid's column chooser: the header's context menu with its field groups, the column
// commands and their checks.
#include <algorithm>
#include <array>

#include "core/goods/Fundamentals.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsFields.h"
#include "panels/frame/StockPanelShell.h"
#include "panels/grid/BlockStockList.h"
#include "panels/interval/DlgStageSort.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/dialogs/DlgEditLine.h"

namespace {

// Takes up a position in a field list like a real field, so the entries after it keep counting: in
// the group based at 45200, -146 stands at index 2 and has command 45202.
constexpr std::int16_t kSeparator = -9999;

// A field's command is base plus its index. Inserting or reordering entries therefore changes the
// commands of the ones behind them, and a list must not grow into the next base.
struct FieldGroup {
  const char* name;
  UINT base;
  std::vector<std::int16_t> fields;
  bool columns;  // a new menu column at entries 10, 20 and 30
};

// BuildColumnMenu picks these groups by index, the first three in a loop and the fourth further
// down, so their order is part of the menu's layout.
const std::array<FieldGroup, 4>& TableGroups() {
  static const std::array<FieldGroup, 4> groups = {{
      {"基本行情",
       45000,
       {0,    1,   2,    3,    4,    500,  507,  501,  -101, -120, -140, -145, -180, -502, -160, 6,   7,   502,  503, 5,
        -501, 506, -500, -141, -161, -164, -162, -163, -142, -144, -143, 13,   16,   17,   511,  512, 513, -122, -151},
       true},
      {"扩展行情",
       45100,
       {111, 611, 110, 610, 112, 612, 109, 609, 113, 613, 108, 608, 114, 614, 107, 607, 115, 615, 106, 606,
        116, 616, 105, 605, 117, 617, 104, 604, 118, 618, 103, 603, 119, 619, 102, 602, 120, 620, 101, 601},
       true},
      {"特色数据",
       45200,
       {-704, kSeparator, -146, -147, kSeparator, -165, -166, kSeparator, -148, -149, -150, -152, -167, -153},
       false},
      {"重点指数", 45500, {520, 521, 522, 523, 524, 525}, false},
  }};
  return groups;
}

const FieldGroup& DoctorGroup() {
  static const FieldGroup group{
      "股票医生", 45600, {-8000, -8001, -8002, -8003, -8004, -8005, -8006, -8007, -8008}, false};
  return group;
}

// Fields from kFieldFundamentals upwards have their own name table, indexed from zero; the rest
// are named by the general field table.
std::string MenuText(int field) {
  if (field >= kFieldFundamentals) return GetJbmFieldName(field - kFieldFundamentals);
  return GetFieldName(field);
}

// The returned handle is detached from the local CMenu, which would otherwise destroy the menu on
// leaving the function. The caller owns it until it is attached to a parent menu.
HMENU BuildGroupMenu(const FieldGroup& group) {
  CMenu popup;
  popup.CreatePopupMenu();
  for (std::size_t i = 0; i < group.fields.size(); ++i) {
    const std::int16_t field = group.fields[i];
    if (field == kSeparator) {
      popup.AppendMenu(MF_SEPARATOR);
      continue;
    }
    // A break before entries 10, 20 and 30 keeps each menu column at ten lines; the first group's
    // 39 fields give columns of 10, 10, 10 and 9.
    const UINT breakFlag = group.columns && i > 0 && i % 10 == 0 ? MF_MENUBARBREAK : 0;
    popup.AppendMenu(MF_STRING | breakFlag, group.base + static_cast<UINT>(i), MenuText(field));
  }
  return popup.Detach();
}

// Like BuildGroupMenu, but for fields and commands that both run on without gaps. The caller
// receives the detached handle.
HMENU BuildRangeMenu(UINT firstCommand, int firstField, int count) {
  CMenu popup;
  popup.CreatePopupMenu();
  for (int i = 0; i < count; ++i)
    popup.AppendMenu(MF_STRING, firstCommand + static_cast<UINT>(i), MenuText(firstField + i));
  return popup.Detach();
}

}  // namespace

// The inverse of the menu builders: it finds the field behind a command. Callers may use field
// only when the result is true, because a separator's position writes the marker into it and still
// returns false, while an unknown id leaves it untouched.
bool GridCommandField(UINT id, std::int16_t& field) {
  for (const FieldGroup* group :
       {&TableGroups()[0], &TableGroups()[1], &TableGroups()[2], &TableGroups()[3], &DoctorGroup()}) {
    // For 45202 the base 45200 matches and index 2 yields -146; 45201 falls on a separator and is
    // refused.
    if (id >= group->base && id < group->base + group->fields.size()) {
      field = group->fields[id - group->base];
      return field != kSeparator;
    }
  }
  // Covers both fundamentals submenus: 7 entries from 45300 and 31 from 45307 end at 45337. A
  // change to either count in BuildColumnMenu has to be matched here.
  if (id >= 45300 && id <= 45337) {
    field = static_cast<std::int16_t>(kFieldFundamentals + static_cast<int>(id - 45300));
    return true;
  }
  switch (id) {
    case 45400: field = -601; return true;
    case 45401: field = -602; return true;
    case ID_GRID_PREFIX_COLUMN: field = -702; return true;
    case ID_GRID_CODE_COLUMN: field = -2; return true;
    case ID_GRID_NAME_COLUMN: field = kGridNameField; return true;
    case ID_GRID_ALARM_COLUMN: field = kFieldAlarmIcon; return true;
    case ID_GRID_NOTE_COLUMN: field = kFieldNoteIcon; return true;
    case ID_GRID_DELETE_COLUMN: field = kFieldDeleteIcon; return true;
    case ID_GRID_ADD_COLUMN: field = kFieldAddIcon; return true;
    default: return false;
  }
}

// Gives the column whose header is hit, the column count for a point right of the last visible
// column, or -1. The count means "append here" to PlaceColumn and makes the menu offer only
// clearing.
int CBlockStockList::ContextColumnAt(int x, int y) const {
  const int c = HitTestHeader(x, y);
  if (c >= 0) return c;
  int right = 0;
  for (const auto& column : m_columns)
    if (column->m_bVisible) right = std::max<int>(right, column->m_nRight);
  return x >= ListArea().left + right ? static_cast<int>(m_columns.size()) : -1;
}

// Besides filling the menu it records the context column, which the later command and its check
// mark rely on. It therefore has to run before ChangeColumns handles a choice from this menu.
void CBlockStockList::BuildColumnMenu(CMenu* menu, int x, int y) {
  m_nContextColumn = static_cast<std::int16_t>(ContextColumnAt(x, y));
  menu->AppendMenu(MF_STRING, ID_GRID_NAME_COLUMN, "股票名称");
  menu->AppendMenu(MF_STRING, ID_GRID_CODE_COLUMN, "股票代码");
  menu->AppendMenu(MF_STRING, ID_GRID_PREFIX_COLUMN, "简称前缀");
  const auto& groups = TableGroups();
  for (int g = 0; g < 3; ++g)
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(BuildGroupMenu(groups[static_cast<std::size_t>(g)])),
                     groups[static_cast<std::size_t>(g)].name);
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(BuildRangeMenu(45300, kFieldFundamentals, 7)), "股本数据");
  {
    // The range menu is attached to a CMenu again so that two commands from outside the range can
    // follow it; Detach then gives the finished popup to the parent menu.
    CMenu finance;
    finance.Attach(BuildRangeMenu(45307, kFieldFundamentals + 7, 31));
    finance.AppendMenu(MF_SEPARATOR);
    finance.AppendMenu(MF_STRING, 45400, MenuText(-601));
    finance.AppendMenu(MF_STRING, 45401, MenuText(-602));
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(finance.Detach()), "财务数据");
  }
  menu->AppendMenu(MF_STRING, ID_GRID_INDICATOR_COLUMN, "技术指标");
  menu->AppendMenu(MF_STRING, ID_GRID_INTERVAL_COLUMN, "阶段统计");
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(BuildGroupMenu(groups[3])), groups[3].name);
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(BuildGroupMenu(DoctorGroup())), DoctorGroup().name);
  const int count = static_cast<int>(m_columns.size());
  if (m_nContextColumn >= 0 && m_nContextColumn < count) {
    const CGridEntry& context = *m_columns[static_cast<std::size_t>(m_nContextColumn)];
    // One computed column anywhere is enough for these two entries. Refreshing concerns all
    // computed columns, while naming does nothing if the context column itself is a plain field.
    if (std::any_of(m_columns.begin(), m_columns.end(), [](const auto& c) { return c->IsComputed(); })) {
      menu->AppendMenu(MF_SEPARATOR);
      menu->AppendMenu(MF_STRING, ID_GRID_REFRESH_INDICATORS, "刷新指标显示");
      menu->AppendMenu(MF_STRING, ID_GRID_DISPLAY_NAME, "设置显示名称");
    }
    menu->AppendMenu(MF_SEPARATOR);
    // One command serves both ways: EditGroupTitle looks at the same title to decide between
    // setting and cancelling.
    menu->AppendMenu(
        MF_STRING, ID_GRID_GROUP_TITLE,
        context.m_strGroupTitle.empty() ? std::string("设置标题分组") : "取消\"" + context.m_strGroupTitle + "\"分组");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, ID_GRID_INSERT_COLUMN, "插入栏目");
    menu->AppendMenu(MF_STRING, ID_GRID_DELETE_COLUMN_CMD, "删除栏目");
    menu->AppendMenu(MF_STRING, ID_GRID_CLEAR_COLUMNS, "清除全部栏目");
  } else if (m_nContextColumn == count && count > 0) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, ID_GRID_CLEAR_COLUMNS, "清除全部栏目");
  }
  menu->AppendMenu(MF_STRING, ID_GRID_ALARM_COLUMN, "预警");
  menu->AppendMenu(MF_STRING, ID_GRID_NOTE_COLUMN, "备注");
  menu->AppendMenu(MF_STRING, ID_GRID_ADD_COLUMN, "添加自选股");
  menu->AppendMenu(MF_STRING, ID_GRID_DELETE_COLUMN, "删除自选股");
}

// Replaces the context column when there is one and appends otherwise: with five columns, context
// 2 reuses slot 2, while 5 or -1 adds a sixth. The result is null when the grid is full. The
// worker must be stopped, since its jobs hold pointers to the columns.
CGridEntry* CBlockStockList::PlaceColumn(bool& appended) {
  const int count = static_cast<int>(m_columns.size());
  appended = false;
  if (m_nContextColumn >= 0 && m_nContextColumn < count) {
    const auto c = static_cast<std::size_t>(m_nContextColumn);
    // The copy is made before the assignment destroys the old entry. Pointers and references to
    // the old entry are invalid from here on, so callers keep copies of what they need from it.
    m_columns[c] = std::make_unique<CGridEntry>(*m_columns[c]);
    // Rows store computed values by column position. Clearing the number and the two low flag bits
    // keeps the former column's result from showing in the new one.
    for (int k = 0; k < m_nRowsInUse; ++k) {
      CGridRow& row = m_rows[static_cast<std::size_t>(k)];
      row.values[c] = 0;
      row.flags[c] &= static_cast<std::uint8_t>(~3);
    }
    return m_columns[c].get();
  }
  if (count >= kMaxGridColumns) return nullptr;
  appended = true;
  m_columns.push_back(std::make_unique<CGridEntry>());
  return m_columns.back().get();
}

// Asks for data after the layout because the board may not hold the new field yet. On a full grid
// nothing changes.
void CBlockStockList::PlaceFieldColumn(std::int16_t field) {
  bool appended = false;
  CGridEntry* column = PlaceColumn(appended);
  if (column == nullptr) return;
  column->m_nKind = kColumnField;
  column->m_nFieldId = field;
  column->m_nWidth = static_cast<std::uint16_t>(GetFieldWidth(field));
  AfterColumnsChanged(true);
}

// Only the setting that belongs to kind is stored; callers pass an empty object for the other. No
// data is requested here: the values come from the worker, which OnColumnCommand starts again
// after this returns.
void CBlockStockList::PlaceComputedColumn(std::uint16_t kind, const CIndLineDesc& line,
                                          const CIntervalStat& interval) {
  bool appended = false;
  CGridEntry* column = PlaceColumn(appended);
  if (column == nullptr) return;
  column->m_nKind = kind;
  column->m_nFieldId = kFieldComputed;
  if (kind == kColumnIndicator)
    column->m_indLine = line;
  else
    column->m_interval = interval;
  {
    // The worker and the sorting code reach the value list through this same lock. It is released
    // before layout and repaint.
    const std::lock_guard lock(column->m_valueLock);
    column->m_values.clear();
  }
  if (m_bHidden) return;
  // No width is set here, so only an added column calls for a new layout.
  if (appended) RecalcLayout();
  if (GetSafeHwnd() != nullptr) Invalidate();
}

// The indicator dialog on the context column's line (a new column starts at the first line over
// day bars); the chosen line takes the column's place.
void CBlockStockList::ChooseIndicatorColumn() {
  const int count = static_cast<int>(m_columns.size());
  CIndLineDesc line;
  if (m_nContextColumn >= 0 && m_nContextColumn < count) {
    const CGridEntry& context = *m_columns[static_cast<std::size_t>(m_nContextColumn)];
    // The dialog edits this copy, so cancelling leaves the column as it was, and the line outlives
    // the entry that PlaceColumn replaces.
    if (context.m_nKind == kColumnIndicator) line = context.m_indLine;
  }
  // A line without an indicator name counts as no choice, just like a cancelled dialog.
  if (!StockPanelShell().ChooseIndicatorLine(this, line) || line.m_ind.m_strName.empty()) return;
  PlaceComputedColumn(kColumnIndicator, line, {});
}

// Starts the dialog from the context column's own range and kind if it is an interval column,
// otherwise from 20000101 up to the clock's current date with kind 0.
void CBlockStockList::ChooseIntervalColumn() {
  const int count = static_cast<int>(m_columns.size());
  CDlgStageSort dialog(this);
  dialog.m_nFromDate = 20000101;
  dialog.m_nToDate = static_cast<std::int32_t>(GlobalClock().date.load());
  dialog.m_nKind = 0;
  if (m_nContextColumn >= 0 && m_nContextColumn < count) {
    const CGridEntry& c = *m_columns[static_cast<std::size_t>(m_nContextColumn)];
    if (c.m_nKind == kColumnInterval) {
      dialog.m_nFromDate = static_cast<std::int32_t>(c.m_interval.m_nFromDate);
      dialog.m_nToDate = static_cast<std::int32_t>(c.m_interval.m_nToDate);
      dialog.m_nKind = c.m_interval.m_nKind;
    }
  }
  // A negative kind means that nothing was chosen, even when the dialog was confirmed.
  if (dialog.DoModal() != IDOK || dialog.m_nKind < 0) return;
  CIntervalStat interval;
  interval.m_nFromDate = static_cast<std::uint32_t>(dialog.m_nFromDate);
  interval.m_nToDate = static_cast<std::uint32_t>(dialog.m_nToDate);
  interval.m_nKind = dialog.m_nKind;
  PlaceComputedColumn(kColumnInterval, {}, interval);
}

// The worker has to stand still before the lists are emptied, or a running pass could refill them
// with old results. Rows are then refreshed from the empty lists, so old numbers vanish at once,
// and the new run starts last.
void CBlockStockList::RestartComputedColumns() {
  StopIndicatorThread();
  for (const auto& c : m_columns) {
    if (!c->IsComputed()) continue;
    const std::lock_guard lock(c->m_valueLock);
    c->m_values.clear();
  }
  for (int k = 0; k < m_nRowsInUse; ++k) RefreshRowValues(m_rows[static_cast<std::size_t>(k)]);
  if (!m_bHidden && GetSafeHwnd() != nullptr) Invalidate();
  StartIndicatorThread();
}

// Lays out before invalidating so that the next paint finds valid column positions. While the grid
// is hidden it does nothing, not even the data request.
void CBlockStockList::AfterColumnsChanged(bool request) {
  if (m_bHidden) return;
  RecalcLayout();
  if (request) RequestData();
  if (GetSafeHwnd() != nullptr) Invalidate();
}

// Sets a title when the context column has none, otherwise offers to cancel it.
void CBlockStockList::EditGroupTitle() {
  const int count = static_cast<int>(m_columns.size());
  if (m_nContextColumn < 0 || m_nContextColumn >= count) return;
  const int c = m_nContextColumn;
  CGridEntry& context = *m_columns[static_cast<std::size_t>(c)];
  if (context.m_strGroupTitle.empty()) {
    CDlgEditLine dialog(AfxGetMainWnd());
    dialog.m_caption = "将选中列到本列设置为分组";
    dialog.m_prompt = "请输入分组名称";
    if (dialog.DoModal() != IDOK) return;
    if (dialog.m_input.empty()) {
      AfxMessageBox("分组名称不能为空, 操作取消!", MB_ICONERROR);
      return;
    }
    // The sort column marks the other end of the group, on either side: sort column 2 and context
    // column 5 title columns 2 to 5. Without a sort column only the context column gets the title.
    const int from = m_nSortColumn >= 0 && m_nSortColumn < count ? m_nSortColumn : c;
    for (int i = std::min(from, c); i <= std::max(from, c); ++i)
      m_columns[static_cast<std::size_t>(i)]->m_strGroupTitle = dialog.m_input;
    const bool had = m_bGroupTitles != 0;
    m_bGroupTitles = 1;
    // The first title adds a second row to the header, so the layout must follow; further titles
    // fit into the existing row.
    if (!had && !m_bHidden) RecalcLayout();
  } else {
    // Has to be a copy: the first loop clears the context column's own title, and the second still
    // compares against it.
    const std::string title = context.m_strGroupTitle;
    if (AfxMessageBox("取消\"" + title + "\"分组?", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
    // Clearing spreads from the context column to both sides and stops at the first different
    // title, so a separate group with the same name keeps its title.
    for (int i = c; i < count && m_columns[static_cast<std::size_t>(i)]->m_strGroupTitle == title; ++i)
      m_columns[static_cast<std::size_t>(i)]->m_strGroupTitle.clear();
    for (int i = c - 1; i >= 0 && m_columns[static_cast<std::size_t>(i)]->m_strGroupTitle == title; --i)
      m_columns[static_cast<std::size_t>(i)]->m_strGroupTitle.clear();
    m_bGroupTitles =
        std::any_of(m_columns.begin(), m_columns.end(), [](const auto& e) { return !e->m_strGroupTitle.empty(); });
    if (!m_bGroupTitles && !m_bHidden) RecalcLayout();
  }
  if (!m_bHidden && GetSafeHwnd() != nullptr) Invalidate();
}

// Every command that may change the columns stops the worker first and, but for clearing them,
// starts it again afterwards.
bool CBlockStockList::OnColumnCommand(UINT id) {
  // These two skip the stop and restart here: refreshing does both itself in the right order, and
  // a display name changes nothing that the worker computes.
  if (id == ID_GRID_DISPLAY_NAME || id == ID_GRID_REFRESH_INDICATORS) return ChangeColumns(id);
  // The worker stays stopped while a modal dialog inside ChangeColumns is open, so the columns
  // cannot be written to during the choice.
  StopIndicatorThread();
  const bool handled = ChangeColumns(id);
  if (id != ID_GRID_CLEAR_COLUMNS) StartIndicatorThread();
  return handled;
}

// True means that the command belongs here, even if the user cancelled or there was nothing to
// change; only an unknown id gives false. Field commands are tried first, which leaves the switch
// with the remaining ones.
bool CBlockStockList::ChangeColumns(UINT id) {
  std::int16_t field = 0;
  if (GridCommandField(id, field)) {
    PlaceFieldColumn(field);
    return true;
  }
  const int count = static_cast<int>(m_columns.size());
  const bool onColumn = m_nContextColumn >= 0 && m_nContextColumn < count;
  switch (id) {
    case ID_GRID_INDICATOR_COLUMN: ChooseIndicatorColumn(); return true;
    case ID_GRID_INTERVAL_COLUMN: ChooseIntervalColumn(); return true;
    case ID_GRID_REFRESH_INDICATORS: RestartComputedColumns(); return true;
    case ID_GRID_DISPLAY_NAME: {
      if (!onColumn) return true;
      CGridEntry& c = *m_columns[static_cast<std::size_t>(m_nContextColumn)];
      if (!c.IsComputed()) return true;
      CDlgEditLine dialog(this);
      dialog.m_caption = "设置栏目名称";
      dialog.m_prompt = "请输入名称";
      // Confirming an empty text stores it, and the next prompt then starts from the indicator's
      // name again.
      dialog.m_input = c.m_strDisplayName.empty() ? c.IndicatorName() : c.m_strDisplayName;
      if (dialog.DoModal() != IDOK) return true;
      c.m_strDisplayName = dialog.m_input;
      if (!m_bHidden && GetSafeHwnd() != nullptr) Invalidate();
      return true;
    }
    case ID_GRID_GROUP_TITLE: EditGroupTitle(); return true;
    case ID_GRID_INSERT_COLUMN: {
      if (!onColumn || count >= kMaxGridColumns) return true;
      auto column = std::make_unique<CGridEntry>();
      column->m_nFieldId = 0;
      m_columns.insert(m_columns.begin() + m_nContextColumn, std::move(column));
      AfterColumnsChanged(false);
      return true;
    }
    case ID_GRID_DELETE_COLUMN_CMD:
      if (!onColumn) return true;
      m_columns.erase(m_columns.begin() + m_nContextColumn);
      if (m_nSortColumn >= static_cast<int>(m_columns.size())) m_nSortColumn = -1;
      AfterColumnsChanged(false);
      return true;
    case ID_GRID_CLEAR_COLUMNS: {
      // The grid is not left without columns: one new entry as wide as a name column remains, and
      // the sort index is dropped because the column it named is gone.
      m_columns.clear();
      auto name = std::make_unique<CGridEntry>();
      name->m_nWidth = static_cast<std::uint16_t>(GetFieldWidth(kGridNameField));
      m_columns.push_back(std::move(name));
      m_nSortColumn = -1;
      AfterColumnsChanged(false);
      return true;
    }
    default: return false;
  }
}

// False leaves the command to other handlers. Column commands are always enabled; a check mark
// appears when the context column already shows the command's field, and without a context column
// the check is cleared.
bool CBlockStockList::UpdateColumnCommand(CCmdUI* cmdUI) const {
  const UINT id = cmdUI->m_nID;
  const bool column = (id >= 45000 && id <= 45999) || (id >= ID_GRID_ALARM_COLUMN && id <= ID_GRID_ADD_COLUMN);
  if (!column) return false;
  cmdUI->Enable(TRUE);
  std::int16_t field = 0;
  if (id <= ID_GRID_NAME_COLUMN && GridCommandField(id, field)) {
    const bool onColumn = m_nContextColumn >= 0 && m_nContextColumn < static_cast<int>(m_columns.size());
    cmdUI->SetCheck(onColumn && m_columns[static_cast<std::size_t>(m_nContextColumn)]->m_nFieldId == field);
  }
  return true;
}

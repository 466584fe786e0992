/*
 * Edits one alarm condition on the dialog's own copy, so a caller that sees no OK can drop it.
 * OnInitDialog spreads the copy over the controls. After that, tree selections, parameter edits
 * and stock or board picks write straight into the copy, while the name and the option boxes are
 * read in OnOK once its checks pass. Tree selections run through OnNotify to OnFormulaSelChanged,
 * which behaves differently until m_bInitialised is set at the end of OnInitDialog. The stock rows
 * and the stocks of the condition are kept in step by hand, so a change to one needs the other and
 * a new caption.
 */
#include "watch/alarms/dialogs/DlgAlarmCond.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/IconList16.h"
#include "core/paint/PeriodCombo.h"
#include "formula/IndLibrary.h"
#include "net/dialogs/BoardPickers.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/MessageBox.h"
#include "watch/alarms/AlarmStore.h"

namespace {

constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                             TVS_LINESATROOT | TVS_SHOWSELALWAYS;
// The tree's class nodes: screening formulas (1), trading systems (2), combined conditions (4).
constexpr std::uint8_t kClassMask = 22;
constexpr int kBellImage = 12;
constexpr std::int16_t kSystemClass = 2;
constexpr const char* kStockCaption = "监控股票";

struct BuiltInAlarm {
  UINT_PTR item;
  std::int16_t cls;
  const char* name;
  const char* exp;
  const char* params;
  const char* description;
  const char* autoName;
};
// Each row ties a tree item to the class, formula and texts of one built-in alarm. A limit of 0
// makes its IF yield 0, so that half never fires: with N1 = 10 and N2 = 0 only a value of 10 or
// more raises the first alarm. The autoName is what OnFormulaSelChanged puts into the name box
// while automatic naming is on.
constexpr BuiltInAlarm kBuiltIns[] = {
    {CDlgAlarmCond::kPriceAlarmItem, CAlarmCondition::kPriceAlarmClass, "__价格预警__",
     "AAA=DYNAINFO(2);IF(N1,AAA>=N1,0) || IF(N2,AAA<=N2,0)", "N1(0, 1000, 0);\r\nN2(0, 1000, 0);",
     "股票价格涨到Param#1以上或者\r\n股票价格跌至Param#2以下\r\n(填0表示不选择)", "价格"},
    {CDlgAlarmCond::kChangeAlarmItem, CAlarmCondition::kChangeAlarmClass, "__涨跌幅预警__",
     "AAA=DYNAINFO(42);IF(N1,AAA>=N1,0) || IF(N2,AAA<=N2,0)", "N1(-100, 100, 0);\r\nN2(-100, 100, 0);",
     "股价涨幅超过Param#1% 或者\r\n股价跌幅超过Param#2% \r\n(填0表示不选择)", "涨跌幅"},
};

const BuiltInAlarm* FindBuiltIn(UINT_PTR item) {
  for (const BuiltInAlarm& b : kBuiltIns)
    if (b.item == item) return &b;
  return nullptr;
}

void WarnEditor(CWnd* owner, const std::string& text) { MessageBox(owner, text, "", MB_OK | MB_ICONWARNING); }

void Check(CButton& box, bool on) { box.SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

}  // namespace

// An unknown item leaves the indicator untouched. Only the fields below are written, so a caller
// that replaces another formula resets the indicator first, as OnFormulaSelChanged does after
// initialisation. SetIndName comes last, when name, expression and parameters are in place.
void SetBuiltInAlarm(CStockInd& indicator, UINT_PTR item) {
  const BuiltInAlarm* b = FindBuiltIn(item);
  if (b == nullptr) return;
  indicator.m_group.m_nClass = b->cls;
  indicator.m_strName = b->name;
  indicator.m_strExp = b->exp;
  indicator.m_strParam = b->params;
  indicator.m_strParamHelp = b->description;
  indicator.SetIndName();
}

CDlgAlarmCond::CDlgAlarmCond(CAlarmStore& store, CWnd* parent) : CDialog(IDD, parent), m_store(store) {
  using L = CDialogLayout;
  Layout()
      .Caption("预警条件设定")
      .Size(400, 250)
      .Static(65535, "预警名称", L::At(7, 9, 34, 10))
      .Edit(kName, L::At(44, 7, 96, 12), ES_AUTOHSCROLL, &m_name)
      .Control(L::At(7, 24, 133, 219),
               [this](CDialog& d, const CRect& r) { return m_tree.Create(kTreeStyle, r, &d, kTree); })
      .Static(kPeriodLabel, "分析周期", L::At(150, 9, 34, 10), 0, &m_periodLabel)
      .Combo(kPeriod, L::At(186, 7, 70, 160), CBS_DROPDOWNLIST | WS_VSCROLL, &m_period);
  // The parameter box adds its own controls here, between the period combo and the stock group,
  // which is why the layout chain is interrupted.
  m_params.AddToLayout(Layout(), L::At(150, 26, 242, 58));
  Layout()
      .Button(kStockGroup, kStockCaption, L::At(146, 90, 248, 102), BS_GROUPBOX, &m_stockGroup)
      .Control(L::At(152, 102, 180, 84),
               [this](CDialog& d, const CRect& r) {
                 // LVS_SHOWSELALWAYS keeps the selected rows visible when the focus moves to the
                 // button that drops them.
                 return m_stocks.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                                            LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                                        r, &d, kStocks);
               })
      .Button(kAdd, "加入", L::At(338, 102, 50, 14), 0, &m_add)
      .Button(kDrop, "删除", L::At(338, 120, 50, 14), 0, &m_drop)
      .Button(kClear, "清除", L::At(338, 138, 50, 14), 0, &m_clear)
      .Button(kMonitorBoard, "监控板块", L::At(338, 158, 52, 10), BS_AUTOCHECKBOX, &m_monitorBoard)
      .Button(kBoardButton, "全部股票", L::At(338, 172, 50, 14), 0, &m_boardButton)
      .Button(kBeep, "发出声音", L::At(150, 198, 60, 10), BS_AUTOCHECKBOX, &m_beep)
      .Button(kPopUp, "弹出预警框", L::At(214, 198, 64, 10), BS_AUTOCHECKBOX, &m_popUp)
      .Button(kKeepMonitoring, "预警后保持监控", L::At(282, 198, 80, 10), BS_AUTOCHECKBOX, &m_keepMonitoring)
      .Button(kSellSameDay, "卖出预警T+0", L::At(150, 212, 60, 10), BS_AUTOCHECKBOX, &m_sellSameDay)
      .Button(kDisabled, "不启用该预警", L::At(214, 212, 64, 10), BS_AUTOCHECKBOX, &m_disabled)
      .Button(IDOK, "确认", L::At(288, 229, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(342, 229, 50, 14));
  OnCommandId(kAdd, [this] { OnAddStocks(); });
  OnCommandId(kDrop, [this] { OnDropStocks(); });
  OnCommandId(kClear, [this] { OnClearStocks(); });
  OnCommandId(kMonitorBoard, [this] { OnMonitorBoard(); });
  OnCommandId(kBoardButton, [this] { OnPickBoardAgain(); });
  // EN_CHANGE comes for the user's typing and for SetWindowText alike; OnNameEdited tells the two
  // apart by m_bProgrammaticEdit.
  OnControlNotify(EN_CHANGE, kName, [this] { OnNameEdited(); });
  OnMessage(UM_PARAMBOX_CHANGED, [this](WPARAM w, LPARAM) -> LRESULT {
    OnParamChanged(static_cast<int>(w));
    return 0;
  });
}

// The order matters: the period combo is filled before the tree, the tree before the name, and
// m_bInitialised is set last. A selection made while the tree is being set up then keeps the
// parameter overrides of the loaded condition.
BOOL CDlgAlarmCond::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // Remembered so that OnOK accepts the condition's own unchanged name; it is empty for a new
  // condition.
  m_strOpenedName = condition.name;
  // This must precede the tree selection: selecting a formula reads the combo back into the
  // condition, and an unfilled combo would replace the stored period.
  FillPeriodCombo(m_period, condition.formula.m_nPeriod, condition.formula.m_nMultiplier);
  m_params.Create(*this);

  m_tree.m_pOwner = this;
  // The mask has one bit for each class number: 1, 2 and 4 give 2 + 4 + 16 = 22. Mask, owner and
  // current choice are set before Fill.
  m_tree.m_nClassMask = kClassMask;
  m_tree.m_indCurrent = condition.formula.m_ind;
  m_tree.m_strCombinedToSelect = condition.groupName;
  m_tree.Fill(0);
  const std::int16_t cls = condition.formula.m_ind.m_group.m_nClass;
  const bool builtIn = condition.groupName.empty() &&
                       (cls == CAlarmCondition::kPriceAlarmClass || cls == CAlarmCondition::kChangeAlarmClass);
  // The built-in alarms are appended at root level after what Fill inserted. Selecting the one
  // whose class matches shows its description; a group name rules both out, since the condition
  // then uses the group and not its indicator.
  for (const BuiltInAlarm& b : kBuiltIns) {
    const HTREEITEM item = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                             b.item == kPriceAlarmItem ? "价格预警" : "涨跌幅预警", kBellImage,
                                             kBellImage, 0, 0, static_cast<LPARAM>(b.item), TVI_ROOT, TVI_LAST);
    if (builtIn && b.cls == cls) m_tree.SelectItem(item);
  }

  m_stocks.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  m_stocks.InsertColumn(0, "", LVCFMT_LEFT, 240);
  m_stocks.SetSmallImages(Icon16Images(kIconBellOff + 1));
  if (!condition.name.empty()) {
    // An existing condition keeps its name: this write ends the automatic naming.
    m_name.SetWindowText(condition.name);
    m_bAutoNaming = 0;
  }
  // The condition already holds these stocks, so only rows are added; going through AddStock as
  // well would offer each one a second time.
  for (const AlarmStockEntry& s : condition.stocks) AddStockRow(s.id);
  if (condition.board.boardName.empty()) {
    m_boardButton.EnableWindow(FALSE);
  } else {
    Check(m_monitorBoard, true);
    m_boardButton.SetWindowText(condition.board.boardName);
  }
  RefreshStockCaption();
  // The box has the opposite sense of the field: ticked means enabled is 0. OnOK turns it round
  // again.
  Check(m_disabled, condition.enabled == 0);
  Check(m_keepMonitoring, condition.keepMonitoring != 0);
  Check(m_beep, condition.beep != 0);
  Check(m_popUp, condition.popUp != 0);
  Check(m_sellSameDay, condition.sellSameDay != 0);
  m_sellSameDay.EnableWindow(cls == kSystemClass && condition.groupName.empty() ? TRUE : FALSE);
  // From here on a tree selection counts as a new choice and discards the previous formula,
  // overrides and group.
  m_bInitialised = 1;
  return TRUE;
}

// The edit control sends EN_CHANGE from inside SetWindowText, so the flag has to be up during the
// call. Without it the first automatic name would look like typing and end the automatic naming.
void CDlgAlarmCond::SetNameText(const std::string& text) {
  m_bProgrammaticEdit = 1;
  m_name.SetWindowText(text);
  m_bProgrammaticEdit = 0;
}

// One edit by the user ends automatic naming while the dialog is open; no method here switches it
// back on.
void CDlgAlarmCond::OnNameEdited() {
  if (m_bProgrammaticEdit == 0) m_bAutoNaming = 0;
  m_bProgrammaticEdit = 0;
}

// Disabling matters as much as hiding, because OnOK uses the enabled state to decide whether the
// combo's period counts.
void CDlgAlarmCond::ShowPeriod(bool show) {
  for (CWnd* w : {static_cast<CWnd*>(&m_periodLabel), static_cast<CWnd*>(&m_period)}) {
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
    w->EnableWindow(show ? TRUE : FALSE);
  }
}

// Turns the selected tree item into the condition's formula, group or built-in alarm, then
// refreshes name, period, description and the same-day sell option. Once initialised, the old
// choice is cleared first, so a class node leaves neither formula nor group, which OnOK refuses.
void CDlgAlarmCond::OnFormulaSelChanged(HTREEITEM item) {
  // Clearing goes through SetNameText too, so automatic naming stays on for the branch that fills
  // in the new name.
  if (m_bAutoNaming != 0) SetNameText("");
  CIndCondition& f = condition.formula;
  if (m_bInitialised != 0) {
    f.m_ind = CStockInd();
    f.m_arrOverrides.RemoveAll();
    condition.groupName.clear();
  }
  // Only the remainder below 10000 decides the kind, so data of 20030 would be handled like 30. A
  // null item is treated as a class node.
  const UINT_PTR data = item != nullptr ? m_tree.GetItemData(item) % 10000 : kTreeClassNode;
  if (IsFormulaItem(data)) {
    int period = 0, multiplier = 0;
    GetPeriodComboSel(m_period, period, multiplier);
    f.m_nPeriod = static_cast<std::int16_t>(period);
    f.m_nMultiplier = static_cast<std::int16_t>(multiplier);
    if (const std::int16_t index = m_tree.GetItemFormula(item); index >= 0) {
      const CStockInd& formula = IndLibrary().m_arrInd.GetAt(index);
      // While the dialog opens, a library formula equal to the loaded one is not copied, which
      // keeps the comparison stored in the condition. After a reset the copy is made, and for
      // class 0 the comparison is taken from the formula.
      if (!(formula == f.m_ind)) {
        f.m_ind = formula;
        if (formula.m_group.m_nClass == 0) f.m_comparison = formula.m_mrtj;
      }
      if (m_bAutoNaming != 0)
        SetNameText(formula.m_strName + (formula.m_group.m_nClass == kSystemClass ? "系统" : "选股"));
    }
    ShowPeriod(true);
  } else if (data == kTreeCombined) {
    // The group is kept by name alone; ShowDescription looks it up in the library by this text.
    condition.groupName = m_tree.GetItemText(item);
    if (m_bAutoNaming != 0) SetNameText(condition.groupName + "组合");
    ShowPeriod(false);
  } else if (const BuiltInAlarm* b = FindBuiltIn(data)) {
    SetBuiltInAlarm(f.m_ind, data);
    // This value lasts only while the dialog is open: the hidden combo is disabled, so OnOK writes
    // its own period and multiplier.
    f.m_nPeriod = 1;
    if (m_bAutoNaming != 0) SetNameText(b->autoName);
    ShowPeriod(false);
  } else {
    ShowPeriod(false);
  }
  ShowDescription();
  m_sellSameDay.EnableWindow(condition.groupName.empty() && f.m_ind.m_group.m_nClass == kSystemClass ? TRUE : FALSE);
}

// A group name takes precedence over the formula. If the library no longer has the group, the text
// stays empty and the box is still redrawn, so the previous description does not linger.
void CDlgAlarmCond::ShowDescription() {
  std::string text;
  if (condition.groupName.empty()) {
    condition.formula.PrepareIndicator();
    text = condition.formula.GetParamText();
  } else if (CIndConditionGroup group; IndLibrary().CopyConditionGroup(condition.groupName, group)) {
    group.PrepareIndicators();
    text = group.GetText();
  }
  m_params.Show(this, text, condition.formula);
}

void CDlgAlarmCond::OnParamChanged(int index) { SetEditedParam(condition.formula, index, m_params.EditedText()); }

// ---- stocks ----

void CDlgAlarmCond::RefreshStockCaption() {
  m_stockGroup.SetWindowText(condition.stocks.empty() ? std::string(kStockCaption)
                                                      : fmt::format("监控股票,共{}只股票", condition.stocks.size()));
}

void CDlgAlarmCond::AddStockRow(std::int32_t id) {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(id));
  if (goods == nullptr) return;
  m_stocks.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, m_stocks.GetItemCount(),
                      goods->GetCodeText() + " " + goods->GetName(), 0, 0, kIconDollar, id);
}

// The warning is given once per batch: callers reset m_bStockLimitTold before their loop and stop
// at the first refusal.
bool CDlgAlarmCond::RoomForStock() {
  if (condition.stocks.size() < kMaxAlarmItems) return true;
  if (!m_bStockLimitTold) WarnEditor(this, fmt::format("监控股票已有{}只，不能再加入！", kMaxAlarmItems));
  m_bStockLimitTold = true;
  return false;
}

void CDlgAlarmCond::OnAddStocks() {
  IBoardPickers* pickers = GetBoardPickers();
  std::vector<std::uint32_t> ids;
  if (pickers == nullptr || pickers->PickStocks(this, true, ids) != IDOK) return;
  m_bStockLimitTold = false;
  for (const std::uint32_t id : ids) {
    const auto stock = static_cast<std::int32_t>(id);
    // Duplicates are passed over before the limit is tested, so picking a stock that is already in
    // a full list brings no warning.
    if (std::any_of(condition.stocks.begin(), condition.stocks.end(),
                    [stock](const AlarmStockEntry& s) { return s.id == stock; }))
      continue;
    if (!RoomForStock()) break;
    if (condition.AddStock(stock) != 0) AddStockRow(stock);
  }
  RefreshStockCaption();
}

void CDlgAlarmCond::OnDropStocks() {
  // The search restarts at -1 after each deletion because the rows below have moved up; continuing
  // from the old index would skip one.
  for (int row = m_stocks.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_stocks.GetNextItem(-1, LVNI_SELECTED)) {
    condition.DropStock(static_cast<std::int32_t>(m_stocks.GetItemData(row)));
    m_stocks.DeleteItem(row);
  }
  RefreshStockCaption();
}

void CDlgAlarmCond::EmptyStocks() {
  m_stocks.DeleteAllItems();
  condition.stocks.clear();
}

void CDlgAlarmCond::OnClearStocks() {
  EmptyStocks();
  RefreshStockCaption();
}

// Unticking the box and cancelling the picker end the same way: the stocks and the board's names
// are cleared and the button is disabled.
void CDlgAlarmCond::OnMonitorBoard() {
  if (Checked(m_monitorBoard) && PickBoard()) {
    m_boardButton.EnableWindow(TRUE);
    return;
  }
  Check(m_monitorBoard, false);
  EmptyStocks();
  condition.board.className.clear();
  condition.board.boardName.clear();
  m_boardButton.EnableWindow(FALSE);
  RefreshStockCaption();
}

void CDlgAlarmCond::OnPickBoardAgain() { PickBoard(); }

bool CDlgAlarmCond::PickBoard() {
  // The picker works on copies, so cancelling leaves the condition's board and stocks as they
  // were.
  std::string className = condition.board.className, boardName = condition.board.boardName;
  if (!PickOneBoard(this, className, boardName)) return false;
  // The board's stocks replace the current ones instead of joining them. Members without goods are
  // skipped, and the loop stops at the limit, so a larger board is taken only in part.
  EmptyStocks();
  CBoard& board = condition.board;
  board.className = className;
  board.boardName = boardName;
  board.categoryMask = className == kSystemBoardClass ? GetSystemBoardMask(boardName) : 0;
  board.Load();
  m_bStockLimitTold = false;
  for (const CGoods* goods : board.members) {
    if (goods == nullptr) continue;
    if (!RoomForStock()) break;
    const auto id = static_cast<std::int32_t>(goods->GetId());
    if (condition.AddStock(id) != 0) AddStockRow(id);
  }
  m_boardButton.SetWindowText(boardName);
  RefreshStockCaption();
  return true;
}

// ---- OK ----

void CDlgAlarmCond::OnOK() {
  const std::string name = m_name.GetWindowText();
  if (name.empty()) return WarnEditor(this, "请输入预警名称！");
  if (m_store.IsNameUsed(name, m_strOpenedName) != 0) return WarnEditor(this, "已存在同名的预警名称，请改名！");
  if (condition.stocks.empty()) return WarnEditor(this, "请加入预警股票！");
  if (condition.formula.m_ind.m_strName.empty() && condition.groupName.empty())
    return WarnEditor(this, "请选择预警指标！");
  // Combined conditions and built-in alarms have the combo disabled and get 4 and 1; a formula
  // gets the period chosen by the user.
  int period = 4, multiplier = 1;
  if (m_period.IsWindowEnabled()) GetPeriodComboSel(m_period, period, multiplier);
  condition.formula.m_nPeriod = static_cast<std::int16_t>(period);
  condition.formula.m_nMultiplier = static_cast<std::int16_t>(multiplier);
  condition.name = name;
  condition.enabled = Checked(m_disabled) ? 0 : 1;
  condition.keepMonitoring = Checked(m_keepMonitoring) ? 1 : 0;
  condition.beep = Checked(m_beep) ? 1 : 0;
  condition.popUp = Checked(m_popUp) ? 1 : 0;
  condition.sellSameDay = Checked(m_sellSameDay) ? 1 : 0;
  EndDialog(IDOK);
}

void CDlgAlarmCond::OnPaint() {
  CPaintDC dc(this);
  m_params.PaintFrame(&dc);
}

BOOL CDlgAlarmCond::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // This is the only route from the tree to OnFormulaSelChanged; other notifications go to the
  // base class, including those the constructor registered handlers for.
  if (hdr->idFrom == kTree && hdr->code == TVN_SELCHANGED) {
    OnFormulaSelChanged(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

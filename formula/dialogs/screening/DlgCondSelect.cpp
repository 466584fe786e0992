/*
 * Screens the stocks of the source boards against one condition, a stored group or a combination
 * built in the dialog, and saves the hits as a board. The tree selection fills m_current, the run
 * and test commands check it with ValidateSelection, and OnStartStop hands the condition to a
 * worker thread. The worker reports back through posted messages, a shared progress object polled
 * by a timer, and the m_idle event. Before the window or the object goes away, m_hPostTarget is
 * cleared and the worker stopped. The object outlives its window: ShowDialog creates the window
 * again after a close, and m_current and m_combination survive.
 */
#include "formula/dialogs/screening/DlgCondSelect.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "core/boards/BoardStore.h"
#include "core/goods/GlobalClock.h"
#include "core/paint/PeriodCombo.h"
#include "formula/IndLibrary.h"
#include "formula/dialogs/screening/DlgCondSelectResult.h"
#include "formula/dialogs/tree/FormulaTreeTabs.h"
#include "formula/match/MatchPatternList.h"
#include "formula/screen/SignalTestInput.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/dialogs/DlgEditLine.h"

namespace {

// From the worker: hide the result list (remembering whether it was shown), and a complete
// scan's hits for it.
constexpr UINT UM_SCAN_HIDE_RESULTS = 0x80C9;
constexpr UINT UM_SCAN_HITS = 0x80CA;

constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                             TVS_LINESATROOT | TVS_SHOWSELALWAYS;
constexpr const char* kDefaultSourceClass = "系统板块类";
constexpr const char* kDefaultSourceBoard = "全部股票";

// Carries the hits through the message queue. The UM_SCAN_HITS handler only reads them and must
// not free the payload, which PostMessageOwned manages.
struct HitsPayload : CMessagePayload {
  explicit HitsPayload(CIdValueArray h) : hits(std::move(h)) {}
  CIdValueArray hits;
};

// The heading over the comparison by the text of the root the chosen item hangs under.
const char* HeadingOf(const std::string& root) {
  struct Heading {
    const char* root;
    const char* text;
  };
  static constexpr Heading kHeadings[] = {
      {"条件选股", "选出满足下列条件的股票"},       {"交易系统", "选出交易系统发出以下信号的股票"},
      {"五彩K线", "选出五彩K线发出指示的股票"},     {"组合条件", "选出满足下列组合条件的股票"},
      {"基本面条件", "选出财务指标满足条件的股票"}, {"形态匹配", "选出模式匹配满足下列条件的股票"},
  };
  for (const Heading& h : kHeadings)
    if (root == h.root) return h.text;
  // Roots missing from the table, such as the one for technical indicators, get this general
  // heading.
  return "选出技术指标数值满足下列条件的股票";
}

void ShowControl(CWnd& control, bool show) {
  control.EnableWindow(show ? TRUE : FALSE);
  control.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void Warn(CWnd* owner, const std::string& text) { MessageBox(owner, text, "", MB_OK | MB_ICONWARNING); }

// A disabled picker counts as no date, so with the history box off both ends of the range are 0.
std::uint32_t PickerDate(const CDateTimeCtrl& picker) {
  return picker.IsWindowEnabled() ? static_cast<std::uint32_t>(picker.GetDate()) : 0;
}

}  // namespace

// Runs on the worker thread and takes its inputs straight from the dialog: m_source, m_result, the
// dates and the stop flag. They hold still because EnableRunControls disables the board buttons
// and the dates are set before the thread starts. It uses only posted messages, so it never waits
// for the window's thread, which may itself be waiting in m_worker.Stop().
int CCondSelectWorker::Run() {
  CDlgCondSelect& d = m_dialog;
  // The target is loaded anew before each post, because OnDestroy can clear it while the scan
  // runs.
  if (HWND target = d.m_hPostTarget.load()) PostMessage(target, UM_SCAN_HIDE_RESULTS, 0, 0);
  const std::vector<CGoods*> stocks = d.m_source.members;
  CScreenResult scan =
      RunConditionScreen(m_condition, stocks, d.m_nFromDate, d.m_nToDate, &d.m_stop, &d.m_progress, d.m_nWorkers);
  d.m_result.stockIds = scan.ids;
  if (scan.complete) {
    if (HWND target = d.m_hPostTarget.load())
      PostMessageOwned(target, UM_SCAN_HITS, 0, std::make_unique<HitsPayload>(std::move(scan.hits)));
    // A complete scan saves the board even when the window is gone. An aborted one leaves the
    // stored board as it was, though m_result.stockIds already holds its partial hits.
    SaveBoardIds(d.m_result.className, d.m_result.boardName, d.m_result.stockIds);
  }
  // Posted after the hits and after the save, so by the time OnScanDone enables the result button
  // the board has been written.
  if (HWND target = d.m_hPostTarget.load()) PostMessage(target, UM_JOB_DONE, scan.complete ? 0 : 1, 0);
  d.m_idle.SetEvent();
  return 0;
}

CDlgCondSelect::CDlgCondSelect(CDlgCondSelectResult& results, CWnd* parent) : CDialog(IDD, parent), m_results(results) {
  m_tree.m_bFundamentalsNode = 1;
  // hardware_concurrency may return 0 when unknown; the clamp makes that 1, and an eight-core
  // machine gets 2.
  m_nWorkers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
  using L = CDialogLayout;
  Layout()
      .Caption("条件选股")
      .Size(368, 318)
      .Control(L::At(7, 7, 124, 14),
               [this](CDialog& d, const CRect& r) {
                 return m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kTabs);
               })
      .Control(L::At(7, 21, 124, 258),
               [this](CDialog& d, const CRect& r) { return m_tree.Create(kTreeStyle, r, &d, kTree); })
      .Static(kProgressText, "", L::At(7, 284, 150, 10), 0, &m_progressText)
      .Static(kHeading, "", L::At(140, 8, 220, 10), 0, &m_heading)
      .Static(kPeriodLabel, "分析周期", L::At(140, 24, 34, 10), 0, &m_periodLabel)
      .Combo(kPeriod, L::At(176, 22, 70, 160), CBS_DROPDOWNLIST | WS_VSCROLL, &m_period);
  m_params.AddToLayout(Layout(), L::At(142, 40, 216, 74));
  m_compare.AddToLayout(Layout(), 140, 122);
  // The match chart takes the same area as the comparison controls above it, so it may be shown
  // only while a pattern is selected; ShowMatchChart switches it.
  Layout()
      .Control(L::At(142, 116, 216, 42),
               [this](CDialog& d, const CRect& r) {
                 m_matchChart.m_bEditable = 0;
                 return m_matchChart.Create(&d, r, kMatchChart);
               })
      .Button(65535, "组合条件", L::At(138, 160, 222, 70), BS_GROUPBOX)
      .Control(L::At(144, 172, 154, 52),
               [this](CDialog& d, const CRect& r) {
                 // Conditions are inserted at the root only, so this tree serves as a flat list
                 // and drops the lines and expand buttons.
                 return m_combinationTree.Create(kTreeStyle & ~(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT), r, &d,
                                                 kCombination);
               })
      .Button(kAdd, "加入", L::At(304, 172, 50, 14), 0, &m_add)
      .Button(kDelete, "删除", L::At(304, 191, 50, 14), 0, &m_delete)
      .Button(kSave, "保存", L::At(304, 210, 50, 14), 0, &m_save)
      .Button(kSourceButton, "选股范围", L::At(138, 236, 50, 14), 0, &m_sourceButton)
      .Edit(kSourceName, L::At(192, 237, 168, 12), ES_READONLY | ES_AUTOHSCROLL, &m_sourceName)
      .Button(kResultButton, "结果板块", L::At(138, 254, 50, 14), 0, &m_resultButton)
      .Edit(kResultName, L::At(192, 255, 168, 12), ES_READONLY | ES_AUTOHSCROLL, &m_resultName)
      .Button(kHistory, "历史阶段选股", L::At(138, 274, 60, 12), BS_AUTOCHECKBOX, &m_history)
      .Control(L::At(200, 273, 74, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_from.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, r, &d, kFromDate);
               })
      .Static(65535, "至", L::At(276, 275, 8, 10), SS_CENTER)
      .Control(L::At(286, 273, 74, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_to.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, r, &d, kToDate);
               })
      .Control(L::At(7, 298, 150, 12),
               [this](CDialog& d, const CRect& r) { return m_progressBar.Create(WS_CHILD, r, &d, kProgress); })
      .Button(kSuccessTest, "成功率测试", L::At(7, 297, 56, 14), 0, &m_successTest)
      .Button(kShowResult, "显示结果", L::At(196, 297, 50, 14), 0, &m_showResult)
      .Button(kStart, "执行选股", L::At(252, 297, 54, 14), BS_DEFPUSHBUTTON, &m_start)
      .Button(IDOK, "退出", L::At(312, 297, 48, 14), 0, &m_exit);
  // Enter starts or stops a scan. Without this, the exit button could take it, as that one has the
  // IDOK identifier.
  SetDefID(kStart);
  OnControlNotify(CBN_SELCHANGE, CComparisonControls::kLine, [this] { m_compare.OnLineChanged(m_current); });
  OnControlNotify(CBN_SELCHANGE, CComparisonControls::kOperator, [this] { m_compare.OnOperatorChanged(m_current); });
  OnCommandId(kAdd, [this] { OnAdd(); });
  OnCommandId(kDelete, [this] { OnDelete(); });
  OnCommandId(kSave, [this] { OnSave(); });
  OnCommandId(kSourceButton, [this] { OnSourceBoards(); });
  OnCommandId(kResultButton, [this] { OnResultBoard(); });
  OnCommandId(kHistory, [this] { OnHistory(); });
  OnCommandId(kStart, [this] { OnStartStop(); });
  OnCommandId(kShowResult, [this] { OnShowResult(); });
  OnCommandId(kSuccessTest, [this] { OnSuccessTest(); });
  // The tree after "编辑组合条件".
  OnCommandId(kCmdEditCombined, [this] { FillParamBoxFromIndicator(); });
  OnMessage(UM_PARAMBOX_CHANGED, [this](WPARAM w, LPARAM) -> LRESULT {
    SetEditedParam(m_current, static_cast<int>(w), m_params.EditedText());
    return 0;
  });
  OnMessage(UM_JOB_DONE, [this](WPARAM, LPARAM) -> LRESULT {
    OnScanDone();
    return 0;
  });
  // Handled before the hits of the same scan, as posted messages keep their order, so
  // m_bResultsWereVisible is set when TakeHits needs it.
  OnMessage(UM_SCAN_HIDE_RESULTS, [this](WPARAM, LPARAM) -> LRESULT {
    m_bResultsWereVisible = m_results.HideRemember();
    return 0;
  });
  OnMessage(UM_SCAN_HITS, [this](WPARAM, LPARAM payload) -> LRESULT {
    if (const auto* hits = reinterpret_cast<const HitsPayload*>(payload))
      m_results.TakeHits(hits->hits, m_bResultsWereVisible);
    return 0;
  });
}

// The worker holds a reference to this dialog and reads its members, so it must have ended before
// they are destroyed.
CDlgCondSelect::~CDlgCondSelect() {
  m_hPostTarget = nullptr;
  m_stop = true;
  m_worker.Stop();
}

void CDlgCondSelect::ShowDialog() {
  if (GetSafeHwnd() == nullptr) {
    if (!Create(IDD, m_pParentWnd)) return;
  } else {
    RefreshFormulaTree();
  }
  ShowWindow(SW_RESTORE);
}

// Goes back to the first tab and refills the tree with the current formula as the one to mark.
// ShowDialog uses it when the window already exists, which picks up formulas changed in the
// meantime.
void CDlgCondSelect::RefreshFormulaTree() {
  m_tree.m_indCurrent = m_current.m_ind;
  m_tabs.SetCurSel(0);
  m_tree.Fill(0);
}

BOOL CDlgCondSelect::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // Has to be set each time the window is created, because OnDestroy clears it and the worker
  // posts nothing without it.
  m_hPostTarget = GetSafeHwnd();
  m_params.Create(*this);

  m_arrSources.clear();
  const int sources = GetProfileInt(kSection, "SrcNum", 1);
  // Boards are stored as numbered pairs, SrcClass1 with SrcGroup1 and so on. Only the first has a
  // default, so an empty profile yields one source board; later pairs with an empty half are
  // skipped.
  for (int n = 1; n <= sources; ++n) {
    const std::string cls = GetProfileString(kSection, fmt::format("SrcClass{}", n), n == 1 ? kDefaultSourceClass : "");
    if (cls.empty()) continue;
    const std::string board =
        GetProfileString(kSection, fmt::format("SrcGroup{}", n), n == 1 ? kDefaultSourceBoard : "");
    if (!board.empty()) m_arrSources.emplace_back(cls, board);
  }
  std::string joined;
  m_source.LoadUnion(joined, m_arrSources);
  m_sourceName.SetWindowText(joined);
  m_result.className = GetProfileString(kSection, "DestClass", "选股结果板块");
  m_result.boardName = GetProfileString(kSection, "DestGroup", "条件选股");
  m_resultName.SetWindowText(m_result.boardName);

  CStockInd last;
  const auto cls = static_cast<std::int16_t>(GetProfileInt(kSection, "Class", 1));
  // If the remembered formula is no longer in the library, m_current stays as it was.
  if (IndLibrary().CopyFormula(cls, GetProfileString(kSection, "Ind"), last)) {
    m_current.m_ind = last;
    m_current.m_comparison = last.m_mrtj;
    m_current.m_arrOverrides.RemoveAll();
  }
  // Period 0 marks a fundamentals condition. The combo has no entry to stand for it, so it is
  // filled with 4 and multiplier 1 instead.
  const bool fundamentals = m_current.m_nPeriod == 0;
  FillPeriodCombo(m_period, fundamentals ? 4 : m_current.m_nPeriod, fundamentals ? 1 : m_current.m_nMultiplier);

  AddFormulaTreeTabs(m_tabs);
  m_tree.m_pOwner = this;
  m_tree.m_nClassMask = 0xFF;
  m_tree.m_indCurrent = m_current.m_ind;
  m_tree.Fill(0);

  ListCombination();
  const std::int32_t today = static_cast<std::int32_t>(GlobalClock().date);
  if (today > 19900000) {
    m_to.SetDate(today);
    // Sets the start to 1 January of the current year: 20240517 / 10000 * 10000 is 20240000, and
    // adding 101 gives 20240101.
    m_from.SetDate(today / 10000 * 10000 + 101);
  }
  m_from.EnableWindow(FALSE);
  m_to.EnableWindow(FALSE);
  m_progressBar.ShowWindow(SW_HIDE);
  if (m_current.m_nKind != CIndCondition::kPatternKind) ShowMatchChart(false);
  return TRUE;
}

// Rebuilds the list from m_combination and renews each stored item handle. The conditions outlive
// the window but the handles do not, and OnDelete finds a condition by its handle.
void CDlgCondSelect::ListCombination() {
  m_combinationTree.DeleteAllItems();
  for (CIndCondition& condition : m_combination.m_arrConditions) {
    condition.PrepareIndicator();
    const HTREEITEM item = m_combinationTree.InsertItem(condition.GetText(), TVI_ROOT, TVI_LAST);
    condition.m_hTreeItem = reinterpret_cast<std::uintptr_t>(item);
  }
}

void CDlgCondSelect::ShowPeriodControls(bool show) {
  ShowControl(m_periodLabel, show);
  ShowControl(m_period, show);
}

void CDlgCondSelect::ShowMatchChart(bool show) {
  if (show) {
    // The chart draws from m_current.m_pattern, so the pattern must be loaded before the chart is
    // shown.
    m_matchChart.m_pPattern = &m_current.m_pattern;
    m_matchChart.Layout();
    m_matchChart.SetRange();
    m_matchChart.Invalidate();
  }
  ShowControl(m_matchChart, show);
}

// Turns a tree selection into m_current and shows the controls that suit its kind. Formula,
// overrides, kind and group name are reset first, so nothing of the last selection leaks into the
// new one; the comparison and period stay until a branch replaces them.
void CDlgCondSelect::OnSelectCondition(HTREEITEM item) {
  CIndCondition& c = m_current;
  m_strSelectedGroup.clear();
  c.m_ind = CStockInd();
  c.m_nKind = CIndCondition::kIndicatorKind;
  c.m_arrOverrides.RemoveAll();
  if (item != nullptr) {
    HTREEITEM root = item;
    while (HTREEITEM parent = m_tree.GetParentItem(root)) root = parent;
    m_heading.SetWindowText(HeadingOf(m_tree.GetItemText(root)));
    const UINT_PTR code = m_tree.GetItemData(item) % 10000;
    const auto readPeriod = [&] {
      int period = 0, multiplier = 0;
      GetPeriodComboSel(m_period, period, multiplier);
      c.m_nPeriod = static_cast<std::int16_t>(period);
      c.m_nMultiplier = static_cast<std::int16_t>(multiplier);
    };
    if (IsFormulaItem(code) || code == kTreePattern) {
      readPeriod();
      if (code == kTreePattern) {
        c.m_nKind = CIndCondition::kPatternKind;
        MatchPatternList().Get(m_tree.GetItemText(item), &c.m_pattern);
        c.m_pattern.InitParams();
        ShowMatchChart(true);
      } else if (const std::int16_t index = m_tree.GetItemFormula(item); index >= 0) {
        const CStockInd& formula = IndLibrary().m_arrInd.GetAt(index);
        c.m_ind = formula;
        // Only class 0 formulas bring their own stored comparison; for other classes the previous
        // one remains in m_current.
        if (formula.m_group.m_nClass == 0) c.m_comparison = formula.m_mrtj;
      }
      if (code != kTreePattern) ShowMatchChart(false);
      ShowPeriodControls(true);
    } else if (code == kTreeFundamentals) {
      // The defaults are set only on coming from another kind of condition. When the period is
      // already 0, the user's fundamentals comparison is kept.
      if (c.m_nPeriod != 0) {
        c.m_nPeriod = 0;
        c.m_comparison.m_strLine = "总股本";
        c.m_comparison.m_nCode = 0;
        c.m_comparison.m_strValue1 = "5";
        c.m_comparison.m_strValue2 = "10";
      }
      c.m_ind.m_strExp = kFundamentalsNode;
      ShowPeriodControls(false);
      ShowMatchChart(false);
    } else if (code == kTreeCombined) {
      // The name is remembered only if the library knows the group, so a combined node without a
      // stored group leaves it empty and m_current is used.
      if (IndLibrary().FindConditionGroup(m_tree.GetItemText(item)) != nullptr)
        m_strSelectedGroup = m_tree.GetItemText(item);
      ShowPeriodControls(false);
      ShowMatchChart(false);
    } else {
      readPeriod();
      ShowPeriodControls(false);
      ShowMatchChart(false);
    }
  }
  FillParamBoxFromIndicator();
  m_compare.Show(c);
}

// Fails without a library lookup when no group is selected. Callers get the group in their own
// object, and so can prepare its indicators there.
bool CDlgCondSelect::CopySelectedGroup(CIndConditionGroup& out) const {
  return !m_strSelectedGroup.empty() && IndLibrary().CopyConditionGroup(m_strSelectedGroup, out);
}

void CDlgCondSelect::FillParamBoxFromIndicator() {
  std::string text;
  CIndConditionGroup group;
  if (CopySelectedGroup(group)) {
    group.PrepareIndicators();
    text = group.GetText();
  } else {
    m_current.PrepareIndicator();
    text = m_current.GetParamText();
  }
  m_params.Show(this, text, m_current);
}

// Checks the selection and moves the period and comparison controls into m_current; callers must
// not use m_current before it returns true. With allowCombination, a non-empty combination is
// accepted at once and the controls are not read. An empty selection fails without a message.
bool CDlgCondSelect::ValidateSelection(bool allowCombination, bool allowGroupOrPattern) {
  if (allowCombination && !m_combination.m_arrConditions.empty()) return true;
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item == nullptr) return false;
  const UINT_PTR code = m_tree.GetItemData(item) % 10000;
  if (code == kTreeClassNode || code == kTreeGroupNode) {
    Warn(this, "请选择选股条件!");
    return false;
  }
  if (code == kTreeCombined || code == kTreePattern) {
    if (!allowGroupOrPattern) {
      Warn(this, code == kTreeCombined ? "不能加入组合条件!" : "不能加入形态匹配条件!");
      return false;
    }
    if (code == kTreeCombined) {
      if (IndLibrary().FindConditionGroup(m_tree.GetItemText(item)) == nullptr) {
        Warn(this, "请选择选股条件!");
        return false;
      }
      m_strSelectedGroup = m_tree.GetItemText(item);
    }
    return true;
  }
  // The combo has no change handler, so its value is taken here. For fundamentals it is left
  // alone, or the 0 that marks them would be overwritten.
  if (code != kTreeFundamentals) {
    int period = 0, multiplier = 0;
    GetPeriodComboSel(m_period, period, multiplier);
    m_current.m_nPeriod = static_cast<std::int16_t>(period);
    m_current.m_nMultiplier = static_cast<std::int16_t>(multiplier);
  }
  m_compare.ReadInto(m_current);
  return true;
}

void CDlgCondSelect::OnAdd() {
  if (!ValidateSelection(false, false)) return;
  m_current.PrepareIndicator();
  const HTREEITEM item = m_combinationTree.InsertItem(m_current.GetText(), TVI_ROOT, TVI_LAST);
  // The handle is stored before the copy goes into the combination, as OnDelete needs it there.
  m_current.m_hTreeItem = reinterpret_cast<std::uintptr_t>(item);
  m_combination.m_arrConditions.push_back(m_current);
}

void CDlgCondSelect::OnDelete() {
  const HTREEITEM selected = m_combinationTree.GetSelectedItem();
  auto& conditions = m_combination.m_arrConditions;
  // A null selection matches nothing, so pressing delete without a selected row changes nothing.
  const auto it = std::find_if(conditions.begin(), conditions.end(), [selected](const CIndCondition& c) {
    return selected != nullptr && c.m_hTreeItem == reinterpret_cast<std::uintptr_t>(selected);
  });
  if (it == conditions.end()) return;
  conditions.erase(it);
  m_combinationTree.DeleteItem(selected);
}

void CDlgCondSelect::OnSave() {
  std::string name;
  if (!CDlgEditLine::Ask(this, "组合条件", "请输入条件名称", name)) return;
  if (name.empty()) {
    Warn(this, "请填写名称!");
    return;
  }
  CIndLibrary& library = IndLibrary();
  // An existing group is overwritten in place after a confirmation, and its tree node stays. A new
  // name gets a node and a new entry. In both branches the lock ends with the block, so
  // SaveConditionGroups runs without it.
  if (CIndConditionGroup* stored = library.FindConditionGroup(name)) {
    if (MessageBox(fmt::format("{} 已存在,需要替换吗?", name), "", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_combination.m_strName = name;
    std::lock_guard lock(library.Lock());
    *stored = m_combination;
  } else {
    if (const HTREEITEM node = m_tree.GetClassNode(4)) {
      m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, name, kImageCombined, kImageCombined,
                        0, 0, kTreeCombined, node, TVI_SORT);
      m_tree.Expand(node, TVE_EXPAND);
    }
    m_combination.m_strName = name;
    std::lock_guard lock(library.Lock());
    library.m_arrConditionGroups.push_back(std::make_unique<CIndConditionGroup>(m_combination));
  }
  library.SaveConditionGroups();
}

// Works on a copy of the board list, so a cancelled or empty choice leaves both the source and the
// profile untouched.
void CDlgCondSelect::OnSourceBoards() {
  std::vector<BoardRef> boards = m_arrSources;
  if (m_pHost == nullptr || !m_pHost->PickSourceBoards(this, boards) || boards.empty()) return;
  std::string joined;
  m_source.LoadUnion(joined, boards);
  m_sourceName.SetWindowText(joined);
  m_arrSources = boards;
  // Pairs are numbered from 1: two boards write SrcNum 2 and the entries 1 and 2. Higher entries
  // from a longer list may remain, but loading stops at SrcNum.
  WriteProfileInt(kSection, "SrcNum", static_cast<int>(boards.size()));
  for (std::size_t n = 0; n < boards.size(); ++n) {
    WriteProfileString(kSection, fmt::format("SrcClass{}", n + 1), boards[n].first);
    WriteProfileString(kSection, fmt::format("SrcGroup{}", n + 1), boards[n].second);
  }
}

void CDlgCondSelect::OnResultBoard() {
  BoardRef board{m_result.className, m_result.boardName};
  if (m_pHost == nullptr || !m_pHost->PickResultBoard(this, board)) return;
  // Only the target is remembered: the next complete scan writes the board.
  m_result.className = board.first;
  m_result.boardName = board.second;
  WriteProfileString(kSection, "DestClass", board.first);
  WriteProfileString(kSection, "DestGroup", board.second);
  m_resultName.SetWindowText(board.second);
}

void CDlgCondSelect::OnHistory() {
  const BOOL on = m_history.GetCheck() == BST_CHECKED ? TRUE : FALSE;
  m_from.EnableWindow(on);
  m_to.EnableWindow(on);
}

// While a scan runs, the boards must not change, because the worker reads m_source and m_result.
// The start button stays enabled and becomes the stop button.
void CDlgCondSelect::EnableRunControls(bool idle) {
  for (CWnd* w : {static_cast<CWnd*>(&m_exit), static_cast<CWnd*>(&m_sourceButton), static_cast<CWnd*>(&m_resultButton),
                  static_cast<CWnd*>(&m_showResult)})
    w->EnableWindow(idle ? TRUE : FALSE);
  m_start.SetWindowText(idle ? "执行选股" : "中止选股");
  m_successTest.ShowWindow(idle ? SW_SHOW : SW_HIDE);
  m_progressBar.ShowWindow(idle ? SW_HIDE : SW_SHOW);
}

// The order of precedence is the combination, then the stored group selected in the tree, then the
// single condition. OnSuccessTest follows the same order.
CScreenCondition CDlgCondSelect::ConditionToScreen() const {
  if (!m_combination.m_arrConditions.empty()) return CScreenCondition(m_combination);
  CIndConditionGroup group;
  if (CopySelectedGroup(group)) return CScreenCondition(group);
  return CScreenCondition(m_current);
}

void CDlgCondSelect::OnStartStop() {
  if (IsRunning()) {
    // The worker stops between two stocks; its end message follows.
    m_stop = true;
    m_worker.Stop();
    return;
  }
  if (!ValidateSelection(true, true)) return;
  m_worker.Stop();  // collects the thread of the last scan
  EnableRunControls(false);
  // The dates are set before Start because the worker reads them without a lock.
  m_nFromDate = PickerDate(m_from);
  m_nToDate = PickerDate(m_to);
  m_progress.Clear();
  if (m_nTimer == 0) {
    m_nTimer = SetTimer(kProgressTimer, 200);
    UpdateProgress();
  }
  m_worker.Prepare(ConditionToScreen());
  // Cleared only after the previous thread has been collected above, since a scan still running
  // would take the cleared flag as leave to go on.
  m_stop = false;
  // The scan is running from here, so that a second press stops it even before the worker runs.
  m_idle.ResetEvent();
  m_worker.Start(THREAD_PRIORITY_BELOW_NORMAL);
}

// Called every 200 ms during a scan, and so writes to a control only when its value has changed,
// which avoids needless repainting. The figures come from m_progress, which the scan updates from
// its own thread.
void CDlgCondSelect::UpdateProgress() {
  const std::string text = m_progress.Text();
  if (m_progressText.GetWindowText() != text) m_progressText.SetWindowText(text);
  const int maximum = m_progress.maximum.load();
  int lower = 0, upper = 0;
  m_progressBar.GetRange(lower, upper);
  if (lower != 0 || upper != maximum) m_progressBar.SetRange32(0, maximum);
  const int position = m_progress.position.load();
  if (m_progressBar.GetPos() != position) m_progressBar.SetPos(position);
}

// The second comparison ignores a tick still queued after OnScanDone has killed the timer and set
// m_nTimer to 0.
void CDlgCondSelect::OnTimer(UINT_PTR id) {
  if (id == kProgressTimer && id == m_nTimer) UpdateProgress();
  CDialog::OnTimer(id);
}

void CDlgCondSelect::OnScanDone() {
  m_worker.Stop();
  if (m_nTimer != 0) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  // One last update after the timer is gone shows the final figures, which may have come in since
  // the last tick.
  UpdateProgress();
  EnableRunControls(true);
  ShowWindow(SW_RESTORE);
}

void CDlgCondSelect::OnShowResult() {
  if (m_pHost != nullptr) m_pHost->ShowResultPage(m_result);
}

void CDlgCondSelect::OnSuccessTest() {
  if (!ValidateSelection(true, true) || m_pHost == nullptr) return;
  CSignalTestInput* input = m_pHost->SignalTestInput();
  if (input == nullptr) return;
  input->board = m_source;
  // Emptied first, so that a group left from an earlier test is not mixed with the single
  // condition stored below.
  input->group.m_arrConditions.clear();
  CIndConditionGroup group;
  if (!m_combination.m_arrConditions.empty())
    input->group = m_combination;
  else if (CopySelectedGroup(group))
    input->group = group;
  else
    input->condition = m_current;
  m_pHost->ShowSignalTest();
}

void CDlgCondSelect::OnOK() {
  // Class and name together identify the formula that OnInitDialog loads the next time. OnCancel
  // does not write them.
  WriteProfileInt(kSection, "Class", m_current.m_ind.m_group.m_nClass);
  WriteProfileString(kSection, "Ind", m_current.m_ind.m_strName);
  CDialog::OnOK();
}

// Destroys only the window; the object stays and ShowDialog can create the window again.
void CDlgCondSelect::OnCancel() { DestroyWindow(); }

void CDlgCondSelect::OnDestroy() {
  if (m_nTimer != 0) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  // Must come before the base class call, while the progress controls still exist.
  UpdateProgress();
  // Nothing is posted to the window from here on; a running scan is stopped and waited for.
  m_hPostTarget = nullptr;
  if (IsRunning()) {
    m_stop = true;
    m_worker.Stop();
  }
  CDialog::OnDestroy();
}

void CDlgCondSelect::OnPaint() {
  CPaintDC dc(this);
  m_params.PaintFrame(&dc);
}

BOOL CDlgCondSelect::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kTree && hdr->code == TVN_SELCHANGED) {
    // Passes on the newly selected item, which can be null when the selection is cleared;
    // OnSelectCondition then only resets m_current.
    OnSelectCondition(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
    return TRUE;
  }
  if (hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    m_tree.Fill(m_tabs.GetCurSel());
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

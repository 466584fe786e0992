#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/small/MyMatchChart.h"
#include "core/boards/Board.h"
#include "formula/condition/IndConditionGroup.h"
#include "formula/dialogs/conditions/ComparisonControls.h"
#include "formula/dialogs/conditions/ParamBoxControls.h"
#include "formula/dialogs/screening/ScreeningHost.h"
#include "formula/dialogs/tree/FormulaTree.h"
#include "formula/screen/ConditionScreen.h"
#include "net/protocol/WorkerThread.h"
#include "platform/sys/Event.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"

class CDlgCondSelect;
class CDlgCondSelectResult;

// The main frame's command that shows the dialog, and its result list's.
inline constexpr UINT kCondSelectCommand = 39824;
inline constexpr UINT kCondSelectResultCommand = 39900;

// The screening worker: one scan of the source board's stocks with the copy of the condition taken
// when it started. It reaches the dialog and the result list only by posting.
class CCondSelectWorker : public CWorkerThread {
 public:
  explicit CCondSelectWorker(CDlgCondSelect& dialog) : m_dialog(dialog) {}
  void Prepare(const CScreenCondition& condition) { m_condition = condition; }

 protected:
  int Run() override;

 private:
  CDlgCondSelect& m_dialog;
  CScreenCondition m_condition;
};

// "条件选股": scans the stocks of one or more boards for a condition picked in the formula tree
// (an indicator line against a value or another line, a trading system's signals, a screening or
// colour K-line formula, a fundamentals field, a saved combined condition or a pattern) or for a
// working combination of such conditions, over every stock's last bar or a date range, on a
// worker. The passing stocks become the result board, the hits the result list. The dialog
// object lives as long as the main window: its combination, condition and boards survive the
// window.
class CDlgCondSelect : public CDialog {
 public:
  static constexpr UINT IDD = 3010;
  enum : UINT {
    kTabs = 1015,
    kTree = 1009,
    kProgressText = 1069,
    kHeading = 1111,
    kMatchChart = 1304,
    kPeriodLabel = 1124,
    kPeriod = 1056,
    kCombination = 1120,
    kAdd = 1002,
    kDelete = 1004,
    kSave = 1012,
    kSourceButton = 1126,
    kSourceName = 1127,
    kResultButton = 1065,
    kResultName = 1128,
    kHistory = 1125,
    kFromDate = 1061,
    kToDate = 1062,
    kProgress = 1016,
    kSuccessTest = 1023,
    kShowResult = 1024,
    kStart = 1066,
  };
  static constexpr UINT_PTR kProgressTimer = 1;
  static constexpr const char* kSection = "XG";

  CDlgCondSelect(CDlgCondSelectResult& results, CWnd* parent = nullptr);
  ~CDlgCondSelect() override;

  // The main frame's command: creates the window on first use, else refreshes the tree; then
  // shows it restored.
  void ShowDialog();
  void RefreshFormulaTree();
  void FillParamBoxFromIndicator();
  bool ValidateSelection(bool allowCombination, bool allowGroupOrPattern);
  bool IsRunning() { return m_idle.Wait(0) != WAIT_OBJECT_0; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnSelectCondition(HTREEITEM item);
  void OnAdd();
  void OnDelete();
  void OnSave();
  void OnSourceBoards();
  void OnResultBoard();
  void OnHistory();
  void OnStartStop();
  void OnShowResult();
  void OnSuccessTest();
  void OnScanDone();
  void UpdateProgress();

  IScreeningHost* m_pHost = nullptr;
  CBoard m_source;
  CBoard m_result;
  std::vector<BoardRef> m_arrSources;
  CIndConditionGroup m_combination;
  CIndCondition m_current;
  std::string m_strSelectedGroup;  // the saved combined condition chosen in the tree, by name
  CEvent m_idle{true, true};
  std::atomic<bool> m_stop{false};
  std::uint32_t m_nFromDate = 0;
  std::uint32_t m_nToDate = 0;
  CScreenProgress m_progress;
  UINT_PTR m_nTimer = 0;
  int m_nWorkers = 2;

  CTabCtrl m_tabs;
  CFormulaTree m_tree;
  CStatic m_progressText, m_heading, m_periodLabel;
  CComboBox m_period;
  CParamBoxControls m_params;
  CComparisonControls m_compare;
  CMyMatchChart m_matchChart;  // the chosen pattern's picture
  CTreeCtrl m_combinationTree;
  CButton m_add, m_delete, m_save, m_sourceButton, m_resultButton, m_history, m_successTest, m_showResult, m_start,
      m_exit;
  CEdit m_sourceName, m_resultName;
  CDateTimeCtrl m_from, m_to;
  CProgressCtrl m_progressBar;

 private:
  friend class CCondSelectWorker;
  void EnableRunControls(bool idle);
  void ShowPeriodControls(bool show);
  void ShowMatchChart(bool show);
  // The condition a scan or the signal test takes: the working combination when it holds
  // conditions, else the chosen combined condition, else the current condition.
  CScreenCondition ConditionToScreen() const;
  bool CopySelectedGroup(CIndConditionGroup& out) const;
  void ListCombination();
  // Posted by the worker: the result list hides, or takes the hits of a complete scan.
  void OnWorkerHideResults();

  CDlgCondSelectResult& m_results;
  // The window the worker posts to while it exists.
  std::atomic<HWND> m_hPostTarget{nullptr};
  CCondSelectWorker m_worker{*this};
  bool m_bResultsWereVisible = false;
};

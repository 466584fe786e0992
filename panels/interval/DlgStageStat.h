#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/boards/Board.h"
#include "net/protocol/WorkerThread.h"
#include "panels/interval/StageRow.h"
#include "platform/sys/Event.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "platform/ui/controls/Static.h"

class CBlockStatusScroll;
class CDlgStageStat;

// The main frame's command that shows the dialog.
inline constexpr UINT kStageStatCommand = 39826;
// Posted to the dialog when a run ended: wParam 1 when it was stopped before the last stock.
inline constexpr UINT kMsgStageStatDone = 0x80C8;

// The interval statistics worker: one row per stock of the source board from its stored day bars.
class CStageStatWorker : public CWorkerThread {
 public:
  explicit CStageStatWorker(CDlgStageStat& dialog) : m_dialog(dialog) {}

 protected:
  int Run() override;

 private:
  bool Stopped();
  CDlgStageStat& m_dialog;
};

// "阶段行情统计": a modeless dialog of the main frame that computes, on a worker, the interval
// figures of every stock of a set of boards over a span of days, lists them sortably and saves
// the chosen stocks into a board.
class CDlgStageStat : public CDialog {
 public:
  static constexpr UINT IDD = 180;
  enum : UINT {
    kSelectBoard = 1126,
    kBoardName = 1127,
    kFromDate = 1168,
    kToDate = 1092,
    kList = 1058,
    kStatus = 1069,
    kProgress = 1016,
    kStart = 1076,
    kSave = 1012,
  };
  static constexpr UINT_PTR kProgressTimer = 1;

  explicit CDlgStageStat(CWnd* parent = nullptr);
  ~CDlgStageStat() override;

  // Creates the window on first use, then shows it restored.
  void ShowStat();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // "开始统计" / "中止统计".
  void OnStart();
  void OnRunDone(bool stopped);
  void OnSelectBoard();
  void OnSaveToBoard();
  void OnColumnClick(int column);
  void UpdateProgress();
  void FillList();
  bool IsRunning() { return m_done.Wait(0) != WAIT_OBJECT_0; }
  const CStageRow* FindRow(std::uint32_t id) const;

  // Set by the main frame: the strip a run pauses, and its typed-shortcut road that opens a
  // double-clicked stock (kind 4, the id).
  CBlockStatusScroll* m_pNewsStrip = nullptr;
  std::function<void(int kind, const std::string& text)> m_runShortcut;
  CBoard m_source;
  std::string m_destClass;
  std::string m_destGroup;
  std::uint32_t m_nFromDate = 0;
  std::uint32_t m_nToDate = 0;
  CEvent m_done{true, true};  // signalled while no run is active
  std::mutex m_statusLock;
  std::vector<CStageRow> m_rows;  // the worker's until it signalled m_done
  int m_nProgressMax = 0;
  int m_nProgressPos = 0;
  std::string m_status;
  UINT_PTR m_nTimer = 0;
  std::int16_t m_nSortDirection = 1;
  std::int16_t m_nSortColumn = -1;

 private:
  friend class CStageStatWorker;
  void EnableRunControls(bool idle);

  CButton m_selectButton, m_startButton, m_saveButton, m_exitButton;
  CEdit m_boardName;
  CDateTimeCtrl m_from, m_to;
  CListCtrl m_list;
  CStatic m_statusText;
  CProgressCtrl m_progress;
  CStageStatWorker m_worker{*this};
};

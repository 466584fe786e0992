#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "core/boards/Board.h"
#include "formula/condition/IndConditionGroup.h"
#include "net/protocol/WorkerThread.h"
#include "platform/sys/Event.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "platform/ui/controls/Static.h"

class CDlgHGQ;
class CGoods;
class IScreeningHost;

// The main window's command that shows the screener, and the chart's.
inline constexpr UINT kValueSwapCommand = 39845;

// One run of the screener over its source board: every stock but the current one against the
// combined condition on its latest day bar, the ids found into the result board when the run
// ends. It leaves between two stocks when stop() says so. 1 without a dialog, else 0.
int HGQThreadProc(CDlgHGQ* dialog, const std::function<bool()>& stop);

class CHGQWorker : public CWorkerThread {
 public:
  explicit CHGQWorker(CDlgHGQ& dialog) : m_dialog(dialog) {}

 protected:
  int Run() override;

 private:
  CDlgHGQ& m_dialog;
};

// "性价比换股器": finds the stocks that resemble the current one in float shares, earnings and net
// assets per share and price (optionally only lively ones) among one board or the union of the
// stock's concept, industry and region boards, on a worker, into a result board. Modeless; the
// main window owns the one object for its whole life.
class CDlgHGQ : public CDialog {
 public:
  static constexpr UINT IDD = 214;
  enum : UINT {
    kStatus = 1069,
    kProgress = 1016,
    kRun = 1066,
    kShowResult = 1024,
    kResultBoard = 1065,
    kRangeBoard = 1177,
    kRangeUnion = 1178,
    kConcepts = 1179,
    kIndustries = 1180,
    kRegions = 1181,
    kActivity = 1182,
    kDays = 1045,
    kDaysSpin = 1064,
    kAmplitude = 1047,
    kAmplitudeSpin = 1048,
    kDaysLabel = 1183,
    kAmplitudeLabel = 1184,
    kSummary = 1198,
  };
  static constexpr int kRows = 4;  // float shares, earnings, net assets, price
  static constexpr UINT_PTR kProgressTimer = 1;
  static constexpr const char* kSection = "HGQ";

  // One criterion row's controls and texts.
  struct Row {
    UINT combo, first, second, firstLabel, secondLabel;
    const char* name;      // the row's caption
    const char* key;       // profile keys: key, key + "1", key + "2"
    const char* variable;  // what the formula compares
    const char* unit;      // "万股" or "元"
    bool thousandths;      // stored in thousandths, shown with three decimals
    int defaultChoice, defaultFirst, defaultSecond;
  };
  static const Row kRowTable[kRows];

  explicit CDlgHGQ(CWnd* parent = nullptr);
  ~CDlgHGQ() override;

  using CDialog::Create;
  BOOL Create(CWnd* parent);
  // The current stock, replaced as a whole; null for none.
  void SetStock(CGoods* goods) { m_pCurrent.store(goods); }
  CGoods* GetStock() const { return m_pCurrent.load(); }
  void ShowStockInfo();
  bool IsRunning() { return m_done.Wait(0) != WAIT_OBJECT_0; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;

  void OnComparisonChanged(int row);
  void OnActivityCheck();
  void OnRangeUnion();
  void OnRangeBoard();
  void OnResultBoard();
  void OnShowResult();
  void OnRun();
  void OnJobDone(WPARAM stopped);
  // Fills the source board and the condition group; false (with a warning naming the row) when a
  // bound is not a number.
  bool BuildConditions();
  void RefreshProgress();
  // The formula text of a row with its choice and bound texts; false when a bound it uses is
  // not a number.
  static bool RowFormula(const Row& row, int choice, const std::string& first, const std::string& second,
                         std::string& formula);
  static std::string ActivityFormula(int days, double amplitude);

  IScreeningHost* m_pHost = nullptr;
  int m_nRange = 1;
  CBoard m_source;
  CBoard m_result;
  std::string m_strSrcClass, m_strSrcGroup, m_strDestClass, m_strDestGroup;
  CIndConditionGroup m_group;
  UINT_PTR m_nTimer = 0;
  int m_bUnion = 0;

  CStatic m_status;
  CProgressCtrl m_progress;
  CButton m_run, m_showResult, m_exit, m_resultButton, m_rangeBoard, m_rangeUnion;
  CButton m_kinds[3];
  CButton m_activity;
  CEdit m_days, m_amplitude;
  CSpinButtonCtrl m_daysSpin, m_amplitudeSpin;
  CStatic m_daysLabel, m_amplitudeLabel;
  CComboBox m_combos[kRows];
  CEdit m_firsts[kRows], m_seconds[kRows];
  CStatic m_firstLabels[kRows], m_secondLabels[kRows];
  CEdit m_summary;

 private:
  friend int HGQThreadProc(CDlgHGQ* dialog, const std::function<bool()>& stop);
  void EnableRunControls(bool idle);
  void Publish(const std::string& status, int position);
  void StopWorker();

  std::atomic<CGoods*> m_pCurrent{nullptr};
  // Set while no worker runs.
  CEvent m_done{true, true};
  // The window the worker posts to while it exists.
  std::atomic<HWND> m_hPostTarget{nullptr};
  std::mutex m_statusLock;
  std::string m_strStatus;
  int m_nProgressMax = 0;
  int m_nProgressPos = 0;
  CHGQWorker m_worker{*this};
};

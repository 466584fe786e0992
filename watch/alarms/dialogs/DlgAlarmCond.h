#pragma once

#include <string>

#include "formula/dialogs/conditions/ParamBoxControls.h"
#include "formula/dialogs/tree/FormulaTree.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/Static.h"
#include "watch/alarms/AlarmCondition.h"

class CAlarmStore;

// "预警条件设定": one alarm condition made or changed on the dialog's copy, taken back after OK.
// The user names it (or lets a name follow the chosen formula), chooses an indicator formula,
// a combined condition or one of the two built-in price alarms from the tree, sets its
// parameters and period, the stocks one by one or a board's, and the options.
class CDlgAlarmCond : public CDialog {
 public:
  static constexpr UINT IDD = 218;
  enum : UINT {
    kStocks = 1001,
    kAdd = 1002,
    kDrop = 1004,
    kClear = 1005,
    kBoardButton = 1006,
    kName = 1007,
    kPeriod = 1056,
    kPeriodLabel = 1124,
    kTree = 1152,
    kDisabled = 1205,
    kKeepMonitoring = 1206,
    kBeep = 1207,
    kPopUp = 1208,
    kSellSameDay = 1209,
    kStockGroup = 1212,
    kMonitorBoard = 1213,
  };
  // Item data of the two built-in alarms in the tree.
  static constexpr UINT_PTR kPriceAlarmItem = 30;
  static constexpr UINT_PTR kChangeAlarmItem = 40;

  CDlgAlarmCond(CAlarmStore& store, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnFormulaSelChanged(HTREEITEM item);
  void OnAddStocks();
  void OnDropStocks();
  void OnClearStocks();
  void OnMonitorBoard();
  void OnPickBoardAgain();
  void OnNameEdited();
  void OnParamChanged(int index);
  // The board picker, preset with the condition's board: true with the board's stocks taken.
  bool PickBoard();
  void RefreshStockCaption();

  CAlarmCondition condition;  // set before DoModal, read after OK
  CEdit m_name;
  CFormulaTree m_tree;
  CParamBoxControls m_params;
  CStatic m_periodLabel;
  CComboBox m_period;
  CButton m_stockGroup, m_add, m_drop, m_clear, m_monitorBoard, m_boardButton;
  CListCtrl m_stocks;
  CButton m_beep, m_popUp, m_keepMonitoring, m_sellSameDay, m_disabled;
  int m_bAutoNaming = 1;
  int m_bProgrammaticEdit = 0;
  int m_bInitialised = 0;

 private:
  void SetNameText(const std::string& text);
  void ShowPeriod(bool show);
  void AddStockRow(std::int32_t id);
  void EmptyStocks();
  // Refuses the stock beyond the files' limit; true when one more fits.
  bool RoomForStock();
  void ShowDescription();

  CAlarmStore& m_store;
  std::string m_strOpenedName;
  bool m_bStockLimitTold = false;
};

// The built-in alarm of the tree item (30 the price, 40 the change alarm) written into the
// indicator: its class, name, formula, parameters and their description.
void SetBuiltInAlarm(CStockInd& indicator, UINT_PTR item);

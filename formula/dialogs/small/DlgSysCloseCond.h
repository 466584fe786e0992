#pragma once

#include "platform/ui/controls/Dialog.h"

class CQRIndBase;

// "交易系统平仓条件": the close conditions of a trading-system formula, edited in place. A refused
// OK and Cancel leave the formula's conditions as they were.
class CDlgSysCloseCond : public CDialog {
 public:
  static constexpr UINT IDD = 3027;
  enum : UINT {
    kTakeProfitOn = 1243,
    kStopLossOn = 1244,
    kFallBackOn = 1245,
    kSidewaysOn = 1246,
    kTakeProfit = 1046,
    kStopLoss = 1047,
    kFallBackBars = 1048,
    kFallBack = 1049,
    kSidewaysBars = 1050,
    kSideways = 1051,
  };

  CDlgSysCloseCond(CWnd* parent, CQRIndBase& formula);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CQRIndBase& m_formula;
};

#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"

// The system parameters "设置系统参数": page-turn time, fee rates, the rise-speed period, the
// multi-day and multi-minute bars, solid candles and the assistant window's flags. The caller
// fills the fields and stores them after IDOK.
class CDlgSysParam : public CDialog {
 public:
  static constexpr UINT IDD = 3031;
  enum : UINT {
    kPageTurn = 1046,
    kSellFee = 1054,
    kBuyFee = 1053,
    kRiseSpeed = 1051,
    kMultiDay = 1052,
    kReverse = 1330,
    kMultiMin = 1055,
    kYangSolid = 1350,
    kYinSolid = 1351,
    kAssistant = 1352,
    kAssistantSound = 1353,
  };

  explicit CDlgSysParam(CWnd* parent = nullptr);

  int m_nPageTurn = 0;
  double m_dSellFee = 0;
  double m_dBuyFee = 0;
  int m_nRiseSpeed = 0;
  int m_nMultiDay = 0;
  int m_bReverse = 0;
  int m_nMultiMin = 0;
  int m_bYangSolid = 0;
  int m_bYinSolid = 0;
  int m_bAssistant = 0;
  int m_bAssistantSound = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void EnableSound();
};

/*
 * Edits four independent close conditions, each a check box with one or two numbers. OnInitDialog
 * fills the controls from the formula's m_pctj. OnOK reads them into a copy, checks the copy and
 * assigns it back in one step only when it passes. The percentages are kept as typed, so 5 stands
 * for 5%.
 */
#include "formula/dialogs/small/DlgSysCloseCond.h"

#include <cstdlib>

#include <fmt/format.h>

#include "calc/model/QRIndBase.h"
#include "core/streams/TextHelpers.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MessageBox.h"

// The dialog holds a reference to the formula, which must outlive it.
CDlgSysCloseCond::CDlgSysCloseCond(CWnd* parent, CQRIndBase& formula) : CDialog(IDD, parent), m_formula(formula) {
  using L = CDialogLayout;
  constexpr DWORD kValue = ES_AUTOHSCROLL | WS_TABSTOP;
  Layout()
      .Caption("交易系统平仓条件")
      .Size(262, 112)
      .Button(0xFFFF, "满足下列条件之一时按收盘价卖出平仓", L::At(6, 4, 250, 82), BS_GROUPBOX)
      .Button(kTakeProfitOn, "与买入价相比利润率达到", L::At(14, 18, 100, 10), BS_AUTOCHECKBOX | WS_TABSTOP)
      .Edit(kTakeProfit, L::At(116, 16, 36, 13), kValue)
      .Static(0xFFFF, "% (目标利润止赢)", L::At(156, 18, 92, 9))
      .Button(kStopLossOn, "与买入价相比损失率达到", L::At(14, 34, 100, 10), BS_AUTOCHECKBOX | WS_TABSTOP)
      .Edit(kStopLoss, L::At(116, 32, 36, 13), kValue)
      .Static(0xFFFF, "% (目标利润止损)", L::At(156, 34, 92, 9))
      .Button(kFallBackOn, "回落平仓，与最高价相比", L::At(14, 50, 100, 10), BS_AUTOCHECKBOX | WS_TABSTOP)
      .Edit(kFallBackBars, L::At(116, 48, 28, 13), kValue)
      .Static(0xFFFF, "周期内股价回落达", L::At(148, 50, 66, 9))
      .Edit(kFallBack, L::At(214, 48, 28, 13), kValue)
      .Static(0xFFFF, "%", L::At(245, 50, 8, 9))
      .Button(kSidewaysOn, "横盘平仓，", L::At(14, 66, 100, 10), BS_AUTOCHECKBOX | WS_TABSTOP)
      .Edit(kSidewaysBars, L::At(116, 64, 28, 13), kValue)
      .Static(0xFFFF, "周期内振幅小于", L::At(148, 66, 66, 9))
      .Edit(kSideways, L::At(214, 64, 28, 13), kValue)
      .Static(0xFFFF, "%", L::At(245, 66, 8, 9))
      .Button(IDOK, "确定", L::At(150, 92, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(206, 92, 50, 14));
}

BOOL CDlgSysCloseCond::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  const CInd_PCTJ& c = m_formula.m_pctj;
  CheckDlgButton(kTakeProfitOn, c.m_bTakeProfit != 0);
  CheckDlgButton(kStopLossOn, c.m_bStopLoss != 0);
  CheckDlgButton(kFallBackOn, c.m_bFallBack != 0);
  CheckDlgButton(kSidewaysOn, c.m_bSideways != 0);
  SetDlgItemText(kTakeProfit, NumberText(c.m_dTakeProfit));
  SetDlgItemText(kStopLoss, NumberText(c.m_dStopLoss));
  SetDlgItemText(kFallBackBars, fmt::format("{}", c.m_nFallBackBars));
  SetDlgItemText(kFallBack, NumberText(c.m_dFallBack));
  SetDlgItemText(kSidewaysBars, fmt::format("{}", c.m_nSidewaysBars));
  SetDlgItemText(kSideways, NumberText(c.m_dSideways));
  return TRUE;
}

void CDlgSysCloseCond::OnOK() {
  // Starting from the present values keeps whatever m_pctj holds beyond the fields set below.
  CInd_PCTJ c = m_formula.m_pctj;
  // Text that does not begin with a number, an empty box included, reads as 0 here and in count.
  // The checks below then refuse it if its condition is switched on.
  const auto number = [this](UINT id) { return std::atof(GetDlgItemText(static_cast<int>(id)).c_str()); };
  const auto count = [this](UINT id) { return static_cast<int32_t>(std::atol(GetDlgItemText(static_cast<int>(id)).c_str())); };
  c.m_bTakeProfit = IsDlgButtonChecked(kTakeProfitOn) != 0 ? 1 : 0;
  c.m_bStopLoss = IsDlgButtonChecked(kStopLossOn) != 0 ? 1 : 0;
  c.m_bFallBack = IsDlgButtonChecked(kFallBackOn) != 0 ? 1 : 0;
  c.m_bSideways = IsDlgButtonChecked(kSidewaysOn) != 0 ? 1 : 0;
  c.m_dTakeProfit = number(kTakeProfit);
  c.m_dStopLoss = number(kStopLoss);
  c.m_nFallBackBars = count(kFallBackBars);
  c.m_dFallBack = number(kFallBack);
  c.m_nSidewaysBars = count(kSidewaysBars);
  c.m_dSideways = number(kSideways);
  struct Check {
    bool fails;
    const char* message;
    UINT focus;
  };
  // Only conditions that are switched on are checked; the numbers of the others are stored as they
  // are. With the sideways box ticked, 0 bars is refused, while with the box clear the same 0 is
  // kept.
  const Check checks[] = {
      {c.m_bTakeProfit != 0 && c.m_dTakeProfit <= 0, "目标利润率必须大于0！", kTakeProfit},
      {c.m_bStopLoss != 0 && c.m_dStopLoss <= 0, "最大亏损率必须大于0！", kStopLoss},
      {c.m_bFallBack != 0 && c.m_nFallBackBars <= 0, "回落平仓比较周期必须大于0！", kFallBackBars},
      {c.m_bFallBack != 0 && c.m_dFallBack <= 0, "浮动亏损率必须大于0！", kFallBack},
      {c.m_bSideways != 0 && c.m_nSidewaysBars <= 0, "横盘平仓比较周期必须大于0！", kSidewaysBars},
      {c.m_bSideways != 0 && c.m_dSideways <= 0, "股价振幅必须大于0！", kSideways},
  };
  // The table follows the order of the rows on screen, and the first failure ends the pass. The
  // user therefore sees one message at a time, with the focus moved to the edit it concerns.
  for (const Check& check : checks) {
    if (!check.fails) continue;
    MessageBox(check.message, "", MB_OK | MB_ICONWARNING);
    if (CWnd* edit = GetDlgItem(static_cast<int>(check.focus))) edit->SetFocus();
    return;
  }
  // This is the only write to the formula, reached after every check has passed.
  m_formula.m_pctj = c;
  EndDialog(IDOK);
}

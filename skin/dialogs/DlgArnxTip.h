#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialog.h"
#include "skin/controls/SkinButton.h"

// The report-season notice "Pilotrade": the periodic reports of the season are not all out yet,
// figures in white are still being updated. "以后不再提醒" keeps it away for the rest of the month.
class CDlgArnxTip : public CDialog {
 public:
  static constexpr UINT IDD = 267;
  static constexpr UINT kNoMoreId = 1527;
  static constexpr UINT kConfirmId = 2287;

  explicit CDlgArnxTip(CWnd* parent = nullptr);

  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Set once the user ticked the box and confirmed.
  int m_bNoMore = 0;
  // The day the box was ticked on; the application's date unless a caller sets it.
  std::uint32_t m_today = 0;

 private:
  CSkinButton m_confirm;
};

// Whether a suppression saved on savedDate still holds for a report of reportDate today (all
// yyyymmdd): saved on or after the report date, and today is not in a later month, counted with
// its year, than the saving.
bool ReportNoticeSuppressed(std::int32_t savedDate, std::int32_t reportDate, std::int32_t today);

// Shows the notice for data of the report period that ends on reportDate, unless the user asked
// for no more reminders this month ("ArnxTip" "SaveDate"): made with the parent when it is not a
// window yet, centred on it, and shown restored.
void ShowTipOncePerMonth(CDlgArnxTip& dialog, CWnd* parent, std::int32_t reportDate, std::int32_t today);

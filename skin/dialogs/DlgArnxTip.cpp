/*
 * Shows the notice and remembers the user's wish not to see it again for the month.
 * ShowTipOncePerMonth reads the saved date from the profile and asks ReportNoticeSuppressed
 * whether to stay silent; OnOK writes that date when the box is ticked.
 */
#include "skin/dialogs/DlgArnxTip.h"

#include "core/goods/GlobalClock.h"
#include "platform/sys/Profile.h"

namespace {

constexpr char kSection[] = "ArnxTip";
constexpr char kKey[] = "SaveDate";

}  // namespace

CDlgArnxTip::CDlgArnxTip(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("Pilotrade")
      .Size(256, 95)
      .Static(0, "重要提示", L::At(10, 8, 236, 10))
      .Static(0,
              "        由于上市公司季报（半年报/年报）及基金季报（半年报/年报）尚未公布完备，数据若呈白色字体，"
              "表示正在更新中，尚不完整，仅供投资者作局部参考，据此操作需谨慎。",
              L::At(10, 22, 236, 40))
      .Button(kNoMoreId, "以后不再提醒", L::At(10, 72, 80, 12), BS_AUTOCHECKBOX);
  AddSkinButton(Layout(), kConfirmId, "确认", L::At(190, 70, 56, 16), BS_DEFPUSHBUTTON, m_confirm);
  SetDefID(kConfirmId);
}

BOOL CDlgArnxTip::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The button has its own id instead of IDOK, so its click is led to OnOK here.
  if (LOWORD(wParam) == kConfirmId) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgArnxTip::OnOK() {
  // Read before EndDialog, while the check box is still there to ask.
  const bool noMore = IsDlgButtonChecked(kNoMoreId) != 0;
  EndDialog(IDOK);
  if (!noMore) return;
  m_bNoMore = 1;
  const std::uint32_t today = m_today != 0 ? m_today : GlobalClock().date.load();
  WriteProfileInt(kSection, kKey, static_cast<int>(today));
}

// Saved 20241215 for report 20240930: on 20241231 both months are 202412 and the notice stays
// away; on 20250101, 202501 is greater and it returns. A missing date reads as 0, below any real
// report date, so the notice shows.
bool ReportNoticeSuppressed(std::int32_t savedDate, std::int32_t reportDate, std::int32_t today) {
  // Months counted with their years: a December suppression ends with January.
  return savedDate >= reportDate && today / 100 <= savedDate / 100;
}

void ShowTipOncePerMonth(CDlgArnxTip& dialog, CWnd* parent, std::int32_t reportDate, std::int32_t today) {
  if (ReportNoticeSuppressed(GetProfileInt(kSection, kKey, 0), reportDate, today)) return;
  if (dialog.GetSafeHwnd() == nullptr) {
    if (!dialog.Create(CDlgArnxTip::IDD, parent)) return;
    dialog.CenterWindow(parent);
  }
  // OnOK then saves the same day the check above used.
  dialog.m_today = static_cast<std::uint32_t>(today);
  dialog.ShowWindow(SW_RESTORE);
}

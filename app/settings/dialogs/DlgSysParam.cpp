#include "app/settings/dialogs/DlgSysParam.h"

#include "platform/ui/controls/Button.h"

CDlgSysParam::CDlgSysParam(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout().Caption("设置系统参数").Size(230, 180);
  const struct {
    UINT id;
    const char* label;
    const char* unit;
    int y;
  } fields[] = {{kPageTurn, "自动换页时间", "秒", 10},   {kSellFee, "卖出交易费率", "%", 28},
                {kBuyFee, "买入交易费率", "%", 46},     {kRiseSpeed, "涨速比较时间", "分", 64},
                {kMultiDay, "多日线天数", "天", 82},    {kMultiMin, "多分钟线", "分钟", 100}};
  for (const auto& f : fields) {
    Layout().Static(0xFFFF, f.label, L::At(10, f.y + 2, 56, 10));
    Layout().Edit(f.id, L::At(70, f.y, 50, 12));
    Layout().Static(0xFFFF, f.unit, L::At(124, f.y + 2, 20, 10));
    if (f.id == kMultiDay) Layout().Button(kReverse, "反向计算", L::At(150, f.y + 1, 60, 10), BS_AUTOCHECKBOX);
  }
  Layout()
      .Button(kYangSolid, "阳线显示实体", L::At(10, 120, 90, 10), BS_AUTOCHECKBOX)
      .Button(kYinSolid, "阴线显示实体", L::At(110, 120, 90, 10), BS_AUTOCHECKBOX)
      .Button(kAssistant, "自动弹出Wispara", L::At(10, 136, 90, 10), BS_AUTOCHECKBOX)
      .Button(kAssistantSound, "弹出Wispara时声音提醒", L::At(110, 136, 110, 10), BS_AUTOCHECKBOX)
      .Button(IDOK, "确定", L::At(110, 158, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(168, 158, 50, 14));
  OnControlNotify(BN_CLICKED, kAssistant, [this] { EnableSound(); });
}

BOOL CDlgSysParam::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableSound();
  return TRUE;
}

void CDlgSysParam::EnableSound() {
  if (CWnd* sound = GetDlgItem(kAssistantSound)) sound->EnableWindow(IsDlgButtonChecked(kAssistant) == BST_CHECKED);
}

void CDlgSysParam::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kPageTurn, m_nPageTurn);
  DDX_Text(dx, kSellFee, m_dSellFee);
  DDX_Text(dx, kBuyFee, m_dBuyFee);
  DDX_Text(dx, kRiseSpeed, m_nRiseSpeed);
  DDV_MinMaxInt(dx, m_nRiseSpeed, -32768, 32767);
  DDX_Text(dx, kMultiDay, m_nMultiDay);
  DDV_MinMaxInt(dx, m_nMultiDay, -32768, 32767);
  DDX_Check(dx, kReverse, m_bReverse);
  DDX_Text(dx, kMultiMin, m_nMultiMin);
  DDV_MinMaxInt(dx, m_nMultiMin, -32768, 32767);
  DDX_Check(dx, kYangSolid, m_bYangSolid);
  DDX_Check(dx, kYinSolid, m_bYinSolid);
  DDX_Check(dx, kAssistant, m_bAssistant);
  DDX_Check(dx, kAssistantSound, m_bAssistantSound);
}

#include "app/frame/commands/SystemParams.h"

#include <cmath>
#include <cstdlib>

#include "app/settings/AppSettings.h"
#include "app/settings/dialogs/DlgSysParam.h"
#include "platform/sys/Profile.h"
#include "systest/trade/SysTestFees.h"

void FillSystemParams(const CAppSettings& settings, CDlgSysParam& dialog) {
  dialog.m_nPageTurn = settings.sysNext;
  dialog.m_nRiseSpeed = settings.zsPrev;
  dialog.m_nMultiDay = std::abs(settings.multiDay);
  dialog.m_bReverse = settings.multiDay < 0 ? 1 : 0;
  dialog.m_nMultiMin = settings.multiMin;
  dialog.m_dBuyFee = settings.sysBuyFei * 0.0001;
  dialog.m_dSellFee = settings.sysSellFei * 0.0001;
  dialog.m_bYangSolid = settings.yangST;
  dialog.m_bYinSolid = settings.yinST;
  dialog.m_bAssistant = settings.bengBeng;
  dialog.m_bAssistantSound = settings.bengBeng2;
}

CSystemParamChanges StoreSystemParams(const CDlgSysParam& dialog, CAppSettings& settings) {
  CSystemParamChanges changes;
  const std::uint16_t riseSpeed = static_cast<std::uint16_t>(dialog.m_nRiseSpeed);
  const std::uint16_t multiMin = static_cast<std::uint16_t>(dialog.m_nMultiMin);
  std::int16_t multiDay = settings.multiDay;
  if (dialog.m_nMultiDay != 0)
    multiDay = static_cast<std::int16_t>(dialog.m_bReverse ? -std::abs(dialog.m_nMultiDay) : std::abs(dialog.m_nMultiDay));
  changes.riseSpeed = riseSpeed != settings.zsPrev;
  changes.popups = changes.riseSpeed || multiMin != settings.multiMin || multiDay != settings.multiDay;
  settings.sysNext = dialog.m_nPageTurn;
  settings.zsPrev = riseSpeed;
  settings.multiDay = multiDay;
  settings.multiMin = multiMin;
  settings.sysBuyFei = static_cast<std::int32_t>(std::lround(dialog.m_dBuyFee * 10000));
  settings.sysSellFei = static_cast<std::int32_t>(std::lround(dialog.m_dSellFee * 10000));
  settings.yangST = dialog.m_bYangSolid;
  settings.yinST = dialog.m_bYinSolid;
  settings.bengBeng = dialog.m_bAssistant;
  settings.bengBeng2 = dialog.m_bAssistantSound;
  GetSysTestFees() = SysTestFees{settings.sysBuyFei, settings.sysSellFei};
  WriteProfileInt("System", "SysNext", settings.sysNext);
  WriteProfileInt("System", "ZSPrev", settings.zsPrev);
  WriteProfileInt("System", "MultiDay", settings.multiDay);
  WriteProfileInt("System", "MultiMin", settings.multiMin);
  WriteProfileInt("System", "SysBuyFei", settings.sysBuyFei);
  WriteProfileInt("System", "SysSellFei", settings.sysSellFei);
  WriteProfileInt("System", "YangST", settings.yangST);
  WriteProfileInt("System", "YinST", settings.yinST);
  WriteProfileInt("System", "BengBeng", settings.bengBeng);
  WriteProfileInt("System", "BengBeng2", settings.bengBeng2);
  return changes;
}

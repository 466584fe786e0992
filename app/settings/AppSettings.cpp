/*
 * Loads the profile into one process-wide settings object, corrects values that are out of range
 * and writes back those that change while the program runs. The start-up read also passes results
 * on to other modules: the Hong Kong variant, the two folders and the chart kind and period last
 * chosen. It therefore has to run before code that depends on any of these. Until then the object
 * holds the defaults given in its declaration.
 */
#include "app/settings/AppSettings.h"

#include <fmt/format.h>

#include <cstdlib>

#include "core/goods/SecurityId.h"
#include "core/util/Period.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"

namespace {

int Int(const char* section, const char* key, int defaultValue) { return GetProfileInt(section, key, defaultValue); }

}  // namespace

// Accepts either kind of separator at the end and adds a forward slash when there is none: "data"
// becomes "data/", while "data\" stays as it is. An empty folder becomes "/".
std::string WithTrailingSeparator(std::string folder) {
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder.push_back('/');
  return folder;
}

// Created at the first call and shared by all callers, who get a reference and so change the one
// object.
CAppSettings& GetAppSettings() {
  static CAppSettings settings;
  return settings;
}

void CAppSettings::ReadStartup(std::uint32_t localDate) {
  valueDate = Int("SystemL2", "ValueDate", 20020601);
  valueTime = Int("SystemL2", "ValueTime", 0);
  lineSkipSpace = Int("User", "LineSkipSpace", 3);
  showMyStyle = Int("SystemL2", "ShowMyStyle", 0);
  skinFolderMode = Int("SystemL2", "bSkinType", 0);
  // The stored number is only an input. What is kept here and made process-wide is the variant
  // resolved for the given date, so both always agree.
  hkTimeVer = ResolveHongKongVariant(Int("System", "HKTimeVer", 0), localDate);
  SetHongKongVariant(hkTimeVer);
  // Keys count from 1 and the array from 0, so SaveDate1 fills saveDates[0]. The default is the
  // element's present value, which a missing key leaves unchanged.
  for (int i = 0; i < 10; ++i) saveDates[i] = Int("SystemL2", fmt::format("SaveDate{}", i + 1).c_str(), saveDates[i]);
  autoSaveDate = Int("SystemL2", "AutoSaveDate", 0);
  saveDate = Int("SystemL2", "SaveDate", 0);
  statusIndexCount = static_cast<std::uint16_t>(Int("IndexInStatus", "Num", 4));
  // Only 2, 3 and 4 are accepted. The value is unsigned by now, so a stored -1 has become 65535
  // and falls back to 4 as well.
  if (statusIndexCount < 2 || statusIndexCount > 4) statusIndexCount = 4;
  const int defaultIndices[4] = {1, 1399001, 1399005, 1399006};
  // All four are read whatever the count is, so each element holds a value even when fewer are in
  // use.
  for (int i = 0; i < 4; ++i)
    statusIndices[i] = Int("IndexInStatus", fmt::format("Index{}", i + 1).c_str(), defaultIndices[i]);
  // No Windows 9x here: a zero leaves the flag off.
  const int stored98 = Int("System", "IS98", 0);
  // Reduces the setting to a flag: any positive number gives 1, zero and negative numbers give 0.
  is98 = stored98 > 0 ? 1 : 0;
  fontType = Int("System", "FontType", 0);
  // Values from 2 upwards fall back to 0, so 1 is kept and 3 becomes 0.
  if (fontType >= 2) fontType = 0;
  sysAutoSave = Int("System", "SysAutoSave", 1);
  sysSpzyType = Int("System", "SysSPZY_Type", 3);
  sysSpzyArnx = Int("System", "SysSPZY_ARNX", 0);
  sysSave = Int("System", "SysSave", 20);
  sysNext = Int("System", "SysNext", 5);
  sysBuyFei = Int("System", "SysBuyFei", 7500);
  sysSellFei = Int("System", "SysSellFei", 7500);
  zsPrev = static_cast<std::uint16_t>(Int("System", "ZSPrev", 5));
  multiDay = static_cast<std::int16_t>(Int("System", "MultiDay", 10));
  multiMin = static_cast<std::uint16_t>(Int("System", "MultiMin", 3));
  yangST = Int("System", "YangST", 0);
  yinST = Int("System", "YinST", 1);
  bengBeng = Int("System", "BengBeng", 1);
  bengBeng2 = Int("System", "BengBeng2", 1);
  sysUser = Int("System", "SysUser", 0);
  // The text has ten digits, but 2011100501 is still below the 32-bit limit of 2147483647.
  programVersion = std::atoi(kProgramVersionText);

  // The separator is added before the folders are passed on below, so the settings and the
  // process-wide folders hold the same text. Both fall back to the default data folder.
  programFolder = WithTrailingSeparator(GetProfileString("System", "Path", GetDefaultDataFolder()));
  sharedFolder = WithTrailingSeparator(GetProfileString("System", "SharePath", GetDefaultDataFolder()));
  SetProgramFolder(programFolder);
  SetSharedFolder(sharedFolder);
  skinTemplate = GetProfileString("System", "SkinTemplate", "深海蓝");
  qrTrade = GetProfileString("System", "QRTrade", "Trade.exe");

  valueDate = Int("SystemL2", "ValueDate", 20020601);
  valueTime = Int("SystemL2", "ValueTime", 0);
  downLoadDate = Int("SystemL2", "DownLoadDate", 20020601);
  initDate = Int("SystemL2", "InitDate", 20020601);
  infoDate = Int("System", "InfoDate", 0);
  infoTime = Int("System", "InfoTime", 0);

  colorScheme = GetProfileString("User", "ColorZL", "");
  // The second key is read only when the first gives nothing, so ColorZL wins when both are
  // stored.
  if (colorScheme.empty()) colorScheme = GetProfileString("User", "Color", "自定义");

  kLineWidth = Int("System", "KLineWidth", 1);
  lineWidth = Int("System", "LineWidth", 1);
  Int("System", "ShowMRTS", 1);
  Int("System", "ShowCWBJ", 0);
  // Both chart options start every run switched off, whatever was stored.
  showMRTS = 0;
  showCWBJ = 0;
  vtcChangeDate = Int("System", "VTCChangeDate", 0);
  closeType = Int("System", "CloseType", 1);

  LoadChartDefaults();

  taskbarIncrement = Int("Taskbar", "Increment", 4);
  taskbarTimeToShow = Int("Taskbar", "TimeToShow", 1000);
  taskbarTimeToLive = Int("Taskbar", "TimeToLive", 30000);
  taskbarTimeToHide = Int("Taskbar", "TimeToHide", 1000);
  taskbarSkin = GetProfileString("Taskbar", "Skin", "BengBeng.bmp");
  const char* sides[4] = {"Left", "Top", "Right", "Bottom"};
  const int textDefaults[4] = {10, 45, 180, 120};
  const int closeDefaults[4] = {180, 3, 192, 15};
  for (int i = 0; i < 4; ++i) {
    taskbarText[i] = Int("Taskbar", sides[i], textDefaults[i]);
    taskbarClose[i] = Int("Taskbar", sides[i], closeDefaults[i]);
  }

  showUpdate = Int("System", "ShowUpdate", 1);
}

void CAppSettings::LoadChartDefaults() {
  // The kind and period are not members: these functions return references, and the assignments
  // change the program-wide values directly.
  LastChartKind() = static_cast<std::uint16_t>(Int("BlockPic", "sDataType", 2));
  LastChartPeriod() = static_cast<std::int16_t>(Int("BlockPic", "sPeriod", 0));
  hidePicRight = Int("BlockPic", "bHidePicRight", 0);
  showTKLine = Int("BlockPic", "bShowTKLine", 0);
}

// Writes the same four keys that LoadChartDefaults reads; a key changed in one must be changed in
// the other, or the choice is lost at the next start.
void CAppSettings::SaveChartDefaults() const {
  WriteProfileInt("BlockPic", "sDataType", LastChartKind());
  WriteProfileInt("BlockPic", "sPeriod", LastChartPeriod());
  WriteProfileInt("BlockPic", "bHidePicRight", hidePicRight);
  WriteProfileInt("BlockPic", "bShowTKLine", showTKLine);
}

// Updates the member and the profile together, so code in this run and the next start see the same
// date.
void CAppSettings::WriteAutoSaveDate(std::int32_t date) {
  autoSaveDate = date;
  WriteProfileInt("SystemL2", "AutoSaveDate", date);
}

// Keeps the member and the profile in step in the same way, under its own key.
void CAppSettings::WriteSaveDate(std::int32_t date) {
  saveDate = date;
  WriteProfileInt("SystemL2", "SaveDate", date);
}

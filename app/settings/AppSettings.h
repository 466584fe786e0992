#pragma once

#include <cstdint>
#include <string>

// The program-wide settings read once at start-up from the profile, with their corrections.
struct CAppSettings {
  // First block.
  std::int32_t valueDate = 20020601;
  std::int32_t valueTime = 0;
  std::int32_t lineSkipSpace = 3;
  std::int32_t showMyStyle = 0;
  std::int32_t skinFolderMode = 0;  // SystemL2/bSkinType
  std::int32_t hkTimeVer = 0;
  std::int32_t saveDates[10] = {};
  std::uint16_t statusIndexCount = 4;
  std::int32_t statusIndices[4] = {1, 1399001, 1399005, 1399006};
  std::int32_t is98 = 0;
  std::int32_t fontType = 0;
  std::int32_t sysAutoSave = 1;
  std::int32_t sysSpzyType = 3;
  std::int32_t sysSpzyArnx = 0;
  std::int32_t sysSave = 20;
  std::int32_t sysNext = 5;
  std::int32_t sysBuyFei = 7500;
  std::int32_t sysSellFei = 7500;
  std::uint16_t zsPrev = 5;
  std::int16_t multiDay = 10;
  std::uint16_t multiMin = 3;
  std::int32_t yangST = 0;
  std::int32_t yinST = 1;
  std::int32_t bengBeng = 1;
  std::int32_t bengBeng2 = 1;
  std::int32_t sysUser = 0;
  std::int32_t programVersion = 0;
  // The closing job's dates, both kept in SystemL2.
  std::int32_t autoSaveDate = 0;
  std::int32_t saveDate = 0;

  // Folders and names.
  std::string programFolder;
  std::string sharedFolder;
  std::string skinTemplate = "深海蓝";
  std::string qrTrade = "Trade.exe";

  // Second block.
  std::int32_t downLoadDate = 20020601;
  std::int32_t initDate = 20020601;
  std::int32_t infoDate = 0;
  std::int32_t infoTime = 0;

  // Colour scheme name: ColorZL, or Color when that is empty.
  std::string colorScheme = "自定义";

  // Third block.
  std::int32_t kLineWidth = 1;
  std::int32_t lineWidth = 1;
  std::int32_t showMRTS = 0;
  std::int32_t showCWBJ = 0;
  std::int32_t vtcChangeDate = 0;
  std::int32_t closeType = 1;

  // Chart mode (section BlockPic); the period last chosen is LastChartKind and LastChartPeriod.
  std::int32_t hidePicRight = 0;
  std::int32_t showTKLine = 0;

  // Notifier window (section Taskbar).
  std::int32_t taskbarIncrement = 4;
  std::int32_t taskbarTimeToShow = 1000;
  std::int32_t taskbarTimeToLive = 30000;
  std::int32_t taskbarTimeToHide = 1000;
  std::string taskbarSkin = "BengBeng.bmp";
  std::int32_t taskbarText[4] = {10, 45, 180, 120};
  std::int32_t taskbarClose[4] = {180, 3, 192, 15};

  std::int32_t showUpdate = 1;

  // Reads every start-up setting; localDate (yyyymmdd) chooses the Hong Kong session variant.
  // The folders become the program's folders and the Hong Kong variant the process-wide one.
  void ReadStartup(std::uint32_t localDate);
  // The chart mode with the period last chosen.
  void LoadChartDefaults();
  void SaveChartDefaults() const;
  // The closing job records its dates in SystemL2, where start-up reads them.
  void WriteAutoSaveDate(std::int32_t date);
  void WriteSaveDate(std::int32_t date);
};

// The application's settings.
CAppSettings& GetAppSettings();

// A folder setting with its final separator.
std::string WithTrailingSeparator(std::string folder);
// The program version of the string resource ("2011100501").
inline constexpr const char* kProgramVersionText = "2011100501";

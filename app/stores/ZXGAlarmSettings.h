#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/Locks.h"

// The watch-list alarm setting of one stock; constructed with every alarm off.
struct CZXGAlarmSetting {
  static constexpr std::size_t kFileSize = 26;

  std::int32_t stockId = 0;
  // Filled when the settings dialog loads the stock; never stored.
  std::string name;
  std::string codeText;
  std::uint32_t price = 0;  // the current price in thousandths of a yuan
  std::uint8_t changeOn = 0;
  float changeLimit = 0;
  std::uint8_t riseOn = 0;
  float riseTo = 0;
  std::uint8_t fallOn = 0;
  float fallTo = 0;
  std::uint8_t turnoverOn = 0;
  float turnoverLimit = 0;
  std::uint8_t macdCross = 0;
  std::uint8_t kdjCross = 0;

  // Every alarm off and every limit 0; the stock, its name, code text and price stay.
  void ClearConditions();

  // The 26 bytes of the file, fields without gaps.
  void ToBytes(unsigned char* out) const;
  void FromBytes(const unsigned char* in);
};

// Settings sorted by stock id, under their lock (the alarm worker reads shared).
class CZXGAlarmSettingSet {
 public:
  // The position, or -1 when the stock is present (set unchanged).
  int Insert(const CZXGAlarmSetting& setting);
  std::vector<CZXGAlarmSetting>& Items() { return m_items; }
  CEventRWLock& Lock() { return m_lock; }

 private:
  CEventRWLock m_lock;
  std::vector<CZXGAlarmSetting> m_items;
};

// ZXGAlarm.dat of the shared folder: u32 count, then 26-byte records.
class CZXGAlarms {
 public:
  void LoadZXGAlarmSettings();
  void SaveZXGAlarmSettings();
  CZXGAlarmSettingSet& Settings() { return m_settings; }
  static std::string FilePath();

 private:
  CZXGAlarmSettingSet m_settings;
};

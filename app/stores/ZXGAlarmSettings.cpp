/*
 * Converts watch-list alarm settings to and from fixed 26-byte records and keeps them in a set
 * sorted by stock id. Loading inserts the file's records one by one; saving writes out a copy of
 * the set. Both take the set's lock themselves, while Insert takes none and needs its caller to
 * hold it exclusively.
 */
#include "app/stores/ZXGAlarmSettings.h"

#include <algorithm>
#include <cstring>

#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

namespace {

// Lowest byte first on any host, moving p on by 4 so that calls chain: 0x01020304 is stored as 04
// 03 02 01.
void Put32(unsigned char*& p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) *p++ = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t Get32(const unsigned char*& p) {
  const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  p += 4;
  return v;
}
void PutFlagValue(unsigned char*& p, std::uint8_t on, float value) {
  *p++ = on;
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  Put32(p, bits);
}
void GetFlagValue(const unsigned char*& p, std::uint8_t& on, float& value) {
  on = *p++;
  const std::uint32_t bits = Get32(p);
  std::memcpy(&value, &bits, 4);
}

}  // namespace

void CZXGAlarmSetting::ClearConditions() {
  changeOn = riseOn = fallOn = turnoverOn = macdCross = kdjCross = 0;
  changeLimit = riseTo = fallTo = turnoverLimit = 0;
}

// The order must match FromBytes; 4 + 4 * 5 + 2 = 26 bytes.
void CZXGAlarmSetting::ToBytes(unsigned char* out) const {
  Put32(out, static_cast<std::uint32_t>(stockId));
  PutFlagValue(out, changeOn, changeLimit);
  PutFlagValue(out, riseOn, riseTo);
  PutFlagValue(out, fallOn, fallTo);
  PutFlagValue(out, turnoverOn, turnoverLimit);
  *out++ = macdCross;
  *out = kdjCross;
}

void CZXGAlarmSetting::FromBytes(const unsigned char* in) {
  stockId = static_cast<std::int32_t>(Get32(in));
  GetFlagValue(in, changeOn, changeLimit);
  GetFlagValue(in, riseOn, riseTo);
  GetFlagValue(in, fallOn, fallTo);
  GetFlagValue(in, turnoverOn, turnoverLimit);
  macdCross = *in++;
  kdjCross = *in;
}

int CZXGAlarmSettingSet::Insert(const CZXGAlarmSetting& setting) {
  // Finds the first id not below the new one: with 3 and 7 held, 5 goes in at position 1.
  auto it = std::lower_bound(m_items.begin(), m_items.end(), setting.stockId,
                             [](const CZXGAlarmSetting& s, std::int32_t id) { return s.stockId < id; });
  if (it != m_items.end() && it->stockId == setting.stockId) return -1;
  // Taken before the insert, which invalidates the iterator.
  const auto pos = static_cast<int>(it - m_items.begin());
  m_items.insert(it, setting);
  return pos;
}

std::string CZXGAlarms::FilePath() { return NativePath(JoinPath(GetSharedFolder(), "ZXGAlarm.dat")); }

void CZXGAlarms::LoadZXGAlarmSettings() {
  std::string bytes;
  if (!ReadWholeFile(FilePath(), &bytes) || bytes.size() < 4) return;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::uint32_t count = Get32(p);
  // Limits the stored count to the records present: 60 bytes give (60 - 4) / 26 = 2, and the last
  // 4 are ignored.
  const std::size_t whole = (bytes.size() - 4) / CZXGAlarmSetting::kFileSize;
  for (std::size_t i = 0; i < count && i < whole; ++i) {
    CZXGAlarmSetting setting;
    setting.FromBytes(p + i * CZXGAlarmSetting::kFileSize);
    m_settings.Lock().LockExclusive();
    // A stock already in the set keeps its present setting; the -1 is ignored.
    m_settings.Insert(setting);
    m_settings.Lock().UnlockExclusive();
  }
}

void CZXGAlarms::SaveZXGAlarmSettings() {
  m_settings.Lock().LockShared();
  // Copied so that the lock is not held during the file write.
  const std::vector<CZXGAlarmSetting> copy = m_settings.Items();
  m_settings.Lock().UnlockShared();
  std::string bytes(4 + copy.size() * CZXGAlarmSetting::kFileSize, '\0');
  auto* p = reinterpret_cast<unsigned char*>(bytes.data());
  Put32(p, static_cast<std::uint32_t>(copy.size()));
  for (std::size_t i = 0; i < copy.size(); ++i) copy[i].ToBytes(p + i * CZXGAlarmSetting::kFileSize);
  CreateFolder(GetSharedFolder());
  SaveFileAtomically(FilePath(), bytes);
}

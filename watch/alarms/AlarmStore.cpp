/*
 * Keeps the alarm conditions and their hits in memory and moves each list to and from its file
 * through one shared format: tag, version, count, then the objects. Loading appends to the list,
 * so a second load would double it. Both lists are plain vectors in stored order, and the oldest
 * record stands first, which is what the limit on records relies on.
 */
#include "watch/alarms/AlarmStore.h"

#include <algorithm>
#include <functional>

#include "core/streams/Buffer.h"

namespace {

constexpr const char* kConditionsTag = "L2Alarm";
constexpr const char* kRecordsTag = "L2AlarmRecord";
constexpr std::uint16_t kListVersion = 1;

template <class Item>
void WriteList(CBuffer& b, const char* tag, const std::vector<Item>& items) {
  b.WriteString(tag);
  b.WriteShort(kListVersion);
  b.WriteShort(static_cast<std::uint16_t>(items.size()));
  for (const Item& item : items) item.Write(b);
}

// Appends the complete objects: a short read or any other failure ends the reading and drops the
// object being read.
template <class Item>
void ReadList(CBuffer& b, const char* tag, std::vector<Item>& items) {
  if (b.GetLength() == 0) return;
  try {
    std::string found;
    b.ReadString(found);
    // A foreign tag stops here, before any of the bytes after it can be taken for a count.
    if (found != tag) return;
    b.ReadShort();
    const std::uint16_t count = b.ReadShort();
    for (std::uint16_t i = 0; i < count; ++i) {
      Item item;
      // Read may throw midway, so the item joins the list afterwards: of five objects cut off in
      // the third, two are kept.
      item.Read(b);
      items.push_back(item);
    }
  } catch (const std::exception&) {
  }
}

void SaveBuffer(const std::string& path, const std::function<void(CBuffer&)>& write) {
  CBuffer b;
  b.SetMinSize(4096, true);
  write(b);
  b.SaveFile(path);
}

void LoadBuffer(const std::string& path, const std::function<void(CBuffer&)>& read) {
  CBuffer b;
  b.readMode = true;
  b.SetMinSize(4096, true);
  b.LoadFile(path);
  read(b);
}

}  // namespace

void CAlarmStore::WriteConditions(CBuffer& b) const { WriteList(b, kConditionsTag, conditions); }

void CAlarmStore::WriteRecords(CBuffer& b) const { WriteList(b, kRecordsTag, records); }

void CAlarmStore::ReadConditions(CBuffer& b) { ReadList(b, kConditionsTag, conditions); }

void CAlarmStore::ReadRecords(CBuffer& b) {
  ReadList(b, kRecordsTag, records);
  // The surplus comes off the front: of 32,770 records the first three go.
  if (records.size() > kMaxAlarmItems)
    records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kMaxAlarmItems));
}

void CAlarmStore::SaveConditions(const std::string& path) const {
  SaveBuffer(path, [this](CBuffer& b) { WriteConditions(b); });
}

void CAlarmStore::SaveRecords(const std::string& path) const {
  SaveBuffer(path, [this](CBuffer& b) { WriteRecords(b); });
}

void CAlarmStore::LoadConditions(const std::string& path) {
  LoadBuffer(path, [this](CBuffer& b) { ReadConditions(b); });
}

void CAlarmStore::LoadRecords(const std::string& path) {
  LoadBuffer(path, [this](CBuffer& b) { ReadRecords(b); });
}

int CAlarmStore::IsNameUsed(const std::string& newName, const std::string& oldName) const {
  // Entries named oldName are skipped, so a condition keeping its own name does not clash with
  // itself.
  return std::any_of(conditions.begin(), conditions.end(),
                     [&](const CAlarmCondition& c) { return c.name != oldName && c.name == newName; })
             ? 1
             : 0;
}

int CAlarmStore::CountRecords(const std::string& conditionName) const {
  return static_cast<int>(std::count_if(records.begin(), records.end(),
                                        [&](const CAlarmRecord& r) { return r.conditionName == conditionName; }));
}

void CAlarmStore::RemoveRecord(const std::string& conditionName, std::int32_t id, const std::string& line) {
  // All three must match; of identical hits the first goes and the others stay.
  const auto it = std::find_if(records.begin(), records.end(), [&](const CAlarmRecord& r) {
    return r.conditionName == conditionName && r.id == id && r.line == line;
  });
  if (it != records.end()) records.erase(it);
}

void CAlarmStore::AddRecord(const CAlarmRecord& record) {
  // Making room first keeps the list at 32,767 at most, within the 16-bit count WriteList stores.
  if (records.size() >= kMaxAlarmItems) records.erase(records.begin());
  records.push_back(record);
}

#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "watch/alarms/AlarmCondition.h"
#include "watch/alarms/AlarmRecord.h"

class CBuffer;

// The formula alarms and their hits, with their two files of the program folder (the main window
// owns the program's one store, from its start to its end): L2Sys.alm
// ("L2Alarm", the conditions with their stocks' states) and L2Record.alm ("L2AlarmRecord", the
// hits). It has no lock: conditions change on the user-interface thread only while no scan runs,
// records are appended on that thread; the scan writes the stock states, the hit counts and
// scanRunning, which are atomics.
class CAlarmStore {
 public:
  static constexpr const char* kConditionsFile = "L2Sys.alm";
  static constexpr const char* kRecordsFile = "L2Record.alm";

  // Write the whole list anew (tag, version 1, count, objects); a failed write says nothing.
  void SaveConditions(const std::string& path) const;
  void SaveRecords(const std::string& path) const;
  // Append what the file holds: nothing for a missing, empty or foreign file, every complete
  // object of a damaged one. Records take their lines as they are read, so the goods table comes
  // first. Past 32,767 records the oldest go.
  void LoadConditions(const std::string& path);
  void LoadRecords(const std::string& path);
  // The same on the files' bytes.
  void WriteConditions(CBuffer& buffer) const;
  void WriteRecords(CBuffer& buffer) const;
  void ReadConditions(CBuffer& buffer);
  void ReadRecords(CBuffer& buffer);

  // 1 when a condition other than the one named oldName is named newName.
  int IsNameUsed(const std::string& newName, const std::string& oldName) const;
  int CountRecords(const std::string& conditionName) const;
  // Removes the first record of the condition, stock and display line.
  void RemoveRecord(const std::string& conditionName, std::int32_t id, const std::string& line);
  // Appends a hit; at 32,767 records the oldest goes first.
  void AddRecord(const CAlarmRecord& record);

  std::vector<CAlarmCondition> conditions;
  std::vector<CAlarmRecord> records;
  std::atomic<int> scanRunning{0};  // 1 while the scan thread runs
};

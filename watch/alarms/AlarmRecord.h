#pragma once

#include <cstdint>
#include <string>

class CBuffer;

// How a hit came: the condition started to hold or an entry signal came (1), or the exit signal
// of a trading-system condition came (2).
enum AlarmHitKind : std::uint8_t { kAlarmHitEntry = 1, kAlarmHitExit = 2 };

// One hit of a formula alarm, as L2Record.alm keeps it, with its display line.
struct CAlarmRecord {
  std::string conditionName;
  std::int32_t id = 0;      // security id
  std::int32_t date = 0;    // yyyymmdd of the program's clock at the hit
  std::int32_t time = 0;    // HHMMSS
  std::uint32_t price = 0;  // the last price at the hit, thousandths of a yuan
  std::uint8_t kind = 0;    // AlarmHitKind
  std::string line;         // "MM/DD HH:MM price"; not stored

  void Write(CBuffer& buffer) const;
  // The record, then its line; a short buffer throws.
  void Read(CBuffer& buffer);
  // The line of the 预警时间/价格 column, by which a record is also removed: empty for a stock
  // missing from the goods table.
  void FormatLine();

  bool operator==(const CAlarmRecord&) const = default;
};

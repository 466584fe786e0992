#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/boards/Board.h"
#include "formula/condition/IndConditionGroup.h"

class CBuffer;

// Where a monitored stock stands in the scan: plain and combined conditions move between the
// first three; trading systems use the signal events (SignalEvent) as their states.
enum AlarmStockState : std::uint8_t {
  kAlarmNeverHit = 0,
  kAlarmHolding = 1,    // held at the last evaluation; its hit was recorded
  kAlarmFellFalse = 2,  // fell false again after a hit
};

// Lists, records and stocks per condition are counted in 16 bits and walked with signed 16-bit
// indexes: the files hold no more.
inline constexpr std::size_t kMaxAlarmItems = 32767;

// One monitored stock. The scan writes state and date while the dialog may read them.
struct AlarmStockEntry {
  AlarmStockEntry(std::int32_t stock = 0, std::int32_t day = 0, std::uint8_t st = 0)
      : id(stock), date(day), state(st) {}
  AlarmStockEntry(const AlarmStockEntry& o) : AlarmStockEntry(o.id, o.date.load(), o.state.load()) {}
  AlarmStockEntry& operator=(const AlarmStockEntry& o) {
    id = o.id;
    date = o.date.load();
    state = o.state.load();
    return *this;
  }

  std::int32_t id;                  // security id
  std::atomic<std::int32_t> date;   // yyyymmdd of the last recorded entry hit, 0 for none
  std::atomic<std::uint8_t> state;  // AlarmStockState or SignalEvent
};

// A formula alarm: what it tests (an indicator formula with its comparison, a trading system, the
// built-in price (class 6) or change (class 7) alarm, or the library's combined condition named
// groupName), the stocks it watches and its options. L2Sys.alm keeps a list of them.
class CAlarmCondition {
 public:
  static constexpr std::int16_t kPriceAlarmClass = 6;
  static constexpr std::int16_t kChangeAlarmClass = 7;

  CAlarmCondition() = default;
  CAlarmCondition(const CAlarmCondition& o) { *this = o; }
  // Copies the whole condition but the board's own data: of the board only its two names.
  CAlarmCondition& operator=(const CAlarmCondition& o);

  void Write(CBuffer& buffer) const;
  // Empties the stock list first; a short buffer throws. sellSameDay and hitCount read as 0.
  void Read(CBuffer& buffer);

  // 1 when the stock was added (date 0, state 0), 0 when it is monitored already.
  int AddStock(std::int32_t id);
  void DropStock(std::int32_t id);
  // "组合条件", "价格预警", "涨跌幅预警" or the name of the formula's class.
  std::string GetKindName() const;

  std::string name;
  CIndCondition formula;
  std::string groupName;
  CBoard board;  // of it, only the class name and board name belong to the condition
  std::vector<AlarmStockEntry> stocks;
  std::uint8_t enabled = 1;
  std::uint8_t beep = 1;
  std::uint8_t popUp = 1;
  std::uint8_t keepMonitoring = 0;
  std::uint8_t sellSameDay = 0;
  CIndConditionGroup group;  // the combined condition's copy, taken when a scan starts
  std::atomic<std::int32_t> hitCount{0};
};

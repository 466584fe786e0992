/*
 * Copies an alarm condition, stores it in a binary buffer and loads it back, edits its list of
 * watched stocks and names its kind. Write and Read must keep the same field order and widths, as
 * the stream has no field tags. The same-day sell flag, hit count and group are not stored.
 */
#include "watch/alarms/AlarmCondition.h"

#include <algorithm>

#include "core/streams/Buffer.h"

namespace {
// Precedes the condition and also each stock entry; Read steps over both without comparing them.
constexpr std::uint16_t kConditionVersion = 1;
}  // namespace

// Written out by hand because the atomic hit count cannot be copied by default. Of the board, only
// its two names are taken over.
CAlarmCondition& CAlarmCondition::operator=(const CAlarmCondition& o) {
  if (this == &o) return *this;
  name = o.name;
  enabled = o.enabled;
  beep = o.beep;
  popUp = o.popUp;
  keepMonitoring = o.keepMonitoring;
  sellSameDay = o.sellSameDay;
  formula = o.formula;
  groupName = o.groupName;
  board.className = o.board.className;
  board.boardName = o.board.boardName;
  stocks = o.stocks;
  hitCount = o.hitCount.load();
  group = o.group;
  return *this;
}

void CAlarmCondition::Write(CBuffer& b) const {
  b.WriteShort(kConditionVersion);
  b.WriteString(name);
  b.WriteByte(enabled);
  b.WriteByte(beep);
  b.WriteByte(popUp);
  b.WriteByte(keepMonitoring);
  formula.Write(b);
  b.WriteString(groupName);
  b.WriteString(board.className);
  b.WriteString(board.boardName);
  b.WriteShort(static_cast<std::uint16_t>(stocks.size()));
  for (const AlarmStockEntry& s : stocks) {
    b.WriteShort(kConditionVersion);
    b.WriteInt(static_cast<std::uint32_t>(s.id));
    b.WriteInt(static_cast<std::uint32_t>(s.date.load()));
    b.WriteByte(s.state.load());
  }
}

void CAlarmCondition::Read(CBuffer& b) {
  stocks.clear();
  // Neither value is in the stream, so both are reset in case the object is reused.
  sellSameDay = 0;
  hitCount = 0;
  b.ReadShort();
  b.ReadString(name);
  enabled = b.ReadByte();
  beep = b.ReadByte();
  popUp = b.ReadByte();
  keepMonitoring = b.ReadByte();
  formula.Read(b);
  b.ReadString(groupName);
  b.ReadString(board.className);
  b.ReadString(board.boardName);
  const std::uint16_t count = b.ReadShort();
  stocks.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    b.ReadShort();
    // Id and date are read in separate statements because the evaluation order of function
    // arguments is not fixed.
    const auto id = static_cast<std::int32_t>(b.ReadInt());
    const auto date = static_cast<std::int32_t>(b.ReadInt());
    stocks.emplace_back(id, date, b.ReadByte());
  }
}

// Returns 1 when the stock was added and 0 when its id was already listed.
int CAlarmCondition::AddStock(std::int32_t id) {
  if (std::any_of(stocks.begin(), stocks.end(), [id](const AlarmStockEntry& s) { return s.id == id; })) return 0;
  stocks.emplace_back(id);
  return 1;
}

void CAlarmCondition::DropStock(std::int32_t id) {
  const auto it = std::find_if(stocks.begin(), stocks.end(), [id](const AlarmStockEntry& s) { return s.id == id; });
  if (it != stocks.end()) stocks.erase(it);
}

// A group name takes precedence, whatever class the formula has.
std::string CAlarmCondition::GetKindName() const {
  if (!groupName.empty()) return "组合条件";
  const int cls = formula.m_ind.m_group.m_nClass;
  if (cls == kPriceAlarmClass) return "价格预警";
  if (cls == kChangeAlarmClass) return "涨跌幅预警";
  return CQRIndBase::Class2Name(cls);
}

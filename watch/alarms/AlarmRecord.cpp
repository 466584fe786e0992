/*
 * Stores and reloads one alarm hit and builds the text shown for it; Read rebuilds that text, so
 * it is absent from the bytes Write produces.
 */
#include "watch/alarms/AlarmRecord.h"

#include <fmt/format.h>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"

namespace {
constexpr std::uint16_t kRecordVersion = 1;
}  // namespace

void CAlarmRecord::Write(CBuffer& b) const {
  b.WriteShort(kRecordVersion);
  b.WriteString(conditionName);
  b.WriteInt(static_cast<std::uint32_t>(id));
  b.WriteInt(static_cast<std::uint32_t>(date));
  b.WriteInt(static_cast<std::uint32_t>(time));
  b.WriteInt(price);
  b.WriteByte(kind);
}

void CAlarmRecord::Read(CBuffer& b) {
  // The version is read past, not checked, to reach the fields, whose order must match Write.
  b.ReadShort();
  b.ReadString(conditionName);
  id = static_cast<std::int32_t>(b.ReadInt());
  date = static_cast<std::int32_t>(b.ReadInt());
  time = static_cast<std::int32_t>(b.ReadInt());
  price = b.ReadInt();
  kind = b.ReadByte();
  FormatLine();
}

void CAlarmRecord::FormatLine() {
  line.clear();
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(id));
  if (goods == nullptr) return;
  // A date ending in 0315 gives month 3 and day 15; the time 93105 gives hour 9 and minute 31,
  // shown as 09:31.
  const int month = date % 10000 / 100, day = date % 100, hour = time / 10000, minute = time % 10000 / 100;
  const double yuan = price * 0.001;
  line = goods->IsThreeDecimalPrice()
             ? fmt::format("{:02d}/{:02d} {:02d}:{:02d} {:.3f}", month, day, hour, minute, yuan)
             : fmt::format("{:02d}/{:02d} {:02d}:{:02d} {:.2f}", month, day, hour, minute, yuan);
}

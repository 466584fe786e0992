#include "net/series/MinuteSeries.h"

#include <algorithm>

#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "net/series/TickSeries.h"

namespace {

constexpr int kDefaultMinutes = 240;

int MinutesOf(const CGoods* goods, std::uint32_t date) {
  return goods != nullptr ? GetMinutesPerDay(goods->GetId(), date) : kDefaultMinutes;
}

}  // namespace

void NotifyMinutesChanged(CGoods* goods) {
  if (goods != nullptr && goods->changedFlag == 0) AppendChangedGoods(goods);
  NotifyStocksChanged();
}

CMinuteSeries::CMinuteSeries() { requestType = kTypeTrend; }

bool CMinuteSeries::WriteRequest(CBuffer& body) {
  if (!MayWriteRequest()) return false;
  body.WriteInt(OwnerId());
  return true;
}

bool CMinuteSeries::ParseReply(CBuffer& body) {
  if (owner == nullptr || body.ReadInt() != OwnerId()) return false;
  date = body.ReadInt();
  CBitStream bits(&body, true);
  if (DecodeTrend(bits, owner, records) > 0) {
    changed = 1;
    ++updateCount;
  }
  NotifyMinutesChanged(owner);
  return true;
}

void CMinuteSeries::LoadCache() {
  Clear();
  count = MinutesOf(owner, GlobalClock().date.load());
  fullSeen = 1;
}

int CMinuteSeries::GetHeldCount() { return std::min(count, static_cast<int>(records.size())); }

CGoodsSeries26129::CGoodsSeries26129(std::uint32_t forDate) {
  requestType = kTypeDayMinutes;
  day.date = forDate;
}

bool CGoodsSeries26129::WriteRequest(CBuffer& body) {
  if (!MayWriteRequest()) return false;
  body.WriteInt(OwnerId());
  body.WriteInt(day.date);
  return true;
}

bool CGoodsSeries26129::ParseReply(CBuffer& body) {
  if (owner == nullptr || body.ReadInt() != OwnerId()) return false;
  if (body.ReadInt() != day.date) return false;
  CBitStream bits(&body, true);
  if (DecodeDayMinutes(bits, day) >= 0) {
    CleanHongKongMinutes(OwnerId(), day.date, day.records);
    ++updateCount;
  }
  NotifyMinutesChanged(owner);
  return true;
}

void CGoodsSeries26129::Clear() {
  day.records.clear();
  for (std::uint32_t& p : day.prices) p = 0;
}

void CGoodsSeries26129::LoadCache() {
  Clear();
  count = MinutesOf(owner, day.date);
  fullSeen = 1;
}

int CGoodsSeries26129::GetHeldCount() { return std::min(count, static_cast<int>(day.records.size())); }

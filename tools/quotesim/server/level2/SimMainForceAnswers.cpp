#include "tools/quotesim/server/level2/SimMainForceAnswers.h"

#include <algorithm>
#include <tuple>

#include "core/goods/Goods.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/level2/SimPackedParts.h"

namespace {

struct SimRanked {
  std::int64_t key = 0;
  std::uint32_t id = 0;
  std::int32_t value = 0;
  std::int8_t industry = 0;
  std::uint8_t flag = 0;
};

void WriteRanking(CBuffer& out, std::vector<SimRanked>& rows) {
  std::sort(rows.begin(), rows.end(), [](const SimRanked& a, const SimRanked& b) { return std::tie(a.key, a.id) > std::tie(b.key, b.id); });
  if (rows.size() > static_cast<std::size_t>(CSimMainForceAnswers::kRows)) rows.resize(CSimMainForceAnswers::kRows);
  out.WriteInt(static_cast<std::uint32_t>(rows.size()));
  for (const SimRanked& r : rows) {
    out.WriteInt(r.id);
    out.WriteInt(static_cast<std::uint32_t>(r.value));
    out.WriteByte(static_cast<std::uint8_t>(r.industry));
    out.WriteByte(r.flag);
  }
}

}  // namespace

CBuffer CSimMainForceAnswers::Content(int hhmmss) {
  std::vector<SimRanked> increase, strong;
  const std::vector<CSimSecurity>& all = m_market.Securities();
  for (std::size_t place = 0; place < all.size(); ++place) {
    const std::uint32_t industry = CSimBoards::IndustryOf(m_market.Seed(), all[place]);
    if (industry == 0) continue;  // not an A share
    CGoods& goods = m_records.At(place, hhmmss);
    if (goods.last == 0) continue;
    const std::int64_t netBuy = goods.GetFieldValue(-165);
    const std::int64_t ratio = goods.GetFieldValue(-167);
    SimRanked r;
    r.id = all[place].id;
    r.industry = static_cast<std::int8_t>(industry - 2000);
    r.flag = goods.GetFieldValue(-140) > 0 ? 1 : 0;
    if (netBuy > 0) {
      r.key = netBuy;
      r.value = static_cast<std::int32_t>(netBuy / 10000);
      increase.push_back(r);
    }
    if (ratio > 0) {
      r.key = ratio;
      r.value = static_cast<std::int32_t>(ratio);
      strong.push_back(r);
    }
  }
  CBuffer out;
  out.WriteShort(0);
  WriteRanking(out, increase);
  WriteRanking(out, strong);
  return out;
}

std::vector<CBuffer> CSimMainForceAnswers::Answer(const CPacketHeader& request, int hhmmss) {
  m_requests[request.requestId] = {request, hhmmss};
  return SimPackedParts(Content(hhmmss));
}

bool CSimMainForceAnswers::Push(int hhmmss, const Send& send) {
  for (auto& [requestId, r] : m_requests) {
    if (hhmmss >= r.lastSent && hhmmss - r.lastSent < kPushSeconds) continue;
    r.lastSent = hhmmss;
    for (const CBuffer& part : SimPackedParts(Content(hhmmss)))
      if (!send(r.header, part)) return false;
  }
  return true;
}

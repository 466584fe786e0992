#include "tools/quotesim/server/level2/SimIndustryQuotes.h"

#include "core/goods/Goods.h"
#include "core/goods/SecurityId.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimQuoteRecords.h"

namespace {

constexpr std::uint32_t kIndexBase = 1000000;  // 1000 points in thousandths
constexpr std::uint32_t kIndustryOffset = 2000000;

}  // namespace

CSimIndustryQuotes::CSimIndustryQuotes(const CSimMarket& market, CSimQuoteRecords& records)
    : m_market(market), m_records(records) {}

CSimIndustryQuotes::~CSimIndustryQuotes() = default;

std::vector<std::uint32_t> CSimIndustryQuotes::Ids() const {
  std::vector<std::uint32_t> ids;
  for (const CSimBoard& b : SimBoardsOf(m_market).OfClass(1)) ids.push_back(kIndustryOffset + b.id);
  return ids;
}

std::int64_t CSimIndustryQuotes::FieldValue(std::uint32_t id, int field, int hhmmss) {
  const CSimBoard* board = id > kIndustryOffset ? SimBoardsOf(m_market).Find(id - kIndustryOffset) : nullptr;
  if (board == nullptr || board->id / 1000 != 2) return 0;
  std::int64_t sum = 0, count = 0;
  for (const std::uint32_t member : board->members) {
    const CGoods* goods = m_records.Find(member, hhmmss);
    if (goods == nullptr || goods->last == 0) continue;
    sum += goods->GetFieldValue(field);
    ++count;
  }
  if (field == -165 || field == -166) return sum;
  return count == 0 ? 0 : sum / count;
}

const CGoods* CSimIndustryQuotes::Record(std::uint32_t id, int hhmmss) {
  const CSimBoard* board = id > kIndustryOffset ? SimBoardsOf(m_market).Find(id - kIndustryOffset) : nullptr;
  if (board == nullptr || board->id / 1000 != 2) return nullptr;
  std::unique_ptr<CGoods>& goods = m_boards[id];
  if (goods == nullptr) {
    goods = std::make_unique<CGoods>();
    goods->market = kMarketBoard;
    goods->code = board->id;
    goods->SetName(board->name);
    goods->lastClose = kIndexBase;
    goods->Classify();
  }
  // The mean change of the members, in hundredths of a percent, moves the index.
  const std::int64_t change = FieldValue(id, -140, hhmmss);
  goods->last = static_cast<std::uint32_t>(kIndexBase + kIndexBase * change / 10000);
  return goods.get();
}

/*
 * Sorts the A shares of a generated market into concept, industry and region boards. The static
 * functions derive a share's boards from the seed and its id alone; the constructor runs them over
 * the market to fill the member lists that the lookups read. SimBoardsOf builds the boards of a
 * market on first use and hands out the same object afterwards.
 */
#include "tools/quotesim/market/SimBoards.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "core/goods/Goods.h"
#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimMarket.h"

namespace {

// The position of a name fixes its board id, and the length enters the modulo that assigns shares,
// so adding a name moves shares between boards. ConceptsOf has a 32-bit mask, which allows at most
// 32 concepts.
constexpr const char* kConcepts[] = {"模拟概念", "新能源", "芯片", "人工智能", "数字货币", "医疗器械", "军工", "消费电子"};
constexpr const char* kIndustries[] = {"模拟行业", "银行", "证券", "保险", "房地产", "钢铁",
                                       "有色金属", "电力", "医药", "食品饮料", "汽车", "电子"};
constexpr const char* kRegions[] = {"模拟地区", "北京", "上海", "广东", "浙江", "江苏", "四川", "山东"};
constexpr std::uint32_t kSalt = 0xB0A4D;

bool IsAShare(const CSimSecurity& s) { return s.simClass == SimClass::kShare && (s.category & kCatAShares) != 0; }

}  // namespace

std::uint32_t CSimBoards::IndustryOf(std::uint32_t seed, const CSimSecurity& s) {
  if (!IsAShare(s)) return 0;
  // Gives 2001 to 2012 for the twelve names. The last hash argument, 1 here and 2 and 3 below,
  // makes the three choices independent.
  return 2001 + static_cast<std::uint32_t>(simhash::Hash(seed, kSalt, s.id, 1) % std::size(kIndustries));
}

std::uint32_t CSimBoards::RegionOf(std::uint32_t seed, const CSimSecurity& s) {
  if (!IsAShare(s)) return 0;
  return 3001 + static_cast<std::uint32_t>(simhash::Hash(seed, kSalt, s.id, 2) % std::size(kRegions));
}

std::uint32_t CSimBoards::ConceptsOf(std::uint32_t seed, const CSimSecurity& s) {
  if (!IsAShare(s)) return 0;
  const std::uint64_t h = simhash::Hash(seed, kSalt, s.id, 3);
  std::uint32_t bits = 1u << (h % std::size(kConcepts));
  // About one share in three draws a second concept, which may equal the first and then adds
  // nothing. For h = 0x50702 the first is 2, 0x507 divides by 3, and the second is 5: bits 0x24,
  // boards 1003 and 1006.
  if ((h >> 8) % 3 == 0) bits |= 1u << ((h >> 16) % std::size(kConcepts));
  return bits;
}

CSimBoards::CSimBoards(const CSimMarket& market) {
  const auto make = [](std::vector<CSimBoard>& boards, std::uint32_t first, const char* const* names, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) boards.push_back({first + static_cast<std::uint32_t>(i), names[i], {}});
  };
  // The boards must exist, with consecutive ids, before the loop below uses id minus first id as
  // an index.
  make(m_classes[0], 1001, kConcepts, std::size(kConcepts));
  make(m_classes[1], 2001, kIndustries, std::size(kIndustries));
  make(m_classes[2], 3001, kRegions, std::size(kRegions));
  const std::uint32_t seed = market.Seed();
  for (const CSimSecurity& s : market.Securities()) {
    if (!IsAShare(s)) continue;
    // Members keep the order of market.Securities(); the binary search in Contains needs that
    // order to be ascending by id.
    m_classes[1][IndustryOf(seed, s) - 2001].members.push_back(s.id);
    m_classes[2][RegionOf(seed, s) - 3001].members.push_back(s.id);
    const std::uint32_t concepts = ConceptsOf(seed, s);
    for (std::size_t k = 0; k < m_classes[0].size(); ++k)
      if (concepts & (1u << k)) m_classes[0][k].members.push_back(s.id);
  }
}

const CSimBoard* CSimBoards::FindByName(const std::string& name) const {
  // Concepts are searched first, then industries, then regions; the first match wins.
  for (const auto& boards : m_classes)
    for (const CSimBoard& b : boards)
      if (b.name == name) return &b;
  return nullptr;
}

const CSimBoard* CSimBoards::Find(std::uint32_t boardId) const {
  // 2005 leads to class 1. An id in the 2,000,000 form falls outside the three classes and gives
  // null, so take the offset off first.
  const int c = static_cast<int>(boardId / 1000) - 1;
  if (c < 0 || c > 2) return nullptr;
  for (const CSimBoard& b : m_classes[c])
    if (b.id == boardId) return &b;
  return nullptr;
}

bool CSimBoards::Contains(std::uint32_t boardId, std::uint32_t securityId) const {
  const CSimBoard* b = Find(boardId);
  // An unknown board contains nothing.
  return b != nullptr && std::binary_search(b->members.begin(), b->members.end(), securityId);
}

const CSimBoards& SimBoardsOf(const CSimMarket& market) {
  static std::mutex lock;
  // The same seed, size and date make the same market.
  static std::map<std::tuple<std::uint32_t, std::size_t, std::uint32_t>, std::unique_ptr<CSimBoards>> made;
  // Held while the boards are built too, so that two threads asking at once don't build them
  // twice.
  std::lock_guard guard(lock);
  // The first request inserts a null entry, filled below. Entries are not removed, so the returned
  // reference lasts as long as the program runs.
  std::unique_ptr<CSimBoards>& boards = made[{market.Seed(), market.Securities().size(), market.TradingDate()}];
  if (boards == nullptr) boards = std::make_unique<CSimBoards>(market);
  return *boards;
}

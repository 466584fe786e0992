#include "tools/quotesim/server/level2/SimLevel2Tapes.h"

#include <algorithm>

#include "tools/quotesim/market/SimMarket.h"

int SimSizeClass(std::int64_t shares) {
  static constexpr std::int64_t kBase[6] = {100, 150, 200, 300, 500, 700};
  std::int64_t scale = 1;
  for (int i = 0; i < 25; ++i) {
    if (i > 0 && i % 6 == 0) scale *= 10;
    if (shares <= kBase[i % 6] * scale) return i;
  }
  return 24;
}

CSimLevel2Tapes::CSimLevel2Tapes(const CSimMarket& market) : m_market(market) {}

CSimLevel2Tapes::~CSimLevel2Tapes() = default;

const CSimTape* CSimLevel2Tapes::Of(SecurityId id, int hhmmss) {
  if (m_market.Find(id) == nullptr) return nullptr;
  std::unique_ptr<CSimTape>& tape = m_tapes[id];
  if (tape == nullptr)
    tape = std::make_unique<CSimTape>(m_market, id, hhmmss);
  else
    tape->AdvanceTo(hhmmss);
  return tape.get();
}

const std::vector<SecurityId>& CSimLevel2Tapes::Active(std::uint8_t letter) {
  auto found = m_active.find(letter);
  if (found != m_active.end()) return found->second;
  std::vector<std::pair<double, SecurityId>> ranked;
  for (const CSimSecurity& s : m_market.Securities()) {
    if (s.simClass != SimClass::kShare) continue;
    // Kinds 2 and 4 are the B shares of the two exchanges.
    const bool bShare = s.kind == 2 || s.kind == 4;
    if (bShare != (letter == 'B')) continue;
    ranked.emplace_back(-static_cast<double>(s.avgVolume5) * s.prevClose, s.id);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<SecurityId>& ids = m_active[letter];
  for (std::size_t i = 0; i < ranked.size() && i < static_cast<std::size_t>(kActiveShares); ++i) ids.push_back(ranked[i].second);
  return ids;
}

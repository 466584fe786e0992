#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/goods/SecurityId.h"
#include "tools/quotesim/market/SimTape.h"

class CSimMarket;

// The day's tapes that the Level-2 statistics and lists read, made when first asked for and moved
// on with the clock: one per stock asked about, which also serve the market-wide lists of the most
// active shares of a board letter ('A' the A shares, 'B' the B shares).
class CSimLevel2Tapes {
 public:
  static constexpr int kActiveShares = 16;

  explicit CSimLevel2Tapes(const CSimMarket& market);
  ~CSimLevel2Tapes();

  // The stock's tape up to hhmmss; null for an id the market does not have.
  const CSimTape* Of(SecurityId id, int hhmmss);
  // The shares of the letter that trade the most, by their five-day amount.
  const std::vector<SecurityId>& Active(std::uint8_t letter);
  const CSimMarket& Market() const { return m_market; }

 private:
  const CSimMarket& m_market;
  std::map<SecurityId, std::unique_ptr<CSimTape>> m_tapes;
  std::map<std::uint8_t, std::vector<SecurityId>> m_active;
};

// The size class of a trade or an order of that many shares: the first class whose upper bound
// (100, 150, 200, 300, 500, 700 shares times a power of ten) holds it; the last class above.
int SimSizeClass(std::int64_t shares);
// The trade's amount in yuan.
inline std::int64_t SimTradeYuan(std::uint32_t price, std::uint32_t volume) {
  return static_cast<std::int64_t>(price) * volume / 1000;
}

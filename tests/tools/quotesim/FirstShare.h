#pragma once

#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {

// The first share of the market in quotesim's generated universe (the first security without one).
inline const CSimSecurity& FirstShare(const CSimMarket& market, unsigned marketId) {
  for (const CSimSecurity& s : market.Securities())
    if (s.simClass == SimClass::kShare && s.market == marketId) return s;
  return market.Securities().front();
}

}  // namespace quotarium::test

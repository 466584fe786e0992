#pragma once

// Shares of the generated market with their day and five-minute bars in the real quote caches
// of a temporary folder and their fundamentals in the goods records.
#include <gtest/gtest.h>

#include <vector>

#include "core/goods/GlobalClock.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/Feeders.h"
#include "net/series/SeriesKinds.h"
#include "platform/sys/Profile.h"
#include "tests/formula/FormulaTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimFundamentals.h"
#include "tools/quotesim/market/SimMarket.h"

namespace formulatest {

class MarketFixture : public ::testing::Test {
 protected:
  static const CSimMarket& Market() {
    static const CSimMarket market(1, 200);
    return market;
  }

  void SetUp() override {
    m_caches.SetFolder(m_dir.str());
    ASSERT_EQ(m_caches.OpenAll(), 0);
    SetQuoteCaches(&m_caches);
    RegisterSeriesKinds();
    GetMarketClock().marketDate = Market().TradingDate();
    GlobalClock().date = Market().TradingDate();
    WriteProfileInt("System", "MultiDay", 1);
  }

  void TearDown() override {
    for (CGoods* g : m_shares) g->ReleaseAllSeries();
    SetQuoteCaches(nullptr);
    for (uint16_t k = 0; k < 256; ++k) SetSeriesFactory(k, nullptr);
    GetMarketClock().marketDate = 0;
  }

  // The n-th share of the market with its day bars, five-minute bars of its last days and
  // fundamentals.
  CGoods* Share(int n) {
    const CSimSecurity* share = nullptr;
    for (const CSimSecurity& s : Market().Securities())
      if (s.simClass == SimClass::kShare && n-- == 0) {
        share = &s;
        break;
      }
    CGoods* goods = Record(share->market, share->code);
    const uint32_t date = Market().TradingDate();
    AddBars(*goods, 0, simbars::DayBars(Market().Seed(), *share, date, 300), false);
    AddBars(*goods, 2, simbars::MinuteBars(Market().Seed(), *share, date, 5, 3), false);
    goods->jbm = SimFundamentals(Market().Seed(), *share, date);
    m_shares.push_back(goods);
    return goods;
  }

  quotarium::test::TempDir m_dir;
  CQuoteCaches m_caches;
  std::vector<CGoods*> m_shares;
};

}  // namespace formulatest

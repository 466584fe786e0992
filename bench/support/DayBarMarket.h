#pragma once

// The generated market's shares with their day bars warm in quote caches of a folder of their
// own, the set-up of the whole-market benchmarks. QUOTARIUM_BENCH_STOCKS sets a smaller market for a
// quick look.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/Feeders.h"
#include "net/series/SeriesKinds.h"
#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimMarket.h"

inline int BenchStockCount(int count) {
  const char* set = std::getenv("QUOTARIUM_BENCH_STOCKS");
  return set != nullptr ? std::atoi(set) : count;
}

class CBenchDayMarket {
 public:
  // The first `stocks` shares of the market with `bars` day bars each; the system formulas loaded.
  CBenchDayMarket(const std::string& name, int stocks, int bars, const char* sysDaf)
      : market(1, stocks * 3 / 2 + 200) {
    folder = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    caches.SetFolder(folder);
    caches.OpenAll();
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    GetMarketClock().marketDate = market.TradingDate();
    GlobalClock().date = market.TradingDate();
    IndLibrary().LoadDaf(sysDaf);
    for (const CSimSecurity& s : market.Securities()) {
      if (s.simClass != SimClass::kShare) continue;
      auto g = std::make_unique<CGoods>();
      g->market = static_cast<std::uint8_t>(s.market);
      g->code = s.code;
      g->Classify();
      const SecurityId id = g->GetId();
      GoodsInsert(std::move(g));
      CGoods* goods = GoodsFind(id);
      AddBars(*goods, 0, simbars::DayBars(market.Seed(), s, market.TradingDate(), bars), false);
      shares.push_back(goods);
      if (static_cast<int>(shares.size()) == stocks) break;
    }
  }
  ~CBenchDayMarket() {
    for (CGoods* g : shares) g->ReleaseAllSeries();
    SetQuoteCaches(nullptr);
    std::filesystem::remove_all(folder);
  }
  CBenchDayMarket(const CBenchDayMarket&) = delete;
  CBenchDayMarket& operator=(const CBenchDayMarket&) = delete;

  CSimMarket market;
  std::string folder;
  CQuoteCaches caches;
  std::vector<CGoods*> shares;
};

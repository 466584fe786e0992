// A book change on a queue-matrix ladder of about 2,000 lines: the book copied, the lines rebuilt
// and one page painted; beside it the same page painted without rebuilding.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "bench/level2/Level2BenchSupport.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/CompactNumber.h"
#include "core/util/ColorScheme.h"
#include "level2/ladder/BlockQueueMatrix.h"
#include "net/series/OrderQueueSeries.h"
#include "net/series/SeriesKinds.h"
#include "panels/base/PanelHost.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/Dc.h"
#include "skin/core/SkinManager.h"
#include "tools/quotesim/market/SimMarket.h"

namespace {

using level2bench::Paint;
using level2bench::Setup;

// Builds one ladder around a simulated share and times two paths over it: a book change with its
// repaint, and the repaint alone. Setup must run before TheLadder, because the fixture creates
// windows and asks for a series, while Setup creates the application and registers the series
// kinds. Both benchmarks share the one static ladder, so the second paints whatever book the first
// left behind.
const CSimSecurity& Share(const CSimMarket& market) {
  for (const CSimSecurity& s : market.Securities())
    if (s.simClass == SimClass::kShare) return s;
  return market.Securities().front();
}

// A share quoted 10.00 / 10.01 whose day ran from 7.50 to 12.50, with thirty queues a side of 240
// orders each: about 2,000 lines.
struct Ladder {
  CSimMarket market{7, 400};
  // Declared before the matrix, so it is destroyed after the panel that points to it.
  level2bench::HostView view{900, 700};
  CGoods* goods = nullptr;
  COrderQueueSeries* queues = nullptr;
  CBlockQueueMatrix matrix{nullptr};

  Ladder() {
    const CSimSecurity& s = Share(market);
    goods = GoodsFindOrAdd(s.id);
    market.FillGoods(*goods, s.id);
    // These fixed prices must follow FillGoods, which would otherwise put the simulated ones back.
    // 10000 stands for 10.00, so a step of 10 is one cent.
    goods->lastClose = 10000;
    goods->high = 12500;
    goods->low = 7500;
    goods->last = goods->open = 10000;
    for (int k = 0; k < 10; ++k) {
      // Asks fill the first half backwards and bids the second half forwards: index 9 is the best
      // ask, 10010, index 0 the farthest, 10100; index 10 is the best bid, 10000, and index 19 is
      // 9910.
      goods->ladderPrices[9 - k] = 10010 + 10 * static_cast<std::uint32_t>(k);
      goods->ladderPrices[10 + k] = 10000 - 10 * static_cast<std::uint32_t>(k);
      goods->ladderVolumes[9 - k] = CompactNumber(12000 * (k + 1));
      goods->ladderVolumes[10 + k] = CompactNumber(15000 * (k + 1));
    }
    queues = static_cast<COrderQueueSeries*>(goods->GetSeries(22, 0, 0, 1));
    for (int side = 1; side <= 2; ++side) {
      for (int k = 0; k < 30; ++k) {
        COrderQueue q;
        q.side = static_cast<std::uint8_t>(side);
        q.price = side == 1 ? 10000 - 10 * static_cast<std::uint32_t>(k) : 10010 + 10 * static_cast<std::uint32_t>(k);
        q.time = 10300000;
        q.hasDetail = 1;
        // Sizes run from 100 to 9000 in hundreds. As 7 and 90 share no factor, a queue goes
        // through 90 different sizes before it repeats.
        for (int o = 0; o < 240; ++o) q.orders.push_back(static_cast<std::uint32_t>(100 * (1 + (o * 7 + k) % 90)));
        q.orderCount = 240;
        (side == 1 ? queues->book.bids : queues->book.asks).push_back(std::move(q));
      }
    }
    matrix.m_pOwnerView = &view;
    matrix.Create(&view);
    matrix.MoveWindow(0, 0, 900, 700);
    matrix.SetStock(static_cast<int>(s.id), nullptr);
  }
  ~Ladder() { queues->Release(); }
};

Ladder& TheLadder() {
  static Ladder ladder;
  return ladder;
}

void BM_LadderBookChange(benchmark::State& state) {
  Setup();
  Ladder& l = TheLadder();
  QImage image(l.matrix.m_rcDraw.Width(), l.matrix.m_rcDraw.Height(), QImage::Format_RGB32);
  for (auto _ : state) {
    // The best bid's head order was partly filled.
    std::uint32_t& head = l.queues->book.bids[0].orders[0];
    // The head order starts at 100, so the first pass sets it to 9000; later passes take off 100
    // until it reaches 200, then it jumps back to 9000. The number of orders stays the same, so
    // passes remain comparable.
    head = head > 200 ? head - 100 : 9000;
    // Raised before the notification, so the panel finds the changed order and a new counter
    // together.
    ++l.queues->book.updateCounter;
    l.matrix.OnQuotesChanged();
    Paint(l.matrix, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["lines"] = l.matrix.GetRowCount();
  state.counters["rows"] = l.matrix.m_nVisibleRows;
}
BENCHMARK(BM_LadderBookChange)->Unit(benchmark::kMicrosecond);

// The reference: the same page painted again, the lines as they are.
void BM_LadderRepaintOnly(benchmark::State& state) {
  Setup();
  Ladder& l = TheLadder();
  QImage image(l.matrix.m_rcDraw.Width(), l.matrix.m_rcDraw.Height(), QImage::Format_RGB32);
  for (auto _ : state) {
    Paint(l.matrix, image);
    // constBits reads the pixels without the detach that bits may cause.
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["lines"] = l.matrix.GetRowCount();
}
BENCHMARK(BM_LadderRepaintOnly)->Unit(benchmark::kMicrosecond);

}  // namespace


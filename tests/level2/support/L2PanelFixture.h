#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/series/OrderQueueSeries.h"
#include "net/series/SeriesKinds.h"
#include "net/series/TickSeries.h"
#include "panels/base/BlockWnd.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/panels/fakes/PopupSkin.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"

namespace quotarium::test {

// A page view that keeps the trade highlight range and hands its broadcasts to the panels it
// was given.
class L2View : public FakeOwnerView {
 public:
  CTradeHighlight* GetTradeHighlight() override { return &highlight; }
  void BroadcastToPage(UINT message, WPARAM wParam, LPARAM lParam) override {
    broadcasts.push_back({message, wParam});
    for (CBlockWnd* panel : panels) panel->OnNotify(message, wParam, lParam);
  }
  struct Broadcast {
    UINT message;
    WPARAM wParam;
  };
  CTradeHighlight highlight;
  std::vector<Broadcast> broadcasts;
  std::vector<CBlockWnd*> panels;
};

// A stock of the generated market at a time of day, its series filled from the market's tape as
// the replies would leave them, and panels on a fake page.
class L2PanelTest : public ::testing::Test {
 protected:
  static constexpr int kTime = 103000;

  void SetUp() override {
    RegisterSeriesKinds();
    ASSERT_TRUE(view.CreateTop());
    view.MoveWindow(0, 0, 800, 600);
    share = &BusyShare();
    goods = GoodsFindOrAdd(share->id);
    ASSERT_TRUE(market.FillGoods(*goods, share->id));
    goods->ApplySnapshot(market.SnapshotAt(share->id, kTime), true);
  }
  void TearDown() override {
    for (CGoodsSeries* s : held) s->Release();
    goods->ReleaseAllSeries();
  }

  const CSimSecurity& BusyShare() const {
    for (const CSimSecurity& s : market.Securities())
      if (s.simClass == SimClass::kShare) return s;
    return market.Securities().front();
  }

  // The panel created on the view and sized.
  template <typename T>
  void Place(T& panel, int width, int height) {
    panel.m_pOwnerView = &view;
    ASSERT_TRUE(panel.Create(&view));
    panel.MoveWindow(0, 0, width, height);
    view.panels.push_back(&panel);
  }

  template <typename R>
  static void Fill(CTickSeries& series, const std::vector<R>& records, int from, int count) {
    CTickStore& store = series.WindowStore();
    store.Reserve(static_cast<std::int64_t>(records.size()));
    store.total = count;
    store.start = from;
    store.end = count;
    for (int i = from; i < count; ++i) std::memcpy(store.At(i), &records[static_cast<std::size_t>(i)], sizeof(R));
    series.fullSeen = 1;
    ++series.updateCount;
  }

  // The stock's series of a kind, held by the test.
  template <typename S>
  S& SeriesOf(std::uint16_t kind) {
    auto* s = static_cast<S*>(goods->GetSeries(kind, 0, 0, 1));
    held.push_back(s);
    return *s;
  }

  static int CountColor(const QImage& image, COLORREF color) {
    const QRgb want = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
    return n;
  }

  PopupSkin skin;
  CSimMarket market{7, 400};
  const CSimSecurity* share = nullptr;
  CGoods* goods = nullptr;
  L2View view;
  std::vector<CGoodsSeries*> held;
};

}  // namespace quotarium::test

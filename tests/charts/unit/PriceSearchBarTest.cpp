// The value bar: a bar fed twice paints once, the rows of each kind, the reference of 0, the
// close button with its hover state and the hidden bar's notice to a chart that may be gone.
#include <QImage>

#include "charts/valuebar/PriceSearchBar.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/UiRunner.h"
#include "tests/charts/ChartInteractionFixture.h"

namespace quotarium::test {
namespace {

class CountingBar : public CPriceSearchBar {
 public:
  using CPriceSearchBar::OnLButtonDown;
  using CPriceSearchBar::OnMouseLeave;
  using CPriceSearchBar::OnMouseMove;
};

class ValueBar : public ChartInteractionTest {
 protected:
  void SetUp() override {
    ChartInteractionTest::SetUp();
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    stock = AddGoods(600000);
    index = AddGoods(1);
    ASSERT_TRUE(bar.CreateBar(nullptr, 0x82DF, CPoint(10, 10)));
    bar.Resize(160, 240);
    bar.ShowWindow(SW_SHOWNOACTIVATE);
    bar.UpdateWindow();
  }
  void TearDown() override {
    bar.DestroyWindow();
    ChartInteractionTest::TearDown();
  }
  static std::vector<std::uint8_t> KLine(std::uint32_t time, double open, double close) {
    std::vector<std::uint8_t> r(180);
    const double fields[] = {open, close + 0.2, open - 0.2, close, 123456789.0, 4321.0};
    std::memcpy(r.data(), &time, 4);
    for (int i = 0; i < 6; ++i) std::memcpy(r.data() + 8 + 8 * i, &fields[i], 8);
    return r;
  }
  QImage Shot() {
    bar.Invalidate(FALSE);
    bar.UpdateWindow();
    return GrabWindow(bar);
  }
  // Whether the row (0 the first) shows anything on the black background.
  static bool RowLit(const QImage& image, int row) {
    for (int y = 20 + row * 21; y < 20 + (row + 1) * 21 && y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xffffff) != 0) return true;
    return false;
  }

  CountingBar bar;
  CGoods* stock = nullptr;
  CGoods* index = nullptr;
};

TEST_F(ValueBar, TheSameBarTwiceAsksNoPaintAndAnotherBarOne) {
  const auto a = KLine(20240102, 10.0, 10.5), b = KLine(20240103, 10.5, 10.2);
  CRect dirty;
  bar.SetBar(4, stock, 10.0, a.data(), 180);
  EXPECT_TRUE(bar.GetUpdateRect(&dirty));
  Shot();
  bar.SetBar(4, stock, 10.0, a.data(), 180);
  EXPECT_FALSE(bar.GetUpdateRect(&dirty));
  bar.SetBar(4, stock, 10.5, b.data(), 180);
  EXPECT_TRUE(bar.GetUpdateRect(&dirty));
}

TEST_F(ValueBar, RowsFollowTheKindAndAnIndexHasNoTurnover) {
  const auto k = KLine(20240102, 10.0, 10.5);
  bar.SetBar(4, stock, 10.0, k.data(), 180);
  QImage shot = Shot();
  for (int row = 0; row < 9; ++row) EXPECT_TRUE(RowLit(shot, row)) << row;
  bar.SetBar(4, index, 10.0, k.data(), 180);
  shot = Shot();
  EXPECT_TRUE(RowLit(shot, 7));
  EXPECT_FALSE(RowLit(shot, 8));

  // The past day's minute: time, price, average, volume and amount at 0, 4, 12, 20 and 28.
  std::vector<std::uint8_t> past(36);
  const std::uint32_t time = 1031;
  const double fields[] = {10.2, 10.1, 5000, 5100000};
  std::memcpy(past.data(), &time, 4);
  for (int i = 0; i < 4; ++i) std::memcpy(past.data() + 4 + 8 * i, &fields[i], 8);
  bar.SetBar(5, stock, 10.0, past.data(), 36);
  shot = Shot();
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(RowLit(shot, row)) << row;
  EXPECT_FALSE(RowLit(shot, 6));
}

TEST_F(ValueBar, AReferenceOfZeroShowsNoChangeInTheFlatColour) {
  const auto k = KLine(20240102, 10.0, 10.5);
  bar.SetBar(4, stock, 10.5, k.data(), 180);
  const QImage flat = Shot().copy(0, 20 + 5 * 21, 160, 21);  // 涨跌幅 at 0.00 against its own close
  bar.SetBar(4, stock, 0.0, k.data(), 180);
  const QImage zero = Shot().copy(0, 20 + 5 * 21, 160, 21);
  EXPECT_EQ(zero, flat);
  bar.SetBar(4, stock, 10.0, k.data(), 180);
  EXPECT_NE(Shot().copy(0, 20 + 5 * 21, 160, 21), flat);
}

TEST_F(ValueBar, TheCloseButtonHidesTheBarAndTellsAChartThatStillExists) {
  const CPoint inside = bar.m_rcClose.CenterPoint();
  bar.OnMouseMove(0, inside);
  EXPECT_EQ(bar.m_nCloseState, 1);
  bar.OnMouseLeave();
  EXPECT_EQ(bar.m_nCloseState, 0);
  bar.OnMouseMove(0, CPoint(5, 100));
  EXPECT_EQ(bar.m_nCloseState, 0);

  CBlockPic chart;
  MakeDayChart(chart, 50, 50);
  ASSERT_TRUE(chart.Create(nullptr));
  chart.m_bCrosshair = 1;
  bar.SetOwnerChart(&chart);
  bar.Resize(200, 260);  // hidden only to be sized: the chart keeps its crosshair
  EXPECT_TRUE(chart.m_bCrosshair);
  bar.OnLButtonDown(0, bar.m_rcClose.CenterPoint());
  EXPECT_FALSE(bar.IsWindowVisible());
  EXPECT_FALSE(chart.m_bCrosshair);

  // A chart closed since it fed the bar gets nothing.
  bar.ShowWindow(SW_SHOWNOACTIVATE);
  chart.DestroyWindow();
  bar.HideBar();
  EXPECT_FALSE(bar.IsWindowVisible());
}

}  // namespace
}  // namespace quotarium::test

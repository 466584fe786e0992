// The value bar: a bar fed twice paints once, the rows of each kind, the reference of 0, the
// close button with its hover state, the hidden bar's notice to a chart that may be gone, and the
// drag of its floating frame by its body.
#include <QImage>
#include <QTest>

#include "charts/valuebar/MyDockContext.h"
#include "charts/valuebar/PriceSearchBar.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/SystemMetrics.h"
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
    // The bar floats in a captionless frame of the main window, as the program's does.
    ASSERT_TRUE(site->CreateFrame("主", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
    ASSERT_TRUE(floating->CreateMiniFrame("", CRect(300, 200, 340, 240), site));
    floating->ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
    ASSERT_TRUE(bar.CreateBar(floating, 0x82DF));
    bar.Resize(160, 240);
    ShowBar();
  }
  void TearDown() override {
    bar.DestroyWindow();
    site->DestroyWindow();
    ChartInteractionTest::TearDown();
  }
  void ShowBar() {
    bar.ShowWindow(SW_SHOWNOACTIVATE);
    floating->ShowWindow(SW_SHOWNA);
    bar.UpdateWindow();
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

  CFrameWnd* site = new CFrameWnd;
  CNewMiniDockFrameWnd* floating = new CNewMiniDockFrameWnd;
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

  EXPECT_FALSE(floating->IsWindowVisible());

  // A chart closed since it fed the bar gets nothing.
  ShowBar();
  chart.DestroyWindow();
  bar.HideBar();
  EXPECT_FALSE(bar.IsWindowVisible());
}

// The bar's own dock context, made once: a press on the body drags the floating frame by the
// cursor's way. A bar of fixed size, as this one is, computes its floating frame with the window
// styles of the frame it belongs to; a bar of another size with a caption and a sizing border.
TEST_F(ValueBar, ItsBodyDragsTheFloatingFrameComputedWithTheStylesOfItsFrame) {
  bar.EnableDocking(0);
  auto* context = dynamic_cast<CMyDockContext*>(bar.GetDockContext());
  ASSERT_NE(context, nullptr);
  bar.EnableDocking(0);
  EXPECT_EQ(bar.GetDockContext(), context);
  EXPECT_EQ(context->GetDockSite(), site);

  const int caption = GetSystemMetrics(SM_CYSMCAPTION), side = GetSystemMetrics(SM_CXFRAME);
  const DWORD fixed = bar.GetBarStyle();
  const struct {
    DWORD siteStyle;
    DWORD barStyle;
    CRect grown;  // left, top, right and bottom borders of the floating frame
  } cases[] = {
      {WS_POPUP, fixed, CRect(0, 0, 0, 0)},
      {WS_POPUP | WS_CAPTION, fixed, CRect(0, caption, 0, 0)},
      {WS_OVERLAPPEDWINDOW, fixed, CRect(side, caption + side, side, side)},
      {WS_POPUP, fixed & ~CBRS_SIZE_FIXED, CRect(side, caption + side, side, side)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.siteStyle << " " << c.barStyle);
    auto* other = new CFrameWnd;
    ASSERT_TRUE(other->CreateFrame("站", c.siteStyle, CRect(0, 0, 400, 300)));
    floating->SetOwner(other);
    bar.SetBarStyle(c.barStyle);
    CRect frameAt, barAt;
    floating->GetWindowRect(&frameAt);
    bar.GetWindowRect(&barAt);
    const QPoint press(40, 120);
    QTest::mousePress(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, press);
    ASSERT_TRUE(context->IsTracking());
    CRect expected = barAt;
    expected.InflateRect(c.grown.left, c.grown.top, c.grown.right, c.grown.bottom);
    expected.DeflateRect(2, 2);
    EXPECT_EQ(context->m_rectFrameDrag, expected);
    // The frame and the bar in it move with the cursor, so the same point of the bar is under it.
    QTest::mouseMove(bar.GetWidget(), press + QPoint(25, -15));
    QTest::mouseRelease(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_FALSE(context->IsTracking());
    expected.OffsetRect(25, -15);
    EXPECT_EQ(context->m_rectFrameDrag, expected);
    frameAt.OffsetRect(25, -15);
    CRect now;
    floating->GetWindowRect(&now);
    EXPECT_EQ(now, frameAt);
    floating->SetOwner(site);
    other->DestroyWindow();
  }
  EXPECT_TRUE(bar.IsWindowVisible());
}

}  // namespace
}  // namespace quotarium::test

// The status bar against the real quotesim program: the tickers show its indices as they move,
// and the connection indicator leaves the receiving state when the server goes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "panels/status/BarStatus.h"
#include "platform/ui/UiRunner.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace {

// Whether the lower line of ticker i shows the rise or the fall colour.
bool ShowsDirection(CBarStatus& bar, int i) {
  CBlockIndexBar& ticker = bar.m_tickers[i];
  // Forces a repaint first, so that the grabbed picture shows the ticker's present values.
  ticker.Invalidate(FALSE);
  ticker.UpdateWindow();
  const QImage shot = GrabWindow(ticker);
  const COLORREF* scheme = GetColorScheme();
  // Either colour is enough, and one pixel of exactly that colour decides. The scan starts at half
  // the height: for a picture 40 pixels high, rows 20 to 39.
  for (const COLORREF c : {scheme[11], scheme[13]}) {
    const QColor want(GetRValue(c), GetGValue(c), GetBValue(c));
    for (int y = shot.height() / 2; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (QColor(shot.pixel(x, y)) == want) return true;
  }
  return false;
}

TEST(StatusBarEndToEndTest, TickersShowTheServersIndicesAndTheIndicatorFollowsTheSocket) {
  ShellFixture f;
  // Held by pointer so that the server can be ended in mid-test while the application keeps
  // running.
  auto server = std::make_unique<quotarium::test::QuoteSimProcess>(5, 200, 20101220, 103000);
  ASSERT_NE(server->Port(), 0);
  WriteProfileString("L2LB", "Address", "127.0.0.1");
  WriteProfileInt("L2LB", "Port", server->Port());
  WriteProfileInt("L2LB", "Protocol", 0);
  ASSERT_TRUE(f.app->InitInstance());
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->ConnectionState() == 4; }, 60000));
  CBarStatus& bar = f.Frame()->StatusBar();
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return bar.m_socket.State() == CBlockSocket::kReceiving; }));
  ASSERT_TRUE(ShellFixture::WaitFor(
      [&] {
        const CGoods* index = GoodsFind(1);
        // The index may be unknown until its first data comes, hence the null check; once this
        // wait has succeeded, the lines below use GoodsFind(1) without one.
        return index != nullptr && index->last > 0;
      },
      30000));
  EXPECT_EQ(bar.m_tickers[0].m_nStockId, 1);
  const std::uint32_t first = GoodsFind(1)->last;
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return GoodsFind(1)->last != first; }, 30000)) << "the index stands still";
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return ShowsDirection(bar, 0) && ShowsDirection(bar, 1); }, 30000));
  if (const char* folder = std::getenv("QUOTARIUM_GRAB_DIR"))
    GrabWindow(*f.Frame()).save(QString::fromStdString(std::string(folder) + "/main_window.png"));

  // Destroying the server object while the main window is still open leaves the indicator to react
  // to the loss by itself.
  server.reset();
  // Only leaving the receiving state is required; which state follows is left open.
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return bar.m_socket.State() != CBlockSocket::kReceiving; }, 30000));
  f.CloseMainWindow();
  f.app->ExitInstance();
}

}  // namespace

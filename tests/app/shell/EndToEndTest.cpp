// The terminal against the real quotesim program: start-up to the session, shown in the status
// pane.
#include <gtest/gtest.h>

#include "net/protocol/DataSocket.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace {

TEST(EndToEndTest, StartsConnectsThroughTheBalancerAndShowsTheSession) {
  ShellFixture f;
  quotarium::test::QuoteSimProcess server{5, 200, 20101220, 103000};
  ASSERT_NE(server.Port(), 0);
  WriteProfileString("L2LB", "Address", "127.0.0.1");
  WriteProfileInt("L2LB", "Port", server.Port());
  WriteProfileInt("L2LB", "Protocol", 0);
  ASSERT_TRUE(f.app->InitInstance());
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->ConnectionState() == 4; }, 60000))
      << f.Frame()->StatusPaneText() << " / " << f.Frame()->LastStatusText();
  EXPECT_EQ(GetProfileString("L2DS", "Address", ""), "127.0.0.1");
  EXPECT_EQ(GetProfileInt("L2DS", "Port", 0), server.Port());
  EXPECT_NE(f.Frame()->StatusPaneText().find("已连接"), std::string::npos);
  EXPECT_TRUE(f.Frame()->Reconnecting());
  f.CloseMainWindow();
  f.app->ExitInstance();
}

}  // namespace

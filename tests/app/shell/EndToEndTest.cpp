// The terminal against the real quotesim program: start-up to the session, shown in the status
// pane.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpServer>

#include "core/goods/GlobalClock.h"
#include "net/protocol/DataSocket.h"
#include "platform/ui/UiRunner.h"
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
  // The five-second keep-alive brings the server's trading date.
  EXPECT_TRUE(ShellFixture::WaitFor([] { return GetMarketClock().marketDate.load() == 20101220u; }))
      << GetMarketClock().marketDate.load();
  f.CloseMainWindow();
  f.app->ExitInstance();
}

// quotesim on a port of the test's choice, so a restart comes back where the terminal looks.
class FixedPortServer {
 public:
  explicit FixedPortServer(std::uint16_t port) : m_port(port) { Start(); }
  ~FixedPortServer() { Kill(); }
  void Start() {
    m_process.start(QUOTESIM_BINARY, {"--port", QString::number(m_port), "--seed", "5", "--count", "200", "--date",
                                     "20101220", "--time", "103000"});
    m_process.waitForStarted(30000);
    while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
    }
  }
  void Kill() {
    m_process.kill();
    m_process.waitForFinished(30000);
  }

 private:
  std::uint16_t m_port;
  QProcess m_process;
};

std::uint16_t FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// The terminal in session with quotesim on a port of the test's choice.
class OutageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteProfileString("L2LB", "Address", "127.0.0.1");
    WriteProfileInt("L2LB", "Port", port);
    WriteProfileInt("L2LB", "Protocol", 0);
    ASSERT_TRUE(f.app->InitInstance());
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->ConnectionState() == 4; }, 60000));
  }
  void TearDown() override {
    f.CloseMainWindow();
    f.app->ExitInstance();
  }

  ShellFixture f;
  const std::uint16_t port = FreePort();
  FixedPortServer server{port};
};

TEST_F(OutageTest, AServerBackWithinFifteenSecondsIsReconnectedByTheWatchdog) {
  server.Kill();
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->ConnectionState() != 4; }, 30000));
  EXPECT_EQ(f.Frame()->StatusPaneText().find("行情接收中"), std::string::npos);
  server.Start();
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->ConnectionState() == 4; }, 30000))
      << f.Frame()->StatusPaneText() << " / " << f.Frame()->LastStatusText();
}

// Gone longer than the data server's retries: the balancer asked again fails too, and the
// watchdog goes on by its schedule, without the login dialog, until the server is back.
TEST_F(OutageTest, AServerGoneLongerThanTheRetriesIsReconnectedWithoutAsking) {
  CScriptedUiRunner runner;  // a login dialog would find no answer: a failure
  server.Kill();
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->LastStatusText() == "负载均衡: 连接失败"; }, 90000))
      << f.Frame()->LastStatusText();
  // The data server is tried again after the balancer failed.
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->Reconnecting(); }, 30000));
  server.Start();
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->ConnectionState() == 4; }, 60000))
      << f.Frame()->StatusPaneText() << " / " << f.Frame()->LastStatusText();
  EXPECT_EQ(runner.ModalCount(), 0);
  EXPECT_TRUE(runner.Failures().empty());
}

}  // namespace

// A new trading day reaches the running terminal through the quote server's keep-alive:
// yesterday's quotes leave the stock records and the intraday caches, the bar caches stay. A
// restart on the same trading day keeps everything.
#include <gtest/gtest.h>

#include <QTcpServer>

#include <memory>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/GlobalClock.h"
#include "net/cache/QuoteCaches.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace {

using quotarium::test::QuoteSimProcess;

constexpr std::uint32_t kYesterday = 20101220;
constexpr std::uint32_t kToday = 20101221;
// The keys the main window always asks for.
const std::vector<std::uint32_t> kKeys = {1, 300, 1399001};

std::uint16_t FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// quotesim on a port of the test's choice, trading on a date at a fixed time of day.
std::unique_ptr<QuoteSimProcess> StartServer(std::uint16_t port, std::uint32_t date, int time) {
  return std::make_unique<QuoteSimProcess>(5, 200, date, time, QStringList{"--port", QString::number(port)});
}

template <class Record>
void Store(CRecordCache<Record>& cache, std::uint32_t id) {
  const Record record{};
  ASSERT_EQ(cache.WriteRun(id, &record, 1, 7, false), 0);
}

bool Holds(CDiskCache& cache, std::uint32_t id) {
  int slot = -1;
  return cache.Find(id, slot) == 0;
}

// The five intraday caches that a new day empties.
std::vector<CDiskCache*> IntradayCaches(CQuoteCaches& c) { return {&c.order, &c.trade, &c.bargain, &c.partOrder, &c.minute3}; }

class DayChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteProfileString("L2LB", "Address", "127.0.0.1");
    WriteProfileInt("L2LB", "Port", port);
    WriteProfileInt("L2LB", "Protocol", 0);
    // The terminal last ran on yesterday's trading day.
    WriteProfileInt("SystemL2", "ValueDate", static_cast<int>(kYesterday));
  }

  // Starts the terminal; stock records of the keys join the table when the goods file has none.
  void Start() {
    ASSERT_TRUE(f.app->InitInstance());
    for (const std::uint32_t id : kKeys) ASSERT_NE(GoodsFindOrAdd(id), nullptr);
  }
  void Restart() {
    f.CloseMainWindow();
    f.app->ExitInstance();
    f.app = std::make_unique<CStockApp>();
    ASSERT_EQ(GoodsTable().GetCount(), 0u);
    ASSERT_TRUE(f.app->InitInstance());
  }
  // Connected, and a keep-alive answered since now.
  bool KeepAliveAnswered() {
    GetMarketClock().quoteTime = 0;
    return ShellFixture::WaitFor(
        [] { return GetMarketClock().quoteTime.load() != 0; }, 30000);
  }
  bool QuotesArrived() {
    return ShellFixture::WaitFor(
        [&] {
          for (const std::uint32_t id : kKeys)
            if (const CGoods* g = GoodsFind(id); g == nullptr || g->last == 0) return false;
          return true;
        },
        60000);
  }

  ShellFixture f;
  std::uint16_t port = FreePort();
};

TEST_F(DayChangeTest, ANewTradingDateClearsYesterdaysQuotesAndARestartOnTheSameDateKeepsThem) {
  auto server = StartServer(port, kYesterday, 103000);
  ASSERT_NE(server->Port(), 0);
  Start();
  ASSERT_TRUE(QuotesArrived()) << f.Frame()->StatusPaneText() << " / " << f.Frame()->LastStatusText();
  const CGoods* index = GoodsFind(1);
  EXPECT_FALSE(index->GetName().empty());  // daily data named the record
  EXPECT_EQ(index->reserved2, kYesterday);
  const std::uint32_t yesterdaysLast = index->last;
  CQuoteCaches* caches = &f.app->QuoteCaches();
  Store(caches->day, 1);
  Store(caches->order, 1);
  Store(caches->trade, 1);
  Store(caches->bargain, 1);
  Store(caches->partOrder, 1);
  Store(caches->minute3, 1);

  // A restart on the same trading day: the records come back from the goods file and the
  // keep-alive changes nothing.
  Restart();
  ASSERT_NE(GoodsFind(1), nullptr);
  EXPECT_EQ(GoodsFind(1)->last, yesterdaysLast);
  ASSERT_TRUE(KeepAliveAnswered()) << f.Frame()->StatusPaneText();
  caches = &f.app->QuoteCaches();
  for (CDiskCache* cache : IntradayCaches(*caches)) EXPECT_TRUE(Holds(*cache, 1)) << cache->GetPath();
  EXPECT_TRUE(Holds(caches->day, 1));
  EXPECT_EQ(GoodsFind(1)->last, yesterdaysLast);
  EXPECT_EQ(GetProfileInt("SystemL2", "ValueDate", 0), static_cast<int>(kYesterday));

  // The server moves to the next trading day, before its open.
  server.reset();
  server = StartServer(port, kToday, 91000);
  ASSERT_NE(server->Port(), 0);
  ASSERT_TRUE(ShellFixture::WaitFor([] { return GetMarketClock().tradingDate.load() == kToday; }, 60000))
      << f.Frame()->StatusPaneText() << " / " << f.Frame()->LastStatusText();
  EXPECT_EQ(GetProfileInt("SystemL2", "ValueDate", 0), static_cast<int>(kToday));
  for (CDiskCache* cache : IntradayCaches(*caches)) EXPECT_FALSE(Holds(*cache, 1)) << cache->GetPath();
  EXPECT_TRUE(Holds(caches->day, 1));
  // The clearing reconnects: the session comes back with today's daily data and status (before
  // the open) and no quote yet.
  ASSERT_TRUE(ShellFixture::WaitFor(
      [] {
        for (const std::uint32_t id : kKeys)
          if (GoodsFind(id)->phase != 0) return false;
        return true;
      },
      60000))
      << f.Frame()->StatusPaneText();
  for (const std::uint32_t id : kKeys) {
    const CGoods* g = GoodsFind(id);
    EXPECT_EQ(g->reserved2, kToday) << id;
    EXPECT_EQ(g->last, 0u) << id;
    EXPECT_EQ(g->volume.GetValue(), 0) << id;
    EXPECT_EQ(g->quoteDate, kToday) << id;
  }
  f.CloseMainWindow();
  f.app->ExitInstance();
}

}  // namespace

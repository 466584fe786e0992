// Information lists against the real quotesim program: the maker's column announced once, a
// stock's day announcements, and a compressed server list; the texts behind them: a news text
// written into its text file, a company section arriving in chunks, a server-list entry's text.
#include <gtest/gtest.h>

#include <vector>

#include "core/goods/GoodsTable.h"
#include "core/info/InfoMenu.h"
#include "info/list/BlockInfoBase.h"
#include "info/list/InfoListHost.h"
#include "info/text/BlockInfoNet.h"
#include "platform/base/Path.h"
#include "net/protocol/ServerKey.h"
#include "net/series/SeriesRequest.h"
#include "platform/sys/Folders.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

// Runs the information lists and text holders over a socket against a separately started quotesim.
// The fixture builds a market in process from the same seed, count and date, so that a share
// picked there can be asked of the server. SetUp installs the hosts, connects and waits for a
// session. A test sets a category on a list and asks for it; the text tests then hand one of the
// received items to a holder. Replies are awaited by polling counters and fields that the arriving
// data changes.
constexpr std::uint32_t kSeed = 5;
constexpr int kCount = 120;
constexpr std::uint32_t kDate = 20101220;
// Hours, minutes and seconds in one number: 10:00:00. From nine o'clock to this time there are 12
// steps of five minutes, hence the 13 entries expected of the maker's column.
constexpr int kTime = 100000;

struct AnnouncingHost : IInfoListHost {
  std::vector<CInfoItem> announced;
  void ShowNewMessage(const CInfoItem& item) override { announced.push_back(item); }
};

// The list counts its replies.
struct CountingList : CBlockInfoBase {
  CountingList() : CBlockInfoBase(nullptr) {}
  void OnListChanged() override { ++replies; }
  int replies = 0;
};

class InfoListQuoteSim : public ::testing::Test {
 protected:
  // Read once for the whole suite, before any test connects.
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }
  void SetUp() override {
    SetSharedFolder(shared.str());
    InfoMenuGroups() = {{"衡川信息", {"公司新闻"}}};
    SetInfoListHost(&host);
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    // A share of 0 stands for not found yet, so the first share of the market is kept and later
    // ones are passed over.
    for (const CSimSecurity& s : market.Securities())
      if (s.simClass == SimClass::kShare && share == 0) share = s.id;
    ASSERT_NE(GoodsFindOrAdd(share), nullptr);
    ASSERT_TRUE(market.FillGoods(*GoodsFind(share), share));
    socket.Connect();
    // The tests send their requests over this session, so none starts before the shell has counted
    // it. The host's log is printed if it does not come in time.
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }, 30000)) << connectionHost.All();
  }
  // The socket is disconnected while the hosts are still installed, and the global pointers are
  // cleared before the members they point to are destroyed.
  void TearDown() override {
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
    SetInfoListHost(nullptr);
  }
  bool Ask(CountingList& panel) {
    // Taken before the request, so that a reply arriving during RequestData still counts and
    // replies to earlier requests do not.
    const int before = panel.replies;
    panel.RequestData();
    return WaitFor([&] { return panel.replies > before; }, 30000);
  }

  TempDir shared;
  AnnouncingHost host;
  const CSimMarket market{kSeed, kCount, kDate};
  QuoteSimProcess server{kSeed, kCount, kDate, kTime};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  // Built from the socket, so it has to be declared after it: members are initialised in the order
  // of their declaration.
  RecordingShell shell{socket};
  CountingPoster poster;
  SecurityId share = 0;
};

TEST_F(InfoListQuoteSim, TheMakersColumnIsAnnouncedOnceAndDayAnnouncementsArrive) {
  CountingList column;
  column.SetCategory(300);
  column.m_nRowsPerPage = 20;
  column.m_bAnnounceNew = 1;
  ASSERT_TRUE(Ask(column)) << connectionHost.All();
  // One announcement although the list brought many items: the newest alone is shown.
  ASSERT_EQ(host.announced.size(), 1u);
  const CInfoItem& newest = column.GetItems().ElementAt(0);
  EXPECT_EQ(host.announced[0].title, newest.title);
  EXPECT_EQ(newest.date, static_cast<std::int32_t>(kDate));
  EXPECT_LE(newest.time, kTime);
  EXPECT_GE(column.GetItems().GetCount(), 13u);  // every five minutes from nine o'clock
  // Asked again with nothing new, the list stays and nothing is announced.
  const std::size_t held = column.GetItems().GetCount();
  ASSERT_TRUE(Ask(column));
  EXPECT_EQ(column.GetItems().GetCount(), held);
  EXPECT_EQ(host.announced.size(), 1u);

  CountingList days;
  days.SetCategory(102);
  days.m_nRowsPerPage = 20;
  days.m_nStockId = static_cast<std::int32_t>(share);
  ASSERT_TRUE(Ask(days));
  ASSERT_FALSE(days.GetItems().IsEmpty());
  for (const CInfoItem& item : days.GetItems()) {
    EXPECT_LT(item.date, static_cast<std::int32_t>(kDate));
    EXPECT_EQ(item.stockId, static_cast<std::int32_t>(share));
  }
}

TEST_F(InfoListQuoteSim, TheExpertsListComesPackedWithAuthorsAndDates) {
  CountingList experts;
  experts.SetCategory(801);
  experts.m_nMaxItems = 90;
  ASSERT_TRUE(Ask(experts)) << connectionHost.All();
  // The maximum is a ceiling, not a count: 20 entries come though 90 are allowed.
  ASSERT_EQ(experts.GetItems().GetCount(), 20u);
  const CInfoItem& first = experts.GetItems().ElementAt(0);
  EXPECT_EQ(first.serverId, 20);
  EXPECT_FALSE(first.author.empty());
  EXPECT_EQ(first.date, 20101217);  // the weekday before
  EXPECT_GT(first.time, 80000);
}

// The holder counts the chunks and the texts.
struct CountingHolder : CBlockInfoNet {
  CountingHolder() : CBlockInfoNet(nullptr) {}
  void OnTextProgress(int) override { ++chunks; }
  void OnTextReady() override { ++ready; }
  int chunks = 0;
  int ready = 0;
};

TEST_F(InfoListQuoteSim, ANewsTextArrivesAndIsWrittenIntoItsTextFile) {
  CountingList column;
  column.SetCategory(300);
  column.m_nRowsPerPage = 20;
  ASSERT_TRUE(Ask(column)) << connectionHost.All();
  const CInfoItem item = column.GetItems().ElementAt(1);
  CountingHolder holder;
  holder.SetItem(item);
  holder.RequestText();
  // The text is whole once the end of the received bytes reaches the item's length.
  ASSERT_TRUE(WaitFor([&] { return holder.m_nReceivedEnd == item.textLength; }, 30000));
  EXPECT_EQ(holder.chunks, 1);
  EXPECT_FALSE(holder.GetText().empty());
  std::string file;
  ASSERT_TRUE(ReadWholeFile(item.GetTextPath(), &file));
  // The shared folder is new for each test, so the file ends with this text. Its size is therefore
  // offset plus length, and substr from the offset to the end yields the text alone.
  ASSERT_EQ(file.size(), static_cast<std::size_t>(item.textOffset + item.textLength));
  EXPECT_EQ(file.substr(static_cast<std::size_t>(item.textOffset)), std::string(holder.GetTextBytes()));
  // Asked again, the text is read from the file first.
  CountingHolder again;
  again.SetItem(item);
  again.RequestText();
  // Checked without a wait: the read from the file finishes inside RequestText.
  EXPECT_EQ(again.ready, 1);
  EXPECT_EQ(again.GetText(), holder.GetText());
}

TEST_F(InfoListQuoteSim, ACompanySectionComesInChunksOfItsText) {
  CountingList sections;
  sections.SetCategory(100);
  sections.m_nRowsPerPage = 1000;
  sections.m_nStockId = static_cast<std::int32_t>(share);
  ASSERT_TRUE(Ask(sections)) << connectionHost.All();
  ASSERT_GE(sections.GetItems().GetCount(), 5u);
  // The longest section, so that it takes more than one chunk.
  CInfoItem longest;
  for (const CInfoItem& s : sections.GetItems())
    if (s.textLength > longest.textLength) longest = s;
  ASSERT_GT(longest.textLength, 4096);
  CountingHolder holder;
  holder.SetItem(longest);
  holder.RequestText();
  ASSERT_TRUE(WaitFor([&] { return holder.m_nReceivedEnd == longest.textLength; }, 30000));
  // Rounds up, as the last chunk may be short: 4097 bytes give 8192 / 4096 = 2 chunks, and 8192
  // bytes give 12287 / 4096 = 2 as well.
  EXPECT_EQ(holder.chunks, (longest.textLength + 4095) / 4096);
  std::string file;
  ASSERT_TRUE(ReadWholeFile(longest.GetTextPath(), &file));
  EXPECT_EQ(file.substr(static_cast<std::size_t>(longest.textOffset)), std::string(holder.GetTextBytes()));
}

TEST_F(InfoListQuoteSim, AnExpertsEntryTextComesPacked) {
  CountingList experts;
  experts.SetCategory(801);
  experts.m_nMaxItems = 90;
  ASSERT_TRUE(Ask(experts)) << connectionHost.All();
  const CInfoItem entry = experts.GetItems().ElementAt(0);
  CountingHolder holder;
  holder.SetItem(entry);
  holder.RequestText();
  ASSERT_TRUE(WaitFor([&] { return holder.ready == 1; }, 30000));
  // With position 0, rfind looks at the start only: the text must begin with the entry's title.
  EXPECT_EQ(holder.GetText().rfind(entry.title, 0), 0u);
}

}  // namespace
}  // namespace quotarium::test

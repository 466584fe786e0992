/*
 * Feeds prepared replies to an information list panel and checks the items it keeps, the totals it
 * reports and the request bytes it writes. A recording host, installed for each test, catches
 * announcements, partner requests and the lists handed to the text dialog. Saved lists go to a
 * temporary shared folder, so a second panel of the same category can be seen starting from the
 * first one's file. The category decides the path: 300 merges server answers, 800 to 803 take
 * lists by key, and 700 and 701 ask the partner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/info/InfoFiles.h"
#include "core/info/InfoMenu.h"
#include "core/streams/Buffer.h"
#include "core/streams/LzhufCodec.h"
#include "info/list/BlockInfoBase.h"
#include "info/list/DlgInfoText.h"
#include "info/list/InfoListHost.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "tests/info/list/InfoListReplies.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::Entry;
using quotarium::test::Feed;
using quotarium::test::InfoReply;
using quotarium::test::Item;
using quotarium::test::ServerReply;

// The dialog and the host as the tests see them: what was asked of them.
struct RecordingDialog : CDlgInfoText {
  // Holds the size of each list received, so both the number of calls and their content can be
  // checked.
  std::vector<std::size_t> lists;
  void SetItemList(const CInfoItemArray& items) override { lists.push_back(items.GetCount()); }
};

struct RecordingHost : IInfoListHost {
  std::vector<CInfoItem> announced;
  std::vector<std::string> partner;
  RecordingDialog dialog;
  void ShowNewMessage(const CInfoItem& item) override { announced.push_back(item); }
  void QueuePartnerRequest(const CBuffer& request) override {
    // Built with an explicit length, because the requests contain zero bytes that would end a C
    // string early.
    partner.emplace_back(reinterpret_cast<const char*>(request.GetData()), request.GetLength());
  }
  CDlgInfoText* InfoTextDialog() override { return &dialog; }
};


// The result of WriteRequest is not looked at: a panel that writes nothing gives an empty string.
std::string Body(CBlockInfoBase& panel) {
  CBuffer b;
  panel.WriteRequest(b);
  return {reinterpret_cast<const char*>(b.GetData()), b.GetLength()};
}

struct InfoBase : ::testing::Test {
  quotarium::test::TempDir shared;
  RecordingHost host;
  CBlockInfoBase panel{nullptr};
  void SetUp() override {
    SetSharedFolder(shared.str());
    // The menu groups are global, so TearDown clears them again.
    InfoMenuGroups() = {{"衡川信息", {"公司新闻"}}};
    SetInfoListHost(&host);
    panel.SetCategory(300);
    panel.m_nRowsPerPage = 20;
  }
  void TearDown() override {
    // Withdrawn before the fixture's host is destroyed; the global pointer would otherwise outlive
    // it.
    SetInfoListHost(nullptr);
    InfoMenuGroups().clear();
  }
};

TEST_F(InfoBase, RequestBodiesAreTheServersLayouts) {
  panel.m_nStockId = 600000;
  // string "", category, stock, rows per page, and the rows again for an unknown wanted count.
  EXPECT_EQ(Body(panel), std::string("\0\0\x2c\x01\xc0\x27\x09\x00\x14\x00\x14\x00", 12));
  EXPECT_EQ(panel.m_nRequestType, 25201);
  panel.m_nWantedCount = 7;
  // Bytes 10 and 11 are the wanted count. Before them stand 2 for the empty string, 2 for the
  // category, 4 for the stock and 2 for the rows. Numbers have the low byte first: 2c 01 is 300
  // and c0 27 09 00 is 600000.
  EXPECT_EQ(Body(panel).substr(10), std::string("\x07\x00", 2));
  panel.m_bRequestEnabled = 0;
  EXPECT_EQ(Body(panel), "");

  // ff c9 9a 3b is 999999999, which stands in place of the stock in 801 to 803; 800 alone sends
  // the stock. The request flag is not set back here, yet these categories still write their
  // bodies.
  struct Case {
    std::int16_t category;
    std::uint16_t type;
    std::string body;
  } cases[] = {
      {800, 28801, std::string("\xc0\x27\x09\x00\0\0\0\0", 8)},
      {801, 32001, std::string("\xff\xc9\x9a\x3b\0\0\0\0", 8)},
      {802, 32101, std::string("\xff\xc9\x9a\x3b\0\0\0\0", 8)},
      {803, 28801, std::string("\xff\xc9\x9a\x3b\0\0\0\0", 8)},
  };
  for (const Case& c : cases) {
    panel.SetCategory(c.category);
    EXPECT_EQ(Body(panel), c.body) << c.category;
    EXPECT_EQ(panel.m_nRequestType, c.type) << c.category;
  }
}

TEST_F(InfoBase, RepliesMergeOnceAndTheListIsSaved) {
  EXPECT_TRUE(Feed(panel, InfoReply(300, 0, 0, 9, {{20261216, 100000, "甲", 0}, {20261217, 90000, "乙", 100}})));
  EXPECT_TRUE(Feed(panel, InfoReply(300, 0, 0, 9, {{20261217, 90000, "乙改", 100}})));
  // The second answer repeats the date, time and last number of 乙, so it replaces that item and
  // the count stays 2.
  ASSERT_EQ(panel.GetItems().GetCount(), 2u);
  EXPECT_EQ(panel.GetItems().ElementAt(0).title, "乙改");  // newest first, the later copy kept
  EXPECT_EQ(panel.GetItems().ElementAt(0).category, 300);
  // The total is the one the server sent, not the number of items held; a list loaded from the
  // file reports its own count, 2.
  EXPECT_EQ(panel.m_nTotalCount, 9);

  // Another category's or stock's answer changes nothing.
  EXPECT_TRUE(Feed(panel, InfoReply(301, 0, 1, 0, {})));
  EXPECT_TRUE(Feed(panel, InfoReply(300, 600000, 1, 0, {})));
  // Both answers carry replace 1 and no items, which would have emptied the list had they been
  // accepted. Feed still returns true for them.
  EXPECT_EQ(panel.GetItems().GetCount(), 2u);

  // The next panel of the category starts from the saved file.
  CBlockInfoBase again(nullptr);
  again.SetCategory(300);
  again.RequestData();
  EXPECT_EQ(again.GetItems().GetCount(), 2u);
  EXPECT_EQ(again.m_nTotalCount, 2);
  EXPECT_EQ(again.m_bLocalLoaded, 1);

  // replace 1 without items empties the list and keeps the total sent.
  EXPECT_TRUE(Feed(panel, InfoReply(300, 0, 1, 4, {})));
  EXPECT_TRUE(panel.GetItems().IsEmpty());
  EXPECT_EQ(panel.m_nTotalCount, 4);
  EXPECT_EQ(panel.m_bLocalLoaded, 0);
}

TEST_F(InfoBase, ANewerLastItemIsAnnouncedOnce) {
  panel.m_bAnnounceNew = 1;
  // An item is new when its date and time lie after these. 93000 on the same day equals the mark
  // and stays silent.
  host.newestDate = 20261217;
  host.newestTime = 93000;
  Feed(panel, InfoReply(300, 0, 0, 1, {{20261217, 93000, "旧", 0}}));
  EXPECT_TRUE(host.announced.empty());

  Feed(panel, InfoReply(300, 0, 0, 2, {{20261217, 100500, "新", 100}}));
  Feed(panel, InfoReply(300, 0, 0, 2, {{20261217, 100500, "新", 100}}));
  // The first answer moves the mark to 100500, so the same item in the second answer is no longer
  // newer.
  ASSERT_EQ(host.announced.size(), 1u);
  EXPECT_EQ(host.announced[0].title, "新");
  EXPECT_EQ(GetProfileInt("System", "InfoDate", 0), 20261217);
  EXPECT_EQ(GetProfileInt("System", "InfoTime", 0), 100500);

  // A panel not asked to announce stays silent.
  CBlockInfoBase quiet(nullptr);
  quiet.SetCategory(300);
  Feed(quiet, InfoReply(300, 0, 0, 2, {{20261218, 90000, "又新", 200}}));
  EXPECT_EQ(host.announced.size(), 1u);
}

TEST_F(InfoBase, TheDialogItOwnsFollowsItsListUntilItGoes) {
  {
    CBlockInfoBase owner(nullptr);
    owner.SetCategory(300);
    host.dialog.SetOwner(&owner);
    Feed(panel, InfoReply(300, 0, 0, 1, {{20261217, 93000, "甲", 0}}));
    Feed(owner, InfoReply(300, 0, 0, 1, {{20261217, 93000, "甲", 0}}));
    // Two panels were fed but one list arrived: the dialog follows its owner and ignores the other
    // panel.
    EXPECT_EQ(host.dialog.lists, std::vector<std::size_t>{1});
  }
  // The owner was destroyed with the block above and must have withdrawn itself from the dialog,
  // which would otherwise keep a dangling pointer.
  EXPECT_EQ(host.dialog.GetOwner(), nullptr);
}

TEST_F(InfoBase, ServerListsByKeyCapAndAuthor) {
  panel.m_nMaxItems = 90;
  panel.SetCategory(801);
  // Category 801 accepts the key 999999999, not a stock. The next reply has the right key but a
  // last argument of 1, and is refused as well.
  EXPECT_FALSE(Feed(panel, ServerReply(600000, {{1, "甲"}})));
  EXPECT_FALSE(Feed(panel, ServerReply(999999999, {{1, "甲"}}, 1)));
  EXPECT_TRUE(panel.GetItems().IsEmpty());

  std::vector<Entry> many;
  for (std::uint32_t i = 1; i <= 200; ++i) many.push_back({i, "作者" + std::to_string(i)});
  EXPECT_TRUE(Feed(panel, ServerReply(999999999, many)));
  ASSERT_EQ(panel.GetItems().GetCount(), 90u);
  EXPECT_EQ(panel.m_nTotalCount, 90);
  const CInfoItem& first = panel.GetItems().ElementAt(0);
  // The cap comes before the sorting: entries 1 to 90 are kept in arrival order and then sorted
  // falling. Sorting first would put 200 here.
  EXPECT_EQ(first.serverId, 90);  // falling serverId
  EXPECT_EQ(first.date, 20261217);
  EXPECT_EQ(first.time, 93105);

  // The stock lists answer only for the panel's stock.
  panel.SetCategory(800);
  panel.m_nStockId = 1000001;
  EXPECT_FALSE(Feed(panel, ServerReply(600000, {{1, "甲"}})));
  // Both entries have the server id 1, so one item remains.
  EXPECT_TRUE(Feed(panel, ServerReply(1000001, {{1, "甲"}, {1, "乙"}})));
  EXPECT_EQ(panel.GetItems().GetCount(), 1u);

  // The extended list keeps the first entry of each author, in arrival order.
  CBlockInfoBase experts(nullptr);
  experts.m_nType = 50;
  experts.m_nMaxItems = 90;
  experts.SetCategory(801);
  // The 5 is dropped as a second entry of 张三. 3 stays ahead of 4, so this list is not sorted by
  // falling id.
  EXPECT_TRUE(Feed(experts, ServerReply(999999999, {{3, "张三"}, {5, "张三"}, {4, "李四"}})));
  ASSERT_EQ(experts.GetItems().GetCount(), 2u);
  EXPECT_EQ(experts.GetItems().ElementAt(0).serverId, 3);
  EXPECT_EQ(experts.GetItems().ElementAt(1).serverId, 4);
}

TEST_F(InfoBase, ServerListTimesOutOfRangeAreZero) {
  panel.m_nMaxItems = 90;
  panel.SetCategory(801);
  struct Case {
    const char* text;
    std::int32_t date, time;
  };
  // Dates pack as year × 10000 + month × 100 + day and times likewise: 9:3:5 gives 90305. A month
  // of 13 zeroes the date and keeps the time 93105; an hour of 24 zeroes the time and keeps the
  // date.
  const std::vector<Case> cases = {
      {"2026-12-17 09:31:05", 20261217, 93105},
      {"2026-1-5 9:3:5", 20260105, 90305},
      {"2026-12-17", 20261217, 0},
      {"不是日期", 0, 0},
      {"2026-13-01 09:31:05", 0, 93105},
      {"2026-12-32 23:59:59", 0, 235959},
      {"0-12-17 09:31:05", 0, 93105},
      {"983180500-01-01 00:00:01", 0, 0},
      {"2026-12-17 24:00:00", 20261217, 0},
      {"2026-12-17 09:60:00", 20261217, 0},
      {"2026-12-17 983180500:00:00", 20261217, 0},
      {"2026-12-17 -1:00:00", 20261217, 0},
  };
  std::vector<Entry> entries;
  // The ids count from 1 in the order of the cases. The panel returns the items by falling id, so
  // the check finds each case again through serverId − 1.
  for (std::size_t i = 0; i < cases.size(); ++i)
    entries.push_back({static_cast<std::uint32_t>(i + 1), "作者", cases[i].text});
  ASSERT_TRUE(Feed(panel, ServerReply(999999999, entries)));
  ASSERT_EQ(panel.GetItems().GetCount(), cases.size());
  for (std::size_t i = 0; i < panel.GetItems().GetCount(); ++i) {
    const CInfoItem& item = panel.GetItems().ElementAt(i);
    const Case& c = cases[static_cast<std::size_t>(item.serverId - 1)];
    EXPECT_EQ(item.date, c.date) << c.text;
    EXPECT_EQ(item.time, c.time) << c.text;
  }
}

TEST_F(InfoBase, PartnerListsAskThePartnerInterface) {
  panel.m_nStockId = 600000;
  panel.SetCategory(700);
  panel.RequestData();
  panel.SetCategory(701);
  panel.RequestData();
  ASSERT_EQ(host.partner.size(), 7u);
  // Four bytes holding 6, four for the stock 600000 and two for the category: bc 02 is 700. The
  // request at index 6 carries bd 02, 701, and two more shorts, 15 and 5.
  EXPECT_EQ(host.partner[0], std::string("\x06\0\0\0\xc0\x27\x09\x00\xbc\x02", 10));
  EXPECT_EQ(host.partner[6], std::string("\x0a\0\0\0\xc0\x27\x09\x00\xbd\x02\x0f\x00\x05\x00", 14));
  // A stock change asks again for the per-stock lists.
  panel.SetStock(1000001, nullptr);
  // Seven requests before the change and six more after it.
  EXPECT_EQ(host.partner.size(), 13u);
}

}  // namespace

/*
 * Builds index files byte by byte in a temporary shared folder, loads them through LoadInfoIndex,
 * and compares the resulting CInfoItemArray with what was written. The fixture first points the
 * process-wide settings (shared folder, menu groups, market date, goods table) at known values,
 * because the path functions read them. Write and Load use the same path function, so a test names
 * just a category and a stock. The saving direction is checked on raw bytes and then by loading
 * the file again. The last two tests need no files and cover item order and the sorted array.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/info/InfoFiles.h"
#include "core/info/InfoItemArray.h"
#include "core/info/InfoMenu.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A record laid out by hand from the file's table.
std::string Record(std::uint8_t kind, std::uint8_t flags, std::int32_t date, std::int32_t time, const std::string& title,
                   std::int32_t offset, std::int32_t length, const char* related = "0000000", const std::string& text = {}) {
  // The record is zero-filled first, so unset bytes, such as byte 2 and the tail after the related
  // code, read as zero and short strings end in a null.
  std::string r(1024, '\0');
  // The integers sit at odd offsets such as 3, 7 and 591, so they are copied with memcpy rather
  // than written through an unaligned pointer.
  auto i32 = [&](std::size_t at, std::int32_t v) { std::memcpy(&r[at], &v, 4); };
  r[0] = static_cast<char>(kind);
  r[1] = static_cast<char>(flags);
  i32(3, date);
  i32(7, time);
  const std::string gbk = Utf8ToGbk(title);
  // The title field spans bytes 11 to 510 and the text field 511 to 590. The limits of 500 and 80
  // keep a long string from running into the next field.
  std::memcpy(&r[11], gbk.data(), std::min<std::size_t>(gbk.size(), 500));
  std::memcpy(&r[511], text.data(), std::min<std::size_t>(text.size(), 80));
  i32(591, offset);
  i32(595, length);
  std::memcpy(&r[599], related, std::strlen(related));
  return r;
}

// Makes the 16 bytes before the first record: eight of signature, two ones, the count with its low
// byte first, and four zeros. Header(4) therefore has 4 at byte 10 and 0 at byte 11.
std::string Header(std::uint16_t count) {
  std::string h = "DEZUVUZI";
  h += '\1';
  h += '\1';
  h += static_cast<char>(count & 0xFF);
  h += static_cast<char>(count >> 8);
  h.append(4, '\0');
  return h;
}

struct InfoFolders : ::testing::Test {
  quotarium::test::TempDir shared;
  void SetUp() override {
    SetSharedFolder(shared.str());
    // An empty provider name resolves to this first group, so paths asked for with "" contain its
    // name.
    InfoMenuGroups() = {{"衡川信息", {"公司新闻"}}};
    GetMarketClock().valueDate = 20261217;
    GlobalClock().date = 20261217;
    for (SecurityId id : {SecurityId{600000}, SecurityId{1000001}}) {
      // The goods table outlives a single test, so a stock already there is kept and not inserted
      // a second time.
      if (GoodsFind(id)) continue;
      auto g = std::make_unique<CGoods>();
      g->market = static_cast<std::uint8_t>(MarketOf(id));
      g->code = CodeOf(id);
      GoodsInsert(std::move(g));
    }
  }
  void TearDown() override { InfoMenuGroups().clear(); }

  // Creates the parent folder before the file, since an ofstream does not make folders. The stream
  // is a temporary and closes at the end of its statement, so a Load right after sees all the
  // bytes.
  void Write(int category, std::int32_t stock, const std::string& bytes) {
    const std::string path = NativePath(GetInfoIndexPath("", category, stock));
    ASSERT_FALSE(path.empty());
    CreateFolder(std::filesystem::path(path).parent_path().string());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  CInfoItemArray Load(int category, std::int32_t stock = 0) {
    CInfoItemArray list;
    LoadInfoIndex("", category, stock, list);
    return list;
  }
};

TEST_F(InfoFolders, PathsFollowCategoryProviderAndStock) {
  const std::string base = shared.str() + "/L2Data/";
  EXPECT_EQ(NativePath(GetInfoIndexPath("", 3, 0)), base + "衡川信息/tszx/3.idx");
  EXPECT_EQ(NativePath(GetInfoTextPath("远方", 3, 0)), base + "远方/tszx/3.txt");
  // The news index is named after the date set in SetUp, so changing that date changes this path.
  EXPECT_EQ(NativePath(GetInfoIndexPath("", 201, 0)), base + "衡川信息/news/20261217.idx");
  EXPECT_EQ(NativePath(GetInfoTextPath("", 202, 0)), base + "衡川信息/news/qsxx.txt");
  EXPECT_EQ(NativePath(GetInfoIndexPath("", 300, 0)), base + "Orvane/300.idx");
  EXPECT_EQ(NativePath(GetInfoIndexPath("", 101, 600000)), base + "shase/Info1/600000.HID");
  // The id 1000001 splits into a market, which picks the folder, and the six-digit code 000001,
  // which names the file with its leading zeros.
  EXPECT_EQ(NativePath(GetInfoTextPath("", 102, 1000001)), base + "sznse/Info2/000001.GEN");
  EXPECT_EQ(NativePath(GetInfoIndexPath("", 100, 600000)), base + "shase/base/600000.F10");
  // An empty path means there is no local file. Category 101 gets one here because stock 688999 is
  // not among those SetUp inserts; the other four get one even for the known stock 600000.
  for (int category : {101, 700, 701, 800, 103})
    EXPECT_EQ(GetInfoIndexPath("", category, category == 101 ? 688999 : 600000), "") << category;
}

TEST_F(InfoFolders, HandWrittenIndexLoadsNewestFirstWithoutDoubles) {
  // Count 0: the file length gives three records; the third repeats the first.
  Write(300, 0,
        Header(0) + Record(0, 0xFF, 20261216, 150000, "旧闻", 0, 10, "1000001") +
            Record(2, 1, 20261217, 93000, "新闻", 10, 20, "0600000", "L2Data\\a.txt") +
            Record(0, 0xFF, 20261216, 150000, "旧闻", 0, 10, "1000001"));
  const CInfoItemArray list = Load(300);
  ASSERT_EQ(list.GetCount(), 2u);
  const CInfoItem& first = list.ElementAt(0);
  EXPECT_EQ(first.title, "新闻");
  EXPECT_EQ(first.kind, 2);
  EXPECT_EQ(first.link, "L2Data\\a.txt");
  // The related code was written as "0600000"; it is read as a decimal number, so the leading zero
  // drops out.
  EXPECT_EQ(first.stockId, 600000);
  EXPECT_EQ(first.category, 300);
  EXPECT_EQ(first.textOffset, 10);
  EXPECT_EQ(first.textLength, 20);
  const CInfoItem& second = list.ElementAt(1);
  EXPECT_EQ(second.flags, -1);  // the low byte, sign-extended
  EXPECT_EQ(second.stockId, 1000001);
  EXPECT_EQ(second.link, "");  // only kind 2 keeps its text field
}

TEST_F(InfoFolders, RecordsLeftOutOrCut) {
  // Category 101 keeps only the market date; negative offsets or lengths go; a cut last record
  // ends the reading.
  Write(101, 600000,
        Header(4) + Record(0, 0, 20261216, 93000, "昨日", 0, 1) + Record(0, 0, 20261217, 100000, "今日", 0, 1) +
            Record(0, 0, 20261217, 110000, "坏", -1, 1) + Record(0, 0, 20261217, 120000, "截断", 0, 1).substr(0, 600));
  CInfoItemArray list = Load(101, 600000);
  ASSERT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(list.ElementAt(0).title, "今日");
  // The record's own related code is all zeros, so the stock comes from the one the list was
  // loaded for.
  EXPECT_EQ(list.ElementAt(0).stockId, 600000);

  Write(101, 600000, Header(1) + Record(0, 0, 20261216, 93000, "昨日", 0, 1));
  EXPECT_TRUE(Load(101, 600000).IsEmpty());
  // Eleven bytes are fewer than the 16 of a full header, so the list stays empty although the
  // signature matches.
  Write(300, 0, "DEZUVUZI\1\1\1");
  EXPECT_TRUE(Load(300).IsEmpty());
}

TEST_F(InfoFolders, SavedListsReadBackWithTitlesCutOnWholeCharacters) {
  CInfoItemArray list;
  CInfoItem item;
  item.category = 300;
  item.date = 20261217;
  item.time = 93000;
  item.stockId = 1000001;
  item.textLength = 5;
  for (int i = 0; i < 260; ++i) item.title += "汉";  // 520 GBK bytes
  list.InsertSorted(item);
  SaveInfoIndexFor("", 300, 0, list);

  std::ifstream file(NativePath(GetInfoIndexPath("", 300, 0)), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 16u + 1024u);
  // The explicit length 12 is needed because the expected bytes contain a null, where a plain C
  // string would end. One item gives the count bytes 1 and 0.
  EXPECT_EQ(bytes.substr(0, 12), std::string("DEZUVUZI\1\1\1\0", 12));
  // Offset 27 is the 16-byte header plus the title's place at 11 in the record. The 520-byte title
  // fills the whole 500-byte field, leaving no room for a terminator.
  EXPECT_EQ(Utf8ToGbk(GbkToUtf8(bytes.substr(27, 500))).size(), 500u);  // 250 characters written
  // Two nine-byte code fields follow each other at 599 and 608. The first holds the item's stock
  // padded with nulls, the second seven zero digits.
  EXPECT_EQ(bytes.substr(16 + 599, 9), std::string("1000001\0\0", 9));
  EXPECT_EQ(bytes.substr(16 + 608, 8), std::string("0000000\0", 8));

  const CInfoItemArray back = Load(300);
  ASSERT_EQ(back.GetCount(), 1u);
  // 499 bytes are read, which end inside the 250th character: 249 remain.
  EXPECT_EQ(GbkLength(back.ElementAt(0).title), 498u);
  EXPECT_EQ(back.ElementAt(0).stockId, 1000001);
  EXPECT_EQ(back.ElementAt(0).textLength, 5);
}

TEST_F(InfoFolders, ListsWithoutLocalFilesWriteNothing) {
  CInfoItemArray list;
  list.InsertSorted({.category = 700, .title = "合作方新闻"});
  // Both categories have an empty index path, so saving has to return without creating anything,
  // even though the list holds an item.
  for (int category : {700, 800}) SaveInfoIndexFor("", category, 600000, list);
  EXPECT_TRUE(ListFiles(shared.str() + "/*").empty());
}

TEST(InfoItems, OrderAndSamenessFollowTheFirstItemsCategory) {
  auto item = [](std::int16_t category, std::int32_t date, std::int32_t time, std::int32_t offset) {
    CInfoItem i;
    i.category = category;
    i.date = date;
    i.time = time;
    i.textOffset = offset;
    return i;
  };
  EXPECT_TRUE(CInfoItem::Less(item(300, 20261216, 150000, 9), item(300, 20261217, 0, 0)));
  EXPECT_TRUE(CInfoItem::IsSame(item(300, 1, 2, 3), item(300, 1, 2, 3)));
  // The date and time would put the first item last; offsets 1 and 2 decide instead.
  EXPECT_TRUE(CInfoItem::Less(item(100, 9, 9, 1), item(100, 0, 0, 2)));  // by offset alone
  CInfoItem a = item(801, 0, 0, 0), b = a;
  a.stockId = 999999999;
  a.serverId = 5;
  b.stockId = -1;  // unsigned: the largest key
  EXPECT_TRUE(CInfoItem::Less(a, b));
  // For category 700 the title makes two items the same, although date, time and offset all
  // differ.
  CInfoItem t1 = item(700, 1, 0, 0), t2 = item(700, 2, 9, 9);
  t1.title = t2.title = "同题";
  EXPECT_TRUE(CInfoItem::IsSame(t1, t2));
  // The dates are equal, so a later key has to decide; time, offset and text path all put p1
  // first.
  CInfoItem p1 = item(10001, 5, 0, 0), p2 = item(10001, 5, 1, 1);
  p1.textPath = "a";
  p2.textPath = "b";
  EXPECT_TRUE(CInfoItem::Less(p1, p2));

  std::string text;
  // The time 93005 reads as 09:30:05 and the seconds are dropped. Category 101 shows the time,
  // while 201 shows the date from the same values.
  EXPECT_EQ(item(101, 20240105, 93005, 0).GetTitleText(text), "(09:30)");
  EXPECT_EQ(item(201, 20240105, 93005, 0).GetTitleText(text), "(2024/01/05)");
}

TEST(InfoItems, SortedInsertKeepsOrderAndRefusesEqualItems) {
  for (int order : {0, 1}) {
    CInfoItemArray list(order);
    // Six inserts leave five items because the second 5 equals one already stored. Category and
    // date are constant, so the time alone sets the order: 1 to 5 for order 1, and 5 to 1 for
    // order 0.
    for (int time : {3, 1, 5, 2, 4, 5}) list.InsertSorted({.category = 300, .date = 1, .time = time});
    ASSERT_EQ(list.GetCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(list.ElementAt(i).time, order == 1 ? static_cast<int>(i) + 1 : 5 - static_cast<int>(i));
    EXPECT_EQ(list.InsertSorted({.category = 300, .date = 1, .time = 4}), -1);
    // Time 2 is at index 1 in 1,2,3,4,5 and at index 3 in 5,4,3,2,1, so the search has to follow
    // the list's direction.
    EXPECT_EQ(list.Find({.category = 300, .date = 1, .time = 2}), order == 1 ? 1 : 3);
    EXPECT_EQ(list.Find({.category = 300, .date = 1, .time = 9}), -1);
  }
  CInfoItemArray list;
  EXPECT_THROW(list.RemoveAt(0), std::out_of_range);
  EXPECT_THROW(list.ElementAt(0), std::out_of_range);
}

}  // namespace

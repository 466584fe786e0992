/*
 * Feeds hand-built server packets to the download requests and checks what each one leaves behind:
 * save flags, board files, the new-listings table, text files, temp files and update packages.
 * Lists and files use a start flag of 1 and 16-bit chunk lengths; history and packages use a start
 * flag of 2, a digest and 32-bit chunk lengths. A cut, spoilt, oversized or unsigned transfer ends
 * the request and leaves the old result in place. A state of kRequestCancel means that a request
 * is over, after success as well as failure.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/streams/Coder.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/FileDownloadRequest.h"
#include "net/download/HistoryRequest.h"
#include "net/download/NewListings.h"
#include "net/download/StockListRequest.h"
#include "net/download/UpdatePackageRequest.h"
#include "platform/base/Encoding.h"
#include "platform/sys/Profile.h"
#include "tests/net/download/DownloadTestSupport.h"
#include "tools/quotesim/codec/PackageSigner.h"

namespace {

using namespace download_test;

// File names are appended without a separator, so the directory macro has to end in a slash.
const std::string kKeys = QUOTESIM_KEYS_DIR;

std::string ReadText(const std::string& path) {
  // A file that can't be opened reads as empty, so a test that must tell missing from empty asks
  // the file system instead.
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A whole transfer in one packet: start flag, size, chunk.
std::vector<std::uint8_t> WholeChunk(const std::vector<std::uint8_t>& block, bool stamps) {
  Bytes b;
  // No end flag is set: the request finishes when the bytes received reach the announced size. The
  // chunk length has 16 bits, so a block must stay below 65536 bytes.
  b.u8(1).u32(static_cast<std::uint32_t>(block.size()));
  // File downloads carry the server's stamp, here 2024-03-15 at 09:30:00, written as 93000; the
  // stock list has none.
  if (stamps) b.u32(20240315).u32(93000);
  b.u16(static_cast<std::uint16_t>(block.size())).raw(block);
  return b.data;
}

// One 12-byte code-list record written out by hand.
void ListRecord(Bytes& b, std::uint32_t id, const std::string& gbkName) {
  b.u32(id);
  // Names are padded with zeros to 8 bytes, so callers pass at most 8 bytes of GBK text. Four
  // Chinese characters fill the field and leave no terminator.
  std::vector<std::uint8_t> name(8, 0);
  std::copy(gbkName.begin(), gbkName.end(), name.begin());
  b.raw(name);
}

class StockListTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    GoodsTable().CreateBuiltInIndices();
    for (std::uint32_t code : {600000u, 600001u}) GoodsFindOrAdd(MakeSecurityId(0, code))->saveFlag = 1;
  }
  std::vector<std::uint32_t> Flags() {
    std::vector<std::uint32_t> flags;
    for (std::size_t i = 0; i < GoodsTable().GetCount(); ++i) flags.push_back(GoodsTable().GetAt(i)->saveFlag);
    return flags;
  }
};

TEST_F(StockListTest, ShortOrMisfitListsKeepEverySaveFlagAndStillPostTheNotice) {
  const std::vector<std::uint32_t> before = Flags();
  Bytes list;
  ListRecord(list, MakeSecurityId(0, 600000), "AB");
  const std::vector<std::uint8_t> packed = Pack(list.data);
  {
    // Announced whole but ended early by the end flag.
    CStockListRequest request;
    Bytes b;
    // In this packet 2 is the end flag, unlike in history packets, where 2 starts a transfer. The
    // size announced is the full one, but only three bytes follow.
    b.u8(1 | 2).u32(static_cast<std::uint32_t>(packed.size())).u16(3).raw({packed.begin(), packed.begin() + 3});
    Reply(request, b.data);
    EXPECT_EQ(request.state, kRequestCancel);
  }
  {
    // Thirteen unpacked bytes are no whole number of records.
    list.u8(0);
    CStockListRequest request;
    Reply(request, WholeChunk(Pack(list.data), false));
  }
  EXPECT_EQ(Flags(), before);
  EXPECT_EQ(host.Count(UM_STOCK_LIST_LOADED), 2);
  // The stray byte spoils the whole list: the complete record in front of it isn't applied either,
  // so the name stays empty.
  EXPECT_EQ(GoodsFind(MakeSecurityId(0, 600000))->GetName(), "");
}

TEST_F(StockListTest, AWholeListNamesItsRecordsAndDropsOnlyTheOthersFromTheGoodsFile) {
  Bytes list;
  ListRecord(list, MakeSecurityId(0, 600000), Utf8ToGbk("浦发银行"));
  ListRecord(list, MakeSecurityId(1, 1), Utf8ToGbk("平安银行"));
  CStockListRequest request;
  Reply(request, WholeChunk(Pack(list.data), false));
  EXPECT_EQ(GoodsFind(MakeSecurityId(0, 600000))->GetName(), "浦发银行");
  ASSERT_NE(GoodsFind(MakeSecurityId(1, 1)), nullptr);
  EXPECT_EQ(GoodsFind(MakeSecurityId(1, 1))->saveFlag, 1u);
  EXPECT_EQ(GoodsFind(MakeSecurityId(0, 600001))->saveFlag, 0u);
  // The built-in indices from SetUp aren't in the list either, yet they keep their flags.
  EXPECT_EQ(GoodsFind(MakeSecurityId(0, 1))->saveFlag, 1u);
  EXPECT_EQ(GoodsFind(MakeSecurityId(1, 399001))->saveFlag, 1u);
  EXPECT_EQ(host.Count(UM_STOCK_LIST_LOADED), 1);
}

TEST_F(StockListTest, AnIdOfNoMarketStopsTheListAndKeepsTheOtherRecordsInTheGoodsFile) {
  Bytes list;
  ListRecord(list, MakeSecurityId(0, 600000), "AB");
  // Records before the bad id are applied. As the list was not read to its end, 600001 can't be
  // judged missing and keeps its flag.
  ListRecord(list, 0xFFFFFFFF, "CD");
  CStockListRequest request;
  Reply(request, WholeChunk(Pack(list.data), false));
  EXPECT_EQ(GoodsFind(MakeSecurityId(0, 600000))->GetName(), "AB");
  EXPECT_EQ(GoodsFind(MakeSecurityId(0, 600001))->saveFlag, 1u);
}

TEST_F(DownloadTest, AnAnnouncedSizeAboveTheCapEndsTheFileDownloadUntouched) {
  WriteProfileInt("Scroll", "Date", 0);
  CFileDownloadRequest request(kFileScroll, 0, 0);
  Bytes b;
  // 0x2000000 is 33554432 bytes. The two data bytes that follow must be ignored too: nothing is
  // buffered, no file appears and the profile date keeps the 0 set above.
  b.u8(1).u32(0x2000000).u32(20240315).u32(93000).u16(2).u8('h').u8('i');
  Reply(request, b.data);
  EXPECT_EQ(request.state, kRequestCancel);
  EXPECT_TRUE(request.m_block.data.empty());
  EXPECT_FALSE(std::filesystem::exists(SharedFile("scroll.txt")));
  EXPECT_EQ(GetProfileInt("Scroll", "Date", 0), 0);
}

TEST_F(DownloadTest, TheBoardFileReplacesTheServerClassesSoDroppedBoardsGo) {
  ASSERT_EQ(SaveBoardIds("概念板块", "旧概念", {600000}), 1);
  ASSERT_EQ(SaveBoardIds("行业板块", "银行", {600000}), 1);
  Bytes plain;
  // Each class is a 16-bit board count, then for every board its name, a 16-bit id count and the
  // ids. The classes carry no names of their own, so their order decides where the boards go.
  plain.u16(1).text(Utf8ToGbk("新概念")).u16(2).u32(600000).u32(1000001);     // 概念板块
  // ".." as a file name would step out of the class's folder. Its entry still has to be read
  // through, or the class after it would start at the wrong byte.
  plain.u16(2).text(Utf8ToGbk("银行")).u16(1).u32(600001).text("..").u16(0);  // 行业板块, one unsafe name
  plain.u16(0);                                                               // 地区板块
  CFileDownloadRequest request(kFileBoards, 0, 0);
  Reply(request, WholeChunk(Pack(plain.data), true));
  std::vector<std::string> boards;
  ListBoards("概念板块", boards);
  EXPECT_EQ(boards, std::vector<std::string>{"新概念"});
  EXPECT_EQ(ReadBoardFileIds("概念板块", "新概念"), (std::vector<std::uint32_t>{600000, 1000001}));
  EXPECT_EQ(ReadBoardFileIds("行业板块", "银行"), std::vector<std::uint32_t>{600001});
  EXPECT_EQ(GetProfileInt("Group", "Date", 0), 20240315);
  EXPECT_EQ(GetProfileInt("Group", "Time", 0), 93000);
}

TEST_F(DownloadTest, ScrollTextTakesTheServersStampAsItsModificationTime) {
  CFileDownloadRequest request(kFileScroll, 0, 0);
  Reply(request, WholeChunk(Pack({'n', 'e', 'w', 's'}), true));
  const std::string path = SharedFile("scroll.txt");
  EXPECT_EQ(ReadText(path), "news");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  std::tm tm{};
  const std::time_t t = st.st_mtime;
  // The stamp counts as local time, hence localtime_r. For March 2024 tm_year is 124 and tm_mon is
  // 2, so 2024 * 10000 + 3 * 100 + 15 gives 20240315; 9 * 10000 + 30 * 100 gives 93000.
  localtime_r(&t, &tm);
  EXPECT_EQ((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday, 20240315);
  EXPECT_EQ(tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec, 93000);
}

TEST_F(DownloadTest, NewListingsAreReplacedWholeOrEmptiedByAnEmptyReply) {
  Bytes plain;
  plain.u32(600001).u32(20240315).u32(1000002).u32(20240316);
  CFileDownloadRequest request(kFileNewListings, 0, 0);
  Reply(request, WholeChunk(Pack(plain.data), true));
  ASSERT_EQ(NewListings().Copy().size(), 2u);
  EXPECT_EQ(NewListings().Copy()[1].id, 1000002u);
  CFileDownloadRequest empty(kFileNewListings, 0, 0);
  // A size of 0 counts as a whole transfer, so it replaces the table with nothing instead of being
  // taken for a failure.
  Reply(empty, WholeChunk({}, true));
  EXPECT_TRUE(NewListings().Copy().empty());
}

TEST_F(DownloadTest, AnF10PairIsWrittenOnlyWhenItsLengthsCoverTheDataExactly) {
  CGoods* goods = GoodsFindOrAdd(MakeSecurityId(0, 600000));
  Bytes pair;
  // Two lengths, 2 and 3, then the data: 4 + 4 + 2 + 3 is the 13 bytes passed. The '!' added later
  // makes 14, and the pair is refused.
  pair.u32(2).u32(3).raw({'i', 'x', 't', 'e', 'x'});
  EXPECT_EQ(WriteF10Pair(*goods, pair.data.data(), pair.data.size()), 1);
  // Where the company information readers look: the stock's .F10 index and .TXT text.
  EXPECT_EQ(ReadText(SharedFile("L2Data\\shase\\base\\600000.F10")), "ix");
  EXPECT_EQ(ReadText(SharedFile("L2Data\\shase\\base\\600000.TXT")), "tex");
  pair.u8('!');
  // The file from the first call is removed, so its absence afterwards proves that the refused
  // call wrote nothing.
  std::filesystem::remove(goods->GetBaseInfoPath(""));
  EXPECT_EQ(WriteF10Pair(*goods, pair.data.data(), pair.data.size()), 0);
  EXPECT_FALSE(std::filesystem::exists(goods->GetBaseInfoPath("")));
}

TEST_F(DownloadTest, DataDownloadTitlesNameTheStockByMarket) {
  CBarDownloadRequest request(0);
  EXPECT_EQ(request.GetTitle(), "下载数据");
  // Ids hold the market in the millions and the code in the last six digits. 2000000 sits on the
  // edge: it still counts as SZ, and 2000005 is already PK.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {600000, "SH600000"}, {1000001, "SZ000001"}, {2000000, "SZ000000"}, {2000005, "PK000005"}};
  for (const auto& [id, title] : cases) {
    request.m_currentId = id;
    EXPECT_EQ(request.GetTitle(), title) << id;
  }
}

// History requests.

std::vector<std::uint8_t> HistoryStart(std::uint32_t size, const Md5Digest& digest) {
  Bytes b;
  b.u8(2).u32(size).raw({digest.begin(), digest.end()});
  return b.data;
}

TEST_F(DownloadTest, AHistoryRequestSendsTheSizeAndDigestOfItsTempFile) {
  const std::string path = HistoryTempPath(20240315, 0, kHistoryQuotes);
  EnsureParentFolder(path);
  // A temp file is 8 head bytes followed by the data. The first content is the head alone, so
  // length 0 and a zero digest are sent. The second has 10 bytes, so the length is 10 - 8 = 2 and
  // the digest covers "ab" only.
  for (const std::vector<std::uint8_t>& content : {std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0},
                                                   std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 'a', 'b'}}) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), content.size());
    CHistoryRequest request(0, kHistoryQuotes);
    CBuffer packet;
    request.Build(packet);
    packet.readMode = true;
    packet.Skip(CPacketHeader::kSize);
    EXPECT_EQ(packet.ReadByte(), 0);
    EXPECT_EQ(packet.ReadByte(), 0);
    const std::uint32_t length = static_cast<std::uint32_t>(content.size() - 8);
    EXPECT_EQ(packet.ReadInt(), length);
    EXPECT_EQ(packet.ReadInt(), length);
    Md5Digest sent{};
    packet.Read(sent.data(), 16);
    EXPECT_EQ(sent, length == 0 ? Md5Digest{} : Md5Of(content.data() + 8, length));
  }
}

TEST_F(DownloadTest, OnlyAWholeTransferMatchingTheServersDigestBecomesTheTempFile) {
  const std::string path = HistoryTempPath(20240315, 1, kHistoryMinute1);
  {
    // No bytes, the end flag and the digest of no bytes: a file of the 8 head bytes.
    CHistoryRequest request(1, kHistoryMinute1);
    Bytes b;
    b.raw(HistoryStart(0, Md5Of(nullptr, 0)));
    b.data[0] |= 4;
    b.u32(0);
    Reply(request, b.data);
    EXPECT_EQ(request.state, kRequestCancel);
    EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{1, 0, 0, 0, 2, 0, 0, 0}));
  }
  const std::vector<std::uint8_t> data = {'d', 'a', 't', 'a'};
  {
    // Cut: two of four bytes, then the end flag.
    CHistoryRequest request(1, kHistoryMinute1);
    Bytes b;
    b.raw(HistoryStart(4, Md5Of(data.data(), 4))).u32(2).u8('d').u8('a');
    Reply(request, b.data);
    // A packet without the start flag has no size or digest, just flags and a chunk length. Two of
    // four bytes have arrived, so the end flag finds the transfer short.
    Reply(request, Bytes().u8(4).u32(0).data);
    EXPECT_FALSE(request.m_written);
  }
  {
    // Whole but spoilt.
    CHistoryRequest request(1, kHistoryMinute1);
    Bytes b;
    // All four bytes are there, so only the digest, made from "data", catches the changed last
    // one.
    b.raw(HistoryStart(4, Md5Of(data.data(), 4))).u32(4).raw({'d', 'a', 't', 'X'});
    Reply(request, b.data);
    EXPECT_FALSE(request.m_written);
  }
  EXPECT_EQ(ReadBytes(path).size(), 8u);
  {
    CHistoryRequest request(1, kHistoryMinute1);
    Bytes b;
    b.raw(HistoryStart(4, Md5Of(data.data(), 4))).u32(4).raw(data);
    Reply(request, b.data);
    EXPECT_TRUE(request.m_written);
  }
  EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 'd', 'a', 't', 'a'}));
}

TEST_F(DownloadTest, AHistorySizeBeyondTheLimitEndsTheRequestWithoutAnAllocation) {
  CHistoryRequest request(0, kHistoryQuotes);
  Reply(request, HistoryStart(0xFFFFFFFF, {}));
  EXPECT_EQ(request.state, kRequestCancel);
  // A capacity of 0 shows that the size is checked before memory is taken for it.
  EXPECT_EQ(request.m_transfer.m_block.Capacity(), 0u);
}

// Update packages.

class PackageTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    WriteProfileString("System", "UpdateSignKey", ReadText(kKeys + "package_test_public.b64"));
  }
  void TearDown() override {
    WriteProfileString("System", "UpdateSignKey", "");
    DownloadTest::TearDown();
  }
  // The package in one packet with the end flag.
  void Deliver(CUpdatePackageRequest& request, const std::vector<std::uint8_t>& package) {
    // The digest is taken from whatever is delivered, so it always matches, and a refusal has to
    // come from the signature check.
    const Md5Digest digest = Md5Of(package.data(), package.size());
    Bytes b;
    b.u8(2 | 4).u32(20240315).u32(150000).u32(static_cast<std::uint32_t>(package.size()));
    b.raw({digest.begin(), digest.end()}).u32(static_cast<std::uint32_t>(package.size())).raw(package);
    Reply(request, b.data);
  }
};

TEST_F(PackageTest, OnlyAPackageSignedByThePublisherReplacesTheOldOneAndIsAnnounced) {
  const std::string path = UpdatePackagePath(kPackageUpdate);
  EnsureParentFolder(path);
  std::ofstream(path, std::ios::binary) << "old";
  const std::vector<std::uint8_t> payload = {'M', 'Z', 1, 2, 3};
  std::vector<std::uint8_t> forged = SignPackage(payload, kKeys + "package_test_private.pem");
  ASSERT_FALSE(forged.empty());
  forged[1] = 'Y';  // the digest still matches what the server announced; the signature does not
  CUpdatePackageRequest bad(kPackageUpdate);
  Deliver(bad, forged);
  EXPECT_FALSE(bad.m_verified);
  EXPECT_EQ(ReadText(path), "old");
  CUpdatePackageRequest unsigned_(kPackageUpdate);
  Deliver(unsigned_, payload);
  EXPECT_EQ(ReadText(path), "old");
  // The user hears of each package that was not kept, and of which kind it was.
  ASSERT_EQ(host.Count(UM_NEW_VERSION), 2);
  for (const auto& post : host.posts) {
    EXPECT_EQ(post.wParam, kPackageRejected);
    EXPECT_EQ(post.lParam, static_cast<std::intptr_t>(kPackageUpdate));
  }
  host.posts.clear();

  const std::vector<std::uint8_t> good = SignPackage(payload, kKeys + "package_test_private.pem");
  CUpdatePackageRequest request(kPackageUpdate);
  Deliver(request, good);
  EXPECT_TRUE(request.m_verified);
  // The file is kept byte for byte as sent, signature included.
  EXPECT_EQ(ReadBytes(path), good);
  ASSERT_EQ(host.Count(UM_NEW_VERSION), 1);
  EXPECT_EQ(host.posts.back().wParam, 1u);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  std::tm tm{};
  const std::time_t t = st.st_mtime;
  localtime_r(&t, &tm);
  EXPECT_EQ(tm.tm_hour, 15);

  // The next request offers the copy it holds.
  CUpdatePackageRequest next(kPackageUpdate);
  CBuffer packet;
  next.Build(packet);
  packet.readMode = true;
  packet.Skip(CPacketHeader::kSize);
  EXPECT_EQ(packet.ReadInt(), 1u);
  EXPECT_EQ(packet.ReadInt(), good.size());
}

TEST_F(PackageTest, WithoutAPublisherKeyNothingVerifiesAndAnEmptyEndWritesNothing) {
  WriteProfileString("System", "UpdateSignKey", "");
  CUpdatePackageRequest request(kPackageArcanix);
  // The package is properly signed, yet refused: with no public key in the profile there is
  // nothing to check it against.
  Deliver(request, SignPackage({'M', 'Z'}, kKeys + "package_test_private.pem"));
  EXPECT_FALSE(request.m_verified);
  ASSERT_EQ(host.Count(UM_NEW_VERSION), 1);
  EXPECT_EQ(host.posts.back().wParam, kPackageRejected);
  EXPECT_EQ(host.posts.back().lParam, static_cast<std::intptr_t>(kPackageArcanix));
  CUpdatePackageRequest empty(kPackageArcanix);
  Deliver(empty, {});
  EXPECT_FALSE(std::filesystem::exists(UpdatePackagePath(kPackageArcanix)));
  // The count stays at 1: an end with no bytes is not treated as a rejected package, so no notice
  // is posted.
  EXPECT_EQ(host.Count(UM_NEW_VERSION), 1);
}

}  // namespace

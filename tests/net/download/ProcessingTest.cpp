#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "net/cache/QuoteCaches.h"
#include "net/download/ClosingJob.h"
#include "net/download/HistoryRequest.h"
#include "net/download/LockedWorker.h"
#include "net/download/SaveThread.h"
#include "net/series/SeriesKinds.h"
#include "tests/net/download/DownloadTestSupport.h"
#include "tools/quotesim/codec/BarEncoder.h"

namespace {

using namespace download_test;

constexpr std::uint32_t kDate = 20240315;

CBarRecord Bar(std::uint32_t time, std::uint32_t open, std::uint32_t high, std::uint32_t low, std::uint32_t close,
               std::int64_t volume) {
  CBarRecord b;
  b.time = time;
  b.open = open;
  b.high = high;
  b.low = low;
  b.close = close;
  b.volume = CompactNumber(volume).GetWord();
  b.amount = CompactNumber(volume * 10).GetWord();
  return b;
}

TEST(AggregateMinuteBars, OneMinuteBarsOfTwoPeriodsGiveTwoBarsTimedByTheirLastMinutes) {
  CGoods goods;
  goods.market = 0;
  goods.code = 600000;
  const std::vector<CBarRecord> minutes = {
      Bar(2403150931, 0, 105, 100, 104, 10), Bar(2403150932, 101, 108, 99, 107, 20),
      Bar(2403150935, 107, 110, 106, 109, 30), Bar(2403150936, 109, 109, 103, 104, 40)};
  std::vector<CBarRecord> five;
  AggregateMinuteBars(goods, 5, minutes, five);
  ASSERT_EQ(five.size(), 2u);
  EXPECT_EQ(five[0].time, 2403150935u);
  EXPECT_EQ(five[0].open, 101u);  // the first non-zero open
  EXPECT_EQ(five[0].high, 110u);
  EXPECT_EQ(five[0].low, 99u);
  EXPECT_EQ(five[0].close, 109u);
  EXPECT_EQ(CompactNumber().SetWord(five[0].volume).GetValue(), 60);
  EXPECT_EQ(CompactNumber().SetWord(five[0].amount).GetValue(), 600);
  EXPECT_EQ(five[1].time, 2403150936u);
  EXPECT_EQ(CompactNumber().SetWord(five[1].volume).GetValue(), 40);
}

// Writes a Temp file: head, then the packed stock list.
void WriteTemp(std::uint32_t date, unsigned market, std::uint8_t kind, std::uint32_t fileKind,
               const std::vector<std::uint8_t>& plain) {
  const std::string path = HistoryTempPath(date, market, kind);
  EnsureParentFolder(path);
  Bytes file;
  file.u32(1).u32(fileKind).raw(Pack(plain));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data.data()), file.data.size());
}

class RecordingSink : public ISaveProgressSink {
 public:
  void PostUpdate(const SaveProgress& update) override {
    std::lock_guard guard(mutex);
    updates.push_back(update);
    if (onUpdate) onUpdate(update);
  }
  std::vector<int> Codes() {
    std::lock_guard guard(mutex);
    std::vector<int> codes;
    for (const SaveProgress& u : updates) codes.push_back(u.code);
    return codes;
  }
  std::mutex mutex;
  std::vector<SaveProgress> updates;
  std::function<void(const SaveProgress&)> onUpdate;
};

class ProcessingTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    caches.SetFolder(cacheDir.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    for (int i = 0; i < 10; ++i) {
      GetClosingJobDates().processed[i] = 0;
      GetClosingJobDates().queued[i] = 0;
    }
    GlobalClock().date = kDate;
    GlobalClock().time = 150000;
    GetMarketClock().marketDate = kDate;
    thread.SetSink(&sink);
    thread.SetTradingDate(kDate);
  }
  void TearDown() override {
    thread.Stop();
    BarImportWorker().Stop();
    TakeChangedGoods();  // no stale records left in the changed list
    GoodsTable().Clear();
    SetQuoteCaches(nullptr);
    for (std::uint16_t k = 0; k < 256; ++k) SetSeriesFactory(k, nullptr);
    DownloadTest::TearDown();
  }

  // One stock's one-minute bars as the server packs them.
  std::vector<std::uint8_t> MinuteFile(std::uint32_t id, const std::vector<CBarRecord>& bars) {
    CBuffer buffer;
    buffer.WriteShort(0);
    buffer.WriteInt(1);
    buffer.WriteInt(id);
    buffer.WriteInt(100);
    CBitStream bits(&buffer, false);
    EncodeBars(bits, bars, 10, 2);
    return {buffer.GetData(), buffer.GetData() + buffer.GetLength()};
  }

  quotarium::test::TempDir cacheDir;
  CQuoteCaches caches;
  CSaveThread thread;
  RecordingSink sink;
};

TEST_F(ProcessingTest, OneMinuteBarsFillTheMinuteCachesWithBuiltFiveAndThirtyMinuteBars) {
  const std::uint32_t id = MakeSecurityId(0, 600000);
  const std::vector<CBarRecord> bars = {Bar(2403150931, 1000, 1050, 1000, 1040, 10),
                                        Bar(2403150932, 1040, 1080, 990, 1070, 20),
                                        Bar(2403150936, 1070, 1090, 1030, 1040, 40)};
  WriteTemp(kDate, 0, kHistoryMinute1, kHistoryMinute1, MinuteFile(id, bars));
  EXPECT_EQ(thread.ProcessFile(5, kDate), 1);
  EXPECT_EQ(GoodsFind(id)->lastClose, 100u);
  std::vector<CBarRecord> held;
  std::uint32_t first = 0;
  ASSERT_EQ(caches.min1.Load(id, held, first), 0);
  EXPECT_EQ(held.size(), 3u);
  ASSERT_EQ(caches.min5.Load(id, held, first), 0);
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].time, 2403150932u);
  ASSERT_EQ(caches.min30.Load(id, held, first), 0);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].time, 2403150936u);
}

TEST_F(ProcessingTest, MissingShortOrForeignFilesStayIncomplete) {
  EXPECT_EQ(thread.ProcessFile(0, kDate), 0);
  WriteTemp(kDate, 1, kHistoryMinute5, 7, MinuteFile(MakeSecurityId(1, 1), {Bar(2403150935, 10, 20, 10, 20, 1)}));
  EXPECT_EQ(thread.ProcessFile(6, kDate), 0);
  const std::string path = HistoryTempPath(kDate, 2, kHistoryQuotes);
  EnsureParentFolder(path);
  std::ofstream(path, std::ios::binary).write("\1\0\0\0\0\0\0\0", 8);
  EXPECT_EQ(thread.ProcessFile(2, kDate), 0);
}

TEST_F(ProcessingTest, AStopDuringFileThreeLeavesItAndTheRestUnprocessedWithoutTheReport) {
  for (int i = 0; i < 3; ++i) GetClosingJobDates().processed[i] = kDate;
  Bytes plain;
  plain.u16(0).u32(2).u32(MakeSecurityId(3, 700)).u32(100);
  WriteTemp(kDate, 3, kHistoryQuotes, 0, plain.data);
  sink.onUpdate = [this](const SaveProgress& u) {
    if (u.code == kSaveRefresh && u.caption == "正在处理H股行情数据...") thread.Signal();
  };
  ASSERT_TRUE(thread.Start(-1));
  thread.Stop();
  for (int i = 3; i < 10; ++i) EXPECT_NE(GetClosingJobDates().processed[i].load(), kDate) << i;
  const std::vector<int> codes = sink.Codes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), kSaveShow);
  EXPECT_EQ(codes.back(), kSaveHide);
}

TEST_F(ProcessingTest, ACompleteRunMarksItsFilesAndReports) {
  const std::uint32_t id = MakeSecurityId(0, 600000);
  for (int i = 0; i < 10; ++i) {
    if (i != 5) GetClosingJobDates().processed[i] = kDate;
  }
  WriteTemp(kDate, 0, kHistoryMinute1, kHistoryMinute1, MinuteFile(id, {Bar(2403150931, 1000, 1050, 1000, 1040, 10)}));
  ASSERT_TRUE(thread.Start(-1));
  while (!thread.IsIdle()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(GetClosingJobDates().processed[5].load(), kDate);
  EXPECT_EQ(sink.Codes().back(), kSaveDone);
  ClosingJobSettings settings;
  EXPECT_TRUE(ClosingJobComplete(settings, kDate));
}

TEST_F(ProcessingTest, TheImportWorkerAppliesJobsInOrderAndStopsWithJobsLeft) {
  CLockedWorker worker;
  const std::uint32_t id = MakeSecurityId(0, 600000);
  GoodsFindOrAdd(id);
  for (std::uint32_t k = 0; k < 3; ++k) {
    auto job = std::make_unique<BarImportJob>();
    job->kind = 1;
    job->id = id;
    job->bars = {Bar(2403150931 + k, 1000, 1000, 1000, 1000, 1)};
    worker.AppendItem(std::move(job));
  }
  worker.AppendItem(nullptr);
  auto unknown = std::make_unique<BarImportJob>();
  unknown->id = MakeSecurityId(0, 600999);
  worker.AppendItem(std::move(unknown));
  ASSERT_TRUE(worker.Start(-1));
  while (worker.AppliedCount() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::vector<CBarRecord> held;
  std::uint32_t first = 0;
  ASSERT_EQ(caches.min1.Load(id, held, first), 0);
  EXPECT_EQ(held.size(), 3u);
  EXPECT_EQ(GoodsFind(MakeSecurityId(0, 600999)), nullptr);
  // Stopped with work still queued: the jobs go with the worker.
  worker.Stop();
  for (int k = 0; k < 50; ++k) worker.AppendItem(std::make_unique<BarImportJob>());
  ASSERT_TRUE(worker.Start(-1));
  worker.Stop();
  EXPECT_TRUE(worker.IsIdle());
}

TEST(HistoryEntryArray, InsertsKeepOrderAndRefuseEqualKeys) {
  CHistoryEntryArray ascending(1);
  const std::pair<std::uint32_t, std::uint16_t> keys[] = {{5, 1}, {2, 0}, {9, 3}, {5, 0}, {7, 2}, {1, 9}, {5, 2}};
  for (const auto& [id, kind] : keys) {
    HistoryEntry e;
    e.id = id;
    e.kind = kind;
    EXPECT_GE(ascending.InsertSorted(e), 0);
  }
  for (std::size_t i = 1; i < ascending.GetSize(); ++i) {
    const std::uint64_t a = std::uint64_t{ascending[i - 1].id} << 16 | ascending[i - 1].kind;
    const std::uint64_t b = std::uint64_t{ascending[i].id} << 16 | ascending[i].kind;
    EXPECT_LT(a, b);
  }
  HistoryEntry dup;
  dup.id = 5;
  dup.kind = 1;
  dup.value = 99;
  EXPECT_EQ(ascending.InsertSorted(dup), -1);
  EXPECT_EQ(ascending.GetSize(), 7u);
  EXPECT_EQ(std::uint32_t{ascending[ascending.Find(dup)].value}, 0u);

  CHistoryEntryArray descending(0);
  for (const auto& [id, kind] : {std::pair<std::uint32_t, std::uint16_t>{3, 1}, {8, 0}, {3, 4}}) {
    HistoryEntry e;
    e.id = id;
    e.kind = kind;
    descending.InsertSorted(e);
  }
  EXPECT_EQ(std::uint32_t{descending[0].id}, 8u);
  EXPECT_EQ(std::uint16_t{descending[1].kind}, 4);
  EXPECT_EQ(std::uint16_t{descending[2].kind}, 1);

  CBuffer archive;
  descending.Write(archive);
  EXPECT_EQ(archive.GetLength(), 2u + 3 * 14);
  CHistoryEntryArray back(0);
  archive.readMode = true;
  back.Read(archive);
  EXPECT_EQ(back.GetSize(), 3u);
}

}  // namespace

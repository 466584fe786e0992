/*
 * Checks the sorted table of securities, the lookups built on the global table, and the queue that
 * reports changed securities. A table owns the records handed to it, and Find and FindOrAdd return
 * plain pointers into it. Tests on GoodsTable() share one global instance whose records stay from
 * test to test, so they reset what could disturb others. Changed records pass from
 * AppendChangedGoods through NotifyStocksChanged to a poster, and TakeChangedGoods collects them.
 */
#include "core/goods/GoodsTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"

namespace {

std::unique_ptr<CGoods> Record(SecurityId id) {
  auto g = std::make_unique<CGoods>();
  g->market = static_cast<std::uint8_t>(MarketOf(id));
  g->code = CodeOf(id);
  return g;
}

TEST(GoodsTable, SortedByUnsignedIdWithoutDoubles) {
  CGoodsTable table;
  // Insert returns the position taken, or −1 for a duplicate id or a null record; neither of those
  // changes the table.
  EXPECT_EQ(table.Insert(Record(1000001)), 0);
  EXPECT_EQ(table.Insert(Record(600000)), 0);
  EXPECT_EQ(table.Insert(Record(4001106)), 2);
  EXPECT_EQ(table.Insert(Record(600000)), -1);
  EXPECT_EQ(table.Insert(nullptr), -1);
  ASSERT_EQ(table.GetCount(), 3u);
  EXPECT_EQ(table.GetAt(0)->GetId(), 600000u);
  EXPECT_EQ(table.GetAt(2)->GetId(), 4001106u);
  EXPECT_EQ(table.Find(1000001)->code, 1u);
  EXPECT_EQ(table.Find(1000002), nullptr);
}

TEST(GoodsTable, FindOrAddCreatesOnce) {
  CGoodsTable table;
  CGoods* a = table.FindOrAdd(1000002);
  a->SetName("万科Ａ");
  table.RebuildPinyin();
  // The full-width letter in the name comes out as a plain A.
  EXPECT_EQ(a->pinyin, std::vector<std::string>{"WKA"});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->market, 1);
  EXPECT_EQ(a->code, 2u);
  EXPECT_EQ(table.FindOrAdd(1000002), a);
  EXPECT_EQ(table.GetCount(), 1u);
}

TEST(GoodsTable, ThreadsInsertAndFindWithoutLoss) {
  CGoodsTable table;
  constexpr int kThreads = 6;
  constexpr int kPerThread = 400;
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // Every thread asks for its own ids and for ids that all threads share.
        SecurityId own = 600000u + static_cast<SecurityId>(t * kPerThread + i);
        SecurityId shared = 1000000u + static_cast<SecurityId>(i);
        // Odd rounds create through FindOrAdd and even ones through Insert followed by Find, so
        // both ways of adding compete with each other.
        CGoods* g = i % 2 ? table.FindOrAdd(own) : (table.Insert(Record(own)), table.Find(own));
        CGoods* s = table.FindOrAdd(shared);
        // The second lookup must return the same address, which shows that a shared id got just
        // one record. Failures are counted and checked after the join.
        if (g == nullptr || g->GetId() != own || s == nullptr || s != table.Find(shared)) ++mismatches;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
  // 6 × 400 own ids and 400 shared ones make 2800.
  EXPECT_EQ(table.GetCount(), static_cast<std::size_t>(kThreads * kPerThread + kPerThread));
  table.Lock().LockShared();
  for (std::size_t i = 1; i < table.GetCount(); ++i) {
    EXPECT_LT(table.GetAt(i - 1)->GetId(), table.GetAt(i)->GetId());
  }
  table.Lock().UnlockShared();
}

TEST(GoodsTable, BuiltInIndicesAndLookups) {
  CGoodsTable& table = GoodsTable();
  table.CreateBuiltInIndices();
  ASSERT_NE(table.GetFuturesUnderlying(), nullptr);
  EXPECT_EQ(table.GetFuturesUnderlying()->GetId(), 300u);
  EXPECT_EQ(GoodsFind(1)->categoryFlags, 0x1u);
  // Index 300 carries the futures bit besides the index bit, as it is the underlying of the index
  // futures.
  EXPECT_EQ(GoodsFind(300)->categoryFlags, 0x40000001u);
  EXPECT_EQ(GoodsFind(1399001)->categoryFlags, 0x1000u);

  CGoods* a = GoodsFindOrAdd(600036);
  a->Classify();
  EXPECT_TRUE(IsAShareId(600036));
  EXPECT_FALSE(IsAShareId(600037));  // no record
  EXPECT_EQ(GetDataLevel(600036), 2);
  // GetDataLevel follows the flag of the stock's record, while the index and the future below have
  // fixed levels.
  a->levelFlag = 1;
  EXPECT_EQ(GetDataLevel(600036), 1);
  EXPECT_EQ(GetDataLevel(1), 0);
  EXPECT_EQ(GetDataLevel(4001106), 3);
  EXPECT_EQ(GetChartFolder(600036), "Level1");
  EXPECT_EQ(GetChartFolder(2001001), "Index");
  EXPECT_EQ(GetChartFolder(4001106), "gzqh");
  // A stock without a record gets the Level1 folder.
  EXPECT_EQ(GetChartFolder(600099), "Level1");
  EXPECT_NE(GetStockPagePath(1, 1).find("L2Charts/Index/455.CHT"), std::string::npos);
  EXPECT_NE(GetStockPagePath(1, 0).find("L2Charts/Index/444.CHT"), std::string::npos);

  // An industry is a record of its own with id 2002000 + industryCode; code 18 has none, so its
  // name is empty.
  CGoods* industry = GoodsFindOrAdd(2002017);
  industry->SetName("银行");
  a->industryCode = 17;
  EXPECT_EQ(a->GetIndustryName(), "银行");
  a->industryCode = 18;
  EXPECT_EQ(a->GetIndustryName(), "");
}

TEST(GoodsTable, BasisAgainstTheUnderlyingIndex) {
  GoodsTable().CreateBuiltInIndices();
  CGoods* index = GoodsFind(300);
  index->last = 3000500;  // 3000.5 points in thousandths
  auto future = Record(4001106);
  future->last = 30100;  // 3010.0 in tenths
  // The index is brought to tenths first: 30005 − 30100 = −95, or −9.5 points. As a percentage
  // that is about −0.32 %, held as −32.
  EXPECT_EQ(future->GetFieldValue(-122), -95);
  EXPECT_EQ(future->GetFieldValue(-151), -32);
  future->last = 0;
  EXPECT_EQ(future->GetFieldValue(-122), 0);
  // The index lives in the global table, so its price is cleared for tests that run later.
  index->last = 0;
}

class Recorder : public CStocksChangedPoster {
 public:
  void PostStocksChanged() override { ++posts; }
  // Atomic because the worker threads call PostStocksChanged directly.
  std::atomic<int> posts{0};
};

TEST(ChangedGoods, OnePostPerBurst) {
  Recorder recorder;
  CGoods g;
  NotifyStocksChanged();  // no main window yet: nothing happens
  SetStocksChangedPoster(&recorder);
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        AppendChangedGoods(&g);
        NotifyStocksChanged();
      }
    });
  }
  for (std::thread& w : workers) w.join();
  // The first notification posts and the others stay silent until the list has been taken.
  EXPECT_EQ(recorder.posts.load(), 1);
  // Entries are not merged: the same record appended 1000 times is listed 1000 times.
  EXPECT_EQ(TakeChangedGoods().size(), 1000u);
  EXPECT_TRUE(TakeChangedGoods().empty());
  // Taking the list armed the notification again, so this change posts once more.
  AppendChangedGoods(&g);
  NotifyStocksChanged();
  EXPECT_EQ(recorder.posts.load(), 2);
  // The recorder is a local object and must be detached before it goes away; the list is emptied
  // next because it still points at the local g.
  SetStocksChangedPoster(nullptr);
  TakeChangedGoods();
  NotifyStocksChanged();
  EXPECT_EQ(recorder.posts.load(), 2);
}

}  // namespace

// Loading a 10,000-record information index as the program saves it, beside reading the same file
// into memory alone, and the steps of a load timed by hand.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/info/InfoFiles.h"
#include "core/info/InfoItemArray.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

namespace {

constexpr int kRecords = 10000;

// The saved list lies in a fresh folder; newest first, as the panels keep it.
const std::string& IndexPath() {
  static const std::string path = [] {
    const auto folder = std::filesystem::temp_directory_path() / "quotarium-info-bench";
    std::filesystem::remove_all(folder);
    SetSharedFolder(folder.string());
    for (SecurityId id = 1000001; id < 1000300; ++id) GoodsFindOrAdd(id);
    CInfoItemArray list;
    for (int i = 0; i < kRecords; ++i) {
      CInfoItem item;
      item.category = 300;
      item.date = 20260101 + i / 1000;
      item.time = 90000 + i % 1000 * 10;
      item.title = "上证指数收盘上涨百分之零点八，两市成交金额较昨日放大，板块轮动明显" + std::to_string(i);
      item.textOffset = i * 2000;
      item.textLength = 2000;
      item.stockId = 1000001 + i % 299;
      list.Add(item);
    }
    SaveInfoIndexFor("", 300, 0, list);
    return NativePath(GetInfoIndexPath("", 300, 0));
  }();
  return path;
}

void BM_LoadInfoIndex(benchmark::State& state) {
  IndexPath();
  CInfoItemArray list;
  for (auto _ : state) {
    LoadInfoIndex("", 300, 0, list);
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.counters["items"] = static_cast<double>(list.GetCount());
}
BENCHMARK(BM_LoadInfoIndex)->Unit(benchmark::kMillisecond);

// Where a load's time goes, by a hand timer around each step of it: the file's bytes, the records
// decoded, the items made of them, and the one sort.
void BM_LoadInfoIndexSteps(benchmark::State& state) {
  const std::string& path = IndexPath();
  using Clock = std::chrono::steady_clock;
  double read = 0, decode = 0, make = 0, sort = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::string bytes;
    ReadWholeFile(path, &bytes);
    auto t1 = Clock::now();
    const std::size_t n = (bytes.size() - kInfoIndexHeaderSize) / kInfoIndexRecordSize;
    std::vector<CInfoIndexRecord> records(n);
    for (std::size_t i = 0; i < n; ++i)
      DecodeInfoIndexRecord(bytes.data() + kInfoIndexHeaderSize + i * kInfoIndexRecordSize, records[i]);
    auto t2 = Clock::now();
    std::vector<CInfoItem> items(n);
    for (std::size_t i = 0; i < n; ++i) {
      items[i].category = 300;
      items[i].date = records[i].date;
      items[i].time = records[i].time;
      items[i].title = std::move(records[i].title);
      items[i].textOffset = records[i].textOffset;
      items[i].textLength = records[i].textLength;
    }
    auto t3 = Clock::now();
    CInfoItemArray list;
    list.InsertSorted(std::move(items));
    auto t4 = Clock::now();
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    read += ms(t1 - t0), decode += ms(t2 - t1), make += ms(t3 - t2), sort += ms(t4 - t3);
    benchmark::DoNotOptimize(list.GetCount());
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["read_ms"] = read / runs;
  state.counters["decode_ms"] = decode / runs;
  state.counters["items_ms"] = make / runs;
  state.counters["sort_ms"] = sort / runs;
}
BENCHMARK(BM_LoadInfoIndexSteps)->Unit(benchmark::kMillisecond);

void BM_ReadIndexFileAlone(benchmark::State& state) {
  const std::string& path = IndexPath();
  for (auto _ : state) {
    std::string bytes;
    ReadWholeFile(path, &bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadIndexFileAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

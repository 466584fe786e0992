// Loading a 10,000-record information index as the program saves it, beside reading the same file
// into memory alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

void BM_ReadIndexFileAlone(benchmark::State& state) {
  const std::string& path = IndexPath();
  for (auto _ : state) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadIndexFileAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

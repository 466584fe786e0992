// The code list's end work over 5,000 records beside a GoodsFind loop over the same ids; and the
// processing of a one-minute history file of 2,000 stocks × 240 bars (with the five- and
// thirty-minute bars built and everything written to the caches) beside decoding the file alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/goods/Folders.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BitStream.h"
#include "core/streams/LzhufCodec.h"
#include "net/cache/QuoteCaches.h"
#include "net/download/ClosingJob.h"
#include "net/download/HistoryRequest.h"
#include "net/download/SaveThread.h"
#include "net/download/StockListRequest.h"
#include "net/series/MinuteDecoders.h"
#include "net/series/SeriesKinds.h"
#include "platform/sys/Folders.h"
#include "tools/quotesim/codec/BarEncoder.h"

namespace {

// The one date behind the bar times, both clocks, the history file's path and the call to
// ProcessFile; these must agree.
constexpr std::uint32_t kDate = 20240315;

// The result is a copy, since the codec and its output end with this function. The two pointers in
// braces pick the vector's range constructor.
std::vector<std::uint8_t> Pack(const std::uint8_t* data, std::size_t size) {
  CLzhufCodec codec;
  codec.SetInput(data, static_cast<std::uint32_t>(size));
  codec.Encode();
  return {codec.GetOutput(), codec.GetOutput() + codec.GetOutputLength()};
}

// Besides giving the path, the first call wipes the folder and points the program and shared
// folders at it. CodeList and MinuteFile therefore call it before anything else.
std::string Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / "quotarium-download-bench";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    SetProgramFolder(path.string() + "/");
    SetSharedFolder(path.string() + "/");
    return path.string();
  }();
  return folder;
}

// Even positions get market 0 and codes from 600000, odd ones market 1 and the position itself as
// code: 2 gives 600002, 3 gives 3. No id comes twice.
std::vector<SecurityId> Ids(int n) {
  std::vector<SecurityId> ids;
  for (int i = 0; i < n; ++i)
    ids.push_back(MakeSecurityId(i % 2, static_cast<std::uint32_t>(i % 2 == 0 ? 600000 + i : i)));
  return ids;
}

struct CodeList {
  std::vector<SecurityId> ids = Ids(5000);
  std::vector<std::uint8_t> packed;
  CodeList() {
    Folder();
    std::vector<std::uint8_t> plain;
    for (SecurityId id : ids) {
      // Each entry is 12 bytes, the id with its lowest byte first and then a name padded with
      // zeros to 8, so 5,000 entries make 60,000 bytes before packing.
      for (int b = 0; b < 4; ++b) plain.push_back(static_cast<std::uint8_t>(id >> (8 * b)));
      const char name[8] = {'S', 'T', 'O', 'C', 'K', 0, 0, 0};
      plain.insert(plain.end(), name, name + 8);
    }
    packed = Pack(plain.data(), plain.size());
    // The records exist before timing starts, so the GoodsFind loop looks up ids that are in the
    // table.
    for (SecurityId id : ids) GoodsFindOrAdd(id);
  }
};

void BM_CodeListEndWork(benchmark::State& state) {
  static CodeList list;
  for (auto _ : state) benchmark::DoNotOptimize(ApplyStockList(list.packed.data(), list.packed.size()));
}
BENCHMARK(BM_CodeListEndWork)->Unit(benchmark::kMillisecond);

void BM_CodeListGoodsFindLoop(benchmark::State& state) {
  static CodeList list;
  for (auto _ : state) {
    for (SecurityId id : list.ids) benchmark::DoNotOptimize(GoodsFind(id));
  }
}
BENCHMARK(BM_CodeListGoodsFindLoop)->Unit(benchmark::kMillisecond);

// The day's 240 one-minute bars, timed 09:31 .. 11:30 and 13:01 .. 15:00.
std::vector<CBarRecord> DayBars(std::uint32_t seed) {
  std::vector<CBarRecord> bars;
  // 20240315 becomes 2403150000, leaving four digits for the clock time: 09:31 gives 2403150931,
  // which still fits 32 bits.
  const std::uint32_t day = (kDate - 20000000) * 10000;
  std::uint32_t close = 10000 + seed % 500 * 10;
  for (int m = 0; m < 240; ++m) {
    // Minutes 0 to 119 run from 09:31 to 11:30 and 120 to 239 from 13:01 to 15:00, which skips the
    // midday break.
    const int minute = m < 120 ? 9 * 60 + 31 + m : 13 * 60 + 1 + (m - 120);
    CBarRecord b;
    b.time = day + static_cast<std::uint32_t>(minute / 60 * 100 + minute % 60);
    b.open = close;
    // The close moves by -20, -10, 0, 10 or 20. Any five minutes in a row use each step once and
    // sum to zero, so the price stays near its start. Adding before subtracting 20 keeps the
    // unsigned value from passing below zero.
    close = close + 10 * ((seed + static_cast<std::uint32_t>(m)) % 5) - 20;
    b.close = close;
    b.high = std::max(b.open, b.close) + 10;
    b.low = std::min(b.open, b.close) - 10;
    b.volume = CompactNumber(100 + (seed + static_cast<std::uint32_t>(m) * 7) % 900).GetWord();
    b.amount = CompactNumber(1000000 + (seed * 13 + static_cast<std::uint32_t>(m)) % 90000).GetWord();
    bars.push_back(b);
  }
  return bars;
}

// Sets up the global state that ProcessFile and DecodeBars run in, then makes the same bars
// available twice: plain in memory and packed on disk.
struct MinuteFile {
  std::vector<SecurityId> ids = Ids(2000);
  std::vector<std::uint8_t> plain;
  CQuoteCaches caches;
  MinuteFile() {
    Folder();
    caches.SetFolder(Folder());
    caches.OpenAll();
    // The global pointer now refers to a member of this object, so the object must outlive its
    // use; the benchmarks hold it in a static.
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    GlobalClock().date = kDate;
    // 16:00 lies after the last bar's 15:00, so the day's bars are complete by this clock.
    GlobalClock().time = 160000;
    GetMarketClock().tradingDate = kDate;
    CBuffer buffer;
    // The layout is a short, the number of stocks, then for each stock its id, one more integer
    // and its bars as a bit stream. BM_MinuteFileDecodeOnly reads the fields in this same order.
    buffer.WriteShort(0);
    buffer.WriteInt(static_cast<std::uint32_t>(ids.size()));
    for (SecurityId id : ids) {
      buffer.WriteInt(id);
      buffer.WriteInt(10000);
      // One bit writer per stock, ended with the loop body before the next id is written.
      CBitStream bits(&buffer, false);
      EncodeBars(bits, DayBars(id), 10, kBarsMinute1);
    }
    plain.assign(buffer.GetData(), buffer.GetData() + buffer.GetLength());
    const std::vector<std::uint8_t> packed = Pack(plain.data(), plain.size());
    const std::string path = HistoryTempPath(kDate, 0, kHistoryMinute1);
    EnsureParentFolder(path);
    std::ofstream out(path, std::ios::binary);
    // These eight bytes stand unpacked ahead of the packed data. The kind of history is in the
    // fifth byte as well as in the path.
    const std::uint8_t head[8] = {1, 0, 0, 0, kHistoryMinute1, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(head), 8);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  }
};

void BM_MinuteFileIntoCaches(benchmark::State& state) {
  static MinuteFile file;
  static CSaveThread thread;
  for (auto _ : state) {
    // A return of 1 is the one file gone through; anything else marks the benchmark as failed.
    if (thread.ProcessFile(5, kDate) != 1) state.SkipWithError("the file did not go through");
  }
}
BENCHMARK(BM_MinuteFileIntoCaches)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MinuteFileDecodeOnly(benchmark::State& state) {
  static MinuteFile file;
  for (auto _ : state) {
    CBuffer buffer;
    // Starts from the plain bytes, so unpacking and file access are left out of the time, while
    // this copy is part of it.
    buffer.Write(file.plain.data(), static_cast<std::uint32_t>(file.plain.size()));
    buffer.readMode = true;
    buffer.ReadShort();
    const std::uint32_t n = buffer.ReadInt();
    std::size_t total = 0;
    for (std::uint32_t j = 0; j < n; ++j) {
      CGoods* goods = GoodsFindOrAdd(buffer.ReadInt());
      // Read only to move past the field; the bars begin right after it.
      buffer.ReadInt();
      // The next id is read straight from the buffer, so each stock's decode has to leave the
      // buffer at the end of its bars.
      CBitStream bits(&buffer, true);
      std::vector<CBarRecord> bars;
      DecodeBars(bits, goods, bars, kBarsMinute1);
      total += bars.size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_MinuteFileDecodeOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

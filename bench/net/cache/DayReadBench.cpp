// Reading one stock's 5,000 day bars: from Day.dat, from an SQLite table of the same records
// (one row per bar, keyed by id and time, the record as a blob: SQLite's quickest form), and a
// plain copy of the bytes as the floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/goods/BarRecords.h"
#include "net/cache/DiskCache.h"

namespace {

constexpr std::uint32_t kBars = 5000;
// The file and the table each hold 50 × 5,000 = 250,000 bars, of which the timed loops read one
// stock's 5,000.
constexpr std::uint32_t kStocks = 50;

// The process id in the name keeps two runs at the same time out of each other's files.
std::string Folder() {
  static const std::string folder = [] {
    auto p = std::filesystem::temp_directory_path() / ("quotarium_day_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return folder;
}

std::vector<CBarRecord> Bars(std::uint32_t id) {
  std::vector<CBarRecord> bars(kBars);
  for (std::uint32_t i = 0; i < kBars; ++i) {
    // The times are consecutive integers and not calendar dates (i = 31 gives 19900132). They need
    // only be distinct and rising, for the table's key and for the order of reading.
    bars[i].time = 19900101 + i;
    bars[i].open = bars[i].high = bars[i].low = bars[i].close = 1000 + (id + i) % 97;
    bars[i].volume = i;
  }
  return bars;
}

void DayDat(benchmark::State& state) {
  CRecordCache<CBarRecord> cache;
  cache.SetPath(Folder() + "/Day.dat");
  // The path stays the same for the whole process and the library may call this function again, so
  // the cache is emptied before it is filled.
  cache.Clear();
  for (std::uint32_t id = 600000; id < 600000 + kStocks; ++id) {
    auto bars = Bars(id);
    cache.WriteRun(id, bars.data(), bars.size(), 0, false);
  }
  std::vector<CBarRecord> out;
  std::uint32_t user = 0;
  for (auto _ : state) {
    // Reads a stock from the middle of the 50; SqliteTable and MemcpyFloor use the same id.
    cache.Load(600025, out, user);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(DayDat);

void SqliteTable(benchmark::State& state) {
  const std::string path = Folder() + "/day.sqlite";
  // A file left by an earlier call would already hold the table and the same keys.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // WITHOUT ROWID stores the rows in the primary key's own tree, so one stock's bars lie together
  // in time order and the select needs no separate sort.
  sqlite3_exec(db, "CREATE TABLE bars(id INTEGER, time INTEGER, rec BLOB, PRIMARY KEY(id, time)) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  // One transaction spans all the inserts; without it each row would be a commit of its own.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO bars VALUES(?, ?, ?)", -1, &insert, nullptr);
  for (std::uint32_t id = 600000; id < 600000 + kStocks; ++id) {
    for (const CBarRecord& bar : Bars(id)) {
      sqlite3_bind_int64(insert, 1, id);
      sqlite3_bind_int64(insert, 2, bar.time);
      // SQLITE_STATIC tells SQLite not to copy the blob. The record must stay alive through the
      // step, which it does, as the loop's vector lives until its last bar.
      sqlite3_bind_blob(insert, 3, &bar, sizeof bar, SQLITE_STATIC);
      sqlite3_step(insert);
      // A statement must be reset before values can be bound to it again; the same holds for the
      // select below.
      sqlite3_reset(insert);
    }
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT rec FROM bars WHERE id = ? ORDER BY time", -1, &select, nullptr);
  std::vector<CBarRecord> out;
  for (auto _ : state) {
    out.clear();
    sqlite3_bind_int64(select, 1, 600025);
    while (sqlite3_step(select) == SQLITE_ROW) {
      CBarRecord bar;
      // The blob's pointer holds only until the next step or reset, so the record is copied out at
      // once.
      std::memcpy(&bar, sqlite3_column_blob(select, 0), sizeof bar);
      out.push_back(bar);
    }
    sqlite3_reset(select);
    benchmark::DoNotOptimize(out.data());
  }
  // A failure in creating, filling or reading the table shows here as a count other than 5,000.
  if (out.size() != kBars) state.SkipWithError("wrong row count");
  // sqlite3_close refuses to close a connection that still has open statements, so both are
  // finalized first.
  sqlite3_finalize(select);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(SqliteTable);

void MemcpyFloor(benchmark::State& state) {
  const auto bars = Bars(600025);
  std::vector<CBarRecord> out(kBars);
  for (auto _ : state) {
    std::memcpy(out.data(), bars.data(), kBars * sizeof(CBarRecord));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(MemcpyFloor);

}  // namespace

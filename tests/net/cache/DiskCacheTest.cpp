/*
 * Checks the paged record file both through the cache's own calls and by reading and patching its
 * bytes on disk. A run is written under a key with a user word, and the last argument of WriteRun
 * chooses between replacing the run and appending to it; Load gives back the records and the word.
 * The file starts with a header of 128 pages of 8192 bytes, with a directory of keys from offset
 * 256, and the data pages behind it are chained by a link in their first word. The later tests
 * damage the file or kill its writer and check what can still be loaded.
 */
#include "net/cache/DiskCache.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "core/goods/BarRecords.h"
#include "core/goods/TickRecords.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::TempDir;

// Bytes past the end of the file come back as 0, because the vector is zeroed before the read.
std::vector<std::uint8_t> FileBytes(const std::string& path, std::uint64_t offset, std::size_t size) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::vector<std::uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  return bytes;
}

// Puts the word together from its lowest byte up. The top byte is cast first, since shifting it by
// 24 as a signed int could run into the sign bit.
std::uint32_t FileWord(const std::string& path, std::uint64_t offset) {
  auto b = FileBytes(path, offset, 4);
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void PatchWord(const std::string& path, std::uint64_t offset, std::uint32_t value) {
  // Opening for both reading and writing keeps the contents; output alone would truncate the file.
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(reinterpret_cast<const char*>(&value), 4);
}

COrderRecord Order(std::uint32_t i) { return COrderRecord{93000 + i, static_cast<std::uint16_t>(i), 1000 + i, i, 1}; }

// The times run on from the base while the closes start at 1000 in every call. A close therefore
// tells a bar's place in its piece, and a time its place in the whole run if the bases are chosen
// to follow on.
std::vector<CBarRecord> Bars(std::uint32_t n, std::uint32_t base) {
  std::vector<CBarRecord> bars(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    bars[i].time = base + i;
    bars[i].close = 1000 + i;
  }
  return bars;
}

TEST(DiskCache, NewFileAndFirstWrites) {
  TempDir dir;
  const std::string path = (dir.path() / "Order.dat").string();
  CRecordCache<COrderRecord> cache;
  cache.SetPath(path);
  ASSERT_EQ(cache.Open(), 0);
  // The header alone: 128 pages of 8192 bytes.
  EXPECT_EQ(std::filesystem::file_size(path), 1048576u);
  auto tag = FileBytes(path, 0, 32);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(tag.data())), "KV_DataFile");
  EXPECT_EQ(FileWord(path, 32), 1u);
  // The word at 36 is the number of pages in the file, the one at 40 the next unused page and the
  // one at 44 the number of keys. In an empty file the first two both stand just behind the
  // header.
  EXPECT_EQ(FileWord(path, 36), 128u);
  EXPECT_EQ(FileWord(path, 40), 128u);
  EXPECT_EQ(FileWord(path, 44), 0u);
  EXPECT_EQ(cache.GetRecordsPerPage(), 545u);

  const COrderRecord one = Order(0);
  ASSERT_EQ(cache.WriteRun(600000, &one, 1, 0, false), 0);
  // The first data page makes the file grow by 64 pages at once, from 128 to 192.
  EXPECT_EQ(std::filesystem::file_size(path), 192u * 8192);
  CDiskCache::Entry e = cache.GetEntry(0);
  EXPECT_EQ(e.firstPage, 128u);
  EXPECT_EQ(e.currentPage, 128u);
  // One record already takes two pages: 128 to write into and 129 as its linked successor. The
  // next unused page is therefore 130.
  EXPECT_EQ(e.lastPage, 129u);
  EXPECT_EQ(FileWord(path, 128u * 8192), 129u);
  EXPECT_EQ(FileWord(path, 36), 192u);
  EXPECT_EQ(FileWord(path, 40), 130u);
  EXPECT_EQ(FileWord(path, 44), 1u);

  std::vector<COrderRecord> more;
  // With the record already there, 544 more fill the page of 545 exactly, the edge where the
  // current page moves on.
  for (std::uint32_t i = 1; i <= 544; ++i) more.push_back(Order(i));
  ASSERT_EQ(cache.WriteRun(600000, more.data(), more.size(), 0, true), 0);
  e = cache.GetEntry(0);
  EXPECT_EQ(e.count, 545u);
  EXPECT_EQ(e.currentPage, 129u);  // the empty successor
  EXPECT_EQ(e.lastPage, 129u);
  // A link of 0 ends the chain.
  EXPECT_EQ(FileWord(path, 129u * 8192), 0u);
  EXPECT_EQ(FileWord(path, 256 + 4), 545u);

  std::vector<COrderRecord> back;
  // A value that was never stored, so the 0 expected below must have been set by Load.
  std::uint32_t user = 9;
  ASSERT_EQ(cache.Load(600000, back, user), 0);
  ASSERT_EQ(back.size(), 545u);
  // Copied out first: 545 records to a page leave at most 15 bytes each, so the record is packed,
  // and the test macros would bind a reference to a field that may be misaligned.
  const std::uint32_t lastTime = back[544].time;
  EXPECT_EQ(lastTime, 93544u);
  EXPECT_EQ(user, 0u);
}

TEST(DiskCache, UnknownKeyLoadsEmpty) {
  TempDir dir;
  CRecordCache<CBarRecord> cache;
  cache.SetPath((dir.path() / "Day.dat").string());
  // The array and the user word hold something beforehand, to show that a failed Load resets both.
  std::vector<CBarRecord> bars = Bars(3, 1);
  std::uint32_t user = 7;
  EXPECT_EQ(cache.Load(1000001, bars, user), -1);
  EXPECT_TRUE(bars.empty());
  EXPECT_EQ(user, 0u);
}

TEST(DiskCache, ReplaceShorterThenAppendAndReopen) {
  TempDir dir;
  const std::string path = (dir.path() / "Day.dat").string();
  {
    // The cache lives in its own block because it holds the file exclusively; it must be gone
    // before the second one opens the path.
    CRecordCache<CBarRecord> cache;
    cache.SetPath(path);
    auto big = Bars(1000, 20000000);
    // 1000 bars take 13 pages of 81, so the run of 10 that follows leaves most of those pages
    // unused.
    ASSERT_EQ(cache.WriteRun(1, big.data(), big.size(), 0, false), 0);
    auto small = Bars(10, 20100000);
    ASSERT_EQ(cache.WriteRun(1, small.data(), small.size(), 5, false), 0);
    std::vector<CBarRecord> back;
    std::uint32_t user = 0;
    ASSERT_EQ(cache.Load(1, back, user), 0);
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back[9].time, 20100009u);
    EXPECT_EQ(user, 5u);
    // The times follow on from the short run, so one rising sequence of 210 shows that the append
    // joined the new run and not the old one.
    auto tail = Bars(200, 20100010);
    ASSERT_EQ(cache.WriteRun(1, tail.data(), tail.size(), 5, true), 0);
  }
  CRecordCache<CBarRecord> cache;
  cache.SetPath(path);
  std::vector<CBarRecord> back;
  std::uint32_t user = 0;
  ASSERT_EQ(cache.Load(1, back, user), 0);
  ASSERT_EQ(back.size(), 210u);
  for (std::uint32_t i = 0; i < 210; ++i) ASSERT_EQ(back[i].time, 20100000 + i) << i;
  EXPECT_EQ(user, 5u);
  // Replacing again reuses the chain the first replacement left: the file does not grow.
  const auto size = std::filesystem::file_size(path);
  // 900 bars need 12 pages, fewer than the 13 that the first run took.
  auto again = Bars(900, 20200000);
  ASSERT_EQ(cache.WriteRun(1, again.data(), again.size(), 0, false), 0);
  ASSERT_EQ(cache.WriteRun(1, back.data(), back.size(), 0, false), 0);
  EXPECT_EQ(std::filesystem::file_size(path), size);
}

// Chains whose pages alternate between two keys appended in turn, and a run of some three hundred
// pages, read back whole and in order.
TEST(DiskCache, InterleavedChainsAndLongRunsReadWhole) {
  TempDir dir;
  CRecordCache<CBarRecord> cache;
  cache.SetPath((dir.path() / "Day.dat").string());
  // This is known before the file is opened, since it depends only on the record type.
  const std::uint32_t perPage = cache.GetRecordsPerPage();
  // A page and a half each time, so the chains' pages alternate between the keys.
  const std::uint32_t pieceCount = perPage * 3 / 2;
  for (std::uint32_t round = 0; round < 5; ++round) {
    for (std::uint32_t key : {1u, 2u}) {
      auto piece = Bars(pieceCount, key * 1000000 + round * pieceCount);
      // The first round creates the run and the later ones append to it. With 81 bars to a page a
      // piece is 121, so nearly every append starts inside a page that is partly filled.
      ASSERT_EQ(cache.WriteRun(key, piece.data(), piece.size(), 0, round > 0), 0);
    }
  }
  // 300 full pages and 7 bars on one more, far beyond a single growth step of 64 pages.
  const std::uint32_t longCount = perPage * 300 + 7;
  auto longRun = Bars(longCount, 30000000);
  ASSERT_EQ(cache.WriteRun(3, longRun.data(), longRun.size(), 0, false), 0);
  for (std::uint32_t key : {1u, 2u, 3u}) {
    std::vector<CBarRecord> back;
    std::uint32_t user = 0;
    ASSERT_EQ(cache.Load(key, back, user), 0) << key;
    const std::uint32_t count = key == 3 ? longCount : pieceCount * 5;
    const std::uint32_t base = key == 3 ? 30000000 : key * 1000000;
    ASSERT_EQ(back.size(), count) << key;
    for (std::uint32_t i = 0; i < count; ++i) {
      ASSERT_EQ(back[i].time, base + i) << key << " " << i;
      // The closes start again with each piece, hence the remainder; the long run is a single
      // piece.
      ASSERT_EQ(back[i].close, 1000 + i % (key == 3 ? longCount : pieceCount)) << key << " " << i;
    }
  }
}

TEST(DiskCache, DirectoryHoldsAtMost21840Keys) {
  TempDir dir;
  CRecordCache<CPartOrderRecord> cache;
  cache.SetPath((dir.path() / "PartOrder.dat").string());
  // An empty run needs no records but still takes a place in the directory. The header has 1048576
  // - 256 = 1048320 bytes for the directory, which is 48 for each of the 21840 keys.
  for (std::uint32_t key = 0; key < CDiskCache::kMaxKeys; ++key) ASSERT_EQ(cache.WriteRun(key, nullptr, 0, 0, false), 0);
  EXPECT_EQ(CDiskCache::kMaxKeys, 21840u);
  EXPECT_EQ(cache.WriteRun(99999999, nullptr, 0, 0, false), -1);
  CPartOrderRecord r{1, 2, 3, 4, {}};
  // A full directory refuses new keys only; a key it already holds can still be extended.
  EXPECT_EQ(cache.WriteRun(77, &r, 1, 0, true), 0);
  std::vector<CPartOrderRecord> back;
  std::uint32_t user = 0;
  ASSERT_EQ(cache.Load(77, back, user), 0);
  EXPECT_EQ(back.size(), 1u);
}

TEST(DiskCache, ShortFileIsReplacedAndClearDropsAll) {
  TempDir dir;
  const std::string path = (dir.path() / "Trade.dat").string();
  {
    std::ofstream out(path, std::ios::binary);
    // One byte short of the header, the largest file that still counts as too short.
    std::vector<char> junk(1048575, 'x');
    out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  CRecordCache<CTradeRecord> cache;
  cache.SetPath(path);
  ASSERT_EQ(cache.Open(), 0);
  EXPECT_EQ(std::filesystem::file_size(path), 1048576u);
  // Had the old bytes been kept, this word would read as four letters x.
  EXPECT_EQ(FileWord(path, 40), 128u);
  CTradeRecord t{93000, 1, 2, 3, 4, 1};
  ASSERT_EQ(cache.WriteRun(5, &t, 1, 0, false), 0);
  // Clear cuts the file back to the bare header and keeps it open, so the second cache below still
  // finds it taken.
  ASSERT_EQ(cache.Clear(), 0);
  EXPECT_EQ(std::filesystem::file_size(path), 1048576u);
  std::vector<CTradeRecord> back;
  std::uint32_t user = 0;
  EXPECT_EQ(cache.Load(5, back, user), -1);
  // The file is held exclusively.
  CRecordCache<CTradeRecord> other;
  other.SetPath(path);
  EXPECT_EQ(other.Open(), -1);
}

// Counts that the file holds are checked before they size anything; the key loads as empty and
// the rest of the file stays usable.
TEST(DiskCache, DamagedCountsLoadEmpty) {
  TempDir dir;
  const std::string path = (dir.path() / "Day.dat").string();
  {
    CRecordCache<CBarRecord> cache;
    cache.SetPath(path);
    // Key 10 comes first, so its directory entry is at 256 and its chain starts at page 128; the
    // offsets in the table rely on that order.
    auto a = Bars(100, 1), b = Bars(50, 2);
    ASSERT_EQ(cache.WriteRun(10, a.data(), a.size(), 0, false), 0);
    ASSERT_EQ(cache.WriteRun(20, b.data(), b.size(), 0, false), 0);
  }
  const auto size = std::filesystem::file_size(path);
  struct Case {
    // The count of an entry is at its offset 4 and the first page at 8. The cases range from
    // values that cannot be true to ones that only the chain disproves: 200 bars would fit in the
    // file, but not in the chain of key 10.
    std::uint32_t offset, value;
  } cases[] = {
      {256 + 4, 0xFFFFFFFFu},   // count far past the file
      {256 + 4, 200},           // count past the chain
      {256 + 8, 0xFFFFFFF0u},   // first page outside the file
      {256 + 8, 5},             // first page inside the header
      {128u * 8192, 128},       // a link back to itself
  };
  for (const Case& c : cases) {
    const auto saved = FileWord(path, c.offset);
    PatchWord(path, c.offset, c.value);
    CRecordCache<CBarRecord> cache;
    cache.SetPath(path);
    std::vector<CBarRecord> back;
    std::uint32_t user = 0;
    EXPECT_EQ(cache.Load(10, back, user), -1) << c.offset << " " << c.value;
    EXPECT_TRUE(back.empty());
    ASSERT_EQ(cache.Load(20, back, user), 0);
    EXPECT_EQ(back.size(), 50u);
    // Closed before the word is put back, so each case starts from the sound file with one thing
    // wrong.
    cache.Close();
    EXPECT_EQ(std::filesystem::file_size(path), size);
    PatchWord(path, c.offset, saved);
  }
  // Page counters below what the chains hold are raised on open: new pages go after them.
  PatchWord(path, 40, 128);
  CRecordCache<CBarRecord> cache;
  cache.SetPath(path);
  auto c = Bars(10, 3);
  // The counter now names page 128 as unused, which is the first page of key 10. If Open believed
  // it, this run would overwrite those bars; the load of key 10 shows that it did not.
  ASSERT_EQ(cache.WriteRun(30, c.data(), c.size(), 0, false), 0);
  std::vector<CBarRecord> back;
  std::uint32_t user = 0;
  ASSERT_EQ(cache.Load(10, back, user), 0);
  EXPECT_EQ(back.size(), 100u);
  EXPECT_EQ(back[99].time, 100u);
}

// A record that tells its key, its write generation and its place in the run.
struct CheckRecord {
  std::uint32_t key, generation, index, check;
};

// The check mixes the other three fields in wrapping 32-bit arithmetic, so a record put together
// from two writes does not match. Key 0, generation 1 and index 2 give 40503 ^ 2 = 40501.
CheckRecord MakeCheck(std::uint32_t key, std::uint32_t generation, std::uint32_t index) {
  return {key, generation, index, key * 2654435761u ^ generation * 40503u ^ index};
}

// The writer: replaces and extends runs of 16 keys without end, reporting each finished key and
// generation on a pipe. Run only as the child of the test below.
TEST(DiskCacheChild, DISABLED_Writer) {
  const char* path = std::getenv("QUOTARIUM_CACHE_WRITER");
  // Without the variable this is not the child of the test below, and the endless loop must not
  // start.
  if (path == nullptr) GTEST_SKIP();
  // The pipe's descriptor keeps its number across exec, so the number is all the child needs.
  const int out = std::atoi(std::getenv("QUOTARIUM_CACHE_PIPE"));
  std::uint32_t g = static_cast<std::uint32_t>(std::strtoul(std::getenv("QUOTARIUM_CACHE_GENERATION"), nullptr, 10));
  std::mt19937 r(g);
  CRecordCache<CheckRecord> cache;
  cache.SetPath(path);
  for (;; ++g) {
    const std::uint32_t key = r() % 16;
    std::vector<CheckRecord> run;
    const std::uint32_t n = r() % 20000;
    for (std::uint32_t i = 0; i < n; ++i) run.push_back(MakeCheck(key, g, i));
    // The generation is also the run's user word, so a reader knows from Load which generation
    // every record must carry. The exit codes tell the parent which step failed.
    if (cache.WriteRun(key, run.data(), run.size(), g, false) != 0) _exit(2);
    // Extended in a few steps of the same generation.
    std::uint32_t at = n;
    for (int k = static_cast<int>(r() % 3); k > 0; --k) {
      std::vector<CheckRecord> more;
      // The index runs on from the records already written, so it equals the place in the whole
      // run.
      for (std::uint32_t i = 0, m = r() % 5000; i < m; ++i) more.push_back(MakeCheck(key, g, at + i));
      if (cache.WriteRun(key, more.data(), more.size(), g, true) != 0) _exit(3);
      at += static_cast<std::uint32_t>(more.size());
    }
    // Reported only after the last step, so a report stands for a finished run. Eight bytes go
    // into a pipe in one piece, and the parent never sees half a report.
    const std::uint32_t done[2] = {key, g};
    if (write(out, done, sizeof done) != sizeof done) _exit(4);
  }
}

// A writer process is killed at random moments while it replaces and extends runs; each reload
// finds every key it reported written, whole and of one generation at least as new.
TEST(DiskCache, WriterKilledAtRandomLeavesRunsWhole) {
  TempDir dir;
  const std::string path = (dir.path() / "Order.dat").string();
  std::mt19937 random(12345);
  std::map<std::uint32_t, std::uint32_t> reported;  // key → generation
  std::uint32_t generation = 1;
  for (int round = 0; round < 30; ++round) {
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    setenv("QUOTARIUM_CACHE_WRITER", path.c_str(), 1);
    setenv("QUOTARIUM_CACHE_PIPE", std::to_string(pipes[1]).c_str(), 1);
    setenv("QUOTARIUM_CACHE_GENERATION", std::to_string(generation).c_str(), 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipes[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      // The program starts itself again with only the writer test selected, which gives the child
      // a fresh process instead of a copy of this one.
      execl("/proc/self/exe", "writer", "--gtest_filter=DiskCacheChild.DISABLED_Writer",
            "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
      _exit(5);
    }
    // The parent must give up its own writing end, or the reads after the child's death would wait
    // forever instead of finding the end of the pipe.
    close(pipes[1]);
    unsetenv("QUOTARIUM_CACHE_WRITER");
    // Killed once it is writing, at a random moment.
    std::uint32_t done[2];
    // Waits for the first finished key. A writer that fails before that closes the pipe, and the
    // read comes back short.
    bool started = read(pipes[0], done, sizeof done) == sizeof done;
    if (started) reported[done[0]] = done[1];
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started && WIFSIGNALED(status)) << "writer ended with " << WEXITSTATUS(status);
    // Reports sent before the kill are still in the pipe. Generations rise, so the last report for
    // a key is its newest.
    while (read(pipes[0], done, sizeof done) == sizeof done) {
      reported[done[0]] = done[1];
      generation = std::max(generation, done[1] + 1);
    }
    close(pipes[0]);
    generation += 100000;  // newer than any generation the killed writer began

    CRecordCache<CheckRecord> cache;
    cache.SetPath(path);
    for (std::uint32_t key = 0; key < 16; ++key) {
      std::vector<CheckRecord> back;
      std::uint32_t user = 0;
      const int result = cache.Load(key, back, user);
      // A key never reported may be absent, so only its loading without a crash counts.
      if (reported.count(key) == 0) continue;
      ASSERT_EQ(result, 0) << "round " << round << " key " << key;
      // The run may be newer than the report, when the writer was killed between finishing it and
      // reporting it.
      ASSERT_GE(user, reported[key]);
      for (std::uint32_t i = 0; i < back.size(); ++i) {
        // Each record must match its place and the generation of the whole run, so a mixture of
        // two runs fails. The length is not compared, as the kill may have fallen between two
        // extensions.
        const CheckRecord want = MakeCheck(key, user, i);
        ASSERT_TRUE(std::memcmp(&back[i], &want, sizeof want) == 0) << "round " << round << " key " << key << " at " << i;
      }
    }
  }
  // Guards against a test that passes because hardly any key was ever reported.
  EXPECT_GE(reported.size(), 8u);
}

}  // namespace

namespace {

// Bytes and words of a store overwritten at random, mostly in the header and on page links:
// open, read and write go on without fault, and nothing read is larger than the file.
TEST(DiskCache, RandomDamageNeverBreaksTheLoader) {
  TempDir dir;
  const std::string path = (dir.path() / "Min5.dat").string();
  {
    CRecordCache<CBarRecord> cache;
    cache.SetPath(path);
    for (std::uint32_t key = 1; key <= 5; ++key) {
      auto bars = Bars(key * 70, key);
      ASSERT_EQ(cache.WriteRun(key, bars.data(), bars.size(), key, false), 0);
    }
    // Key 2 is replaced once, so the file also holds pages of an earlier run.
    auto more = Bars(50, 9);
    ASSERT_EQ(cache.WriteRun(2, more.data(), more.size(), 2, false), 0);
  }
  std::vector<std::uint8_t> clean = FileBytes(path, 0, std::filesystem::file_size(path));
  std::mt19937 random(777);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> file = clean;
    for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n) {
      std::uint32_t at = 0;
      switch (random() % 3) {
        case 0:
          // The first 512 bytes hold the header words and, from 256 on, the first directory
          // entries.
          at = random() % 512;
          break;
        case 1:
          // The first eight bytes of one of the first eight data pages, where the link is.
          at = (128 + random() % 8) * 8192 + random() % 8;
          break;
        default:
          // Four bytes are kept free at the end, so that a whole word still fits.
          at = random() % static_cast<std::uint32_t>(file.size() - 4);
      }
      // Half of the values are below 300, in the range of real page numbers and counts, so that
      // they pass simple range checks and reach the code behind them.
      const std::uint32_t value = random() % 2 ? random() : random() % 300;
      std::memcpy(file.data() + at, &value, random() % 2 ? 4 : 1);
    }
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    CRecordCache<CBarRecord> cache;
    cache.SetPath(path);
    std::vector<CBarRecord> back;
    std::uint32_t user = 0;
    for (std::uint32_t key = 0; key <= 6; ++key) {
      if (cache.Load(key, back, user) == 0) {
        // 81 bars to a page of 8192 bytes means a bar takes about 100 bytes, so more records than
        // this could not have come from the file.
        ASSERT_LE(back.size() * 100, file.size());
      }
    }
    auto bars = Bars(100, 3);
    // The results are ignored, since a damaged file may refuse a write; what matters is that both
    // calls return and that the file can still be read.
    cache.WriteRun(3, bars.data(), bars.size(), 0, true);
    cache.WriteRun(4, bars.data(), bars.size(), 0, false);
    if (cache.Load(4, back, user) == 0) {
      EXPECT_LE(back.size() * 100, std::filesystem::file_size(path));
    }
  }
}

}  // namespace

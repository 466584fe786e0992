// A bar cache file damaged at chosen places, then opened, read key by key and written again.
// Input: 5-byte patches, each a little-endian offset (taken modulo the file size) and a byte; a
// patch whose offset's top bit is set writes its byte four times (a whole word) instead.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/goods/BarRecords.h"
#include "net/cache/DiskCache.h"

namespace {

// A store of a few keys, some of several pages, one replaced, one extended.
const std::vector<std::uint8_t>& BaseFile(const std::string& path) {
  static std::vector<std::uint8_t> bytes;
  if (!bytes.empty()) return bytes;
  {
    CRecordCache<CBarRecord> cache;
    cache.SetPath(path);
    std::vector<CBarRecord> bars(300);
    for (std::uint32_t i = 0; i < bars.size(); ++i) bars[i].time = 20000101 + i;
    for (std::uint32_t key = 1; key <= 4; ++key) cache.WriteRun(key, bars.data(), key * 60, key, false);
    cache.WriteRun(2, bars.data(), 10, 2, false);
    cache.WriteRun(3, bars.data(), 100, 3, true);
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  std::fseek(f, 0, SEEK_END);
  bytes.resize(static_cast<std::size_t>(std::ftell(f)));
  std::fseek(f, 0, SEEK_SET);
  if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
  std::fclose(f);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_cache_loader_" + std::to_string(getpid()) + ".dat";
  std::vector<std::uint8_t> file = BaseFile(path);
  if (file.empty()) return 0;
  // Patches near the header and the first pages are the interesting ones: offsets are folded
  // into the file.
  for (size_t at = 0; at + 5 <= size; at += 5) {
    std::uint32_t offset;
    std::memcpy(&offset, data + at, 4);
    const bool word = (offset & 0x80000000u) != 0;
    offset = (offset & 0x7FFFFFFFu) % static_cast<std::uint32_t>(file.size() - 3);
    for (int k = 0; k < (word ? 4 : 1); ++k) file[offset + static_cast<std::uint32_t>(k)] = data[at + 4];
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);

  CRecordCache<CBarRecord> cache;
  cache.SetPath(path);
  if (cache.Open() != 0) return 0;
  std::vector<CBarRecord> bars;
  std::uint32_t user = 0;
  for (std::uint32_t key = 0; key <= 5; ++key) {
    if (cache.Load(key, bars, user) == 0 && bars.size() > 0xFFFFFFFFu / 100) __builtin_trap();
  }
  CBarRecord bar{};
  bar.time = 1;
  cache.WriteRun(3, &bar, 1, 0, true);
  cache.WriteRun(1, &bar, 1, 0, false);
  cache.WriteRun(9, &bar, 1, 0, false);
  for (std::uint32_t key = 0; key <= 9; ++key) cache.Load(key, bars, user);
  return 0;
}

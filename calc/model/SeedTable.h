#pragma once

#include <cstdint>
#include <vector>

namespace calc {

// The seeds of a formula's recursive averages by run key, so that a later run of the last bar of
// the same stock and data continues from them. Open addressing: a look-up reads one slot, which
// holds the first seeds itself, found through a dense array of keys. Past kMaxSlots the table
// starts empty again.
class SeedTable {
 public:
  struct Seed {
    int32_t column;
    int32_t bar;
    double value;
  };
  static constexpr int kInline = 4;
  struct Entry {
    uint64_t scalars = 0;  // the run's one-value inputs, as calc::Workspace::seedScalars
    int32_t count = 0;
    Seed first[kInline];
    std::vector<Seed> rest;
    const Seed& At(int i) const { return i < kInline ? first[i] : rest[static_cast<std::size_t>(i - kInline)]; }
  };
  static constexpr std::size_t kMaxSlots = 1 << 17;

  // The seeds kept under the key, or null.
  const Entry* Find(uint64_t key) const;
  // Replaces the seeds kept under the key.
  void Store(uint64_t key, uint64_t scalars, const std::vector<Seed>& seeds);
  void Clear();

 private:
  static uint64_t Slot(uint64_t key) { return key != 0 ? key : 1; }
  Entry& Place(uint64_t key);

  std::vector<uint64_t> m_keys;  // per slot; 0: free
  std::vector<Entry> m_slots;
  std::size_t m_used = 0;
};

}  // namespace calc

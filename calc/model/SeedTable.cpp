/*
 * Keeps seeds per run key in a hash table with linear probing, its keys and entries in two
 * parallel vectors of equal, power-of-two size. Store reaches its slot through Place, which first
 * makes room, while Find only probes. At most half the slots are used, so a probe always meets a
 * free one and ends.
 */
#include "calc/model/SeedTable.h"

#include <algorithm>
#include <utility>

namespace calc {

// The returned pointer holds only until the next Store or Clear, which may move or reset the
// entries.
const SeedTable::Entry* SeedTable::Find(uint64_t key) const {
  if (m_keys.empty()) return nullptr;
  key = Slot(key);
  const std::size_t mask = m_keys.size() - 1;
  for (std::size_t i = key & mask;; i = (i + 1) & mask) {
    if (m_keys[i] == key) return &m_slots[i];
    if (m_keys[i] == 0) return nullptr;
  }
}

SeedTable::Entry& SeedTable::Place(uint64_t key) {
  // With 64 slots and 32 used, (32 + 1) * 2 = 66 exceeds 64 and the table doubles. Old keys are
  // placed anew because their position depends on the mask.
  if ((m_used + 1) * 2 > m_keys.size()) {
    if (m_keys.size() >= kMaxSlots) {
      Clear();
    } else {
      const std::size_t size = m_keys.empty() ? 64 : m_keys.size() * 2;
      std::vector<uint64_t> keys = std::exchange(m_keys, std::vector<uint64_t>(size, 0));
      std::vector<Entry> slots = std::exchange(m_slots, std::vector<Entry>(size));
      m_used = 0;
      for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != 0) Place(keys[i]) = std::move(slots[i]);
    }
  }
  const std::size_t mask = m_keys.size() - 1;
  for (std::size_t i = key & mask;; i = (i + 1) & mask) {
    if (m_keys[i] == key) return m_slots[i];
    if (m_keys[i] == 0) {
      m_keys[i] = key;
      ++m_used;
      return m_slots[i];
    }
  }
}

void SeedTable::Store(uint64_t key, uint64_t scalars, const std::vector<Seed>& seeds) {
  Entry& e = Place(Slot(key));
  e.scalars = scalars;
  e.count = static_cast<int32_t>(seeds.size());
  // Elements of first beyond count may still hold earlier seeds, so a reader must stop at count.
  e.rest.clear();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    if (i < kInline) e.first[i] = seeds[i];
    else e.rest.push_back(seeds[i]);
  }
}

void SeedTable::Clear() {
  std::fill(m_keys.begin(), m_keys.end(), 0);
  for (Entry& e : m_slots) e = Entry{};
  m_used = 0;
}

}  // namespace calc

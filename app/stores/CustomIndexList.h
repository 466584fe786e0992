#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/boards/CustomIndex.h"
#include "core/util/Locks.h"

// The custom indices sorted by code (unsigned), codes unique.
class CCustomIndexSet {
 public:
  // The position it went to, or -1 when the code is already listed (the set is unchanged).
  int Insert(const CCustomIndex& index);
  std::vector<CCustomIndex>& Items() { return m_items; }
  const std::vector<CCustomIndex>& Items() const { return m_items; }

 private:
  std::vector<CCustomIndex> m_items;
};

// The application's custom-index list with its lock, and the file L2Data/SelfIndex.zt of the
// program folder.
class CCustomIndexList {
 public:
  static constexpr const char* kFileTag = "qdx selfindex v1.20";

  // Replaces the list with the file's indices; a missing, foreign or short file keeps what it gave.
  void LoadCustomIndices();
  // Writes the whole list, atomically. A file of another kind that the loader found is first
  // set aside beside it (SelfIndex.zt.<n>.bak), so the user's indices in it are not lost.
  void SaveCustomIndices();

  std::uint16_t GetCustomIndexCount();
  int IsCustomIndexKey(std::int32_t code);
  int AddCustomIndex(CCustomIndex index);
  // The index that stood at pos, removed; std::invalid_argument for a position outside the list.
  CCustomIndex RemoveCustomIndex(std::int16_t pos);
  // Every index not being edited gets its stock record.
  void AttachCustomIndexGoods();

  CEventRWLock& Lock() { return m_lock; }
  // Under the lock.
  const std::vector<CCustomIndex>& Items() const { return m_set.Items(); }

  static std::string FilePath();

 private:
  CEventRWLock m_lock;
  CCustomIndexSet m_set;
  bool m_foreignFile = false;
};

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/goods/SecurityId.h"
#include "core/util/Locks.h"

class CGoods;

// The application's goods records, one per security id, sorted by id (unsigned). Records live
// until the table goes. Enumerate under Lock().LockShared() / UnlockShared(). Writers hold the
// lock exclusively; Find takes a cheaper reader gate that writers also wait for.
class CGoodsTable {
 public:
  CGoodsTable();
  ~CGoodsTable();
  CGoodsTable(const CGoodsTable&) = delete;
  CGoodsTable& operator=(const CGoodsTable&) = delete;

  // The record of the id, or null; never creates one.
  CGoods* Find(SecurityId id);
  // Inserts in id order and returns the index; an id already present gives −1 and the record
  // is dropped.
  int Insert(std::unique_ptr<CGoods> record);
  // The table's record of the id, created (daily reset, fundamentals) and inserted when absent; null
  // for an id whose market does not fit a record (a peer's).
  CGoods* FindOrAdd(SecurityId id);

  // Under the shared lock.
  std::size_t GetCount() const { return m_records.size(); }
  CGoods* GetAt(std::size_t i) const { return m_records[i].get(); }
  CEventRWLock& Lock() { return m_lock; }

  // The main indices (Shanghai 000001, 000300, Shenzhen 399001); 000300 underlies the index
  // futures.
  void CreateBuiltInIndices();
  CGoods* GetFuturesUnderlying() const { return m_futuresUnderlying; }

  // Rebuilds the pinyin abbreviations of every record under the exclusive lock (after the
  // polyphone list changed).
  void RebuildPinyin();

  // Empties the table under the exclusive lock and deletes every record; the index records
  // kept at hand go with them.
  void Clear();

 private:
  int InsertLocked(std::unique_ptr<CGoods>& record);
  CGoods* FindLocked(SecurityId id) const;
  // The exclusive lock, then the wait for lookups under way.
  void BeginWrite();
  void EndWrite();

  CEventRWLock m_lock;
  std::atomic<int> m_lookups{0};
  std::atomic<bool> m_writing{false};
  std::vector<SecurityId> m_ids;
  std::vector<std::unique_ptr<CGoods>> m_records;
  CGoods* m_futuresUnderlying = nullptr;
};

CGoodsTable& GoodsTable();
CGoods* GoodsFind(SecurityId id);
int GoodsInsert(std::unique_ptr<CGoods> record);
CGoods* GoodsFindOrAdd(SecurityId id);

// Classification and levels that look the record up.
bool IsAShareId(SecurityId id);
int GetDataLevel(SecurityId id);
std::string GetChartFolder(SecurityId id);
std::string GetStockPagePath(SecurityId id, std::uint8_t style);

#include "core/goods/GoodsTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"

CGoodsTable::CGoodsTable() = default;
CGoodsTable::~CGoodsTable() = default;

CGoods* CGoodsTable::FindLocked(SecurityId id) const {
  // Branch-free halving: the compiler turns the step into a conditional move.
  std::size_t n = m_ids.size();
  if (n == 0) return nullptr;
  const SecurityId* base = m_ids.data();
  while (n > 1) {
    std::size_t half = n / 2;
    base = base[half] <= id ? base + half : base;
    n -= half;
  }
  return *base == id ? m_records[static_cast<std::size_t>(base - m_ids.data())].get() : nullptr;
}

CGoods* CGoodsTable::Find(SecurityId id) {
  // A lookup counts itself in and searches unless a writer is at work; then it waits for the
  // writer through the table's lock. Writers raise their flag before they wait for the count.
  m_lookups.fetch_add(1);
  if (!m_writing.load()) {
    CGoods* g = FindLocked(id);
    m_lookups.fetch_sub(1);
    return g;
  }
  m_lookups.fetch_sub(1);
  m_lock.LockShared();
  CGoods* g = FindLocked(id);
  m_lock.UnlockShared();
  return g;
}

void CGoodsTable::BeginWrite() {
  m_lock.LockExclusive();
  m_writing.store(true);
  while (m_lookups.load() != 0) std::this_thread::yield();
}

void CGoodsTable::EndWrite() {
  m_writing.store(false);
  m_lock.UnlockExclusive();
}

int CGoodsTable::InsertLocked(std::unique_ptr<CGoods>& record) {
  const SecurityId id = record->GetId();
  auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
  if (it != m_ids.end() && *it == id) return -1;
  auto at = it - m_ids.begin();
  m_ids.insert(it, id);
  m_records.insert(m_records.begin() + at, std::move(record));
  return static_cast<int>(at);
}

int CGoodsTable::Insert(std::unique_ptr<CGoods> record) {
  if (record == nullptr) return -1;
  BeginWrite();
  int i = InsertLocked(record);
  EndWrite();
  return i;
}

CGoods* CGoodsTable::FindOrAdd(SecurityId id) {
  if (CGoods* g = Find(id)) return g;
  // An id (from a peer) whose market does not fit the record would make a record of another id.
  if (MarketOf(id) > 0xFF) return nullptr;
  // Made outside the lock; whoever inserts first wins and every caller gets the table's record.
  auto made = std::make_unique<CGoods>();
  made->market = static_cast<std::uint8_t>(MarketOf(id));
  made->code = CodeOf(id);
  made->ResetForNewDay();
  made->ReloadFundamentals();
  BeginWrite();
  CGoods* g = FindLocked(id);
  if (g == nullptr) {
    g = made.get();
    InsertLocked(made);
  }
  EndWrite();
  return g;
}

void CGoodsTable::Clear() {
  BeginWrite();
  m_futuresUnderlying = nullptr;
  m_ids.clear();
  m_records.clear();
  EndWrite();
}

void CGoodsTable::CreateBuiltInIndices() {
  for (SecurityId id : {1u, 300u, 1399001u}) {
    CGoods* g = FindOrAdd(id);
    g->Classify();
    g->BuildPinyin();
  }
  m_futuresUnderlying = Find(300);
}

void CGoodsTable::RebuildPinyin() {
  BeginWrite();
  for (const auto& g : m_records) g->BuildPinyin();
  EndWrite();
}

CGoodsTable& GoodsTable() {
  static CGoodsTable table;
  return table;
}

CGoods* GoodsFind(SecurityId id) { return GoodsTable().Find(id); }
int GoodsInsert(std::unique_ptr<CGoods> record) { return GoodsTable().Insert(std::move(record)); }
CGoods* GoodsFindOrAdd(SecurityId id) { return GoodsTable().FindOrAdd(id); }

bool IsAShareId(SecurityId id) {
  const CGoods* g = GoodsFind(id);
  return g != nullptr && (g->categoryFlags & kCatAShares) != 0;
}

int GetDataLevel(SecurityId id) {
  if (IsFuturesId(id)) return 3;
  if (MarketOf(id) == kMarketBoard || IsIndexId(id)) return 0;
  const CGoods* g = GoodsFind(id);
  return g != nullptr && g->levelFlag == 2 ? 2 : 1;
}

std::string GetChartFolder(SecurityId id) {
  if (IsFuturesId(id)) return "gzqh";
  if (MarketOf(id) == kMarketBoard || IsIndexId(id)) return "Index";
  const CGoods* g = GoodsFind(id);
  return g != nullptr && g->levelFlag == 2 ? "Level2" : "Level1";
}

std::string GetStockPagePath(SecurityId id, std::uint8_t style) {
  return ProgramFile(fmt::format("L2Charts\\{}\\{}.CHT", GetChartFolder(id), style == 1 ? 455 : 444));
}

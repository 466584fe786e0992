#include "core/goods/GoodsTable.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"

CGoodsTable::CGoodsTable() = default;
CGoodsTable::~CGoodsTable() = default;

CGoods* CGoodsTable::FindLocked(SecurityId id) const {
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  return it != ids_.end() && *it == id ? records_[static_cast<std::size_t>(it - ids_.begin())].get() : nullptr;
}

CGoods* CGoodsTable::Find(SecurityId id) {
  lock_.LockShared();
  CGoods* g = FindLocked(id);
  lock_.UnlockShared();
  return g;
}

int CGoodsTable::InsertLocked(std::unique_ptr<CGoods>& record) {
  const SecurityId id = record->GetId();
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (it != ids_.end() && *it == id) return -1;
  auto at = it - ids_.begin();
  ids_.insert(it, id);
  records_.insert(records_.begin() + at, std::move(record));
  return static_cast<int>(at);
}

int CGoodsTable::Insert(std::unique_ptr<CGoods> record) {
  if (record == nullptr) return -1;
  lock_.LockExclusive();
  int i = InsertLocked(record);
  lock_.UnlockExclusive();
  return i;
}

CGoods* CGoodsTable::FindOrAdd(SecurityId id) {
  if (CGoods* g = Find(id)) return g;
  // Made outside the lock; whoever inserts first wins and every caller gets the table's record.
  auto made = std::make_unique<CGoods>();
  made->market = static_cast<std::uint8_t>(MarketOf(id));
  made->code = CodeOf(id);
  made->ResetForNewDay();
  made->ReloadFundamentals();
  lock_.LockExclusive();
  CGoods* g = FindLocked(id);
  if (g == nullptr) {
    g = made.get();
    InsertLocked(made);
  }
  lock_.UnlockExclusive();
  return g;
}

void CGoodsTable::CreateBuiltInIndices() {
  for (SecurityId id : {1u, 300u, 1399001u}) {
    CGoods* g = FindOrAdd(id);
    g->Classify();
    g->BuildPinyin();
  }
  futuresUnderlying_ = Find(300);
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

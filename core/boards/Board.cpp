/*
 * Builds a board's member list and keeps it in order. Load reads the ids of a file board, and Fill
 * turns a category mask or those ids into goods pointers, then either keeps their order or hands
 * them to FillSorted. Later single changes go through InsertGoods and RemoveGoods. The bulk and
 * the single path must agree: a negative comparison means earlier in the list, zero means a
 * duplicate that is not added, and both respect the same size limit.
 */
#include "core/boards/Board.h"

#include <algorithm>
#include <unordered_set>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"

namespace {

struct SystemType {
  int type;
  const char* name;
  std::uint32_t mask;
};

// A record belongs to a type when its flags share at least one bit with the mask. Broad types
// combine narrower ones: 0x3E07E is the union of the masks of types 1 to 8.
constexpr SystemType kSystemTypes[] = {
    {0, "指数", 0x1001},          {1, "上证Ａ股", 0x2},         {2, "上证Ｂ股", 0x4},
    {3, "深证Ａ股", 0x2000},      {4, "深证Ｂ股", 0x4000},      {5, "上证基金", 0x8},
    {6, "深证基金", 0x8000},      {7, "上证债券", 0x70},        {8, "深证债券", 0x30000},
    {9, "深证中小板", 0x2000000}, {10, "全部股票", 0x3E07E},    {11, "全部Ａ股", 0x12002002},
    {12, "权证板块", 0x4000000},  {13, "香港H股", 0x8000000},   {14, "深证创业板", 0x10000000},
    {41, "概念板块", 0x200000},   {42, "行业板块", 0x400000},   {43, "地区板块", 0x800000},
    {44, "自定义指数", 0x1000000},
};

// Ordering for the binary search in FindValue, which needs the values ascending by id.
bool ByValueId(const CBoardValueItem& item, std::uint32_t id) { return item.id < id; }

// CGoods::Compare orders the name, the grade and the text columns by their own rules and every
// other field by its value, then by the name order.
bool ComparesByValue(int field) {
  return field != kFieldName && field != kFieldGrade && field != -701 && field != -702 && field != -704;
}

}  // namespace

// The copy constructor runs through here as well, so a new field has to be added to this list to
// be copied at all. Members are copied as pointers; both boards then refer to the same goods.
CBoard& CBoard::operator=(const CBoard& other) {
  if (this == &other) return *this;
  categoryMask = other.categoryMask;
  className = other.className;
  boardName = other.boardName;
  stockIds = other.stockIds;
  sortField = other.sortField;
  sortDirection = other.sortDirection;
  members = other.members;
  values = other.values;
  boardId = other.boardId;
  std::copy(std::begin(other.stats), std::end(other.stats), std::begin(stats));
  return *this;
}

void CBoard::Load() {
  if (className != kSystemBoardClass) stockIds = ReadBoardFileIds(className, boardName);
  Fill();
}

void CBoard::Fill() {
  members.clear();
  std::vector<CGoods*> candidates;
  // A system board with a mask of 0 takes its records from stockIds, as file boards do.
  if (className == kSystemBoardClass && categoryMask != 0) {
    // Boards are filled on worker threads too: the table is walked under its shared lock.
    CGoodsTable& table = GoodsTable();
    table.Lock().LockShared();
    candidates.reserve(table.GetCount());
    for (std::size_t i = 0; i < table.GetCount(); ++i) {
      CGoods* g = table.GetAt(i);
      if ((g->categoryFlags & categoryMask) != 0) candidates.push_back(g);
    }
    table.Lock().UnlockShared();
  } else {
    candidates.reserve(stockIds.size());
    for (std::uint32_t id : stockIds) {
      // Ids that are not found are dropped, so the list can be shorter than stockIds.
      if (CGoods* g = GoodsFind(id)) candidates.push_back(g);
    }
  }
  if (!IsSorted()) {
    std::unordered_set<const CGoods*> seen;
    seen.reserve(candidates.size());
    for (CGoods* g : candidates) {
      // insert reports whether the pointer is new, so a repeated id keeps its first place in the
      // list.
      if (members.size() < kMaxBoardMembers && seen.insert(g).second) members.push_back(g);
    }
    return;
  }
  FillSorted(candidates);
}

// What inserting the records one by one gives: the first of equal records stays, at most the
// size limit of the best are kept. Fields that CGoods::Compare orders by value are read once per
// record instead of once per comparison.
void CBoard::FillSorted(std::vector<CGoods*>& candidates) {
  // The stored byte becomes a sign: 1 stays 1 and 255 turns into -1.
  const int direction = static_cast<std::int8_t>(sortDirection);
  const int field = sortField;
  const bool keyed = direction != 0 && field != kSortByValueList && ComparesByValue(field);
  struct Keyed {
    std::int64_t key;
    CGoods* goods;
  };
  std::vector<Keyed> items;
  items.reserve(candidates.size());
  for (CGoods* g : candidates) items.push_back({keyed ? CompactNumber(g->GetFieldValue(field)).GetValue() : 0, g});
  auto order = [&](const Keyed& a, const Keyed& b) -> int {
    if (!keyed) return CompareGoods(a.goods, b.goods, field, direction);
    // Keys 5 and 9 give -1 when ascending, so 5 comes first, and 1 when descending, so 9 does.
    // Equal keys fall through to the name order.
    if (a.key != b.key) return (a.key < b.key) == (direction > 0) ? -1 : 1;
    return a.goods->Compare(*b.goods, -1, direction);
  };
  // Stability keeps equal records in candidate order, which is why the loop below retains the
  // first of them.
  std::stable_sort(items.begin(), items.end(), [&](const Keyed& a, const Keyed& b) { return order(a, b) < 0; });
  std::size_t limit = sizeLimit > 0 ? static_cast<std::size_t>(sizeLimit) : kMaxBoardMembers;
  limit = std::min(limit, kMaxBoardMembers);
  const Keyed* last = nullptr;
  for (const Keyed& item : items) {
    if (members.size() >= limit) break;
    // Equal records stand next to each other after the sort, so comparing with the last one kept
    // is enough. Skipped records do not count towards the limit.
    if (last != nullptr && order(item, *last) == 0) continue;  // equal to the one before
    members.push_back(item.goods);
    last = &item;
  }
}

bool CBoard::IsSorted() const { return className == kSystemBoardClass || sortDirection != 0; }

int CBoard::InsertGoods(CGoods* goods) {
  if (!IsSorted()) {
    // A record already in the list stays where it is and is not refused, even when the list is
    // full.
    if (std::find(members.begin(), members.end(), goods) == members.end()) {
      if (members.size() >= kMaxBoardMembers) return -1;
      members.push_back(goods);
    }
    return static_cast<int>(members.size()) - 1;
  }
  return InsertSorted(goods);
}

// Narrows the range by testing both ends and then the middle, and refuses the record on any
// equality. Inserting 25 into 10, 20, 30, 40 passes both ends, finds 20 in the middle, moves lo to
// index 2 and stops there because 25 sorts before 30.
int CBoard::InsertSorted(CGoods* goods) {
  const int direction = static_cast<std::int8_t>(sortDirection);
  if (members.empty()) {
    members.push_back(goods);
    return 0;
  }
  const std::size_t before = members.size();
  const bool full = (sizeLimit > 0 && before >= static_cast<std::size_t>(sizeLimit)) || before >= kMaxBoardMembers;
  // In a full list a record that does not sort before the last one has no place, so it is refused
  // without a search.
  if (full && CompareGoods(goods, members.back(), sortField, direction) >= 0) return -1;
  int lo = 0;
  int hi = static_cast<int>(before) - 1;
  int at = -1;
  while (hi >= lo) {
    const int c = CompareGoods(goods, members[lo], sortField, direction);
    if (c < 0) {
      at = lo;
      break;
    }
    if (c == 0) return -1;
    const int d = CompareGoods(goods, members[hi], sortField, direction);
    if (d > 0) {
      at = hi + 1;
      break;
    }
    if (d == 0) return -1;
    const int mid = (lo + hi) / 2;
    const int e = CompareGoods(goods, members[mid], sortField, direction);
    if (e == 0) return -1;
    if (e < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  if (at < 0) at = lo;
  members.insert(members.begin() + at, goods);
  const std::size_t limit = sizeLimit > 0 ? static_cast<std::size_t>(sizeLimit) : kMaxBoardMembers;
  // The insertion may have taken the list one past its limit: with a limit of 3, putting 15 into
  // 10, 20, 30 pushes 30 out.
  if (members.size() > limit) members.erase(members.begin() + static_cast<std::ptrdiff_t>(limit));
  return at;
}

int CBoard::RemoveGoods(CGoods* goods) {
  const auto it = std::find(members.begin(), members.end(), goods);
  if (it == members.end()) return -1;
  const int index = static_cast<int>(it - members.begin());
  members.erase(it);
  return index;
}

int CBoard::IndexOf(std::uint32_t id) const {
  const auto it = std::find_if(members.begin(), members.end(), [id](const CGoods* g) { return g->GetId() == id; });
  return it == members.end() ? -1 : static_cast<int>(it - members.begin());
}

std::uint32_t CBoard::NextGoods(std::uint32_t id) const {
  if (members.empty()) return id;
  const int i = IndexOf(id);
  if (i < 0) return 0;
  return members[(static_cast<std::size_t>(i) + 1) % members.size()]->GetId();
}

std::uint32_t CBoard::PrevGoods(std::uint32_t id) const {
  if (members.empty()) return id;
  const int i = IndexOf(id);
  if (i < 0) return 0;
  // The size is added before 1 is taken away so that the unsigned index cannot drop below zero:
  // index 0 of 3 gives 2, the last member.
  return members[(static_cast<std::size_t>(i) + members.size() - 1) % members.size()]->GetId();
}

int CBoard::Save() const { return SaveBoardGoods(className, boardName, members); }

std::string CBoard::SetSystemType(int type) {
  className = kSystemBoardClass;
  boardType = static_cast<std::int16_t>(type);
  boardName.clear();
  // A type that is not in the table leaves an empty name and a mask of 0. The members are not
  // touched until Fill runs.
  categoryMask = 0;
  for (const SystemType& t : kSystemTypes) {
    if (t.type == type) {
      boardName = t.name;
      categoryMask = t.mask;
    }
  }
  return boardName;
}

// Boards holding 1, 2 and 2, 3 give 1, 2, 3, in the order of the boards and without sorting. An
// empty list of boards clears the members but leaves the class and name as they were.
std::string CBoard::LoadUnion(std::string& name, const std::vector<std::pair<std::string, std::string>>& boards) {
  members.clear();
  name.clear();
  std::unordered_set<const CGoods*> seen;
  std::vector<CGoods*> goods;
  for (const auto& [boardClass, board] : boards) {
    LoadBoardGoods(boardClass, board, goods);
    // Only the stocks of the earlier boards count as already there.
    for (CGoods* g : goods) {
      if (members.size() < kMaxBoardMembers && seen.count(g) == 0) members.push_back(g);
    }
    seen.insert(goods.begin(), goods.end());
    if (!name.empty()) name += '+';
    name += board;
  }
  if (!boards.empty()) {
    className = boards.front().first;
    boardName = boards.front().second;
  }
  return name;
}

const CBoardValueItem* CBoard::FindValue(std::uint32_t id) const {
  const auto it = std::lower_bound(values.begin(), values.end(), id, ByValueId);
  return it != values.end() && it->id == id ? &*it : nullptr;
}

int CBoard::CompareGoods(const CGoods* a, const CGoods* b, int field, int direction) const {
  // Without a direction the field is ignored and the default order applies.
  if (direction == 0) return a->Compare(*b, -1, 1);
  if (field != kSortByValueList) return a->Compare(*b, field, direction);
  const CBoardValueItem* va = FindValue(a->GetId());
  const CBoardValueItem* vb = FindValue(b->GetId());
  // Records without a value go to the end in both directions, because these results are not
  // multiplied by the direction.
  if (va == nullptr) return 1;
  if (vb == nullptr) return -1;
  if (va->hasValue == 0) return 1;
  if (vb->hasValue == 0) return -1;
  // The narrowing accepts the direction as -1 or as the stored 255: both put the larger value
  // first.
  if (va->value > vb->value) return static_cast<std::int8_t>(direction);
  if (va->value < vb->value) return static_cast<std::int8_t>(-direction);
  return a->Compare(*b, -1, 1);
}

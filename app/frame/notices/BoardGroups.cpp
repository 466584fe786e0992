/*
 * Turns the server's board list into goods of their own and into board codes on the stocks. Both
 * passes copy the boards they want out of the list first and touch the goods only afterwards.
 * Concepts are added one at a time, so they are cleared before the board files are read.
 */
#include "app/frame/notices/BoardGroups.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/boards/Board.h"
#include "core/boards/BoardList.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace {

constexpr char kIndustry[] = "行业板块";
constexpr char kRegion[] = "地区板块";
constexpr char kConcept[] = "概念板块";

struct BoardEntry {
  std::uint32_t number;
  std::string className;
  std::string name;
};

}  // namespace

void AddConcept(CGoods& goods, int g) {
  if (goods.conceptCount < std::size(goods.concepts)) ++goods.conceptCount;
  goods.concepts[goods.conceptCount - 1] = static_cast<std::uint16_t>(g);
  // Each mask word holds 32 concepts, counted from 1: g = 32 is bit 31 of word 0, and g = 33 is
  // bit 0 of word 1.
  const int word = g <= 32 ? 0 : g <= 64 ? 1 : g <= 96 ? 2 : 3;
  goods.conceptMask[word] |= 1u << ((g - 1) % 32);
}

void AddBoardGoods() {
  std::vector<BoardEntry> boards;
  BoardList().ForEach([&](const CBoard& b) {
    if (!b.boardName.empty() && b.GetId() >= 1000 && b.GetId() < 4000) boards.push_back({b.GetId(), b.className, b.boardName});
  });
  for (const BoardEntry& board : boards) {
    CGoods* goods = GoodsFindOrAdd(static_cast<SecurityId>(2000000 + board.number));
    if (goods == nullptr) continue;
    goods->lock.Lock();
    // Class and pinyin are worked out again, and the goods marked for saving, only when the name
    // differs, so a repeated run with the same boards changes nothing.
    if (goods->GetName() != board.name) {
      goods->SetName(board.name);
      goods->Classify();
      goods->BuildPinyin();
      goods->saveFlag = 1;
    }
    goods->lock.Unlock();
  }
}

void RebuildBoardGroups() {
  std::vector<BoardEntry> boards;
  BoardList().ForEach([&](const CBoard& b) {
    if (!b.boardName.empty() && !b.className.empty()) boards.push_back({b.GetId(), b.className, b.boardName});
  });
  CGoodsTable& table = GoodsTable();
  table.Lock().LockShared();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    CGoods* goods = table.GetAt(i);
    goods->conceptCount = 0;
    std::fill(std::begin(goods->conceptMask), std::end(goods->conceptMask), 0u);
  }
  table.Lock().UnlockShared();
  for (const BoardEntry& board : boards) {
    const int n = static_cast<int>(board.number);
    for (std::uint32_t id : ReadBoardFileIds(board.className, board.name)) {
      CGoods* goods = table.Find(static_cast<SecurityId>(id));
      if (goods == nullptr) continue;
      // The category's base is taken off the board number: industry board 2015 gives code 15,
      // region board 3007 gives 7 and concept board 1040 gives 40. The test n > 1000 keeps a
      // concept at 1 or more, as the shift in AddConcept needs.
      if (board.className == kIndustry) goods->industryCode = static_cast<std::uint16_t>(n - 2000);
      else if (board.className == kRegion) goods->regionCode = static_cast<std::uint16_t>(n - 3000);
      else if (board.className == kConcept && n > 1000) AddConcept(*goods, n - 1000);
    }
  }
}

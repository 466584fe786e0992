/*
 * Derives board classes from ids and finds boards by pseudo-stock id: 2002015 has market 2, so
 * board 2015 is looked up.
 */
#include "core/boards/BoardList.h"

std::string BoardClassForId(std::uint32_t boardId) {
  switch (boardId / 1000) {
    case 3: return "地区板块";
    case 2: return "行业板块";
    default: return "概念板块";
  }
}

CBoardList& BoardList() {
  static CBoardList list;
  return list;
}

CBoard* BlockFindByGoodsKey(std::uint32_t securityId) {
  if (securityId / 1000000 != 2) return nullptr;
  return BoardList().BlockFind(securityId - 2000000);
}

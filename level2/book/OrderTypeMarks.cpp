/*
 * Turns an order's packed flags into a side, and a type number into the marker and tip found in
 * one table.
 */
#include "level2/book/OrderTypeMarks.h"

namespace {

struct OrderTypeText {
  const char* marker;
  const char* buy;
  const char* sell;
  const char* cancel;
};

constexpr OrderTypeText kTypes[5] = {
    {"2 ", "即时成交剩余撤销买委托", "即时成交剩余撤销卖委托", nullptr},
    {"V ", "最优五档即时成交剩余撤销买委托", "最优五档即时成交剩余撤销卖委托", nullptr},
    {"W ", "全额成交或撤销买委托", "全额成交或撤销卖委托", nullptr},
    {"X ", "本方最优价格买委托", "本方最优价格卖委托", "本方最优价格撤单委托"},
    {"Y ", "对手方最优价格买委托", "对手方最优价格卖委托", "对手方最优价格撤单委托"},
};

}  // namespace

const char* OrderTypeMarker(int type) { return type >= 1 && type <= 5 ? kTypes[type - 1].marker : nullptr; }

const char* OrderTypeTip(int type, int direction) {
  if (type < 1 || type > 5) return nullptr;
  const OrderTypeText& t = kTypes[type - 1];
  // Types 1 to 3 carry no cancellation text, so direction 0 gives null for them.
  return direction > 0 ? t.buy : direction < 0 ? t.sell : t.cancel;
}

int OrderDirection(std::uint8_t flags) {
  // Flags 5 mean a sell order of type 1.
  switch (flags & 3) {
    case 0: return 1;
    case 1: return -1;
    default: return 0;
  }
}

#pragma once

#include <cstdint>

class CGoods;

// The five index records that exist before any file is read: 上证指数, 深证成指, 沪深300 (the
// three kept at hand), 中小板指 and 创业板指, named, classified and abbreviated.
void CreateIndexGoods();

// Empties the goods table (the changed-records list first, so no pointer into it stays) and
// the board list.
void ClearGoodsTable();
void ClearBoardList();

// GoodsFind(code + market × 1,000,000), the market taken as a signed byte.
CGoods* GoodsFindByMarket(std::int8_t market, std::uint32_t code);

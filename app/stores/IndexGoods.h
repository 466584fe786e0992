#pragma once

#include <cstdint>

class CGoods;

// The five index records that exist before any file is read: 上证指数, 深证成指, 沪深300 (the
// three kept at hand), 中小板指 and 创业板指, named, classified and abbreviated.
void CreateIndexGoods();

// GoodsFind(code + market × 1,000,000), the market taken as a signed byte.
CGoods* GoodsFindByMarket(std::int8_t market, std::uint32_t code);

// The paged quote caches under L2Data of the shared folder: file, record size and records per
// 8,192-byte page.
struct QuoteCacheGeometry {
  const char* file;
  std::uint32_t recordSize;
  constexpr std::uint32_t RecordsPerPage() const { return (8192 - 4) / recordSize; }
};
inline constexpr QuoteCacheGeometry kQuoteCaches[] = {
    {"L2Data\\Day.dat", 100},   {"L2Data\\Min1.dat", 100},     {"L2Data\\Min5.dat", 100},
    {"L2Data\\Min30.dat", 100}, {"L2Data\\Order.dat", 15},     {"L2Data\\Trade.dat", 19},
    {"L2Data\\Bargain.dat", 17}, {"L2Data\\PartOrder.dat", 16}, {"L2Data\\Minute3.dat", 254},
};

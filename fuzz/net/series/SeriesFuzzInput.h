// Input layout shared by the series targets: a selector byte, then the bytes of a reply body
// after its security id (the target writes the id of its goods record in front).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"

struct SeriesFuzzInput {
  std::uint8_t selector = 0;
  CBuffer body;

  SeriesFuzzInput(const std::uint8_t* data, std::size_t size, std::uint32_t id) {
    if (size == 0) return;
    selector = data[0];
    body.WriteInt(id);
    body.Write(data + 1, static_cast<std::uint32_t>(size - 1));
    body.readMode = true;
  }
};

// Shanghai 600000, or index future IF1012 when futures is set.
inline void MakeFuzzGoods(CGoods& goods, bool futures) {
  goods.market = futures ? kMarketFutures : kMarketShanghai;
  goods.code = futures ? 1012 : 600000;
}

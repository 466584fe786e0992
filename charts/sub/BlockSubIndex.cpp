/*
 * Turns the stock it is given into its market's index and shows that index as an intraday chart,
 * with the index's name as its text line.
 */
#include "charts/sub/BlockSubIndex.h"

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace {
constexpr int kSubShanghaiIndex = 1;
constexpr int kSubShenzhenIndex = 1399001;
constexpr int kSubShenzhenMarket = 1;
}  // namespace

int CBlockSubIndex::MarketIndexOf(int stockId) {
  // The millions of the id are the market: 1000001 gives 1 and so 1399001, while 600000 gives 0
  // and so index 1.
  return stockId / 1000000 == kSubShenzhenMarket ? kSubShenzhenIndex : kSubShanghaiIndex;
}

CBlockSubIndex::CBlockSubIndex(IPanelPageNode* node) : CBlockSubMinute(node) {
  m_nType = kType;
  m_strShortCaption = "指";
  m_strCaption = "指数";
}

BOOL CBlockSubIndex::SetStock(int stockId, const CBoard* board) {
  if (stockId == m_nGivenStock) return TRUE;
  m_nGivenStock = stockId;
  const int index = MarketIndexOf(stockId);
  if (index != m_nStockId) CBlockPic::SetStock(index, board);
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(index));
  m_strText = goods != nullptr ? goods->GetName() : "分时走势";
  return TRUE;
}

#include <gtest/gtest.h>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/DownloadQueue.h"
#include "net/protocol/RequestTypes.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimDownloadAnswers.h"

namespace {

// The server's bar download decodes on the terminal's side: one packet per stock, then the end.
TEST(SimDownloadAnswers, ABarDownloadCarriesEveryStockOfTheBoard) {
  const CSimMarket market(5, 300, 20101220);
  TakeChangedGoods();  // no stale records left in the changed list
  GoodsTable().Clear();
  CBarDownloadRequest request(0);
  for (const CSimSecurity& s : market.Securities()) {
    if (s.simClass != SimClass::kShare || request.m_ids.size() >= 40) continue;
    request.m_ids.push_back(s.id);
    market.FillGoods(*GoodsFindOrAdd(s.id), s.id);
  }
  CBuffer packet;
  request.Build(packet);
  packet.readMode = true;
  packet.Skip(CPacketHeader::kSize);
  const std::vector<CBuffer> replies = AnswerDownloadRequest(market, kTypeStockDownloadB, packet);
  ASSERT_EQ(replies.size(), request.m_ids.size() + 1);
  for (const CBuffer& reply : replies) {
    CBuffer body;
    body.Write(reply.GetData(), reply.GetLength());
    body.readMode = true;
    request.OnReply(CPacketHeader{}, body);
  }
  EXPECT_EQ(request.m_doneK, static_cast<std::int32_t>(request.m_ids.size()));
  EXPECT_EQ(request.state, kRequestCancel);
  TakeChangedGoods();  // no stale records left in the changed list
  GoodsTable().Clear();
}

}  // namespace

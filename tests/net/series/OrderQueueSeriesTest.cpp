/*
 * Checks how an order queue series reacts to replies and what it asks for. Its book starts as the
 * goods record's book, is updated by ParseReply and goes back to the goods record at Release. A
 * change that does not fit sets the bid time to 0 and queues the request again, so that a full
 * update can follow.
 */
#include <gtest/gtest.h>

#include "core/goods/Goods.h"
#include "net/protocol/DataSocket.h"
#include "net/series/OrderQueueSeries.h"
#include "net/series/SeriesKinds.h"
#include "tests/net/series/SeriesTestSupport.h"

using namespace seriestest;

namespace {

COrderQueueBook OneBid(std::uint32_t time, std::uint32_t price) {
  COrderQueueBook book;
  COrderQueue q;
  q.side = 1;
  q.price = price;
  q.time = time;
  q.orderCount = 1;
  q.orders = {100};
  book.bids.push_back(q);
  book.bidTime = time;
  return book;
}

// The body is the security id, then the bits that lead from one state to the other. The inner
// block ends the bit writer's life before the buffer turns to reading.
void Reply(CBuffer& body, std::uint32_t id, const COrderQueueBook& from, const COrderQueueBook& to, bool delta) {
  body.WriteInt(id);
  {
    CBitStream bits(&body, false);
    SeriesEncode::OrderQueueUpdate(bits, from, to, delta, 10);
  }
  body.readMode = true;
}

TEST(OrderQueueSeriesTest, AFailedChangeAsksForAFullUpdate) {
  RegisterSeriesKinds();
  CDataSocket socket;
  SetSeriesSocket(&socket);
  RecordingPoster poster;
  CGoods goods;
  MakeShare(goods);
  goods.book = OneBid(9300000, 10000);
  auto* series = static_cast<COrderQueueSeries*>(goods.GetSeries(22, 0, 0, 1));
  EXPECT_EQ(series->book.bids.size(), 1u);  // the goods record's book
  series->Subscribe();
  ASSERT_EQ(socket.pending.Size(), 1u);
  // Marked as sent, so that finding it queued again below can be put down to the failed reply.
  socket.pending.At(0)->state = kRequestSent;

  // A change made against another state of the book.
  CBuffer stale;
  Reply(stale, goods.GetId(), OneBid(9290000, 10000), OneBid(9300300, 10010), true);
  // The result is true although the change is refused: its base is 09:29:00 and the book stands at
  // 09:30:00.
  ASSERT_TRUE(series->ParseReply(stale));
  EXPECT_EQ(series->book.bidTime, 0u);
  EXPECT_EQ(series->updateCount, 0);
  EXPECT_EQ(socket.pending.At(0)->state, kRequestQueued);  // asked again
  EXPECT_EQ(poster.Take(), std::vector<CGoods*>{&goods});

  CBuffer full;
  Reply(full, goods.GetId(), COrderQueueBook{}, OneBid(9300600, 10020), false);
  ASSERT_TRUE(series->ParseReply(full));
  EXPECT_EQ(series->updateCount, 1);
  EXPECT_EQ(series->book.bids[0].price, 10020u);

  series->Release();
  EXPECT_EQ(goods.book.bidTime, 9300600u);  // written back at release
  // The socket is local to this test, so the shared pointer must not outlive it.
  SetSeriesSocket(nullptr);
}

TEST(OrderQueueSeriesTest, TheRequestAsksForShortQueuesWithoutADepthViewer) {
  CGoods goods;
  MakeShare(goods);
  COrderQueueSeries series;
  series.owner = &goods;
  series.key = 1;
  // Flag 1 goes out while there are no depth viewers. The way back from 1 to 0 shows that each
  // request looks at the current count.
  for (auto [viewers, flag] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 1}}) {
    while (series.GetDepthViewers() < viewers) series.AddDepthViewer();
    while (series.GetDepthViewers() > viewers) series.ReleaseDepthViewer();
    CBuffer body;
    ASSERT_TRUE(series.WriteRequest(body));
    body.readMode = true;
    EXPECT_EQ(body.ReadInt(), goods.GetId());
    EXPECT_EQ(body.ReadByte(), flag);
  }
  series.ReleaseDepthViewer();
  EXPECT_EQ(series.GetDepthViewers(), 0);
}

}  // namespace

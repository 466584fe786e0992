// One server session driven directly with a moving clock: the quotes it sends as changes against
// the previous ones decode in the terminal's snapshot request to what the market predicts, and
// illegal data drops the connection.
#include <gtest/gtest.h>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/PacketCutter.h"
#include "net/protocol/ServerKey.h"
#include "net/protocol/SnapshotRequest.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimServerKey.h"
#include "tools/quotesim/server/SimSession.h"

namespace {

class SimSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(key.Load(QUOTESIM_KEY_FILE, error)) << error;
    session = std::make_unique<CSimSession>(market, key, CSimSession::Clock{[this] { return now; }, [] { return 20101220u; }});
  }

  // Sends the request's packet and hands it the session's reply; false without a reply.
  bool RoundTrip(CRequest& request) {
    CBuffer packet;
    request.Build(packet);
    if (terminal.Encode(kEncodingPlain, packet) != 0) return false;
    if (!session->Receive(packet.GetData(), packet.GetSize())) return false;
    CPacketHeader header = CPacketHeader::Unnumbered();
    CBuffer body;
    if (CutRawPacket(session->Output(), header, body).result != CutResult::kPacket) return false;
    if (terminal.Decode(header, body) != 0) return false;
    request.OnReply(header, body);
    return session->Output().GetSize() == 0;
  }

  const CSimMarket market{11, 400};
  CSimServerKey key;
  std::unique_ptr<CSimSession> session;
  CPacketCodec terminal;
  int now = 93000;
};

TEST_F(SimSessionTest, ChangedQuotesDecodeToTheMarketsQuotes) {
  std::vector<std::uint32_t> ids;
  for (std::size_t i = 0; i < market.Securities().size(); i += 7) ids.push_back(market.Securities()[i].id);
  for (const std::uint32_t id : ids) ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(id), id));
  CSnapshotRequest request;
  request.SetKeys(ids);
  // Ticks within a session, across the midday break and a key dropped and asked for again.
  for (const int t : {93000, 93003, 93006, 100000, 113000, 130000, 130003, 145957}) {
    now = t;
    if (t == 130000) request.SetKeys({ids.begin() + 1, ids.end()});
    if (t == 130003) request.SetKeys(ids);
    ASSERT_TRUE(RoundTrip(request)) << t;
    for (const CSnapshotRequest::CachedQuote& c : request.Cache()) {
      const CQuoteSnapshot expected = market.SnapshotAt(c.id, t);
      ASSERT_EQ(c.quote.words, expected.words) << c.id << " at " << t;
      EXPECT_EQ(GoodsFind(c.id)->quoteTime, expected[CQuoteSnapshot::kTime]);
    }
  }
}

TEST_F(SimSessionTest, IllegalDataDropsTheConnection) {
  const std::uint8_t bad[16] = {0x11, 0x22};
  EXPECT_FALSE(session->Receive(bad, sizeof bad));

  // A header that announces more than a packet may hold.
  CSimSession other(market, key, CSimSession::Clock{[] { return 93000; }, [] { return 20101220u; }});
  CPacketHeader h;
  h.bodyLength = kMaxPacketBytes;
  std::uint8_t head[CPacketHeader::kSize];
  h.ToBytes(head);
  EXPECT_FALSE(other.Receive(head, sizeof head));
}

}  // namespace

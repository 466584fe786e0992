// The daily data and status parts of the server's snapshot records and its session notice, read
// byte by byte as the record layout gives them, then decoded by the terminal's snapshot request.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/streams/BitStream.h"
#include "net/protocol/PacketCutter.h"
#include "net/protocol/RequestTypes.h"
#include "net/protocol/ServerKey.h"
#include "net/protocol/SnapshotRequest.h"
#include "net/series/DailyDataDecoder.h"
#include "platform/base/Encoding.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimServerKey.h"
#include "tools/quotesim/server/SimSession.h"

namespace {

class SimSnapshotPartsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(key.Load(QUOTESIM_KEY_FILE, error)) << error;
    session = std::make_unique<CSimSession>(market, key, CSimSession::Clock{[this] { return now; }, [] { return 20101220u; }});
  }

  // Sends the request's packet; the header and decoded body of the one reply.
  bool Exchange(CRequest& request, CPacketHeader& header, CBuffer& body) {
    CBuffer packet;
    request.Build(packet);
    if (terminal.Encode(kEncodingPlain, packet) != 0) return false;
    if (!session->Receive(packet.GetData(), packet.GetSize())) return false;
    return TakeReply(header, body);
  }
  bool TakeReply(CPacketHeader& header, CBuffer& body) {
    if (CutRawPacket(session->Output(), header, body).result != CutResult::kPacket) return false;
    if (terminal.Decode(header, body) != 0) return false;
    body.readMode = true;
    return session->Output().GetSize() == 0;
  }
  // The body of the snapshot reply for one key at a time of day.
  CBuffer SnapshotBody(std::uint32_t id, int hhmmss) {
    now = hhmmss;
    CSnapshotRequest request;
    request.SetKeys({id});
    CPacketHeader header = CPacketHeader::Unnumbered();
    CBuffer body;
    EXPECT_TRUE(Exchange(request, header, body));
    EXPECT_EQ(header.type, kTypeSnapshots);
    return body;
  }
  const CSimSecurity& First(const std::function<bool(const CSimSecurity&)>& match) const {
    const auto& all = market.Securities();
    const auto it = std::find_if(all.begin(), all.end(), match);
    EXPECT_NE(it, all.end());
    return *it;
  }

  const CSimMarket market{11, 400};
  CSimServerKey key;
  std::unique_ptr<CSimSession> session;
  CPacketCodec terminal;
  int now = 93000;
};

std::string Bytes(CBuffer& body, std::uint32_t n) {
  std::string out(n, '\0');
  body.Read(out.data(), n);
  return out;
}

TEST_F(SimSnapshotPartsTest, FirstRecordOfAKeyCarriesDailyDataThenStatusThenQuote) {
  const CSimSecurity& etf = First([](const CSimSecurity& s) {
    return s.simClass == SimClass::kFund && (s.code / 10000 == 51 || s.code / 1000 == 159);
  });
  CBuffer body = SnapshotBody(etf.id, 93000);
  EXPECT_EQ(body.ReadShort(), 1);
  EXPECT_EQ(body.ReadInt(), etf.id);
  EXPECT_EQ(body.ReadByte(), 0x01 | 0x10 | 0x02);
  // Daily data: the GBK name in 8 bytes, zero-filled; the English short name as a u16-counted
  // string; the last close; the reserved value; the bit stream.
  std::string name = Utf8ToGbk(etf.name);
  name.resize(8, '\0');
  EXPECT_EQ(Bytes(body, 8), name);
  const std::uint16_t englishLength = body.ReadShort();
  EXPECT_EQ(Bytes(body, englishLength), etf.englishName);
  EXPECT_EQ(body.ReadInt(), etf.prevClose);
  EXPECT_EQ(body.ReadInt(), 0u);
  CGoods daily;
  daily.market = etf.market;
  daily.code = etf.code;
  daily.lastClose = etf.prevClose;
  {
    CBitStream bits(&body, true);
    ASSERT_EQ(DecodeDailyDataShort(bits, &daily), 0);
  }
  EXPECT_EQ(daily.reserved2, 20101220u);
  EXPECT_EQ(daily.limitUp, etf.limitUp);
  EXPECT_EQ(daily.limitDown, etf.limitDown);
  EXPECT_EQ(daily.refCloses[0], etf.refCloses[0]);
  EXPECT_EQ(daily.floatShares.GetValue(), CompactNumber(etf.floatShares).GetValue());
  // Status: four letters (an ETF fund), then the phase (continuous trading).
  EXPECT_EQ(Bytes(body, 4), "   E");
  EXPECT_EQ(body.ReadByte(), 2);
  // The quote follows; the record ends with its detail byte.
  EXPECT_GT(body.GetSize(), 1u);
}

TEST_F(SimSnapshotPartsTest, StatusIsSentAgainOnlyWhenThePhaseMoves) {
  const CSimSecurity& share = First([](const CSimSecurity& s) { return s.simClass == SimClass::kShare; });
  struct Case {
    int time;
    std::uint8_t flags;
    int phase;  // -1: no status part
  };
  // Before the open no quote; the opening auction; the open; a tick; a request of its own at the
  // same time (its cache starts empty: the quote again, but not the status); the close.
  const Case cases[] = {{91000, 0x01 | 0x10, 0}, {92000, 0x10, 1}, {93000, 0x10 | 0x02, 2},
                        {93003, 0x02, -1},       {93003, 0x02, -1}, {150100, 0x10 | 0x02, 7}};
  for (const Case& c : cases) {
    CBuffer body = SnapshotBody(share.id, c.time);
    ASSERT_EQ(body.ReadShort(), 1) << c.time;
    ASSERT_EQ(body.ReadInt(), share.id);
    const std::uint8_t flags = body.ReadByte();
    EXPECT_EQ(flags, c.flags) << c.time;
    if (flags & 0x01) {
      Bytes(body, 8);
      Bytes(body, body.ReadShort());
      body.ReadInt();
      body.ReadInt();
      CGoods g;
      g.lastClose = share.prevClose;
      CBitStream bits(&body, true);
      ASSERT_EQ(DecodeDailyDataShort(bits, &g), 0);
    }
    if (c.phase >= 0) {
      const std::string letters = Bytes(body, 4);
      EXPECT_TRUE(letters == "    " || letters == " A  ") << letters;
      EXPECT_EQ(body.ReadByte(), c.phase) << c.time;
    }
  }
}

TEST_F(SimSnapshotPartsTest, TheTerminalFillsBareRecordsFromTheParts) {
  // A share, an index, a Hong Kong stock and an index future, each first known by its id only.
  GoodsTable().Clear();
  std::vector<const CSimSecurity*> picks;
  for (SimClass c : {SimClass::kShare, SimClass::kIndex, SimClass::kHongKong, SimClass::kFutures})
    picks.push_back(&First([c](const CSimSecurity& s) { return s.simClass == c; }));
  std::vector<std::uint32_t> ids;
  for (const CSimSecurity* s : picks) {
    ids.push_back(s->id);
    CGoods* g = GoodsFindOrAdd(s->id);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->name[0], 0);
  }
  now = 100000;
  CSnapshotRequest request;
  request.SetKeys(ids);
  CPacketHeader header = CPacketHeader::Unnumbered();
  CBuffer body;
  ASSERT_TRUE(Exchange(request, header, body));
  request.OnReply(header, body);
  ASSERT_NE(request.state, kRequestResend);
  for (const CSimSecurity* s : picks) {
    CGoods expected;
    market.FillGoods(expected, s->id);
    const CGoods* g = GoodsFind(s->id);
    EXPECT_EQ(g->GetName(), expected.GetName()) << s->id;
    EXPECT_EQ(g->englishName, s->englishName);
    EXPECT_EQ(g->lastClose, s->prevClose);
    EXPECT_EQ(g->reserved2, 20101220u);
    EXPECT_EQ(g->limitUp, expected.limitUp) << s->id;
    EXPECT_EQ(g->refCloses[0], expected.refCloses[0]) << s->id;
    EXPECT_EQ(g->prevSettlement, expected.prevSettlement) << s->id;
    EXPECT_EQ(g->kind, s->kind) << s->id;
    EXPECT_EQ(g->phase, 2) << s->id;
    EXPECT_EQ(g->updateCounters[0], 1u);
    EXPECT_EQ(g->updateCounters[2], 1u);
    EXPECT_NE(g->last, 0u) << s->id;
  }
}

TEST_F(SimSnapshotPartsTest, SessionNoticeIsOneCodeByte) {
  CSnapshotRequest request;
  request.SetKeys({1});
  CPacketHeader header = CPacketHeader::Unnumbered();
  CBuffer body;
  ASSERT_TRUE(Exchange(request, header, body));  // the key packet is behind
  for (const std::uint8_t code : {1, 2}) {
    ASSERT_TRUE(session->SendSessionNotice(code));
    ASSERT_TRUE(TakeReply(header, body));
    EXPECT_EQ(header.type, 20101);
    EXPECT_EQ(header.requestId, 0u);
    ASSERT_EQ(body.GetSize(), 1u);
    EXPECT_EQ(body.GetData()[0], code);
  }
}

}  // namespace

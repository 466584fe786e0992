#include "net/protocol/Request.h"

#include <gtest/gtest.h>

#include "net/protocol/RequestList.h"
#include "net/protocol/RequestTypes.h"

namespace {

// A panel or series as the forwarding requests see it.
class FakeClient : public CRequestClient {
 public:
  std::uint16_t GetRequestType() const override { return type; }
  void WriteRequest(CBuffer& body) override { body.WriteInt(0xCAFE); }
  void OnRequestReply(const CPacketHeader&, CBuffer& body) override { replies.push_back(body.ReadInt()); }
  void OnRequestDeleted(CRequest* r) override {
    if (request == r) request = nullptr;
  }

  std::uint16_t type = 30001;
  CRequest* request = nullptr;
  std::vector<std::uint32_t> replies;
};

CPacketHeader SentHeader(const CBuffer& packet) { return CPacketHeader::FromBytes(packet.GetData()); }

TEST(RequestTest, CancelOfUnsentRequestWritesNothing) {
  CRequest r;
  CBuffer packet;
  r.Cancel(packet);
  EXPECT_EQ(packet.GetSize(), 0u);
  EXPECT_EQ(r.state, kRequestFinished);
}

TEST(RequestTest, CancelOfSentRequestIsItsBareHeaderWithTypeZero) {
  FakeClient client;
  COwnerRequest r(&client);
  CBuffer packet;
  r.Build(packet);
  ASSERT_FALSE(r.notYetSent);
  ASSERT_EQ(r.state, kRequestSent);
  packet.Clear();
  r.Cancel(packet);
  ASSERT_EQ(packet.GetSize(), 16u);
  const CPacketHeader h = SentHeader(packet);
  EXPECT_EQ(h.type, kTypeCancelNotice);
  EXPECT_EQ(h.bodyLength, 0u);
  EXPECT_EQ(h.requestId, r.header.requestId);
  EXPECT_EQ(r.state, kRequestFinished);
}

TEST(RequestTest, ClientRequestBuildsHeaderAndClientBody) {
  FakeClient client;
  CPanelRequest r(&client);
  client.request = &r;
  CBuffer packet;
  r.Build(packet);
  ASSERT_EQ(packet.GetSize(), 20u);
  const CPacketHeader h = SentHeader(packet);
  EXPECT_EQ(h.type, 30001);
  EXPECT_EQ(h.bodyLength, 4u);
  EXPECT_EQ(h.requestId, r.header.requestId);
  EXPECT_EQ(h.magic, CPacketHeader::kMagic);

  // Two replies under the same id both reach it while it is sent.
  for (std::uint32_t v : {7u, 8u}) {
    CBuffer body;
    body.WriteInt(v);
    r.OnReply(h, body);
  }
  EXPECT_EQ(client.replies, (std::vector<std::uint32_t>{7, 8}));
  EXPECT_EQ(r.state, kRequestSent);
}

TEST(RequestTest, RequestWithoutClientOrTypeTurnsIntoCancellation) {
  FakeClient client;
  client.type = 0;
  COwnerRequest noType(&client);
  CBuffer packet;
  noType.Build(packet);
  EXPECT_EQ(packet.GetSize(), 0u);
  EXPECT_EQ(noType.state, kRequestCancel);

  FakeClient panel;
  auto r = std::make_unique<CPanelRequest>(&panel);
  panel.request = r.get();
  r->Detach();  // the panel goes away
  EXPECT_EQ(r->state, kRequestCancel);
  EXPECT_EQ(r->GetClient(), nullptr);
  r->state = kRequestQueued;
  r->Build(packet);
  EXPECT_EQ(r->state, kRequestCancel);
  CBuffer body;
  r->state = kRequestSent;
  r->OnReply(r->header, body);
  EXPECT_EQ(r->state, kRequestCancel);
}

TEST(RequestTest, DeletedRequestClearsTheClientsPointer) {
  FakeClient client;
  auto* r = new COwnerRequest(&client);
  client.request = r;
  delete r;
  EXPECT_EQ(client.request, nullptr);
}

TEST(RequestListTest, KeepsOneEntryPerRequestAndPurgesFinished) {
  CRequestList list;
  auto* a = new CRequest;
  auto* b = new CRequest;
  EXPECT_TRUE(list.Append(a));
  EXPECT_FALSE(list.Append(a));
  EXPECT_TRUE(list.InsertFront(b));
  ASSERT_EQ(list.Size(), 2u);
  EXPECT_EQ(list.At(0), b);
  EXPECT_EQ(list.FindById(a->header.requestId), a);
  const std::uint32_t id = a->header.requestId;
  a->state = kRequestFinished;
  list.PurgeFinished();
  ASSERT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.FindById(id), nullptr);
  std::unique_ptr<CRequest> taken = list.Take(b);
  EXPECT_EQ(taken.get(), b);
  EXPECT_EQ(list.Size(), 0u);
}

}  // namespace

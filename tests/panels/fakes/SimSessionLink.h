#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketCodec.h"
#include "net/protocol/PacketCutter.h"
#include "net/protocol/PacketHeader.h"
#include "net/protocol/ServerKey.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimServerKey.h"
#include "tools/quotesim/server/SimSession.h"

namespace quotarium::test {

// A quotesim session driven in the test with the clock it reads: request bodies go in as the
// terminal's packets, the replies come out decoded, one by one, to a panel's reply handler.
class SimSessionLink {
 public:
  explicit SimSessionLink(const CSimMarket& market) : m_market(market) {}

  // Loads the keys and opens the session; false (with a test failure) when the key is missing.
  // The terminal's codec takes the server's public key when it is made, so it is made here.
  bool Open() {
    if (!ReadServerPublicKey()) return false;
    m_terminal = std::make_unique<CPacketCodec>();
    std::string error;
    if (!m_key.Load(QUOTESIM_KEY_FILE, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    session = std::make_unique<CSimSession>(m_market, m_key,
                                            CSimSession::Clock{[this] { return now; }, [] { return 20101220u; }});
    return true;
  }
  // Sends a request body as the packet of the type under the request id.
  void Send(std::uint16_t type, std::uint32_t requestId, const CBuffer& body) {
    CPacketHeader h;
    h.type = type;
    h.requestId = requestId;
    h.bodyLength = body.GetSize();
    std::uint8_t head[CPacketHeader::kSize];
    h.ToBytes(head);
    CBuffer packet;
    packet.Write(head, sizeof head);
    packet.Write(body.GetData(), body.GetSize());
    ASSERT_EQ(m_terminal->Encode(kEncodingPlain, packet), 0);
    ASSERT_TRUE(session->Receive(packet.GetData(), packet.GetSize()));
  }
  // Hands every reply waiting in the session's output to onReply; the number of replies.
  int Deliver(const std::function<void(const CPacketHeader&, CBuffer&)>& onReply) {
    int replies = 0;
    for (;;) {
      CPacketHeader header = CPacketHeader::Unnumbered();
      CBuffer body;
      if (CutRawPacket(session->Output(), header, body).result != CutResult::kPacket) return replies;
      EXPECT_EQ(m_terminal->Decode(header, body), 0);
      onReply(header, body);
      ++replies;
    }
  }

  int now = 100000;
  std::unique_ptr<CSimSession> session;

 private:
  const CSimMarket& m_market;
  CSimServerKey m_key;
  std::unique_ptr<CPacketCodec> m_terminal;
};

}  // namespace quotarium::test

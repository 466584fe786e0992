#include "net/protocol/PacketCutter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Packet(std::uint32_t id, const std::string& body, std::uint16_t magic = CPacketHeader::kMagic) {
  CPacketHeader h = CPacketHeader::Unnumbered();
  h.magic = magic;
  h.type = 21239;
  h.requestId = id;
  h.bodyLength = static_cast<std::uint32_t>(body.size());
  std::uint8_t head[16];
  h.ToBytes(head);
  return std::string(reinterpret_cast<char*>(head), 16) + body;
}

std::string Response(const std::string& content, const std::string& lengthLine = "Content-Length") {
  return "HTTP/1.1 200 OK\r\n" + lengthLine + ": " + std::to_string(content.size()) + "\r\n\r\n" + content;
}

class PacketCutterTest : public ::testing::Test {
 protected:
  void Feed(const std::string& bytes) { receive.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())); }
  CCutOutcome Raw() { return CutRawPacket(receive, header, body); }
  CCutOutcome Tunnel() { return CutTunnelPacket(receive, header, body); }
  std::string Body() const { return std::string(reinterpret_cast<char*>(body.GetData()), body.GetSize()); }

  CBuffer receive;
  CBuffer body;
  CPacketHeader header = CPacketHeader::Unnumbered();
};

TEST_F(PacketCutterTest, RawStreamCutsWholePacketsInOrder) {
  Feed(Packet(1, "first") + Packet(2, "second") + Packet(3, "third").substr(0, 19));
  ASSERT_EQ(Raw().result, CutResult::kPacket);
  EXPECT_EQ(header.requestId, 1u);
  EXPECT_EQ(Body(), "first");
  ASSERT_EQ(Raw().result, CutResult::kPacket);
  EXPECT_EQ(header.requestId, 2u);
  EXPECT_EQ(Body(), "second");
  EXPECT_EQ(Raw().result, CutResult::kNeedMore);
  EXPECT_EQ(receive.GetSize(), 19u);
}

TEST_F(PacketCutterTest, RawStreamRefusesBadMagicAndOversizedLength) {
  Feed(Packet(1, "x", 0x1234));
  const CCutOutcome bad = Raw();
  EXPECT_EQ(bad.result, CutResult::kIllegal);
  EXPECT_EQ(bad.text, "非法数据包 4660");

  receive.Clear();
  std::string huge = Packet(1, "");
  huge[8] = huge[9] = huge[10] = huge[11] = '\xFF';  // 4 GiB - 1: no wrap to a small length
  Feed(huge);
  EXPECT_EQ(Raw().result, CutResult::kIllegal);
  receive.Clear();
  huge[8] = huge[9] = '\0';
  huge[10] = '\x10';
  huge[11] = '\0';  // exactly 1 MiB of body: above the limit with the header
  Feed(huge);
  EXPECT_EQ(Raw().text, "非法数据包");
}

TEST_F(PacketCutterTest, TunnelTakesThePacketOutOfTheResponse) {
  Feed("junk" + Response(Packet(5, "body")) + Response(Packet(6, "two"), "content-length"));
  ASSERT_EQ(Tunnel().result, CutResult::kPacket);
  EXPECT_EQ(header.requestId, 5u);
  EXPECT_EQ(Body(), "body");
  ASSERT_EQ(Tunnel().result, CutResult::kPacket);
  EXPECT_EQ(header.requestId, 6u);
  EXPECT_EQ(receive.GetSize(), 0u);
}

TEST_F(PacketCutterTest, TunnelPacketMayFollowPaddingInTheContent) {
  Feed(Response("ab" + Packet(7, "x")));
  ASSERT_EQ(Tunnel().result, CutResult::kPacket);
  EXPECT_EQ(header.requestId, 7u);
}

TEST_F(PacketCutterTest, TunnelWaitsForTheWholeResponse) {
  const std::string whole = Response(Packet(8, "complete"));
  Feed(whole.substr(0, 10));
  EXPECT_EQ(Tunnel().result, CutResult::kNeedMore);
  Feed(whole.substr(10, 30));
  EXPECT_EQ(Tunnel().result, CutResult::kNeedMore);
  Feed(whole.substr(40));
  EXPECT_EQ(Tunnel().result, CutResult::kPacket);
}

TEST_F(PacketCutterTest, TunnelWithoutContentLengthOrWithWrongPacketLengthIsIllegal) {
  Feed("HTTP/1.1 200 OK\r\nServer: x\r\n\r\n" + Packet(1, "a"));
  EXPECT_EQ(Tunnel().result, CutResult::kIllegal);
  receive.Clear();
  std::string p = Packet(1, "abc");
  p[8] = 9;  // the header announces more body than the content holds
  Feed(Response(p));
  EXPECT_EQ(Tunnel().result, CutResult::kIllegal);
  receive.Clear();
  Feed(Response(Packet(1, "").substr(0, 10)));
  // Short of a header: the 0x88 0x99 start is there but fewer than 16 bytes follow.
  EXPECT_EQ(Tunnel().result, CutResult::kIllegal);
}

TEST_F(PacketCutterTest, TunnelDropsNoiseButKeepsTheLastThreeBytes) {
  Feed("abcd");
  EXPECT_EQ(Tunnel().result, CutResult::kNeedMore);
  EXPECT_EQ(receive.GetSize(), 3u);
  // Noise and the response arriving a byte at a time: the response still comes through.
  const std::string bytes = std::string("x\0y", 3) + Response(Packet(4, "late"));
  CCutOutcome cut;
  for (const char b : bytes) {
    Feed(std::string(1, b));
    cut = Tunnel();
    EXPECT_LE(receive.GetSize(), bytes.size());
    if (cut.result != CutResult::kNeedMore) break;
  }
  ASSERT_EQ(cut.result, CutResult::kPacket);
  EXPECT_EQ(header.requestId, 4u);
  // After a zero byte in one receive.
  Feed(std::string("\0\0junk", 6) + Response(Packet(5, "z")));
  ASSERT_EQ(Tunnel().result, CutResult::kPacket);
  EXPECT_EQ(header.requestId, 5u);
}

TEST_F(PacketCutterTest, TunnelResponseWithoutPacketIsDroppedAndLaterOnesFlow) {
  Feed(Response("no packet here") + Response(Packet(9, "after")));
  const CCutOutcome dropped = Tunnel();
  EXPECT_EQ(dropped.result, CutResult::kDropped);
  EXPECT_EQ(dropped.text, "应答中没有数据包");
  ASSERT_EQ(Tunnel().result, CutResult::kPacket);
  EXPECT_EQ(header.requestId, 9u);
}

TEST_F(PacketCutterTest, TunnelBufferPastTheLimitIsIllegal) {
  Feed("HTTP/1.1 200 OK\r\nContent-Length: 99999999\r\n\r\n");
  EXPECT_EQ(Tunnel().result, CutResult::kNeedMore);
  Feed(std::string(kMaxPacketBytes, 'x'));
  EXPECT_EQ(Tunnel().result, CutResult::kIllegal);
}

TEST(PacketSendingTest, TunnelWrapsEachPacketInAPostRequest) {
  CBuffer packet;
  packet.Write("0123456789abcdef", 16);
  CBuffer send;
  AppendOutgoingPacket(send, packet, 1, "10.0.0.1", 16801);
  const std::string text(reinterpret_cast<char*>(send.GetData()), send.GetSize());
  EXPECT_EQ(text, "POST / HTTP/1.1 \r\nHost: 10.0.0.1:16801\r\nContent-Length: 16\r\n\r\n0123456789abcdef");
  CBuffer raw;
  AppendOutgoingPacket(raw, packet, 0, "10.0.0.1", 16801);
  EXPECT_EQ(raw.GetSize(), 16u);
}

}  // namespace

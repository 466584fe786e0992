// The server's own reading of what terminals send: packets raw or in POST requests, in any pieces,
// within its limits.
#include <gtest/gtest.h>

#include <string>

#include "tools/quotesim/server/SimRequestParser.h"

namespace {

using R = CSimRequestParser::Result;

std::string Packet(std::uint32_t id, const std::string& body) {
  CPacketHeader h = CPacketHeader::Unnumbered();
  h.type = 30201;
  h.requestId = id;
  h.bodyLength = static_cast<std::uint32_t>(body.size());
  std::uint8_t head[16];
  h.ToBytes(head);
  return std::string(reinterpret_cast<char*>(head), 16) + body;
}

std::string Post(const std::string& packet, const std::string& lengthName = "Content-Length") {
  return "POST / HTTP/1.1 \r\nHost: 127.0.0.1:16801\r\n" + lengthName + ": " + std::to_string(packet.size()) +
         "\r\n\r\n" + packet;
}

struct Parsed {
  std::vector<std::uint32_t> ids;
  R last = R::kNeedMore;
};

// Feeds the bytes in pieces of the given size and takes every packet out.
Parsed Parse(const std::string& bytes, std::size_t piece) {
  CSimRequestParser parser;
  Parsed out;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::string part = bytes.substr(at, piece);
    parser.Feed(reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
    CPacketHeader header = CPacketHeader::Unnumbered();
    CBuffer body;
    while ((out.last = parser.Next(header, body)) == R::kPacket) out.ids.push_back(header.requestId);
    if (out.last == R::kBad) break;
  }
  return out;
}

TEST(SimRequestParserTest, RequestsInAnyPiecesAreReadWhole) {
  const std::string tunnelled = Post(Packet(1, "ab")) + Post(Packet(2, ""), "content-length") + Post(Packet(3, "xyz"));
  const std::string raw = Packet(4, "a") + Packet(5, std::string(5000, 'b'));
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{17}, std::size_t{100000}}) {
    EXPECT_EQ(Parse(tunnelled, piece).ids, (std::vector<std::uint32_t>{1, 2, 3})) << piece;
    EXPECT_EQ(Parse(raw, piece).ids, (std::vector<std::uint32_t>{4, 5})) << piece;
  }
  const Parsed partial = Parse(Post(Packet(6, "abc")).substr(0, 50), 1);
  EXPECT_TRUE(partial.ids.empty());
  EXPECT_EQ(partial.last, R::kNeedMore);
}

TEST(SimRequestParserTest, WhatIsNotARequestOfTheProtocolIsRefused) {
  const std::string head = "POST / HTTP/1.1 \r\nContent-Length: ";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another method", "GET / HTTP/1.1\r\n\r\n"},
      {"another magic", std::string("\x88\x98", 2) + std::string(14, '\0')},
      {"no length", "POST / HTTP/1.1 \r\nHost: x\r\n\r\n" + Packet(1, "")},
      {"length past the limit", head + "99999999\r\n\r\n"},
      {"content shorter than a header", head + "3\r\n\r\nabc"},
      {"content that is not one packet", head + "20\r\n\r\n" + Packet(1, "") + "tail"},
      {"head without end", "POST / HTTP/1.1 \r\n" + std::string(CSimRequestParser::kMaxHead + 1, 'h')},
      {"packet past the limit", Packet(1, "").replace(8, 4, std::string("\xff\xff\xff\x7f", 4))},
      {"garbage after a request", Post(Packet(1, "")) + "junk"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.bytes, 7).last, R::kBad) << c.what;
}

}  // namespace

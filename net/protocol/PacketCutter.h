#pragma once

#include <cstdint>
#include <string>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketCodec.h"
#include "net/protocol/PacketHeader.h"

// The most bytes one packet, or one buffered stretch of an HTTP tunnel, may take. A header that
// announces more, or a tunnel buffer that grows past it without a complete response, is an
// illegal packet, so that a bad peer cannot make the receive buffer grow without bound.
inline constexpr std::uint32_t kMaxPacketBytes = 0x100000;

enum class CutResult {
  kNeedMore,  // nothing complete yet: wait for more bytes
  kPacket,    // header and body cut; the packet is out of the receive buffer
  kIllegal,   // illegal data: report the text and drop the connection
  kDropped,   // a complete tunnel response without a packet was dropped: go on (the text says so)
};

struct CCutOutcome {
  CutResult result = CutResult::kNeedMore;
  std::string text;  // for kIllegal and kDropped
};

// Cuts one packet off a raw stream: on kPacket the header is filled, the body buffer holds exactly
// the body and both have left the receive buffer.
CCutOutcome CutRawPacket(CBuffer& receive, CPacketHeader& header, CBuffer& body);

// Cuts one HTTP response off a tunnelled stream and takes the packet out of its content: on
// kPacket the whole response has left the receive buffer.
CCutOutcome CutTunnelPacket(CBuffer& receive, CPacketHeader& header, CBuffer& body);

// The next packet of a connection, raw (protocol 0) or tunnelled, cut and decoded with the
// connection's codec: a body that does not decode is an illegal packet.
CCutOutcome CutAndDecodePacket(std::uint8_t protocol, CBuffer& receive, CPacketHeader& header, CBuffer& body,
                               CPacketCodec& codec);

// Appends an encoded packet for sending: as it stands (protocol 0) or as an HTTP POST request to
// the host and port (any other protocol).
void AppendOutgoingPacket(CBuffer& send, const CBuffer& packet, std::uint8_t protocol, const std::string& host,
                          std::uint16_t port);

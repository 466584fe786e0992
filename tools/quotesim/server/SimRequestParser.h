#pragma once

#include <cstdint>
#include <string>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"

// The server's reading of what a terminal sends: packets as they stand, or each packet as the
// content of an HTTP POST request, told apart by the first bytes of the connection. Bytes may
// arrive in any pieces. The limits keep a bad client from making the server hold more than one
// packet's worth of bytes.
class CSimRequestParser {
 public:
  enum class Result {
    kNeedMore,  // nothing complete yet
    kPacket,    // header and body cut
    kBad,       // not a request of the protocol: the connection is to be dropped
  };

  // The most bytes of one packet, and of a request's head (request line and headers).
  static constexpr std::uint32_t kMaxPacket = 0x100000;
  static constexpr std::uint32_t kMaxHead = 8 * 1024;

  void Feed(const std::uint8_t* data, std::size_t length);
  // The next packet: on kPacket the header is filled and the body holds exactly the body.
  Result Next(CPacketHeader& header, CBuffer& body);
  bool Tunnelled() const { return m_mode == Mode::kTunnel; }

 private:
  enum class Mode { kUnknown, kRaw, kTunnel };

  Result NextRaw(const std::uint8_t* data, std::uint32_t size, std::uint32_t& used, CPacketHeader& header,
                 CBuffer& body);
  Result NextPost(CPacketHeader& header, CBuffer& body);

  Mode m_mode = Mode::kUnknown;
  CBuffer m_input;
};

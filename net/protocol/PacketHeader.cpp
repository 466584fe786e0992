#include "net/protocol/PacketHeader.h"

#include <atomic>

namespace {

std::atomic<std::uint32_t> requestCounter{0};

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::uint32_t NextRequestId() { return requestCounter.fetch_add(1, std::memory_order_relaxed) + 1; }

CPacketHeader::CPacketHeader() : requestId(NextRequestId()) {}

CPacketHeader CPacketHeader::FromBytes(const std::uint8_t* bytes) {
  CPacketHeader h{NoId{}};
  h.magic = Get16(bytes);
  h.type = Get16(bytes + 2);
  h.requestId = Get32(bytes + 4);
  h.bodyLength = Get32(bytes + 8);
  h.encodingWord = Get16(bytes + 12);
  h.reserved = Get16(bytes + 14);
  return h;
}

void CPacketHeader::ToBytes(std::uint8_t* bytes) const {
  Put16(bytes, magic);
  Put16(bytes + 2, type);
  Put32(bytes + 4, requestId);
  Put32(bytes + 8, bodyLength);
  Put16(bytes + 12, encodingWord);
  Put16(bytes + 14, reserved);
}

std::uint16_t BodyChecksum(const std::uint8_t* data, std::size_t count) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += data[i];
  return static_cast<std::uint16_t>(sum & 0xFFF);
}

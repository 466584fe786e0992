#pragma once

#include <cstddef>
#include <cstdint>

// The 16-byte little-endian header of every message to and from the quote servers.
struct CPacketHeader {
  static constexpr std::uint16_t kMagic = 0x9988;
  static constexpr std::uint32_t kSize = 16;

  // magic 0x9988, a new request id from the process-wide counter, everything else 0.
  CPacketHeader();
  // The header as it stands in the 16 bytes (no new id is taken).
  static CPacketHeader FromBytes(const std::uint8_t* bytes);
  // A header to be filled from the wire: magic set, no request id taken.
  static CPacketHeader Unnumbered() { return CPacketHeader(NoId{}); }
  void ToBytes(std::uint8_t* bytes) const;

  std::uint8_t Encoding() const { return static_cast<std::uint8_t>(encodingWord & 0xF); }
  std::uint16_t Checksum() const { return static_cast<std::uint16_t>(encodingWord >> 4); }

  std::uint16_t magic = kMagic;
  std::uint16_t type = 0;
  std::uint32_t requestId = 0;
  std::uint32_t bodyLength = 0;
  std::uint16_t encodingWord = 0;  // bits 0-3 body encoding, 4-15 checksum of the plain body
  std::uint16_t reserved = 0;

 private:
  struct NoId {};
  explicit CPacketHeader(NoId) {}
};

// The next request id: one atomic counter for the whole process, the first id is 1.
std::uint32_t NextRequestId();

// The low 12 bits of the sum of the bytes.
std::uint16_t BodyChecksum(const std::uint8_t* data, std::size_t count);

#pragma once

#include <cstdint>
#include <vector>

class CBuffer;

// The join of a reply that the server sends packed (LZHUF) and cut into parts, one reply packet
// each: u8 flags (2 the first part, 4 the last), on the first part the u32 packed length of the
// whole (below 32 MB), then u16 n and n bytes. A first part starts a new join and drops an
// unfinished one; a part before any first part is dropped. The join is unpacked only when every
// part fitted and the bytes received make up exactly the announced length; a last part that
// leaves bytes missing, or a join that overran, is dropped whole.
class CPackedReplyJoin {
 public:
  static constexpr std::uint32_t kMaxTotal = 0x2000000;
  static constexpr std::uint8_t kFirstPart = 2;
  static constexpr std::uint8_t kLastPart = 4;

  enum class Result {
    kRefused,   // a first part announcing kMaxTotal or more
    kPending,   // more parts to come
    kDropped,   // the join ended incomplete, or its bytes did not unpack to anything
    kComplete,  // the unpacked bytes are in the out vector
  };

  // Reads one part from body (in read mode); on kComplete `unpacked` holds the whole reply. A part
  // cut inside its head is pending: it adds nothing.
  Result Take(CBuffer& body, std::vector<std::uint8_t>& unpacked);

  bool HasJoin() const { return m_hasJoin; }
  std::uint32_t Total() const { return m_total; }
  std::uint32_t Received() const { return m_received; }

 private:
  void Drop();
  Result TakePart(CBuffer& body, std::vector<std::uint8_t>& unpacked);

  std::vector<std::uint8_t> m_bytes;
  bool m_hasJoin = false;
  bool m_allCopied = false;
  std::uint32_t m_total = 0;
  std::uint32_t m_received = 0;
};

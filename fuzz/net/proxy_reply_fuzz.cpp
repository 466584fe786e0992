// A proxy's reply measured and judged for every proxy kind and stage.
#include <cstddef>
#include <cstdint>

#include "net/protocol/ProxyHandshake.h"

// Gives the same bytes to both reply functions for each kind and stages 1 to 3, with no state kept
// between calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int kind = kProxySocks4; kind <= kProxyHttpUser; ++kind)
    for (std::uint16_t stage = 1; stage <= 3; ++stage) {
      const CHandshakeVerdict v = JudgeHandshakeReply(kind, stage, data, static_cast<int>(size));
      if (v.action == CHandshakeVerdict::kGranted && v.stage != kHandshakeDone) __builtin_trap();
      const int length = HandshakeReplyLength(kind, stage, data, static_cast<int>(size));
      // The length must lie within the received bytes; the sign is tested first because the cast
      // would hide it.
      if (length < 0 || static_cast<std::size_t>(length) > size) __builtin_trap();
    }
  return 0;
}

// The server-list text replies: the first byte picks the list (800 to 803), the rest is the
// reply body (the key, the packed block of the status and four strings).
#include <cstddef>
#include <cstdint>

#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"
#include "info/text/BlockInfoNet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (StartOffscreenApplication(), true);
  (void)ready;
  if (size < 1) return 0;
  CInfoItem item;
  item.category = static_cast<std::int16_t>(800 + data[0] % 4);
  item.stockId = 600000;
  item.serverId = 3;
  CBlockInfoNet holder(nullptr);
  holder.SetItem(item);
  CBuffer body;
  body.Write(data + 1, static_cast<std::uint32_t>(size - 1));
  try {
    holder.OnReply(body);
  } catch (const CStreamError&) {
  }
  return 0;
}

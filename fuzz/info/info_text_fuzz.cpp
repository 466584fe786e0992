// The 25301 text replies: the first four bytes are the item's text length (the total a matching
// reply names), then replies one after the other, each after its u16 length, fed to one holder.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"
#include "info/text/BlockInfoNet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = [] {
    StartOffscreenApplication();
    const auto folder = std::filesystem::temp_directory_path() / "quotarium-fuzz-info-text";
    std::filesystem::create_directories(folder);
    return (folder / "text.txt").string();
  }();
  if (size < 4) return 0;
  CInfoItem item;
  item.category = 300;
  item.textOffset = 16;
  item.textLength = static_cast<std::int32_t>((data[0] | data[1] << 8 | data[2] << 16) & 0xFFFFF) | (data[3] << 24);
  item.textPath = file;
  CBlockInfoNet holder(nullptr);
  holder.SetItem(item);
  std::size_t at = 4;
  while (at + 2 <= size) {
    const std::size_t n = std::min<std::size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    CBuffer body;
    body.Write(data + at + 2, static_cast<std::uint32_t>(n));
    try {
      holder.OnReply(body);
    } catch (const CStreamError&) {
    }
    at += 2 + n;
  }
  return 0;
}

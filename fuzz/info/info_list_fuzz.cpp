// The information list replies: the first byte picks the list (an information list of the
// maker's column or of a stock's announcements, or one of the compressed server lists), the rest
// is the reply body.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"
#include "info/list/BlockInfoBase.h"
#include "platform/sys/Folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    StartOffscreenApplication();
    const auto folder = std::filesystem::temp_directory_path() / "quotarium-fuzz-info-list";
    std::filesystem::create_directories(folder);
    SetSharedFolder(folder.string());
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  static constexpr std::int16_t kCategories[] = {300, 102, 800, 801, 802, 803};
  CBlockInfoBase panel(nullptr);
  panel.SetCategory(kCategories[data[0] % 6]);
  panel.m_nType = data[0] & 0x80 ? 50 : 0;
  panel.m_nMaxItems = 90;
  CBuffer body;
  body.Write(data + 1, static_cast<std::uint32_t>(size - 1));
  try {
    panel.OnReply(body);
  } catch (const CStreamError&) {
  }
  return 0;
}

// The page file's reader (.CHT): the fixed fields of its version, the page header and the node
// tree with each panel's record, read into a page view whose panels are created by type; what
// was read is written back. A short, foreign or damaged file never crashes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/navigation/StockView.h"
#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/sectors/SectorSubPanels.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"

namespace {

CStockView& View() {
  static CStockView* view = [] {
    StartOffscreenApplication();
    const auto dir = std::filesystem::temp_directory_path() / ("fuzz_page_file." + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "prog" / "L2Data");
    std::filesystem::create_directories(dir / "share");
    SetProgramFolder((dir / "prog").string());
    SetSharedFolder((dir / "share").string());
    SetProfileKey("fuzz_page_file");
    RegisterLevel2SubPanels();
    RegisterSectorSubPanels();
    auto* v = new CStockView;
    v->CreateEx(0, nullptr, "page", WS_POPUP, CRect(0, 0, 1000, 600), nullptr, 0);
    return v;
  }();
  return *view;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CStockView& view = View();
  CBuffer in;
  in.Write(data, static_cast<uint32_t>(size));
  in.readMode = true;
  try {
    if (view.ReadPageBytes(in) == 0) {
      CBuffer out;
      view.WritePageBytes(out);
    }
  } catch (const CStreamError&) {
  }
  DeleteDestroyedWindows();
  return 0;
}

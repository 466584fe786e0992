// The stored state records of the panel frame (with the Level-2 sub-panels it creates by type)
// and of the Level-2 panels themselves, as a page file holds them. The first byte picks the
// panel; a short, foreign or damaged record never crashes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"
#include "fuzz/support/PanelOwnerView.h"
#include "level2/base/Level2SubPanels.h"
#include "level2/book/BlockPriceTable.h"
#include "level2/ladder/BlockDepthMatrix.h"
#include "level2/ladder/BlockQueueMatrix.h"
#include "level2/queue/BlockOrderQueue.h"
#include "level2/ticks/BlockBargain.h"
#include "level2/ticks/BlockTickList.h"
#include "level2/ticks/BlockTickList2.h"
#include "panels/frame/BlockFrame.h"
#include "panels/sectors/SectorSubPanels.h"

namespace {

CFuzzOwnerView& View() {
  static CFuzzOwnerView* view = [] {
    StartOffscreenApplication();
    RegisterLevel2SubPanels();
    RegisterSectorSubPanels();
    auto* v = new CFuzzOwnerView;
    v->CreateEx(0, nullptr, "view", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
    return v;
  }();
  return *view;
}

std::unique_ptr<CBlockWnd> Panel(std::uint8_t kind) {
  switch (kind % 8) {
    case 0: {
      auto frame = std::make_unique<CBlockFrame>(nullptr);
      frame->m_pOwnerView = &View();
      frame->m_nWndId = 7;
      frame->Create(nullptr);
      return frame;
    }
    case 1: return std::make_unique<CBlockOrderQueue>(nullptr);
    case 2: return std::make_unique<CBlockPriceTable>(nullptr);
    case 3: return std::make_unique<CBlockTickList>(nullptr);
    case 4: return std::make_unique<CBlockTickList2>(nullptr);
    case 5: return std::make_unique<CBlockDepthMatrix>(nullptr);
    case 6: return std::make_unique<CBlockQueueMatrix>(nullptr);
    default: return std::make_unique<CBlockBargain>(nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  View();
  CBuffer buffer;
  buffer.readMode = true;
  buffer.Write(data + 1, static_cast<uint32_t>(size - 1));
  std::unique_ptr<CBlockWnd> panel = Panel(data[0]);
  try {
    if (panel->LoadState(buffer, 0) == 0) {
      CBuffer again;
      panel->SaveState(again, 0);
    }
  } catch (const CStreamError&) {
  }
  if (panel->GetSafeHwnd() != nullptr) panel->DestroyWindow();
  panel.reset();
  DeleteDestroyedWindows();
  return 0;
}

// The stored records of the charts that live in panels: the panel frame's four sub-charts
// (110-113), the information chart (36) and the sector star chart (18). The first byte picks the
// panel. A short, foreign or damaged record never crashes, and a record that loads is refused (-1)
// when it is cut anywhere before its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "charts/info/BlockInfoPic.h"
#include "charts/star/BlockSectorChart.h"
#include "charts/sub/BlockSubDay.h"
#include "charts/sub/BlockSubExtra.h"
#include "charts/sub/BlockSubIndex.h"
#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"

namespace {

std::unique_ptr<CBlockWnd> Panel(std::uint8_t kind) {
  switch (kind % 6) {
    case 0: return std::make_unique<CBlockSubMinute>();
    case 1: return std::make_unique<CBlockSubDay>();
    case 2: return std::make_unique<CBlockSubIndex>();
    case 3: return std::make_unique<CBlockSubExtra>();
    case 4: return std::make_unique<CBlockInfoPic>();
    default: return std::make_unique<CBlockSectorChart>();
  }
}

// The result of loading the first n bytes, and how many of them the load read.
int Load(std::uint8_t kind, const std::uint8_t* data, std::size_t n, std::size_t* read) {
  CBuffer buffer;
  buffer.Write(data, static_cast<std::uint32_t>(n));
  std::unique_ptr<CBlockWnd> panel = Panel(kind);
  int result = -2;
  try {
    result = panel->LoadState(buffer, 0);
    if (result == 0) {
      CBuffer again;
      panel->SaveState(again, 0);
    }
  } catch (const CStreamError&) {
  }
  if (read != nullptr) *read = n - buffer.GetLength();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  StartOffscreenApplication();
  const std::uint8_t kind = data[0];
  std::size_t read = 0;
  if (Load(kind, data + 1, size - 1, &read) != 0) return 0;
  for (std::size_t cut = 0; cut < read; ++cut)
    if (Load(kind, data + 1, cut, nullptr) != -1) std::abort();
  return 0;
}

// The multi-stock page's record and the index carousel panels' records: a short, foreign or
// damaged record never crashes; a cut one answers -1 and leaves the page without cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "charts/multi/BlockIndexGroup.h"
#include "charts/multi/BlockMarkIndexFrame.h"
#include "charts/multi/BlockMulti.h"
#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartOffscreenApplication();
  {
    CBuffer b;
    b.Write(data, static_cast<uint32_t>(size));
    CBlockMulti page;
    const int result = page.LoadState(b, 0);
    if (result == -1 && page.GetCellCount() != 0) std::abort();
    if (result == 0) {
      CBuffer out;
      page.SaveState(out, 0);
    }
  }
  for (int kind = 0; kind < 2; ++kind) {
    CBuffer b;
    b.Write(data, static_cast<uint32_t>(size));
    if (kind == 0) {
      CBlockIndexGroup group;
      group.LoadState(b, 0);
    } else {
      CBlockMarkIndexFrame frame;
      frame.LoadState(b, 0);
    }
  }
  return 0;
}

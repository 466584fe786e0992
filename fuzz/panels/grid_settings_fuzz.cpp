// A quote grid's settings record inside a page file, with indicator and interval columns: a short
// record gives -1, a foreign one an error of the stream, and neither crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "fuzz/support/OffscreenApp.h"
#include "panels/grid/BlockStockList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartOffscreenApplication();
  CBuffer b;
  b.Write(data, static_cast<uint32_t>(size));
  b.readMode = true;
  CBlockStockList grid(nullptr);
  grid.m_bHeader = 0;
  try {
    const int result = grid.LoadState(b, 0);
    if (result != 0 && result != -1) std::abort();
    if (grid.m_columns.size() > static_cast<std::size_t>(kMaxGridColumns)) std::abort();
  } catch (const CStreamError&) {
  }
  return 0;
}

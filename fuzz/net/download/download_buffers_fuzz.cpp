// The unpacked buffers of the board file, the board names and an F10 pair.
#include <cstddef>
#include <cstdint>

#include "core/goods/Goods.h"
#include "core/streams/StreamError.h"
#include "fuzz/net/download/DownloadFuzzFolders.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/FileDownloadRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareDownloadFuzzing();
  if (size == 0) return 0;
  const std::uint8_t* rest = data + 1;
  const std::size_t n = size - 1;
  switch (data[0] % 3) {
    case 0: ApplyBoardFile(rest, n, 20240315, 93000); break;
    case 1: ApplyBoardNames(rest, n); break;
    default: WriteF10Pair(*GoodsFind(MakeSecurityId(0, 600000)), rest, n); break;
  }
  return 0;
}

// The reply packets of every download request: the first byte picks the request, then packets of
// a u16 length each. No reply may read past its body or write past its block.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/streams/StreamError.h"
#include "fuzz/net/download/DownloadFuzzFolders.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/FileDownloadRequest.h"
#include "net/download/HistoryRequest.h"
#include "net/download/LockedWorker.h"
#include "net/download/StockListRequest.h"
#include "net/download/UpdatePackageRequest.h"

namespace {

// Feeds a run of length-prefixed packets to one request object, so state left by one reply meets
// the next. The low three bits of the first byte choose the request and higher bits its variant:
// 0x21 gives case 1 with index 4, file kind 6.
std::unique_ptr<CDownloadRequest> MakeRequest(std::uint8_t pick) {
  static const std::uint8_t kFileKinds[] = {1, 2, 3, 5, 6, 11, 12, 9};
  switch (pick % 8) {
    case 0: return std::make_unique<CStockListRequest>();
    case 1: return std::make_unique<CFileDownloadRequest>(kFileKinds[(pick >> 3) % 8], 0, 0);
    case 2: return std::make_unique<CBarDownloadRequest>((pick >> 3) % 4);
    case 3: return std::make_unique<CF10DownloadRequest>();
    case 4: return std::make_unique<CHistoryRequest>((pick >> 3) % 5, (pick >> 5) % 5);
    case 5: return std::make_unique<CUpdatePackageRequest>((pick >> 3) % 2);
    default: return std::make_unique<CVersionNoticeRequest>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareDownloadFuzzing();
  if (size == 0) return 0;
  std::unique_ptr<CDownloadRequest> request = MakeRequest(data[0]);
  std::size_t at = 1;
  while (at + 2 <= size) {
    // A length beyond the input is cut to what remains: 500 announced with 10 bytes left gives a
    // 10-byte body and ends the loop.
    const std::size_t n = std::min<std::size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    CBuffer body;
    body.Write(data + at + 2, static_cast<std::uint32_t>(n));
    body.readMode = (data[0] & 0x80) != 0;
    try {
      request->OnReply(CPacketHeader{}, body);
    } catch (const CStreamError& e) {
      // Running out of data is the one stream error a damaged reply may raise; the request then
      // goes on to the next packet.
      if (!e.IsShortData()) __builtin_trap();
    }
    at += 2 + n;
  }
  // Stopped while the request still exists, since it is destroyed on return.
  BarImportWorker().Stop();
  return 0;
}

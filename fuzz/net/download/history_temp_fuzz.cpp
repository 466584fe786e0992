// A Temp file of the closing job, processed as quote (.dyn) and as minute (.min) data.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "core/goods/Folders.h"
#include "fuzz/net/download/DownloadFuzzFolders.h"
#include "net/download/HistoryRequest.h"
#include "net/download/SaveThread.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareDownloadFuzzing();
  static CSaveThread thread;
  for (const auto& [index, kind] : {std::pair<int, std::uint8_t>{0, 0}, {6, 2}}) {
    const std::string path = HistoryTempPath(20240315, index % 5, kind);
    EnsureParentFolder(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    thread.ProcessFile(index, 20240315);
  }
  return 0;
}

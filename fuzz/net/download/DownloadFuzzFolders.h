#pragma once

#include <cstdlib>
#include <string>

#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsTable.h"
#include "platform/sys/Folders.h"

// The files the downloads write go to a private temporary folder; a few records exist.
inline void PrepareDownloadFuzzing() {
  static const bool done = [] {
    char pattern[] = "/tmp/quotarium-download-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    const std::string root = folder != nullptr ? folder : "/tmp";
    SetProgramFolder(root + "/");
    SetSharedFolder(root + "/");
    GetMarketClock().tradingDate = 20240315;
    GoodsTable().CreateBuiltInIndices();
    for (std::uint32_t code = 600000; code < 600004; ++code) GoodsFindOrAdd(MakeSecurityId(0, code));
    return true;
  }();
  (void)done;
}

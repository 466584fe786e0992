#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Request.h"

// Private messages of the downloads, to the main window unless said otherwise.
inline constexpr unsigned UM_CLOSING_JOB = 0x8069;        // wParam 1: start the closing-job processing
inline constexpr unsigned UM_NEW_VERSION = 0x806B;        // 0 newest version, 1 verified update, 2 verified installer,
                                                          // 3 a package not kept (lParam its kind)
inline constexpr unsigned UM_DOWNLOAD_REFRESH = 0x80DC;   // to a download progress dialog
inline constexpr unsigned UM_BOARD_NAMES = 0x851F;        // board names downloaded (wParam 2)
inline constexpr unsigned UM_STOCK_LIST_LOADED = 0x86A5;  // a code-list download ended
inline constexpr unsigned kCommandDownloadDone = 39838;   // the main window shows "下载完毕!"

// Largest size a peer may announce: file downloads, and everything else that is LZHUF-packed.
inline constexpr std::uint64_t kFileDownloadCap = 0x1FFFFFF;
inline constexpr std::uint64_t kPackedDownloadCap = 0x10000000;

// A request that runs through the download queue: progress for the dialog, a caption, and the
// mark of the downloads that wait out a lost connection.
class CDownloadRequest : public CRequest {
 public:
  virtual std::string GetTitle() const = 0;

  std::int32_t m_totalK = 0;
  std::int32_t m_doneK = 0;
  int m_surviveReconnect = 0;

 protected:
  // The data is complete: the connection sends the cancel notice and purges the request, and the
  // queue starts its next download.
  void FinishDownload();
  // Progress in kilobytes to the queue.
  void ReportBytes(std::uint64_t total, std::uint64_t held);
};

// Posts to the main window through the connection host; nothing without one.
void PostToMain(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

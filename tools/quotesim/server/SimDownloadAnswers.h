#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/streams/Buffer.h"

class CSimMarket;

// How the server spoils its downloads, to try the terminal's checks.
enum class SimDownloadFault {
  kNone,
  kCut,       // history and package transfers end after their first chunk
  kSpoilMd5,  // the announced digest is not that of the data
};

// The download side's settings, process-wide (set once by the program before it serves).
struct SimDownloadSettings {
  SimDownloadFault fault = SimDownloadFault::kNone;
  std::string packageKeyFile;  // PEM private key that signs the test packages
};
SimDownloadSettings& DownloadSettings();

// The download requests: code list, files by kind, bars and F10 texts of a board, the day's
// history files, update packages and the version notice.
bool IsDownloadRequest(std::uint16_t type);
// The reply packets, in order. A short body throws the stream's error.
std::vector<CBuffer> AnswerDownloadRequest(const CSimMarket& market, std::uint16_t type, CBuffer& body);

// The trading date the closing data of each of the five markets is ready for (the keep-alive's
// five trailing dates): the trading date from 15:00 on, else 0.
std::uint32_t DownloadReadyDate(const CSimMarket& market, int timeOfDay);

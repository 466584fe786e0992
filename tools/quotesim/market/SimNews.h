#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/quotesim/market/SimSecurity.h"

class CSimMarket;

// The generated news of the market, the same for the same seed and time: the provider's columns
// (1-99), today's news (201) and broker information (202) a few a day over the last weekdays; the
// maker's columns (300 and up), of which 300 gains an item every five minutes of the trading day;
// a stock's announcements of today (101) and of its past trading days (102).
struct CSimNewsItem {
  std::uint32_t date = 0;  // yyyymmdd
  std::uint32_t time = 0;  // hhmmss
  std::string title;       // UTF-8
  std::uint32_t textOffset = 0;
  std::uint32_t textLength = 0;
  std::uint32_t stockId = 0;
};

// One entry of a server list: the stock lists (800, 803), the experts' columns (801) and the
// exchange's notices (802).
struct CSimServerEntry {
  std::uint32_t serverId = 0;
  std::string title;
  std::string dateTime;  // "yyyy-mm-dd hh:mm:ss"
  std::string author;
};

// The items of a list as they stand at the time of day, oldest first; empty for an unknown
// category or a stock the market does not have.
std::vector<CSimNewsItem> SimNewsList(const CSimMarket& market, int category, std::uint32_t stockId, int hhmmss);
// The entries of a server list, newest first; 800 and 803 are keyed by a stock id.
std::vector<CSimServerEntry> SimServerList(const CSimMarket& market, int category, std::uint32_t key);

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CSimMarket;

// The analysis documents of the generated market, as the cache servers hold them for the
// terminal's stock diagnosis: per A share its costock, msgeval, indback, pgfirst, stocktrend and
// Major (under the prefix its industry type picks) documents, per industry board its bigind and
// blocktrend documents, the technical table of every share and index, and the dot-score list
// "sdstockscore". Values are UTF-8 JSON (the dot-score list is plain text).
using SimCacheItem = std::pair<std::string, std::string>;
std::vector<SimCacheItem> SimAnalysisDocuments(const CSimMarket& market);

// One A share's dot-score row, "code,score 1,…,score 8,grade": half-point scores from the hash of
// the share, the trend score from its day's change, the overall score the mean of the other seven.
std::string SimDotScoreRow(const CSimMarket& market, std::uint32_t securityId);

// Writes the items into the memcached at host:port; false with the library's message.
bool SeedAnalysisCache(const std::vector<SimCacheItem>& items, const std::string& host, std::uint16_t port,
                       std::string& error);

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/analysis/MyCache.h"
#include "net/analysis/SddDocuments.h"

// The program's cache of the analysis documents on the memcached servers: the first request for
// any key of a category fetches and reads that category's document for the code, later ones are
// answered from memory until Clear. Used by the analysis-data worker (GetString, GetVector,
// GetTechTable) and the dot-score job (GetStockScores) only; Clear runs while the analysis-data
// worker is stopped, so the entries need no lock.
class SddCache {
 public:
  // Reads the server list from the INI file (qshost.ini) and connects.
  explicit SddCache(const std::string& hostFile);

  // The text of a text key for an entry code; "" for a rows key (nothing fetched) or when there
  // is none. The entry is made on the first request.
  std::string GetString(int code, const std::string& key);
  std::vector<std::string> GetVector(int code, const std::string& key);
  // The technical table of a stock or index, fetched on every call; the goods id is complete.
  std::vector<std::string> GetTechTable(int goodsId);
  // The market-wide dot-score list, one text per stock.
  std::vector<std::string> GetStockScores();
  void Clear() { m_entries.clear(); }

  std::string Fetch(std::string_view key, bool convert) { return FetchCacheItem(m_client, key, convert); }

 private:
  SddEntry& EntryOf(int code);
  // Runs the reader of the key's category on the entry.
  void DispatchCacheItem(SddEntry& entry, const std::string& key);

  MyCache m_client;
  std::map<int, std::unique_ptr<SddEntry>> m_entries;
};

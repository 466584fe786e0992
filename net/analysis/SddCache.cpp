/*
 * Answers item requests from entries kept per code, fetching a document only when the key asked
 * for is not in the entry yet. GetString and GetVector first check the key's kind, then look it
 * up, and on a miss let DispatchCacheItem read the whole document into the entry before looking
 * again. GetTechTable and GetStockScores store nothing.
 */
#include "net/analysis/SddCache.h"

#include "net/analysis/CacheHosts.h"

SddCache::SddCache(const std::string& hostFile) { ConnectCacheServers(m_client, LoadCacheHosts(hostFile)); }

SddEntry& SddCache::EntryOf(int code) {
  std::unique_ptr<SddEntry>& entry = m_entries[code];
  if (entry == nullptr) {
    entry = std::make_unique<SddEntry>();
    entry->code = code;
  }
  return *entry;
}

std::string SddCache::GetString(int code, const std::string& key) {
  SddEntry& entry = EntryOf(code);
  if (GetItemKind(key) == 1) return {};
  auto it = entry.texts.find(key);
  if (it != entry.texts.end()) return it->second;
  // If the fetch brings no usable document the key stays absent, so the next request for it tries
  // again.
  DispatchCacheItem(entry, key);
  it = entry.texts.find(key);
  return it != entry.texts.end() ? it->second : std::string();
}

std::vector<std::string> SddCache::GetVector(int code, const std::string& key) {
  SddEntry& entry = EntryOf(code);
  if (GetItemKind(key) != 1) return {};
  auto it = entry.rows.find(key);
  if (it != entry.rows.end()) return it->second;
  DispatchCacheItem(entry, key);
  it = entry.rows.find(key);
  return it != entry.rows.end() ? it->second : std::vector<std::string>();
}

void SddCache::DispatchCacheItem(SddEntry& entry, const std::string& key) {
  const SddCategory category = GetCategory(key);
  if (category == SddCategory::kQuotes) {
    StoreQuotes(Fetch(CategoryDocumentKey(category, entry.code), true), entry);
    return;
  }
  // indusType belongs to another category, so this nested GetString may fetch that document first
  // but cannot recurse into the kMajor case.
  const std::string documentKey = category == SddCategory::kMajor
                                      ? MajorDocumentKey(GetString(entry.code, "indusType"), entry.code)
                                      : CategoryDocumentKey(category, entry.code);
  ParseSddDocument(category, Fetch(documentKey, true), entry);
}

std::vector<std::string> SddCache::GetTechTable(int goodsId) {
  return ParseTechTable(Fetch(CategoryName(SddCategory::kQuotes) + MarketCodeKey(goodsId), true));
}

std::vector<std::string> SddCache::GetStockScores() { return SplitString(Fetch("sdstockscore", false), "|"); }

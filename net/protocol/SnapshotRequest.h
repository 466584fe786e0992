#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/QuoteSnapshot.h"
#include "net/protocol/Request.h"

class CGoods;

// The quote snapshots of the stocks the main window always needs. The server sends each quote as
// the change against the previous one, so the request keeps the last decoded quote of every key.
class CSnapshotRequest : public CRequest {
 public:
  struct CachedQuote {
    std::uint32_t id = 0;
    CQuoteSnapshot quote;
  };

  // Sorts the keys and drops doubles.
  void SetKeys(std::vector<std::uint32_t> ids);
  const std::vector<std::uint32_t>& Keys() const { return m_keys; }
  const std::vector<CachedQuote>& Cache() const { return m_cache; }

  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;

 private:
  enum class RecordResult { kApplied, kUnchanged, kDropReply };
  RecordResult ReadRecord(CGoods& goods, CBuffer& body);
  CQuoteSnapshot* FindCached(std::uint32_t id);

  std::vector<std::uint32_t> m_keys;  // ascending, distinct
  std::vector<CachedQuote> m_cache;   // ascending by id
  std::size_t m_nextCached = 0;       // the entry after the one FindCached found last
};

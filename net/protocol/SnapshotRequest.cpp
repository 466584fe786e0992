/*
 * Asks for the quotes of a fixed key list and decodes the reply into the shared goods. Each quote
 * is a difference against the last one decoded, so Build first lines the cache up with the keys
 * and OnReply then updates its entries in place. A record that cannot be decoded ends the reply
 * and sets the request to be sent again.
 */
#include "net/protocol/SnapshotRequest.h"

#include <algorithm>
#include <mutex>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BitStream.h"
#include "net/protocol/RequestTypes.h"
#include "net/series/DailyDataDecoder.h"
#include "net/series/Feeders.h"
#include "net/series/SnapshotDecode.h"

namespace {

enum SnapshotFlag : std::uint8_t {
  kFlagDailyData = 0x01,
  // Either bit announces a quote: flags of 0x12 and 0x14 both mean a status part followed by a
  // quote.
  kFlagQuote = 0x02 | 0x04,
  kFlagStatus = 0x10,
};

}  // namespace

void CSnapshotRequest::SetKeys(std::vector<std::uint32_t> ids) {
  std::sort(ids.begin(), ids.end());
  // unique removes neighbours only, hence the sort before it. FindCached's binary search also
  // rests on this order, which Build carries into the cache.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  m_keys = std::move(ids);
}

CQuoteSnapshot* CSnapshotRequest::FindCached(std::uint32_t id) {
  // Replies carry the keys in the request's order: the entry after the last one found is tried first.
  if (m_nextCached < m_cache.size() && m_cache[m_nextCached].id == id) return &m_cache[m_nextCached++].quote;
  const auto it = std::lower_bound(m_cache.begin(), m_cache.end(), id,
                                   [](const CachedQuote& e, std::uint32_t key) { return e.id < key; });
  // A miss leaves m_nextCached where it was. A returned pointer holds only until Build replaces
  // the cache.
  if (it == m_cache.end() || it->id != id) return nullptr;
  m_nextCached = static_cast<std::size_t>(it - m_cache.begin()) + 1;
  return &it->quote;
}

void CSnapshotRequest::Build(CBuffer& packet) {
  // The cache follows the key list: entries of dropped keys go, new keys start from no quote.
  std::vector<CachedQuote> cache;
  cache.reserve(m_keys.size());
  for (const std::uint32_t id : m_keys) {
    const CQuoteSnapshot* kept = FindCached(id);
    cache.push_back({id, kept != nullptr ? *kept : CQuoteSnapshot{}});
  }
  // Replaced only after the loop, since FindCached was still reading the old entries.
  m_cache = std::move(cache);
  m_nextCached = 0;

  BeginPacket(packet);
  packet.WriteShort(static_cast<std::uint16_t>(m_keys.size()));
  for (const std::uint32_t id : m_keys) packet.WriteInt(id);
  EndPacket(packet, kTypeSnapshots);
}

void CSnapshotRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  CReadModeScope scope(body);
  const std::uint16_t count = body.ReadShort();
  for (std::uint16_t i = 0; i < count; ++i) {
    std::uint32_t id;
    try {
      id = body.ReadInt();
    } catch (const CStreamError& e) {
      // The body ended before its count: what was read stands.
      if (!e.IsShortData()) throw;
      break;
    }
    CGoods* goods = GoodsFind(id);
    // The record's layout is decoded through its goods, and no length is read that would let an
    // unknown one be skipped, so the rest of the body is given up.
    if (goods == nullptr) break;
    RecordResult result;
    try {
      result = ReadRecord(*goods, body);
    } catch (const CStreamError& e) {
      if (!e.IsShortData()) throw;
      continue;
    }
    if (result == RecordResult::kDropReply) {
      state = kRequestResend;
      return;
    }
    // Runs after ReadRecord has returned and so released the goods lock.
    if (result == RecordResult::kApplied) OnQuoteApplied(*goods);
  }
  NotifyStocksChanged();
}

CSnapshotRequest::RecordResult CSnapshotRequest::ReadRecord(CGoods& goods, CBuffer& body) {
  std::lock_guard guard(goods.lock);
  bool applied = false;
  // The parts follow in the order daily data, status, quote, which is not the order of the flag
  // bits; moving a block would misread the body.
  const std::uint8_t flags = body.ReadByte();
  if (flags & kFlagDailyData) {
    body.Read(goods.name, sizeof goods.name);
    body.ReadString(goods.englishName);
    goods.lastClose = body.ReadInt();
    goods.reserved1 = body.ReadInt();
    CBitStream bits(&body, true);
    const int r = goods.IsFutures() ? DecodeFuturesDailyData(bits, &goods) : DecodeDailyDataShort(bits, &goods);
    if (r < 0) return RecordResult::kDropReply;
    goods.Classify();
    goods.BuildPinyin();
    ++goods.updateCounters[0];
    applied = true;
  }
  if (flags & kFlagStatus) {
    body.Read(goods.statusLetters, sizeof goods.statusLetters);
    goods.phase = static_cast<std::int8_t>(body.ReadByte());
    // Status alone does not set applied, so such a record raises this counter but never reaches
    // OnQuoteApplied.
    ++goods.updateCounters[2];
  }
  if (flags & kFlagQuote) {
    CQuoteSnapshot* previous = FindCached(goods.GetId());
    if (previous == nullptr) return RecordResult::kDropReply;
    CBitStream bits(&body, true);
    // previous is both the base of the difference and a cache entry, so it must belong to this
    // very id.
    if (DecodeSnapshot(goods, bits, *previous, false) < 0) return RecordResult::kDropReply;
    ReadQuoteDetail(goods, body);
    ++goods.updateCounters[1];
    applied = true;
  }
  return applied ? RecordResult::kApplied : RecordResult::kUnchanged;
}

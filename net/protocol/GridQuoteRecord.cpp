#include "net/protocol/GridQuoteRecord.h"

#include <algorithm>
#include <mutex>

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "net/series/DailyDataDecoder.h"
#include "net/series/SnapshotDecode.h"

CQuoteSnapshot& FindOrAddQuoteBase(std::vector<CQuoteBase>& bases, std::uint32_t id) {
  auto it = std::lower_bound(bases.begin(), bases.end(), id,
                             [](const CQuoteBase& b, std::uint32_t key) { return b.id < key; });
  if (it == bases.end() || it->id != id) it = bases.insert(it, CQuoteBase{id, CQuoteSnapshot{}});
  return it->quote;
}

bool ReadGridQuoteRecord(CGoods& goods, CBuffer& body, CQuoteSnapshot& base) {
  std::lock_guard guard(goods.lock);
  bool applied = false;
  const std::uint8_t flags = body.ReadByte();
  if (flags & kGridStaticPart) {
    body.Read(goods.name, sizeof goods.name);
    body.ReadString(goods.englishName);
    goods.lastClose = body.ReadInt();
    goods.reserved1 = body.ReadInt();
    CBitStream bits(&body, true);
    if (goods.IsFutures())
      DecodeFuturesDailyData(bits, &goods);
    else
      DecodeDailyDataShort(bits, &goods);
    goods.Classify();
    goods.BuildPinyin();
    ++goods.updateCounters[0];
    applied = true;
  }
  if (flags & kGridStatusPart) {
    body.Read(goods.statusLetters, sizeof goods.statusLetters);
    goods.phase = static_cast<std::int8_t>(body.ReadByte());
    if (flags & kGridIndexStatsPart) {
      goods.indexStats[0] = body.ReadInt();
      if (goods.indexStats[0] != 0)
        for (int i = 1; i <= 8; ++i) goods.indexStats[i] = body.ReadInt();
    }
    ++goods.updateCounters[2];
  }
  if (flags & kGridQuotePart) {
    CBitStream bits(&body, true);
    DecodeSnapshot(goods, bits, base, false);
    ++goods.updateCounters[1];
    applied = true;
  }
  return applied;
}

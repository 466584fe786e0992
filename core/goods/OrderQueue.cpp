#include "core/goods/OrderQueue.h"

#include <algorithm>

#include "core/streams/Buffer.h"

namespace {

void WriteLevel(CBuffer& b, const COrderQueue& q) {
  b.WriteByte(q.hasDetail);
  b.WriteInt(q.time);
  b.WriteInt(q.price);
  b.WriteByte(q.side);
  b.WriteInt(static_cast<std::uint32_t>(q.orderCount));
  b.WriteShort(static_cast<std::uint16_t>(q.orders.size()));
  for (std::uint32_t v : q.orders) b.WriteInt(v);
  if (q.hasDetail != 1) return;
  b.WriteInt(static_cast<std::uint32_t>(q.detailA));
  b.WriteInt(static_cast<std::uint32_t>(q.detailB));
  b.WriteInt(static_cast<std::uint32_t>(q.detailC));
  int extra = std::clamp(q.extraCount, 0, 10);
  b.WriteInt(static_cast<std::uint32_t>(extra));
  for (int i = 0; i < extra; ++i) b.WriteInt(static_cast<std::uint32_t>(q.extra[i]));
  b.WriteShort(static_cast<std::uint16_t>(q.marks.size()));
  for (const COrderQueue::Mark& m : q.marks) {
    b.WriteInt(static_cast<std::uint32_t>(m.volume));
    b.WriteByte(static_cast<std::uint8_t>(m.code));
  }
}

COrderQueue ReadLevel(CBuffer& b) {
  COrderQueue q;
  q.hasDetail = b.ReadByte();
  q.time = b.ReadInt();
  q.price = b.ReadInt();
  q.side = b.ReadByte();
  q.orderCount = static_cast<std::int32_t>(b.ReadInt());
  q.orders.resize(b.ReadShort());
  for (std::uint32_t& v : q.orders) v = b.ReadInt();
  if (q.hasDetail != 1) return q;
  q.detailA = static_cast<std::int32_t>(b.ReadInt());
  q.detailB = static_cast<std::int32_t>(b.ReadInt());
  q.detailC = static_cast<std::int32_t>(b.ReadInt());
  std::uint32_t extra = b.ReadInt();
  // The stored count may exceed the ten slots in a damaged file: keep ten and skip the rest.
  q.extraCount = static_cast<std::int32_t>(std::min<std::uint32_t>(extra, 10));
  for (std::uint32_t i = 0; i < extra; ++i) {
    std::uint32_t v = b.ReadInt();
    if (i < 10) q.extra[i] = static_cast<std::int32_t>(v);
  }
  q.marks.resize(b.ReadShort());
  for (COrderQueue::Mark& m : q.marks) {
    m.volume = static_cast<std::int32_t>(b.ReadInt());
    m.code = b.ReadByte() & 7u;
  }
  return q;
}

void WriteStat(CBuffer& b, const CTickSizeStat& s) { b.Write(&s, sizeof s); }
void ReadStat(CBuffer& b, CTickSizeStat& s) {
  CTickSizeStat t;
  b.Read(&t, sizeof t);
  s = t;
}

}  // namespace

void COrderQueueBook::Clear() {
  updateCounter = 0;
  bids.clear();
  asks.clear();
  bidTime = 0;
  askTime = 0;
  for (CTickSizeStat& s : sizeStats) TickStatRecordInit(s);
  for (CSizeDistRecord& d : sizeDists) SizeDistRecordInit(d);
}

bool COrderQueueBook::FindQueue(std::uint32_t price, COrderQueue& out) const {
  for (const auto* side : {&bids, &asks}) {
    for (const COrderQueue& q : *side) {
      if (q.price == price) {
        out = q;
        return true;
      }
    }
  }
  return false;
}

bool COrderQueueBook::InsertLevel(COrderQueue level) {
  bool bid = level.side == 1;
  std::vector<COrderQueue>& side = bid ? bids : asks;
  auto before = [bid](const COrderQueue& a, std::uint32_t price) { return bid ? a.price > price : a.price < price; };
  auto it = std::lower_bound(side.begin(), side.end(), level.price, before);
  if (it != side.end() && it->price == level.price) return false;
  side.insert(it, std::move(level));
  return true;
}

void COrderQueueBook::Write(CBuffer& b) const {
  b.WriteInt(static_cast<std::uint32_t>(updateCounter));
  b.WriteInt(bidTime);
  b.WriteShort(static_cast<std::uint16_t>(bids.size()));
  for (const COrderQueue& q : bids) WriteLevel(b, q);
  b.WriteInt(askTime);
  b.WriteShort(static_cast<std::uint16_t>(asks.size()));
  for (const COrderQueue& q : asks) WriteLevel(b, q);
  for (const CTickSizeStat& s : sizeStats) WriteStat(b, s);
  for (const CSizeDistRecord& d : sizeDists) b.Write(&d, sizeof d);
}

void COrderQueueBook::Read(CBuffer& b) {
  Clear();
  updateCounter = static_cast<std::int32_t>(b.ReadInt());
  bidTime = b.ReadInt();
  for (unsigned n = b.ReadShort(); n > 0; --n) {
    COrderQueue q = ReadLevel(b);
    q.side = 1;
    InsertLevel(std::move(q));
  }
  askTime = b.ReadInt();
  for (unsigned n = b.ReadShort(); n > 0; --n) {
    COrderQueue q = ReadLevel(b);
    q.side = 2;
    InsertLevel(std::move(q));
  }
  for (CTickSizeStat& s : sizeStats) ReadStat(b, s);
  for (CSizeDistRecord& d : sizeDists) {
    CSizeDistRecord t;
    b.Read(&t, sizeof t);
    d = t;
  }
}

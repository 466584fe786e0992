#include "net/series/OrderQueueDecoder.h"

#include <algorithm>

#include "core/streams/BinaryUtil.h"
#include "core/streams/StreamError.h"
#include "core/util/Date.h"
#include "net/series/QuoteBits.h"
#include "net/series/SeriesCodeTables.h"

using namespace SeriesCode;
using QuoteBits::Bit;
using QuoteBits::Int;
using QuoteBits::Raw;

namespace {

std::uint32_t Sum(std::uint32_t v) { return ByteSum(&v, sizeof v); }
std::uint32_t Sum(std::int32_t v) { return Sum(static_cast<std::uint32_t>(v)); }

// Steps of 15 seconds or less count from the base; larger values are a time (HHMMSS).
std::uint32_t NewTime(CBitStream& bits, std::uint32_t base) {
  const auto s = static_cast<std::uint32_t>(Int(bits, QueueTimeStep));
  const std::uint32_t hhmmss = s <= 15 ? AddSecondsToTime(base / 100, static_cast<int>(s)) : s;
  return hhmmss * 100 + static_cast<std::uint32_t>(Int(bits, Hundredths));
}

std::uint32_t Volume(CBitStream& bits) { return static_cast<std::uint32_t>(Int(bits, OrderVolume)); }

void ClearDetail(COrderQueue& q) {
  q.detailA = q.detailB = q.detailC = 0;
  q.extraCount = 0;
  for (std::int32_t& v : q.extra) v = 0;
  q.marks.clear();
}

// At most ten extra values are held; further ones are read to keep the stream in step.
void ReadDetail(CBitStream& bits, COrderQueue& q, COrderQueueDetailRead& read) {
  q.detailA = static_cast<std::int32_t>(Volume(bits));
  q.detailB = static_cast<std::int32_t>(Volume(bits));
  q.detailC = static_cast<std::int32_t>(Volume(bits));
  read.extraCount = static_cast<int>(Raw(bits, 4));
  for (int i = 0; i < read.extraCount; ++i) read.extra[i] = static_cast<std::int32_t>(Volume(bits));
  q.extraCount = std::min(read.extraCount, 10);
  for (int i = 0; i < 10; ++i) q.extra[i] = i < q.extraCount ? read.extra[i] : 0;
  q.marks.clear();
  // Each mark takes bits of the stream, so a large count ends at the stream's end.
  for (std::uint32_t j = static_cast<std::uint32_t>(Int(bits, OrderCount)); j > 0; --j) {
    COrderQueue::Mark m;
    m.volume = static_cast<std::int32_t>(Volume(bits));
    m.code = Raw(bits, 3);
    q.marks.push_back(m);
  }
}

bool Better(bool bid, std::uint32_t price, std::uint32_t key) { return bid ? price > key : price < key; }

int DecodeSide(CBitStream& bits, bool bid, std::uint32_t m, bool detail, std::vector<COrderQueue>& levels,
               std::uint32_t& sideTime) {
  const std::uint32_t base = Raw(bits, 18) * 100 + static_cast<std::uint32_t>(Int(bits, Hundredths));
  if (base != 0 && base != sideTime) return -3;
  sideTime = 0;
  const std::uint32_t time = NewTime(bits, base);
  const auto n = static_cast<std::uint32_t>(Int(bits, LevelCount));
  COrderQueueDetailRead read;
  bool readDetail = false;
  std::uint32_t price = 0;
  for (std::uint32_t e = 0; e < n; ++e) {
    const bool keep = Bit(bits);
    const auto step = static_cast<std::uint32_t>(Int(bits, LevelStep));
    price = e == 0 ? step : bid ? price - step : price + step;
    const std::uint32_t key = price * m;
    // Levels better than the key have left the book.
    while (e < levels.size() && Better(bid, levels[e].price, key)) levels.erase(levels.begin() + e);
    bool inserted = false;
    if (e >= levels.size() || levels[e].price != key) {
      COrderQueue q;
      q.side = bid ? 1 : 2;
      q.price = key;
      levels.insert(levels.begin() + e, std::move(q));
      inserted = true;
    }
    COrderQueue& q = levels[e];
    q.hasDetail = keep ? 1 : 0;
    if (Bit(bits)) {
      q.time = NewTime(bits, base);
      q.orderCount = static_cast<std::int32_t>(Int(bits, OrderCount));
      q.orders.clear();
      for (std::uint32_t k = static_cast<std::uint32_t>(Int(bits, OrderCount)); k > 0; --k) q.orders.push_back(Volume(bits));
      if (Bit(bits)) {
        COrderQueueDetailRead scratch;
        ReadDetail(bits, q, e == 0 ? read : scratch);
        readDetail = readDetail || e == 0;
      }
      if (e != 0) ClearDetail(q);
    } else if (inserted) {
      return -3;
    } else if (e == 0) {
      ReadDetail(bits, q, read);
      readDetail = true;
    } else {
      ClearDetail(q);
    }
  }
  if (levels.size() > n) levels.resize(n);
  const std::uint32_t check = Raw(bits, 8);
  if (check != OrderQueueSideChecksum(time, levels, detail, readDetail ? &read : nullptr)) return -5;
  sideTime = time;
  return 0;
}

}  // namespace

std::uint8_t OrderQueueSideChecksum(std::uint32_t time, const std::vector<COrderQueue>& levels, bool detail,
                                    const COrderQueueDetailRead* read) {
  std::uint32_t sum = Sum(time);
  for (std::size_t e = 0; e < levels.size(); ++e) {
    const COrderQueue& q = levels[e];
    if (detail && q.hasDetail == 0) break;
    sum += Sum(q.price) + Sum(q.time) + Sum(q.orderCount) + Sum(static_cast<std::uint32_t>(q.orders.size()));
    for (std::uint32_t v : q.orders) sum += Sum(v);
    if (e != 0) continue;
    sum += Sum(q.detailA) + Sum(q.detailB) + Sum(q.detailC);
    if (read != nullptr) {
      sum += Sum(static_cast<std::uint32_t>(read->extraCount));
      for (int i = 0; i < read->extraCount; ++i) sum += Sum(read->extra[i]);
    } else {
      sum += Sum(q.extraCount);
      for (int i = 0; i < q.extraCount && i < 10; ++i) sum += Sum(q.extra[i]);
    }
    sum += Sum(static_cast<std::uint32_t>(q.marks.size()));
    for (const COrderQueue::Mark& mk : q.marks) sum += Sum(mk.volume) + (mk.code & 0xFFu);
  }
  return static_cast<std::uint8_t>(sum);
}

int DecodeOrderQueueBook(COrderQueueBook& book, CBitStream& bits) {
  std::uint32_t* failedTime = nullptr;
  try {
    const std::uint32_t m = Bit(bits) ? 10 : 1;
    const bool detail = Bit(bits);
    for (int side = 0; side < 2; ++side) {
      if (!Bit(bits)) continue;
      const bool bid = side == 0;
      std::uint32_t& time = bid ? book.bidTime : book.askTime;
      failedTime = &time;
      const int r = DecodeSide(bits, bid, m, detail, bid ? book.bids : book.asks, time);
      if (r != 0) {
        time = 0;
        return r;
      }
      failedTime = nullptr;
    }
  } catch (const CStreamError& e) {
    if (failedTime != nullptr) *failedTime = 0;
    if (!e.IsShortData()) throw;
    return -2;
  }
  ++book.updateCounter;
  return 0;
}

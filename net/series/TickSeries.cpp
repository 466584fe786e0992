/*
 * Asks for the missing part of a day's records and merges the replies into a window over absolute
 * positions. A request sends the range already held; a reply either restates that range or extends
 * it at one end, and is checked in full before the store is resized and the decoder runs. The
 * part-order kind moves the window of its second store and keeps a merged list in the first. Price
 * levels have no window: their reply goes straight to the decoder and the sorted table.
 */
#include "net/series/TickSeries.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/TickDecoders.h"

namespace {

// Holds a store's lock for writing while a decoder appends.
class WriteGuard {
 public:
  // Tied to the scope because a decoder may leave by an exception, and the lock has to be released
  // then too.
  explicit WriteGuard(CRWLock& lock) : m_lock(lock) { m_lock.LockWrite(); }
  ~WriteGuard() { m_lock.UnlockWrite(); }
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;

 private:
  CRWLock& m_lock;
};

// Bits of the body from its read cursor on.
std::int64_t BitsLeft(const CBuffer& body) { return (std::int64_t{body.GetLength()} - body.GetReadPos()) * 8; }

template <typename R>
const R* RecordOf(const CTickStore& store, int position) {
  // Tested against the held window rather than the capacity, so slots that are reserved but not
  // filled give null.
  if (position < store.start || position >= store.end) return nullptr;
  return reinterpret_cast<const R*>(store.At(position));
}

}  // namespace

std::uint32_t DecodeRecordCount(CBitStream& bits) {
  return static_cast<std::uint32_t>(QuoteBits::Int(bits, QuoteCode::SmallCount));
}

CTickSeries::CTickSeries(std::uint32_t recordSize, std::int16_t type) : store(recordSize) { requestType = type; }

bool CTickSeries::WriteRequest(CBuffer& body) {
  if (!MayWriteRequest()) return false;
  const CTickStore& w = WindowStore();
  body.WriteInt(OwnerId());
  body.WriteInt(static_cast<std::uint32_t>(firstWanted));
  body.WriteInt(static_cast<std::uint32_t>(w.start));
  body.WriteInt(static_cast<std::uint32_t>(w.end));
  return true;
}

// False means the reply belongs to another owner or the series has none. A reply refused for its
// contents still returns true, as it was meant for this series.
bool CTickSeries::ParseReply(CBuffer& body) {
  if (owner == nullptr || body.ReadInt() != OwnerId()) return false;
  const std::int64_t available = BitsLeft(body);
  CBitStream bits(&body, true);
  CTickStore& w = WindowStore();
  const bool lastMissing = m_readsLastMissing && QuoteBits::Bit(bits);
  const bool full = QuoteBits::Bit(bits);
  // The new window is worked out in 64-bit locals, so large announced counts cannot overflow and a
  // refused reply leaves the store's fields untouched.
  std::int64_t total = w.total, start = w.start, end = w.end;
  if (full) {
    total = DecodeRecordCount(bits);
    // Without a range the window is empty and sits at the total. With a total of 500, 100 records
    // that are not appended then give start 400, end 500 and writePos 400.
    start = end = total;
    if (QuoteBits::Bit(bits)) {
      start = DecodeRecordCount(bits);
      end = DecodeRecordCount(bits);
    }
  }
  // Steps back over the last held position so that appended records overwrite it: an end of 50
  // becomes 49, and three records land on 49 to 51.
  if (lastMissing) --end;
  const bool append = QuoteBits::Bit(bits);
  const std::int64_t n = DecodeRecordCount(bits);
  std::int64_t writePos = w.writePos;
  if (n > 0) {
    if (append) {
      writePos = end;
      end += n;
      if (!full && total < end) total = end;
    } else {
      // Records that are not appended go in front of the window, whose start is held at 0: a start
      // of 30 with 50 records gives 0.
      start = std::max<std::int64_t>(start - n, 0);
      writePos = start;
    }
  }
  // Announced sizes are checked before anything is allocated: every record takes a bit at
  // least, and the window must lie within what a store may hold.
  if (n > available - bits.GetBitPos() || start < 0 || start > end || std::max(total, end) > CTickStore::kMaxRecords ||
      writePos + n > CTickStore::kMaxRecords) {
    return true;
  }
  // Must come before the window fields are set, because Reserve copies the records that the old
  // start and end delimit.
  if (!w.Reserve(std::max({total, end, writePos + n}))) return true;
  if (full) fullSeen = 1;
  w.total = static_cast<std::int32_t>(total);
  w.start = static_cast<std::int32_t>(start);
  w.end = static_cast<std::int32_t>(end);
  w.writePos = static_cast<std::int32_t>(writePos);
  if (n > 0) {
    int result;
    {
      // Taken only after Reserve has returned, since Reserve locks the same store for writing
      // itself.
      WriteGuard guard(w.lock);
      result = DecodeRecords(bits, static_cast<int>(n));
    }
    if (result >= 0) {
      changed = 1;
      ++updateCount;
    }
  }
  std::int64_t wanted = firstWanted;
  // A negative firstWanted counts back from the total: −100 with a total of 450 means position
  // 350. Views are told once the window reaches from there to the total.
  if (wanted < 0) wanted = std::max<std::int64_t>(wanted + w.total, 0);
  if (w.start <= wanted && w.end == w.total) NotifyViews();
  return true;
}

void CTickSeries::Clear() { WindowStore().Clear(); }

int CTickSeries::GetHeldCount() {
  const CTickStore& w = WindowStore();
  return w.start < w.end ? std::min(w.total, w.end - w.start) : 0;
}

int CTradeSeries::DecodeRecords(CBitStream& bits, int n) { return DecodeTrades(bits, this, n); }
const CTradeRecord* CTradeSeries::Record(int position) const { return RecordOf<CTradeRecord>(store, position); }

int CSnapshotTickSeries::DecodeRecords(CBitStream& bits, int n) { return DecodeSnapshotTicks(bits, this, n); }
const CSnapshotTickRecord* CSnapshotTickSeries::Record(int position) const {
  return RecordOf<CSnapshotTickRecord>(store, position);
}

int COrderSeries::DecodeRecords(CBitStream& bits, int n) { return DecodeOrders(bits, this, n); }
const COrderRecord* COrderSeries::Record(int position) const { return RecordOf<COrderRecord>(store, position); }

CGoodsSeries22703::CGoodsSeries22703()
    : CTickSeries(sizeof(CPartOrderRecord), kTypePartOrders), received(sizeof(CPartOrderRecord)) {
  m_readsLastMissing = true;
}

bool CGoodsSeries22703::WriteRequest(CBuffer& body) {
  if (!MayWriteRequest()) return false;
  body.WriteInt(OwnerId());
  body.WriteInt(static_cast<std::uint32_t>(firstWanted));
  body.WriteInt(static_cast<std::uint32_t>(received.start));
  // The end is announced one short, so the last held record is asked for again; this pairs with
  // the reply bit that steps the end back.
  body.WriteInt(static_cast<std::uint32_t>(std::max(received.end - 1, 0)));
  return true;
}

void CGoodsSeries22703::Clear() {
  store.Clear();
  received.Clear();
}

int CGoodsSeries22703::DecodeRecords(CBitStream& bits, int n) { return DecodeSeries12Records(bits, this, n); }

const CPartOrderRecord* CGoodsSeries22703::Merged(int position) const {
  return RecordOf<CPartOrderRecord>(store, position);
}

bool CPriceLevelSeries::WriteRequest(CBuffer& body) {
  if (!MayWriteRequest()) return false;
  body.WriteInt(OwnerId());
  return true;
}

bool CPriceLevelSeries::ParseReply(CBuffer& body) {
  if (owner == nullptr || body.ReadInt() != OwnerId()) return false;
  CBitStream bits(&body, true);
  const std::uint32_t n = DecodeRecordCount(bits);
  if (n == 0) return true;
  // A count beyond the bits present cannot be a real reply.
  if (std::int64_t{n} > std::int64_t{body.GetLength()} * 8) return true;
  if (DecodePriceLevels(bits, this, static_cast<int>(n)) >= 0) {
    changed = 1;
    ++updateCount;
    NotifyViews();
  }
  return true;
}

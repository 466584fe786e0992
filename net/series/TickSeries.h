#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/TickRecords.h"
#include "net/series/SeriesRequest.h"
#include "net/series/TickStore.h"

class CBitStream;

// Request types of the series kinds.
enum SeriesRequestType : std::int16_t {
  kTypeTrend = 22829,
  kTypeDayMinutes = 26129,
  kTypeTrades = 22029,
  kTypePartOrders = 22703,
  kTypeSnapshotTicks = 22229,
  kTypeOrders = 23129,
  kTypePriceLevels = 22329,
  kTypeOrderQueues = 22429,
};

// The windowed series of the day's records (kinds 11 to 14): each reply announces the server's
// total and the range it carries, and its records land at their absolute positions.
class CTickSeries : public CRequestSeries {
 public:
  CTickSeries(std::uint32_t recordSize, std::int16_t type);

  bool WriteRequest(CBuffer& body) override;
  bool ParseReply(CBuffer& body) override;
  void Clear() override;
  // The day's records held in the cache file of the kind, at their positions.
  void LoadCache() override;
  void SaveCache() override;
  int GetCount() override { return WindowStore().total; }
  int GetHeldCount() override;

  // The store whose window the replies move (kind 12: its second store).
  virtual CTickStore& WindowStore() { return store; }
  // Decodes n records at the window store's writePos; the decoders' results.
  virtual int DecodeRecords(CBitStream& bits, int n) = 0;

  CTickStore store;

 protected:
  // Kind 12: the reply's first bit tells that its last record is missing.
  bool m_readsLastMissing = false;
};

class CTradeSeries : public CTickSeries {
 public:
  CTradeSeries() : CTickSeries(sizeof(CTradeRecord), kTypeTrades) {}
  int DecodeRecords(CBitStream& bits, int n) override;
  const CTradeRecord* Record(int position) const;
};

class CSnapshotTickSeries : public CTickSeries {
 public:
  CSnapshotTickSeries() : CTickSeries(sizeof(CSnapshotTickRecord), kTypeSnapshotTicks) {}
  int DecodeRecords(CBitStream& bits, int n) override;
  const CSnapshotTickRecord* Record(int position) const;
};

class COrderSeries : public CTickSeries {
 public:
  COrderSeries() : CTickSeries(sizeof(COrderRecord), kTypeOrders) {}
  int DecodeRecords(CBitStream& bits, int n) override;
  const COrderRecord* Record(int position) const;
};

// Part orders: the second store receives the records by position, the first holds the merged
// list (a later record of the same first value and side replaces an earlier one near it).
class CGoodsSeries22703 : public CTickSeries {
 public:
  CGoodsSeries22703();
  bool WriteRequest(CBuffer& body) override;
  void Clear() override;
  CTickStore& WindowStore() override { return received; }
  int DecodeRecords(CBitStream& bits, int n) override;
  // A record of the merged list (the first store).
  const CPartOrderRecord* Merged(int position) const;

  CTickStore received;
};

// The day's price table, kept in descending price order.
class CPriceLevelSeries : public CRequestSeries {
 public:
  CPriceLevelSeries() { requestType = kTypePriceLevels; }
  bool WriteRequest(CBuffer& body) override;
  bool ParseReply(CBuffer& body) override;
  void Clear() override { levels.clear(); }
  void LoadCache() override { Clear(); }
  int GetCount() override { return static_cast<int>(levels.size()); }
  int GetHeldCount() override { return static_cast<int>(levels.size()); }

  std::vector<CPriceLevelRecord> levels;
};

// A record count of the series replies. A short stream throws.
std::uint32_t DecodeRecordCount(CBitStream& bits);

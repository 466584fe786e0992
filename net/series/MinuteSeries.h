#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/TickRecords.h"
#include "net/series/MinuteDecoders.h"
#include "net/series/SeriesRequest.h"

// Today's minute trend of a stock (kind 2): one record per trading minute, in time order.
class CMinuteSeries : public CRequestSeries {
 public:
  CMinuteSeries();
  bool WriteRequest(CBuffer& body) override;
  bool ParseReply(CBuffer& body) override;
  void Clear() override { records.clear(); }
  void LoadCache() override;
  int GetCount() override { return count; }
  int GetHeldCount() override;

  std::uint32_t date = 0;
  std::vector<CTrendRecord> records;
};

// The minute chart of one past day (kind 5), made for that date.
class CGoodsSeries26129 : public CRequestSeries {
 public:
  explicit CGoodsSeries26129(std::uint32_t forDate);
  bool WriteRequest(CBuffer& body) override;
  bool ParseReply(CBuffer& body) override;
  void Clear() override;
  void LoadCache() override;
  int GetCount() override { return count; }
  int GetHeldCount() override;

  CDayMinutes day;
};

// Lists the goods record as changed unless it is marked already, and wakes the views.
void NotifyMinutesChanged(CGoods* goods);

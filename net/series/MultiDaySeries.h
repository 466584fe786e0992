#pragma once

#include <vector>

#include "net/series/MinuteDecoders.h"
#include "net/series/SeriesRequest.h"

// The minutes of several past days (kind 6), one day per reply, kept in date order.
class CGoodsSeries26229 : public CRequestSeries {
 public:
  static constexpr std::int16_t kRequestType = 26229;

  CGoodsSeries26229();
  // The id and the low byte of firstWanted (the days wanted).
  bool WriteRequest(CBuffer& body) override;
  // The server's number of days and one day's minutes, made whole and stored by its date.
  bool ParseReply(CBuffer& body) override;
  void Clear() override { days.clear(); }
  void LoadCache() override;
  // Asks again when more days are wanted than before (or when forced).
  void RequestFrom(int first, bool force) override;
  int GetCount() override { return count; }
  int GetHeldCount() override { return static_cast<int>(days.size()); }

  std::vector<CDayMinutes> days;
};

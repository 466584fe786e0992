#pragma once

#include <array>
#include <cstdint>

#include "core/streams/Buffer.h"

class CSimMarket;
struct CSimSecurity;

// The parts of one snapshot record: the flags byte tells which follow, in this order.
enum SimSnapshotFlag : std::uint8_t {
  kSimFlagDailyData = 0x01,
  kSimFlagQuote = 0x02,
  kSimFlagStatus = 0x10,
};

// A security's status part: four status letters (a space where a letter says nothing) and the
// trading phase of the time of day.
struct CSimStatus {
  std::array<char, 4> letters{' ', ' ', ' ', ' '};
  std::int8_t phase = 0;
  bool operator==(const CSimStatus&) const = default;
};

CSimStatus SimStatusAt(const CSimMarket& market, const CSimSecurity& s, int hhmmss);

// The daily-data part: the 8-byte name, the English short name, the last close, the reserved
// value and the daily-data bit stream of the security's market.
void AppendSimDailyData(CBuffer& out, const CSimMarket& market, const CSimSecurity& s);
void AppendSimStatus(CBuffer& out, const CSimStatus& status);

#pragma once

#include <cstdint>
#include <string>

// One watch-list alarm hit. Hits are ordered and compared by stock id (unsigned) and kind
// (signed, 1 to 8) alone, so a sorted set holds one hit per stock and kind.
struct CZXGAlarmHit {
  std::int32_t stockId = 0;
  std::int32_t time = 0;
  std::int32_t price = 0;
  std::string stockName;
  std::string message;
  std::int8_t kind = 0;
};

int ZXGAlarmHitEqual(const CZXGAlarmHit& a, const CZXGAlarmHit& b);
int ZXGAlarmHitLess(const CZXGAlarmHit& a, const CZXGAlarmHit& b);
int ZXGAlarmHitGreater(const CZXGAlarmHit& a, const CZXGAlarmHit& b);

/*
 * Compares hits through one shared key, so equality and both orders agree.
 */
#include "app/stores/ZXGAlarmHit.h"

#include <tuple>

namespace {

// The cast sorts negative ids last: -1 becomes 4294967295.
auto Key(const CZXGAlarmHit& h) { return std::tuple(static_cast<std::uint32_t>(h.stockId), h.kind); }

}  // namespace

int ZXGAlarmHitEqual(const CZXGAlarmHit& a, const CZXGAlarmHit& b) { return Key(a) == Key(b) ? 1 : 0; }
int ZXGAlarmHitLess(const CZXGAlarmHit& a, const CZXGAlarmHit& b) { return Key(a) < Key(b) ? 1 : 0; }
int ZXGAlarmHitGreater(const CZXGAlarmHit& a, const CZXGAlarmHit& b) { return Key(b) < Key(a) ? 1 : 0; }

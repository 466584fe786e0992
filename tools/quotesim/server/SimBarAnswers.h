#pragma once

#include <cstdint>
#include <vector>

#include "core/streams/Buffer.h"

class CSimMarket;

// The server's answer to a K-line request (26801): the generated day bars (kind 4, every
// period) or minute bars (kind 3) at the resolution the request names, after the last bar the
// terminal holds. False for an unknown security. A short body throws the stream's error.
constexpr std::uint16_t kTypeKLineBars = 26801;
bool AnswerBarRequest(const CSimMarket& market, CBuffer& body, CBuffer& reply);

// The answer to a multi-day minute request (26229): one reply per past day wanted (the request's
// byte, at least one, at most ten), the newest first, each with the number of days served.
constexpr std::uint16_t kTypeMultiDayMinutes = 26229;
std::vector<CBuffer> AnswerMultiDayRequest(const CSimMarket& market, CBuffer& body);

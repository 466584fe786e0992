#pragma once

#include <cstdint>
#include <vector>

#include "core/streams/Buffer.h"

class CSimMarket;

// The server's answers to the per-stock series requests (trades, part orders, snapshot ticks,
// orders, price levels, order queues, today's minute trend and a past day's minutes), from the
// generated market at the server's time of day. Each answer is one or more reply bodies; an
// order-queue request gets a full update (base 0) and a change against it, as a busy stock
// sends them.
bool IsSeriesRequest(std::uint16_t type);
// The bodies for the request; none for an unknown security. A short body throws the stream's
// error.
std::vector<CBuffer> AnswerSeriesRequest(const CSimMarket& market, std::uint16_t type, CBuffer& body, int hhmmss);

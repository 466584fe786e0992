#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/SecurityId.h"
#include "core/goods/TickRecords.h"
#include "net/series/MinuteDecoders.h"

// A decoded day made whole: an empty record for every trading minute without one, and a Hong
// Kong day recorded with the 09:30-12:00 morning (variant 1, up to 2011-03-07) moved onto the
// 10:00-12:30 morning of the earlier sessions.
void CompleteDayMinutes(CDayMinutes& day, SecurityId id);

// Replaces the day of the same date or inserts it in date order.
void StoreDayEntry(std::vector<CDayMinutes>& days, const CDayMinutes& day);

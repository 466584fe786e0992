#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/BarRecords.h"
#include "core/goods/TickRecords.h"
#include "net/series/LocalSeries.h"

class CGoods;

// How the goods record's data reaches its bar series and the caches.

// Today's bar from the quote into every cached day series; when none took it and createIfNone
// is set, into the day cache through a temporary day series.
void UpdateDayBars(CGoods& goods, bool createIfNone);
// After a reply applied a quote or static data to the record (outside its lock): today's bar
// follows into the cached day series, and the record is listed as changed once.
void OnQuoteApplied(CGoods& goods);
// Downloaded bars (type 1 one-minute, 2 five-minute, 3 thirty-minute, other days) replace the
// held bars of their times in the cache; a day bar dated today also goes to the record. 0.
int AddBars(CGoods& goods, int type, const std::vector<CBarRecord>& bars, bool noLoad);
// A day's history minute records into the first cached minute series (today's trend or minute
// bars), today's trend cache, and the 1-, 5- and 30-minute caches.
void FeedSeries(CGoods& goods, const std::vector<CHistoryMinuteRecord>& records);
// The stock's local records of the time range, at most capacity of them: the number copied.
std::size_t CopyTicks(CGoods& goods, CLocalBarRecord* dst, std::size_t capacity, std::uint32_t from, std::uint32_t to);

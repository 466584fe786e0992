#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/series/LocalSeries.h"

class CGoods;

// The local history that data maintenance exports, imports and deletes: a stock's day bars of
// Day.dat (times yyyymmdd) or five-minute bars of Min5.dat (yymmddHHMM). Every change is written
// to the cache at once and the stock's open bar series over that file load it again, so open
// charts redraw after the next NotifyStocksChanged.
enum class LocalBars { kDay, kFiveMinute };

// The stock's records timed from to to, inclusive, oldest first. Bars an open series received
// and has not saved yet are saved first, here and before every change.
std::vector<CLocalBarRecord> CopyLocalBars(CGoods& goods, LocalBars which, std::uint32_t from, std::uint32_t to);
// Merges by time: a record replaces the held bar of its time (which keeps its other figures) or
// is inserted in time order. The number of records taken.
int MergeLocalBars(CGoods& goods, LocalBars which, const CLocalBarRecord* records, std::size_t count);
// Drops the bars timed from to to, inclusive: the number dropped.
int DeleteLocalBars(CGoods& goods, LocalBars which, std::uint32_t from, std::uint32_t to);

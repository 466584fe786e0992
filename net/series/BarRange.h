#pragma once

#include <cstdint>

struct CKLineBar;

// The bars of time-ordered K-line bars that a range meets, for the interval statistics of the
// lists: first is the first bar at or after from (the last bar for from 0, count when none);
// last the last bar at or before to (the last bar for to 0; for minute periods, codes 6 and up,
// whose times are yymmddHHMM, to is a date taken at the day's close, 15:00). 1, or 0 with both 0
// when the bars and the range do not meet.
int FindBarRange(const CKLineBar* bars, int count, int periodCode, std::uint32_t from, std::uint32_t to, int& first,
                 int& last);

#pragma once

#include <cstdint>

struct CKLineBar;

// K-line bars of one period merged into a longer one: minute bars (period 3) of multiplier
// from into minute bars of a multiple of it or into day bars (period 4), day bars into bars of
// several days. Each merged bar opens with its first bar, closes with its last and carries the
// last bar's time; volumes and amounts add up. The result is allocated with malloc (the caller
// frees it with free); false and nothing allocated when the periods do not merge.
bool MergeBars(const CKLineBar* bars, int count, int16_t period, int16_t multiplier, int16_t toPeriod,
               int16_t toMultiplier, void*& out, int& outCount);

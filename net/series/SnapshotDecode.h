#pragma once

#include "core/goods/QuoteSnapshot.h"

class CBitStream;
class CBuffer;
class CGoods;

// Decodes a quote for the record with its market's decoder (3 and 5 Hong Kong, 4 index futures,
// the others shares and indices) against the previous quote, under the record lock. A negative
// result leaves the record and the previous quote as they were. Otherwise the quote is applied
// (with its ladder when the result is 0) unless onlyNewer is set and it is older than the
// record's quote, and it replaces the previous quote. Returns the decoder's result.
int DecodeSnapshot(CGoods& goods, CBitStream& bits, CQuoteSnapshot& previous, bool onlyNewer);
// Against the quote the record keeps.
int DecodeSnapshot(CGoods& goods, CBitStream& bits, bool onlyNewer);

// The detail values a snapshot reply may send after a quote: a flag byte; when it is set a count
// n, n 32-bit values (the first 10 are kept) and six 16-bit counters, into the record's detail
// object. A body too short for all of them throws the buffer's short-read error before anything
// is read.
void ReadQuoteDetail(CGoods& goods, CBuffer& buffer);

#pragma once

#include <cstdint>

#include "core/goods/QuoteSnapshot.h"
#include "core/streams/BitCode.h"

class CBitStream;

// The parts the three quote formats share.
namespace QuoteParts {

// The unit multiplier: 10 when the unit bit is set, else 1.
std::uint32_t ReadUnit(CBitStream& bits);
// Full form: the time in 18 bits, then open, high, low and last around the last close.
void ReadFullPrices(CBitStream& bits, CQuoteSnapshot& out, std::uint32_t lastClose, std::uint32_t m);
// Change form: the time step, then the prices that changed (k of 3 bits).
void ReadChangedPrices(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& p);
// Inner volume, current volume (by the table given) and the quote flag byte.
void ReadInnerVolumes(CBitStream& bits, CQuoteSnapshot& out, const CBitCodeTable& current);
// The same coded against the previous quote, behind a flag bit (bit D); the inner volume by
// the inner table. True when they were sent.
bool ReadChangedInnerVolumes(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& p,
                             const CBitCodeTable& inner, const CBitCodeTable& current);
// The earlier price on the previous quote's, behind a flag bit (bit E).
void ReadChangedEarlierPrice(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& p);
// The 8-bit check byte against the sum: the result, or −5.
int Check(CBitStream& bits, std::uint8_t sum, int result);

// Runs a decoder body; a stream that runs short gives −2.
template <typename Body>
int Guarded(Body body);

}  // namespace QuoteParts

#include "core/streams/StreamError.h"

template <typename Body>
int QuoteParts::Guarded(Body body) {
  try {
    return body();
  } catch (const CStreamError&) {
    return -2;
  }
}

#pragma once

#include <cstdint>

#include "core/goods/QuoteSnapshot.h"

class CBitStream;

// The ladder forms of a quote message, from the quote's ladder (its c-window, counts in word 10).
void EncodeLadder(CBitStream& bits, const CQuoteSnapshot& q, unsigned market, bool detail);
// Against the previous quote: unchanged, same prices, a one-level shift, or the prices in full,
// whichever applies first; then the volumes as differences from their predictions.
void EncodeLadderChange(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& previous, unsigned market,
                        bool detail);
void EncodeLadderPrices(CBitStream& bits, int c, int bidCount, int askCount, const std::uint32_t* prices,
                        std::uint32_t last);
// The call-auction form: bid 1 price and volume, and the unmatched bid 2 volume when it is not 0,
// else the ask 2 volume.
void EncodeAuction(CBitStream& bits, const CQuoteSnapshot& q);
void EncodeAuctionChange(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& previous);

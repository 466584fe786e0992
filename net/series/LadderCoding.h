#pragma once

#include <cstdint>

#include "core/goods/QuoteSnapshot.h"

class CBitStream;

// The price ladder of a quote message: c levels a side, level indexes of w bits. Ladder index i
// (0 .. 2c − 1) is slot 10 − c + i of the snapshot's 20 price and volume slots, so index c − 1
// is bid 1 and index c ask 1.
struct LadderShape {
  int c;
  int w;
};
LadderShape GetLadderShape(unsigned market, bool detail);

// The c-window of ladder prices and volumes of a snapshot.
inline std::uint32_t* LadderPrices(CQuoteSnapshot& s, int c) { return &s.words[static_cast<std::size_t>(CQuoteSnapshot::kBidPrice10 + 10 - c)]; }
inline const std::uint32_t* LadderPrices(const CQuoteSnapshot& s, int c) { return &s.words[static_cast<std::size_t>(CQuoteSnapshot::kBidPrice10 + 10 - c)]; }
inline std::uint32_t* LadderVolumes(CQuoteSnapshot& s, int c) { return &s.words[static_cast<std::size_t>(CQuoteSnapshot::kBidVolume10 + 10 - c)]; }
inline const std::uint32_t* LadderVolumes(const CQuoteSnapshot& s, int c) { return &s.words[static_cast<std::size_t>(CQuoteSnapshot::kBidVolume10 + 10 - c)]; }

// The full ladder around the quote's last price; −1 (after the level counts) when a count is
// above c. A short stream throws.
int DecodeLadder(CBitStream& bits, CQuoteSnapshot& out, unsigned market, bool detail);
// The ladder against the previous quote's; −1 as for the full ladder.
int DecodeLadderChange(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& previous, unsigned market,
                       bool detail);
// The prices of a full ladder into the c-window; −1 without reading anything when c is not 1, 5
// or 10, a count is negative or above c, or there are no prices.
int DecodeLadderPrices(CBitStream& bits, int c, int bidCount, int askCount, std::uint32_t* prices,
                       std::uint32_t last);
// The call-auction form: the matched price as bid 1 and ask 1, the unmatched rest as bid 2 or
// ask 2 volume.
void DecodeAuction(CBitStream& bits, CQuoteSnapshot& out);
void DecodeAuctionChange(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& previous);

// The shift operations of a changed ladder: the index a new level goes in and the index that is
// dropped (ops 6 and 7 move nothing).
struct LadderShift {
  int insert;
  int drop;
};
LadderShift GetLadderShift(int op, int c);
// Volume predictions of a changed ladder, before its coded differences: the previous volume of
// the same price on the same side, bid 1 or ask 1 at the last price lowered by what traded.
void PredictLadderVolumes(const CQuoteSnapshot& out, const CQuoteSnapshot& previous, int c, std::int64_t* predictions);

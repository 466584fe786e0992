#pragma once

#include <cstdint>

#include "core/goods/QuoteSnapshot.h"

class CBitStream;

// How a quote message is sent.
struct QuoteForm {
  enum Levels { kNone, kLadder, kAuction };
  bool detail = true;       // shares: 10 levels and the size statistics; futures: 5 levels
  std::uint32_t unit = 10;  // the unit multiplier, 10 or 1
  Levels levels = kLadder;  // Hong Kong quotes: kAuction or not; futures: kLadder or not
};

// Quote messages of the three formats, in full (previous null) or as changes against the
// previous quote, from the quote as the terminal should decode it (wire units; size statistics
// with their derived values, DeriveSizeStats). lastClose is the goods record's, in thousandths.
// A value that the format cannot carry throws std::out_of_range (a time earlier than the
// previous quote's, for instance: send it in full).
void EncodeShareQuote(CBitStream& bits, const CQuoteSnapshot& q, std::uint32_t lastClose,
                      const CQuoteSnapshot* previous, unsigned market, const QuoteForm& form);
void EncodeHKQuote(CBitStream& bits, const CQuoteSnapshot& q, std::uint32_t lastClose, const CQuoteSnapshot* previous,
                   const QuoteForm& form);
void EncodeFuturesQuote(CBitStream& bits, const CQuoteSnapshot& q, std::uint32_t lastClose,
                        const CQuoteSnapshot* previous, const QuoteForm& form);

#pragma once

#include "core/goods/QuoteSnapshot.h"

class CBitStream;
class CGoods;

// Quote messages, full or coded as changes against the previous quote. Results: 0 a complete
// quote, 1 a quote without its ladder (shares only), −1 a missing record or output or a change
// without a previous quote, −1 also for a ladder with more levels than it can hold, −2 the
// stream ran short, −5 the check byte does not match. The output is zeroed first; the goods
// record's last close is the base of a full quote.
int DecodeShareQuote(CBitStream& bits, const CGoods* goods, CQuoteSnapshot* out, const CQuoteSnapshot* previous);
int DecodeHKQuote(CBitStream& bits, const CGoods* goods, CQuoteSnapshot* out, const CQuoteSnapshot* previous);
// The detail bit also gives the goods record's level flag (2 with detail, else 1), set when the
// quote decoded.
int DecodeFuturesQuote(CBitStream& bits, CGoods* goods, CQuoteSnapshot* out, const CQuoteSnapshot* previous);

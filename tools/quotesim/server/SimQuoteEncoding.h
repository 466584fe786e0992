#pragma once

#include "core/goods/QuoteSnapshot.h"
#include "core/streams/Buffer.h"
#include "tools/quotesim/codec/QuoteEncoder.h"
#include "tools/quotesim/market/SimSecurity.h"

// How the server sends a generated security's quotes: detail for all but indices, the price
// unit of its scale, a ladder for all but indices and Hong Kong.
QuoteForm SimQuoteForm(const CSimSecurity& s);

// Appends the quote message of q for its market, as a change against previous when given.
void EncodeSimQuote(CBuffer& out, const CSimSecurity& s, const CQuoteSnapshot& q, const CQuoteSnapshot* previous);

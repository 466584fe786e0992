/*
 * Sends each generated quote through the encoder and the decoder of its market and expects the
 * same words back. Each security walks through the day in order, since a quote sent as changes can
 * be read only against the quote it was made from.
 */
#include <gtest/gtest.h>

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "net/series/QuoteDecoders.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimQuoteEncoding.h"

namespace {

// The quote messages the server makes of each generated quote, in full and as changes against
// the quote before, decode back to the very same words.
TEST(SimMarketWire, EveryQuoteSurvivesEncodingAndDecoding) {
  const CSimMarket m(5, 1500);
  for (const CSimSecurity& s : m.Securities()) {
    CGoods g;
    m.FillGoods(g, s.id);
    CQuoteSnapshot previous{};
    bool first = true;
    // The times run from an empty quote before the opening, over neighbouring steps with few
    // changes, to long jumps and the close.
    for (int t : {80000, 93000, 93003, 100000, 100003, 113000, 130000, 145957, 151500}) {
      const CQuoteSnapshot q = m.SnapshotAt(s.id, t);
      const CQuoteSnapshot* const bases[] = {nullptr, &previous};
      for (const CQuoteSnapshot* base : bases) {
        // The first quote has no predecessor, so it goes out in full only.
        if (base != nullptr && first) continue;
        CBuffer b;
        EncodeSimQuote(b, s, q, base);
        b.readMode = true;
        CBitStream r(&b, true);
        CQuoteSnapshot out;
        const int rc = s.market == kMarketHongKong ? DecodeHKQuote(r, &g, &out, base)
                       : s.market == kMarketFutures ? DecodeFuturesQuote(r, &g, &out, base)
                                                    : DecodeShareQuote(r, &g, &out, base);
        ASSERT_GE(rc, 0) << s.id << " " << t;
        ASSERT_EQ(out.words, q.words) << s.id << " " << t << (base ? " as a change" : " in full");
      }
      // Moves on only after both forms are checked, as encoder and decoder must be given the same
      // base.
      previous = q;
      first = false;
    }
  }
}

}  // namespace

#include "tools/quotesim/server/SimQuoteEncoding.h"

#include "core/goods/SecurityId.h"
#include "core/streams/BitStream.h"

QuoteForm SimQuoteForm(const CSimSecurity& s) {
  QuoteForm form;
  form.unit = s.priceScale;
  form.detail = s.simClass != SimClass::kIndex;
  form.levels = s.simClass == SimClass::kIndex || s.simClass == SimClass::kHongKong ? QuoteForm::kNone : QuoteForm::kLadder;
  return form;
}

void EncodeSimQuote(CBuffer& out, const CSimSecurity& s, const CQuoteSnapshot& q, const CQuoteSnapshot* previous) {
  CBitStream bits(&out, false);
  const QuoteForm form = SimQuoteForm(s);
  if (s.market == kMarketHongKong) {
    EncodeHKQuote(bits, q, s.prevClose, previous, form);
  } else if (s.market == kMarketFutures) {
    EncodeFuturesQuote(bits, q, s.prevClose, previous, form);
  } else {
    EncodeShareQuote(bits, q, s.prevClose, previous, s.market, form);
  }
}

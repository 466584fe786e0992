#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/goods/QuoteSnapshot.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "tools/quotesim/codec/QuoteEncoder.h"

namespace quotarium::test {

// A quote of a share without its ladder, in wire units (tenths of the thousandths).
inline CQuoteSnapshot ShareQuote(std::uint32_t time, std::uint32_t last, std::uint32_t volume) {
  CQuoteSnapshot q;
  q[CQuoteSnapshot::kTime] = time;
  q[CQuoteSnapshot::kOpen] = 1000;
  q[CQuoteSnapshot::kHigh] = std::max<std::uint32_t>(1020, last);
  q[CQuoteSnapshot::kLow] = std::min<std::uint32_t>(990, last);
  q[CQuoteSnapshot::kLast] = last;
  q[CQuoteSnapshot::kVolume] = volume;
  q[CQuoteSnapshot::kAmount] = volume * last * 10;
  q[CQuoteSnapshot::kTrades] = volume / 10;
  q[CQuoteSnapshot::kEarlierPrice] = last;
  return q;
}

struct QuoteDetail {
  std::vector<std::uint32_t> values;
  std::uint16_t counters[6] = {};
};

// A quote as a snapshot record carries it after its flags: the quote as a change against
// previous (in full without), then the detail values.
inline void AppendQuote(CBuffer& body, unsigned market, const CQuoteSnapshot& q, const CQuoteSnapshot* previous,
                        std::uint32_t lastClose, const QuoteDetail* detail = nullptr) {
  {
    CBitStream bits(&body, false);
    QuoteForm form;
    form.detail = false;
    form.levels = QuoteForm::kNone;
    EncodeShareQuote(bits, q, lastClose, previous, market, form);
  }
  if (detail == nullptr) {
    body.WriteByte(0);
    return;
  }
  body.WriteByte(1);
  body.WriteByte(static_cast<std::uint8_t>(detail->values.size()));
  for (const std::uint32_t v : detail->values) body.WriteInt(v);
  for (const std::uint16_t c : detail->counters) body.WriteShort(c);
}

// One record of a snapshot reply that carries only a quote.
inline void AppendQuoteRecord(CBuffer& body, std::uint32_t id, const CQuoteSnapshot& q, const CQuoteSnapshot* previous,
                              std::uint32_t lastClose, const QuoteDetail* detail = nullptr) {
  body.WriteInt(id);
  body.WriteByte(0x02);
  AppendQuote(body, id / 1000000, q, previous, lastClose, detail);
}

}  // namespace quotarium::test

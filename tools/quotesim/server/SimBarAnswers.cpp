#include "tools/quotesim/server/SimBarAnswers.h"

#include <algorithm>

#include "core/streams/BitStream.h"
#include "core/util/Date.h"
#include "net/series/MinuteDecoders.h"
#include "net/series/QuoteCodeTables.h"
#include "tools/quotesim/codec/BarEncoder.h"
#include "tools/quotesim/codec/CodeWriter.h"
#include "tools/quotesim/codec/DailyDataEncoder.h"
#include "tools/quotesim/codec/SeriesEncoder.h"
#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"

bool AnswerBarRequest(const CSimMarket& market, CBuffer& body, CBuffer& reply) {
  const std::uint32_t id = body.ReadInt();
  const std::uint16_t kind = body.ReadShort();
  const auto period = static_cast<std::int16_t>(body.ReadShort());
  body.ReadShort();  // day multiple: day bars of every period are sent as days
  body.ReadInt();    // first wanted
  const std::uint32_t held = body.ReadInt();
  body.ReadInt();  // first held
  const std::uint32_t lastHeld = body.ReadInt();
  body.ReadByte();
  const CSimSecurity* s = market.Find(id);
  if (s == nullptr || (kind != 3 && kind != 4)) return false;

  int resolution = kBarsDay;
  std::vector<CBarRecord> bars;
  if (kind == 4) {
    bars = simbars::DayBars(market.Seed(), *s, market.TradingDate());
  } else {
    const int minutes = period != 0 && period % 30 == 0 ? 30 : period != 0 && period % 5 == 0 ? 5 : 1;
    resolution = minutes == 30 ? kBarsMinute30 : minutes == 5 ? kBarsMinute5 : kBarsMinute1;
    bars = simbars::MinuteBars(market.Seed(), *s, market.TradingDate(), minutes, minutes == 30 ? 60 : minutes == 5 ? 10 : 3);
  }
  const auto total = static_cast<std::uint32_t>(bars.size());
  // What the terminal lacks: the bars after its last one, or all when it holds none of ours.
  auto from = bars.begin();
  if (held > 0) {
    auto it = std::find_if(bars.begin(), bars.end(), [lastHeld](const CBarRecord& b) { return b.time == lastHeld; });
    if (it != bars.end()) from = it + 1;
  }
  static const std::int64_t kEpoch = DateToDayNumber(19800101);
  CBitStream bits(&reply, false);
  bits.WriteBit(true);   // header
  bits.WriteBit(false);
  SeriesEncode::RecordCount(bits, total);
  bits.WriteBits(0, 32);  // no cut
  bits.WriteBit(true);
  CodeWriter::IntOn(bits, QuoteCode::DayNumber,
                    static_cast<std::uint32_t>(DateToDayNumber(market.TradingDate()) - kEpoch), 0);
  EncodeBars(bits, std::vector<CBarRecord>(from, bars.end()), s->priceScale, resolution);
  return true;
}

std::vector<CBuffer> AnswerMultiDayRequest(const CSimMarket& market, CBuffer& body) {
  constexpr int kDaysServed = 10;
  const std::uint32_t id = body.ReadInt();
  const int wanted = std::clamp<int>(body.ReadByte(), 1, kDaysServed);
  std::vector<CBuffer> replies;
  const CSimSecurity* s = market.Find(id);
  if (s == nullptr) return replies;
  std::int64_t n = DateToDayNumber(market.TradingDate());
  for (int k = 0; k < wanted; ++k) {
    do {
      --n;
    } while (DayOfWeek(DayNumberToDate(n)) >= 5);
    const std::uint32_t date = DayNumberToDate(n);
    const CSimPastDay past = SimPastDayMinutes(market, id, date);
    CDayMinutes day;
    std::copy(std::begin(past.prices), std::end(past.prices), day.prices);
    day.records = past.records;
    CBuffer& reply = replies.emplace_back();
    reply.WriteInt(id);
    CBitStream bits(&reply, false);
    bits.WriteBit(true);
    SeriesEncode::RecordCount(bits, kDaysServed);
    bits.WriteBit(true);
    EncodeDate(bits, date);
    SeriesEncode::DayMinutes(bits, day, s->priceScale);
  }
  return replies;
}
